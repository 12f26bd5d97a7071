/*
 * Carries out the curve operations of the tools dialog on channels 1..6 of a DiagramModel, and
 * builds the dialog's panel descriptions and texts page. SpeedButtonCalc dispatches on the
 * selected operation. Each operation reads its channels and numbers from fieldA, fieldB and fieldC
 * through the digit helpers, and reports bad input through fail or inputError before it changes
 * any curve; a filled target is cleared only after takeTarget gets a Yes. Curves are read through
 * valueAt and changed in place, up to maxCurvePoints points, and then the diagram is redrawn.
 * chartStep and zeroAt reuse the offset and absolute operations by writing the fields first.
 */
#include "diagram/curve_math.h"

#include "diagram/curve_interpolation.h"
#include "diagram/diagram_language.h"
#include "diagram/diagram_model.h"
#include "diagram/diagram_scaling.h"
#include "shell/number_text.h"
#include "shell/user_dialogs.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

using Button = UserDialogs::Button;

// Bit values of CurvePanel::mask in the header's order; Offset, for instance, shows fields A and
// C, All Channels and the multi-select list A: 1 + 4 + 8 + 16 + 128 = 157.
constexpr int kFieldA = 1, kFieldB = 2, kFieldC = 4, kAllChannels = 8, kListA = 16, kListB = 32, kListC = 64,
              kMultipleA = 128;

// A curve read at x as the dialog reads it: straight lines between the points, 0 outside.
double valueAt(const tdata& c, double x)
{
    // At most maxCurvePoints points are read, whatever DATAxCount holds.
    return interpolateCurve(c.DATAx.data(), c.DATAy.data(),
                            std::min<std::uint32_t>(c.DATAxCount, maxCurvePoints), 0, x, 0.0, true);
}

// A channel digit 1..6. The first character of the field counts; 0 and 7..9 would name the copy
// buffer or no channel at all, so they are input errors like any other character.
std::optional<int> channelDigit(QChar c)
{
    if (c < QLatin1Char('1') || c > QLatin1Char('6'))
        return std::nullopt;
    // The digits are consecutive code points, so '1'..'6' map to 1..6.
    return c.unicode() - u'0';
}

// Only the first non-blank character names the channel: "25" reads as 2, and a blank field as
// none.
std::optional<int> firstChannel(const QString& field)
{
    const QString t = field.trimmed();
    return t.isEmpty() ? std::nullopt : channelDigit(t[0]);
}

// Every character a channel digit; empty when one is not.
std::vector<int> channelList(const QString& field)
{
    std::vector<int> channels;
    for (QChar c : field.trimmed()) {
        const std::optional<int> k = channelDigit(c);
        // One stray character rejects the whole field; repeated digits are kept, so "113" gives 1,
        // 1, 3.
        if (!k)
            return {};
        channels.push_back(*k);
    }
    return channels;
}

std::vector<int> allChannels()
{
    return {1, 2, 3, 4, 5, 6};
}

// Adds `by` to the y of every point and stores the sum back as float; x stays, and an empty curve
// is left as it is.
void shift(tdata& c, double by)
{
    for (std::uint32_t i = 0; i < std::min<std::uint32_t>(c.DATAxCount, maxCurvePoints); ++i)
        c.DATAy[i] = static_cast<float>(c.DATAy[i] + by);
}

} // namespace

// None falls through to the empty panel: mask 0 and no labels.
CurvePanel curvePanel(CurveOperation operation)
{
    const QString channel = englishOrGerman("Channel", "Kanal");
    const QString forX = englishOrGerman("for value x", "Gilt für x");
    const QString target = englishOrGerman("Target channel", "Zielkanal");
    const QString add = englishOrGerman("Add", "Addieren");
    const QString subtract = englishOrGerman("Subtract", "Subtrahieren");
    const QString plus = QStringLiteral("+");
    switch (operation) {
    case CurveOperation::Absolute:
        return {kFieldA | kFieldB | kFieldC | kAllChannels | kListA | kMultipleA, channel, forX,
                englishOrGerman("Set point", "Sollwert"), englishOrGerman("Absolute", "Absolut")};
    case CurveOperation::Offset: {
        const QString offset = englishOrGerman("± Offset value", "± Offsetwert");
        // Offset has no field B, and its value label doubles as the panel title.
        return {kFieldA | kFieldC | kAllChannels | kListA | kMultipleA, channel, QString(), offset, offset};
    }
    case CurveOperation::Normalise:
        return {kFieldA | kFieldB | kFieldC | kListA | kListB, channel,
                englishOrGerman("Reference ch.", "Bezugskanal"), forX,
                englishOrGerman("Normalize: Same y value by x for selected channels",
                                "Normieren: Gleicher y Wert bei x für alle gewählten Kanäle")};
    case CurveOperation::Average:
        return {kFieldA | kFieldC | kListA | kListC | kMultipleA,
                englishOrGerman("Source channel", "Kanal Quelle"), QString(), target,
                englishOrGerman("Average of selected channels", "Mittelwert aus gewählten Kanälen")};
    case CurveOperation::AddLinear:
        return {kFieldA | kFieldB | kFieldC | kListA | kListB | kListC, plus, plus, target,
                add + " lin (x+y)"};
    case CurveOperation::SubtractLinear:
        return {kFieldA | kFieldB | kFieldC | kListA | kListB | kListC, plus, QStringLiteral("-"), target,
                subtract + " lin (x-y)"};
    case CurveOperation::AddDb:
        return {kFieldA | kFieldB | kFieldC | kListA | kListB | kListC, plus, plus, target,
                add + " dB, x(dB)+y(dB)"};
    case CurveOperation::SubtractDb:
        return {kFieldA | kFieldB | kFieldC | kListA | kListB | kListC, plus, QStringLiteral("-"), target,
                subtract + " dB (x(dB)-y(dB)"};
    case CurveOperation::None:
        break;
    }
    return {};
}

