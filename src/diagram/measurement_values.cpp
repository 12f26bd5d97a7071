/*
 * Turns the diagram's cursor state into the texts of the measurement-values window and carries out
 * its buttons on the shared DiagramModel. CalcCursor moves the live cursor and writes the live and
 * placed-cursor read-outs. ZeigeInfo then reads labelx1 and labelx2 back as numbers to choose the
 * min/max range, and the zero buttons pass labelx1 as their x position, so both depend on an
 * earlier CalcCursor. The channel step buttons change xyCursor.index and then call ZeigeInfo
 * before CalcCursor. ZeigeInfo also sets xykanal, the channel that zeroCurrent shifts.
 */
#include "diagram/measurement_values.h"

#include "diagram/curve_math.h"
#include "diagram/diagram_cursor.h"
#include "diagram/diagram_language.h"
#include "diagram/diagram_model.h"
#include "diagram/diagram_scaling.h"
#include "shell/number_text.h"
#include "shell/user_dialogs.h"

#include <algorithm>

namespace {

// An empty read-out stands for no value and is never parsed.
std::optional<double> shownValue(const QString& text)
{
    if (text.isEmpty())
        return std::nullopt;
    return parseNumberText(text);
}

} // namespace

void MeasurementValues::Reset()
{
    labels = MeasurementReadouts{};
}

ChannelInfo MeasurementValues::ZeigeInfo()
{
    // Clamped to 1..6, so an index of 0 shows channel 1.
    const int k = std::clamp<int>(m_diagram.xyCursor.index, 1, 6);
    const tdata& c = m_diagram.Data[k];
    ChannelInfo info;
    info.channel = k;
    info.panelWhite = c.DATAVISIBLE && c.DATAxCount > 0;
    m_diagram.xykanal = static_cast<std::uint8_t>(k);
    info.color = c.DATACOLOR;
    info.caption = QString::number(k) + QStringLiteral(" <") + c.DATASHORTTXT + QLatin1Char('>');

    double min = 0;
    double max = 0;
    // With fewer than two points min and max stay 0.
    if (c.DATAxCount < 2) {
        info.rangeText = englishOrGerman("Channel empty", "Kanal leer");
    } else {
        double lo = c.DATAx[0];
        double hi = c.DATAx[c.DATAxCount - 1];
        info.rangeText = QStringLiteral("Total");
        const auto x1 = shownValue(labels.labelx1);
        const auto x2 = shownValue(labels.labelx2);
        // A range between the cursors is used only when both x read-outs hold values; reversed
        // cursors are swapped.
        if (x1 && x2) {
            lo = *x1;
            hi = *x2;
            if (hi < lo)
                std::swap(lo, hi);
            info.rangeText = QStringLiteral("Cursor 1/2");
        }
        // The bounds are rounded to whole x values: cursors at 10.2 and 99.6 select points with x
        // from 10 to 100.
        const double from = roundHalfEven(lo);
        const double to = roundHalfEven(hi);
        // These start values are what the read-outs show when no point lies in the range.
        min = 1e8;
        max = -1e8;
        for (std::uint32_t i = 0; i < c.DATAxCount; ++i) {
            if (c.DATAx[i] < from || c.DATAx[i] > to)
                continue;
            min = std::min<double>(min, c.DATAy[i]);
            max = std::max<double>(max, c.DATAy[i]);
        }
    }
    info.labelmin = cursorValueText(min);
    info.labelmax = cursorValueText(max);
    return info;
}

void MeasurementValues::CalcCursor(const PlotRect& plot, int px, int py)
{
    if (!windowVisible)
        return;
    tCursordata& cursor = m_diagram.xyCursor;
    // The live cursor moves even in mode 0; only the read-outs are skipped then.
    const CursorValues live = moveLiveCursor(m_diagram, plot, px, py);
    if (cursor.mode == 0)
        return;
    labels.labelx = cursorValueText(live.x);
    labels.labely = cursorValueText(live.y);
    // sindex counts the placed cursors. Read-outs for cursors not placed keep their earlier texts
    // until Reset.
    if (cursor.sindex >= 1) {
        const CursorValues c1 = placedCursorValues(m_diagram, 0);
        labels.labelx1 = cursorValueText(c1.x);
        labels.labely1 = cursorValueText(c1.y);
    }
    if (cursor.sindex >= 2) {
        const CursorValues c2 = placedCursorValues(m_diagram, 1);
        labels.labelx2 = cursorValueText(c2.x);
        labels.labely2 = cursorValueText(c2.y);
        // The differences use the displayed texts, so they agree with the shown values: x1 "10"
        // and x2 "25" give dx 15.
        const auto x1 = shownValue(labels.labelx1), x2 = shownValue(labels.labelx2);
        if (x1 && x2)
            labels.labeldx = cursorValueText(*x2 - *x1);
        const auto y1 = shownValue(labels.labely1), y2 = shownValue(labels.labely2);
        if (y1 && y2)
            labels.labeldy = cursorValueText(*y2 - *y1);
    }
}

