/*
 * Changes the axis records of the shared diagram for autoscale, zoom, the axis fields and the step
 * buttons, then repaints through redraw. The y operations act on currentYAxis, the axis the
 * current channel is drawn against. The y cursor zoom is the exception and always sets the y1
 * axis. installDiagramMathematics binds autoClick and pgmaxClick to the model's hooks by
 * reference. The field handlers parse whole numbers and return the texts of fields whose other end
 * had to move.
 */
#include "diagram/diagram_scaling.h"

#include "diagram/axis_mapping.h"
#include "diagram/diagram_axes.h"
#include "diagram/diagram_language.h"
#include "diagram/diagram_model.h"
#include "shell/number_text.h"
#include "shell/user_dialogs.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace {

std::optional<int> wholeNumber(const QString& text)
{
    bool ok = false;
    // Surrounding spaces are allowed; an empty text, a fraction or a number beyond int gives
    // nullopt.
    const int value = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

// A placed cursor position as its read-out shows it.
double asShown(float value)
{
    return formatFixed(value, 8, GetDigit(value), QLocale::c()).toDouble();
}

QString roundedText(double value)
{
    // The value is rounded before the cast to long long, so the field shows a whole number without
    // decimals.
    return QString::number(static_cast<long long>(roundHalfEven(value)));
}

} // namespace

void yautostart(DiagramModel& diagram)
{
    const tdata& current = diagram.current();
    if (current.DATAxCount == 0 || current.DATAMODE == 0)
        return;
    // lo and hi start beyond the expected data so the first channel replaces them; any records
    // whether a channel took part.
    double lo = 1e9;
    double hi = -1e9;
    bool any = false;
    for (int k = DiagramModel::firstUserChannel; k <= DiagramModel::lastUserChannel; ++k) {
        const tdata& c = diagram.Data[k];
        // Hidden channels and those of fewer than two points are left out, whichever axis they
        // use; only the first DATAxCount y values count.
        if (!c.DATAVISIBLE || c.DATAxCount < 2)
            continue;
        const auto [low, high] = std::minmax_element(c.DATAy.begin(), c.DATAy.begin() + c.DATAxCount);
        lo = std::min<double>(lo, *low);
        hi = std::max<double>(hi, *high);
        any = true;
    }
    // Without any curve to show the start values would give an axis of a thousand million.
    if (!any)
        return;
    const ValueRange range = yAutoscaleRange(lo, hi);
    // The range of all visible channels is written into the current channel's axis alone.
    tachse& axis = currentYAxis(diagram);
    axis.MIN = static_cast<float>(range.min);
    axis.MAX = static_cast<float>(range.max);
    diagram.redraw();
}

void xAchseAufMax(DiagramModel& diagram)
{
    const tdata& c = diagram.current();
    if (c.DATAxCount == 0)
        return;
    const double first = c.DATAx[0];
    // The last index is capped at maxCurvePoints - 1, so a count beyond the array is not read past
    // its end.
    const double last = c.DATAx[std::min<std::uint32_t>(c.DATAxCount, maxCurvePoints) - 1];
    tachse& x = diagram.xAchse;
    if (x.LOGMODE) {
        const LogRange range = logZoomToData(first, last);
        x.MIN = static_cast<float>(range.min);
        x.MAX = static_cast<float>(range.max);
        x.Lines = static_cast<std::uint8_t>(range.decades);
    } else {
        x.MIN = static_cast<float>(first);
        x.MAX = static_cast<float>(last);
    }
    diagram.redraw();
}

void autoClick(DiagramModel& diagram)
{
    yautostart(diagram);
    xAchseAufMax(diagram);
}

void pgmaxClick(DiagramModel& diagram, UserDialogs& dialogs)
{
    const tCursordata& cursor = diagram.xyCursor;
    // With the cursor off (mode 0) the zoom is skipped and only the repaint runs.
    if (cursor.mode == 1 || cursor.mode == 2) {
        if (cursor.sindex < 2) {
            dialogs.showErrorBox(englishOrGerman("Set first Cursor 1 & 2", "Erst Cursor 1 & 2 setzen"));
            return;
        }
        const double a = asShown(cursor.s[0]);
        const double b = asShown(cursor.s[1]);
        if (cursor.mode == 2) {
            // Min and max come out ordered whichever cursor was placed first.
            diagram.YAchse[0].MIN = static_cast<float>(std::min(a, b));
            diagram.YAchse[0].MAX = static_cast<float>(std::max(a, b));
        } else if (diagram.xAchse.LOGMODE) {
            const LogRange range = logZoomToCursors(a, b);
            diagram.xAchse.MIN = static_cast<float>(range.min);
            diagram.xAchse.MAX = static_cast<float>(range.max);
            diagram.xAchse.Lines = static_cast<std::uint8_t>(range.decades);
        } else {
            diagram.xAchse.MIN = static_cast<float>(std::min(a, b));
            diagram.xAchse.MAX = static_cast<float>(std::max(a, b));
        }
    }
    diagram.redraw();
}