DiagramTexts readDiagramTexts(const DiagramModel& diagram)
{
    DiagramTexts texts{
        diagram.Longtxt, diagram.xAchse.INFO, diagram.YAchse[0].INFO, diagram.YAchse[1].INFO, {}};
    // Data is indexed 1..6 by channel, so the short text of channel k lands in names[k-1].
    for (int k = 1; k <= 6; ++k)
        texts.names[k - 1] = diagram.Data[k].DATASHORTTXT;
    return texts;
}

void writeDiagramTexts(DiagramModel& diagram, const DiagramTexts& texts)
{
    // The headline is stored whole; only the three unit texts are cut to shortTextLength.
    diagram.Longtxt = texts.headline;
    diagram.xAchse.INFO = texts.xUnit.left(shortTextLength);
    diagram.YAchse[0].INFO = texts.y1Unit.left(shortTextLength);
    diagram.YAchse[1].INFO = texts.y2Unit.left(shortTextLength);
    for (int k = 1; k <= 6; ++k)
        diagram.Data[k].setShortText(texts.names[k - 1]);
    diagram.redraw();
}

QString channelDigits(const std::vector<int>& selectedEntries)
{
    // {1, 3, 5} gives "135", the form channelList reads back into channels 1, 3 and 5.
    QString digits;
    for (int k : selectedEntries)
        digits += QString::number(k);
    return digits;
}

void CurveMathematics::fail(UserDialogs& dialogs, const QString& text) const
{
    // The caption leads the text, so ": Source=Target" shows as "Tools: Source=Target".
    dialogs.error(caption() + text, Button::Abort);
}

void CurveMathematics::inputError(UserDialogs& dialogs, bool englishOnly) const
{
    // With englishOnly the English text is shown whatever the interface language; the dB
    // operations pass it.
    fail(dialogs, englishOnly
                      ? QStringLiteral(": input error channel / value!")
                      : englishOrGerman(": input error channel / value!", ": Eingabefehler Kanal / Wert!"));
}

bool CurveMathematics::takeTarget(int target, UserDialogs& dialogs)
{
    tdata& c = m_diagram.channel(target);
    // An empty target needs no confirmation and is taken as it is.
    if (c.DATAxCount == 0)
        return true;
    // Any answer but Yes keeps the target's data and cancels the operation.
    if (dialogs.message(UserDialogs::Kind::Warning, QStringLiteral("Target channel contains data. Deleting?"),
                        UserDialogs::Buttons(Button::Yes) | Button::No) != Button::Yes)
        return false;
    // Both arrays, the count and the short text are reset, so nothing of the old curve remains
    // past the new count.
    c.DATAx.fill(0.0f);
    c.DATAy.fill(0.0f);
    c.DATAxCount = 0;
    c.DATASHORTTXT.clear();
    return true;
}

bool CurveMathematics::SpeedButtonCalc(UserDialogs& dialogs)
{
    // Each case passes its flags to the shared worker; None runs nothing and reports false without
    // a message.
    switch (selected) {
    case CurveOperation::SubtractLinear:
        return addSubtract(false, false, dialogs);
    case CurveOperation::AddLinear:
        return addSubtract(true, false, dialogs);
    case CurveOperation::Average:
        return average(dialogs);
    case CurveOperation::AddDb:
        return addSubtract(true, true, dialogs);
    case CurveOperation::SubtractDb:
        return addSubtract(false, true, dialogs);
    case CurveOperation::Offset:
        return f_offset(dialogs);
    case CurveOperation::Absolute:
        return f_absolut(dialogs);
    case CurveOperation::Normalise:
        return normalise(dialogs);
    case CurveOperation::None:
        break;
    }
    return false;
}