ChannelInfo MeasurementValues::increaseChannel(const PlotRect& plot)
{
    tCursordata& cursor = m_diagram.xyCursor;
    cursor.index = cursor.index >= 6 ? 1 : cursor.index + 1;
    // ZeigeInfo must run first so the new channel is current before the read-outs are refreshed at
    // the stored mouse position.
    ChannelInfo info = ZeigeInfo();
    CalcCursor(plot, cursor.x, cursor.y);
    return info;
}

ChannelInfo MeasurementValues::decreaseChannel(const PlotRect& plot)
{
    tCursordata& cursor = m_diagram.xyCursor;
    cursor.index = cursor.index <= 1 ? 6 : cursor.index - 1;
    ChannelInfo info = ZeigeInfo();
    CalcCursor(plot, cursor.x, cursor.y);
    return info;
}

bool MeasurementValues::zoomEnabled() const
{
    const int mode = m_diagram.xyCursor.mode;
    // Mode 1 needs both x read-outs and mode 2 both y read-outs; any other mode disables zoom.
    if (mode == 1)
        return !labels.labelx1.isEmpty() && !labels.labelx2.isEmpty();
    if (mode == 2)
        return !labels.labely1.isEmpty() && !labels.labely2.isEmpty();
    return false;
}

bool MeasurementValues::needCursor1(UserDialogs& dialogs) const
{
    if (!labels.labelx1.isEmpty())
        return true;
    dialogs.error(englishOrGerman("Move chart at x1 cursor position to y=0",
                                  "Kurve verschieben: y=0 an Cursorposition x1"),
                  UserDialogs::Button::Abort);
    return false;
}

bool MeasurementValues::zeroCurrent(CurveMathematics& math, UserDialogs& dialogs)
{
    if (!needCursor1(dialogs))
        return false;
    // xykanal is the channel ZeigeInfo last showed. The redraw and autoClick happen even when
    // zeroAt fails.
    const bool done = math.zeroAt(m_diagram.xykanal, labels.labelx1, dialogs);
    m_diagram.redraw();
    autoClick(m_diagram);
    return done;
}

bool MeasurementValues::zeroAll(CurveMathematics& math, UserDialogs& dialogs)
{
    if (!needCursor1(dialogs))
        return false;
    for (int k = DiagramModel::firstUserChannel; k <= DiagramModel::lastUserChannel; ++k) {
        if (m_diagram.Data[k].DATAxCount == 0)
            continue;
        // xykanal is set before each zeroAt, so it ends on the last non-empty channel. The result
        // is true whatever the single channels returned.
        m_diagram.xykanal = static_cast<std::uint8_t>(k);
        math.zeroAt(k, labels.labelx1, dialogs); // a failing channel does not stop the others
    }
    // The last channel shifted stays current, also as the cursor channel that ZeigeInfo reads.
    m_diagram.xyCursor.index = m_diagram.xykanal;
    m_diagram.redraw();
    autoClick(m_diagram);
    return true;
}

bool MeasurementValues::xlinincClick(bool up)
{
    tachse& x = m_diagram.xAchse;
    if (x.LOGMODE)
        return false;
    if (up) {
        x.MIN = static_cast<float>(x.MIN + xlinstep);
        x.MAX = static_cast<float>(x.MAX + xlinstep);
    } else {
        // With MIN 0, MAX 500 and step 50, "x-" is refused; "x+" gives 50..550. Results are stored
        // back as float.
        if (x.MIN - xlinstep < 0)
            return false;
        x.MIN = static_cast<float>(x.MIN - xlinstep);
        x.MAX = static_cast<float>(x.MAX - xlinstep);
    }
    m_diagram.redraw();
    return true;
}