void installDiagramMathematics(DiagramModel& diagram, UserDialogs& dialogs)
{
    // The lambdas hold references, so calling a hook after the diagram or the dialogs are
    // destroyed is undefined behaviour.
    diagram.onAutoScale = [&diagram] { autoClick(diagram); };
    diagram.onZoomToMax = [&diagram, &dialogs] { pgmaxClick(diagram, dialogs); };
}

bool applyXAxisFields(DiagramModel& diagram, const QString& minText, const QString& maxText, bool logarithmic,
                      int decades)
{
    // On a log axis the maximum text is not read; MAX stays as it was and only MIN, LOGMODE and
    // Lines change.
    if (minText.trimmed().isEmpty() || (!logarithmic && maxText.trimmed().isEmpty()))
        return false;
    const std::optional<int> min = wholeNumber(minText);
    const std::optional<int> max = logarithmic ? std::optional<int>(0) : wholeNumber(maxText);
    if (!min || !max)
        return false;
    tachse& x = diagram.xAchse;
    x.LOGMODE = logarithmic;
    // The decades are clamped to 1..4 on a log axis and to 1..255 on a linear one, so 7 decades on
    // a log axis gives 4.
    x.Lines = static_cast<std::uint8_t>(std::clamp(decades, 1, logarithmic ? 4 : 255));
    x.MIN = static_cast<float>(*min);
    if (!logarithmic)
        x.MAX = static_cast<float>(*max);
    diagram.redraw();
    return true;
}

void defaultXAxis(DiagramModel& diagram)
{
    applyXAxisFields(diagram, QStringLiteral("20"), QStringLiteral("20000"), true, 3);
}

XAxisFieldTexts stepXAxis(DiagramModel& diagram, bool up)
{
    tachse& x = diagram.xAchse;
    if (x.LOGMODE) {
        // Example: MIN 20 with 3 decades, up, gives 40 to 40000; up again gives 80 to 80000, which
        // is kept; the next step gives 160000 > 80000, so the axis falls back to 20..20000.
        double min = up ? x.MIN * 2.0 : x.MIN * 0.5;
        double max = min * std::pow(10.0, x.Lines);
        if (max > 80000) {
            max = 20000;
            min = 20;
        }
        if (min < 15)
            min = 20;
        x.MIN = static_cast<float>(min);
        x.MAX = static_cast<float>(max);
    } else {
        // Example: 0..1000 gives a step of 100, so up gives 100..1100; a down step that would take
        // MIN below 0 is skipped entirely.
        const double step = (double(x.MAX) - x.MIN) / 10;
        if (up || x.MIN - step >= 0) {
            x.MIN = static_cast<float>(up ? x.MIN + step : x.MIN - step);
            x.MAX = static_cast<float>(up ? x.MAX + step : x.MAX - step);
        }
    }
    diagram.redraw();
    return {roundedText(x.MIN), roundedText(x.MAX)};
}

void stepYAxis(DiagramModel& diagram, bool up)
{
    tachse& axis = currentYAxis(diagram);
    // Both ends move by the same 5, so the span is kept.
    const float step = up ? 5.0f : -5.0f;
    axis.MIN += step;
    axis.MAX += step;
    diagram.redraw();
}

std::optional<QString> leaveYMaximumField(DiagramModel& diagram, const QString& text)
{
    const std::optional<int> value = wholeNumber(text);
    if (!value)
        return std::nullopt;
    tachse& axis = currentYAxis(diagram);
    axis.MAX = static_cast<float>(*value);
    std::optional<QString> other;
    // Example: MIN 50 and a new MAX of 55: 55 - 10 <= 50, so MIN becomes 45 and "45" is returned
    // for its field.
    if (axis.MAX - 10 <= axis.MIN) {
        axis.MIN = axis.MAX - 10;
        other = roundedText(axis.MIN);
    }
    diagram.redraw();
    return other;
}

std::optional<QString> leaveYMinimumField(DiagramModel& diagram, const QString& text)
{
    const std::optional<int> value = wholeNumber(text);
    if (!value)
        return std::nullopt;
    tachse& axis = currentYAxis(diagram);
    axis.MIN = static_cast<float>(*value);
    std::optional<QString> other;
    // Example: MAX 100 and a new MIN of 95: 95 + 10 >= 100, so MAX becomes 105 and its text is
    // returned.
    if (axis.MIN + 10 >= axis.MAX) {
        axis.MAX = axis.MIN + 10;
        other = roundedText(axis.MAX);
    }
    diagram.redraw();
    return other;
}

void switchYAxis(DiagramModel& diagram)
{
    tdata& c = diagram.current();
    // Any mode whose yAxisNumber is not 1 becomes mode 1; only a y1 channel moves to mode 2.
    c.DATAMODE = yAxisNumber(c.DATAMODE) == 1 ? 2 : 1;
    if (c.DATAMODE == 2)
        diagram.YAchse[1].ACHSEOFF = false;
    diagram.redraw();
}