bool CurveMathematics::addSubtract(bool add, bool inDecibels, UserDialogs& dialogs)
{
    const std::optional<int> a = firstChannel(fieldA);
    const std::optional<int> b = firstChannel(fieldB);
    const std::optional<int> target = firstChannel(fieldC);
    if (!a || !b || !target) {
        inputError(dialogs, inDecibels);
        return false;
    }
    // All three channels must differ; otherwise takeTarget could clear a source before it is read.
    if (*a == *b || *a == *target || *b == *target) {
        fail(dialogs, englishOrGerman(": Source=Target", ": Quelle=Ziel"));
        return false;
    }
    const tdata& source = m_diagram.Data[*a];
    // Checked before the target is cleared, so a refused operation loses nothing.
    if (source.DATAxCount == 0) {
        fail(dialogs, englishOrGerman(": No data in the source channel", ": Keine Daten im Quellkanal"));
        return false;
    }
    if (!takeTarget(*target, dialogs))
        return false;
    // Read after takeTarget, which clears only the target, never A or B, since all three differ.
    const tdata& other = m_diagram.Data[*b];
    tdata& c = m_diagram.channel(*target);
    // The result takes A's x values and count; B only supplies its values at those x.
    const std::uint32_t count = std::min<std::uint32_t>(source.DATAxCount, maxCurvePoints);
    for (std::uint32_t i = 0; i < count; ++i) {
        const double x = source.DATAx[i];
        const double yB = valueAt(other, x);
        double y = 0;
        if (!inDecibels) {
            y = add ? source.DATAy[i] + yB : source.DATAy[i] - yB;
        } else {
            // Summed as pressures, 20·log10(10^(a/20) ± 10^(b/20)), but taken relative to the
            // larger level so that no level, however high, overflows the powers of ten.
            const double ya = source.DATAy[i];
            if (add) {
                const double top = std::max(ya, yB);
                // With A = 80 dB and B = 74 dB: top is 80, 10^(-6/20) ≈ 0.501, 20·log10(1.501) ≈
                // 3.53, giving 83.5 dB.
                y = top + 20 * std::log10(1.0 + std::pow(10.0, (std::min(ya, yB) - top) / 20.0));
            } else {
                // Equal levels would give the logarithm of 0; they take the floor (1e-7, -140 dB)
                // like a negative difference does.
                const double rest = ya < yB ? 1.0 - std::pow(10.0, (ya - yB) / 20.0) : 0.0;
                y = rest > 0 ? yB + 20 * std::log10(rest) : 20 * std::log10(1e-7);
            }
        }
        c.DATAx[i] = static_cast<float>(x);
        c.DATAy[i] = static_cast<float>(y);
    }
    // The new curve is drawn against y axis 1 (DATAMODE 1) and becomes the current channel;
    // yautostart runs after the repaint.
    c.DATAxCount = count;
    c.DATAVISIBLE = true;
    c.DATAMODE = 1;
    m_diagram.xykanal = static_cast<std::uint8_t>(*target);
    m_diagram.redraw();
    yautostart(m_diagram);
    return true;
}

bool CurveMathematics::average(UserDialogs& dialogs)
{
    const std::vector<int> sources = channelList(fieldA);
    const std::optional<int> target = firstChannel(fieldC);
    const QString digits = fieldA.trimmed();
    // Invalid characters fail here; an empty field passes on and is reported by the next check as
    // fewer than two sources.
    if ((sources.empty() && !digits.isEmpty()) || !target) {
        fail(dialogs,
             QStringLiteral(
                 ":input error mean average value (Tip: Choose multiple channels via Strg + Mouse)"));
        return false;
    }
    if (sources.size() < 2) {
        fail(dialogs, englishOrGerman(": Only one source channel indicated (min 2)",
                                      ": Nur eine Quellkanal angegeben (min. 2!)"));
        return false;
    }
    for (int s : sources) {
        if (s == *target) {
            fail(dialogs, englishOrGerman(": Source=Target", ": Quelle=Ziel"));
            return false;
        }
    }
    // Every source is checked for data before the target is touched.
    for (int s : sources) {
        if (m_diagram.Data[s].DATAxCount == 0) {
            dialogs.error(englishOrGerman("No data in channel =", "Keine Daten im Kanal=") +
                              QLatin1Char(' ') + QString::number(s),
                          Button::Abort);
            return false;
        }
    }
    if (!takeTarget(*target, dialogs))
        return false;
    tdata& c = m_diagram.channel(*target);
    const tdata& first = m_diagram.Data[sources.front()];
    // The mean lives on the grid of the first listed source: its x values and count are copied,
    // and y starts at 0.
    const std::uint32_t count = std::min<std::uint32_t>(first.DATAxCount, maxCurvePoints);
    std::copy_n(first.DATAx.begin(), count, c.DATAx.begin());
    std::fill_n(c.DATAy.begin(), count, 0.0f);
    c.DATAxCount = count;
    c.DATAMODE = 1;
    for (int s : sources) {
        const tdata& source = m_diagram.Data[s];
        for (std::uint32_t i = 0; i < count; ++i)
            c.DATAy[i] = static_cast<float>(c.DATAy[i] + valueAt(source, std::nearbyint(c.DATAx[i])));
    }
    for (std::uint32_t i = 0; i < count; ++i)
        c.DATAy[i] = static_cast<float>(c.DATAy[i] / static_cast<double>(sources.size()));
    c.DATAVISIBLE = true;
    m_diagram.xykanal = static_cast<std::uint8_t>(*target);
    m_diagram.redraw();
    yautostart(m_diagram);
    return true;
}

bool CurveMathematics::f_offset(UserDialogs& dialogs)
{
    // An offset that does not parse counts as 0, so the channels stay unchanged and no error is
    // reported.
    const double value = parseNumberText(fieldC).value_or(0.0);
    // With All Channels set, field A is not read at all.
    const std::vector<int> channels = allchannel ? allChannels() : channelList(fieldA);
    if (channels.empty()) {
        inputError(dialogs);
        return false;
    }
    for (int k : channels)
        shift(m_diagram.channel(k), value);
    m_diagram.redraw();
    yautostart(m_diagram);
    return true;
}

bool CurveMathematics::f_absolut(UserDialogs& dialogs)
{
    // All Channels writes "123456" into field A, and it stays there after the operation.
    if (allchannel)
        fieldA = QStringLiteral("123456");
    const std::vector<int> channels = channelList(fieldA);
    const std::optional<double> x = parseNumberText(fieldB);
    const std::optional<double> setPoint = parseNumberText(fieldC);
    if (channels.empty() || !x || !setPoint) {
        inputError(dialogs);
        return false;
    }
    for (int k : channels) {
        tdata& c = m_diagram.channel(k);
        // Shifts by the set point minus the current value: a value of 85 at x against a set point
        // of 90 shifts by +5; outside the curve the value read is 0, so the shift is the set point
        // itself.
        shift(c, -(valueAt(c, *x) - *setPoint));
        m_diagram.redraw();
        yautostart(m_diagram);
    }
    return true;
}

bool CurveMathematics::normalise(UserDialogs& dialogs)
{
    const std::vector<int> channels = allchannel ? allChannels() : channelList(fieldA);
    bool referenceOk = false;
    // The reference must parse as a whole number; one outside 1..6 passes this check but shifts
    // nothing, and the call still reports success.
    const int reference = fieldB.trimmed().toInt(&referenceOk);
    const std::optional<double> x = parseNumberText(fieldC);
    if (channels.empty() || !referenceOk || !x) {
        inputError(dialogs);
        return false;
    }
    if (reference >= 1 && reference <= 6) {
        // The reference value is read once, before any channel moves, and the reference itself is
        // skipped if it is listed among the channels.
        const double vr = valueAt(m_diagram.Data[reference], *x);
        for (int k : channels) {
            if (k == reference)
                continue;
            tdata& c = m_diagram.channel(k);
            shift(c, -(valueAt(c, *x) - vr));
        }
    }
    m_diagram.redraw();
    return true;
}

void CurveMathematics::inverse()
{
    // Without All Channels only the current channel xykanal is negated.
    const std::vector<int> channels = allchannel ? allChannels() : std::vector<int>{m_diagram.xykanal};
    for (int k : channels) {
        tdata& c = m_diagram.channel(k);
        for (std::uint32_t i = 0; i < std::min<std::uint32_t>(c.DATAxCount, maxCurvePoints); ++i)
            c.DATAy[i] = -c.DATAy[i];
    }
    m_diagram.redraw();
}

bool CurveMathematics::chartStep(int delta, UserDialogs& dialogs)
{
    // Writes the dialog's fields and clears All Channels; unlike in zeroAt, these stay changed
    // afterwards.
    fieldA = QString::number(m_diagram.xykanal);
    fieldC = QString::number(delta);
    allchannel = false;
    return f_offset(dialogs);
}

bool CurveMathematics::zeroAt(int channel, const QString& xText, UserDialogs& dialogs)
{
    // Fields A, B and C keep the values written here; only All Channels is restored.
    fieldA = QString::number(channel);
    fieldB = xText;
    fieldC = QStringLiteral("0");
    // One channel whatever the dialog's "All Channels" says; the dialog keeps its state.
    const bool all = allchannel;
    allchannel = false;
    const bool done = f_absolut(dialogs);
    allchannel = all;
    return done;
}
