/*
 * Computes the cursor readouts of the diagram: unit texts for the x and y values, the values under
 * a live or placed cursor, and the marker line that follows the mouse. Cursor positions are
 * clamped into the plot rectangle and converted to values through the axis functions. The other
 * coordinate is read from the Messdaten scratch copy, which copyToScratch fills from the cursor's
 * channel; placedCursorValues reads whatever the last copy left there.
 */
#include "diagram/diagram_cursor.h"

#include "diagram/diagram_axes.h"
#include "diagram/diagram_model.h"
#include "shell/number_text.h"

#include <QStringList>

#include <algorithm>

namespace {

void copyToScratch(DiagramModel& diagram)
{
    // The cursor index is clamped to channels 1..6, at most maxCurvePoints points are copied, and
    // eintraege gets the copied count.
    const tdata& c = diagram.Data[std::clamp<int>(diagram.xyCursor.index, 1, 6)];
    TMessdatentyp& m = diagram.Messdaten;
    const std::uint32_t count = std::min<std::uint32_t>(c.DATAxCount, maxCurvePoints);
    std::copy_n(c.DATAx.begin(), count, m.x.begin());
    std::copy_n(c.DATAy.begin(), count, m.y.begin());
    m.eintraege = count;
}

int cursorAxis(const DiagramModel& diagram)
{
    return yAxisNumber(diagram.Data[std::clamp<int>(diagram.xyCursor.index, 1, 6)].DATAMODE);
}

} // namespace

QString readoutUnit(const QString& unitText)
{
    QString unit = unitText.trimmed();
    // "quantity/unit"; units that hold a slash themselves stay whole.
    static const QStringList slashUnits = {QStringLiteral("m/s"), QStringLiteral("l/s"),
                                           QStringLiteral("m³/s"), QStringLiteral("dB/oct")};
    // The text after the first slash is the unit: "Pressure/Pa" gives "Pa"; a text of just "m/s"
    // stays whole, and "speed/m/s" also gives "m/s".
    const qsizetype slash = unit.indexOf(QLatin1Char('/'));
    if (slash >= 0 && !slashUnits.contains(unit))
        unit = unit.mid(slash + 1).trimmed();
    // ohm, deg and grad in any letter case become their symbols.
    if (unit.compare(QLatin1String("ohm"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Ω");
    if (unit.compare(QLatin1String("deg"), Qt::CaseInsensitive) == 0 ||
        unit.compare(QLatin1String("grad"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("°");
    return unit;
}

QString readoutWithUnit(const QString& value, const QString& unit)
{
    if (value.isEmpty() || unit.isEmpty())
        return value;
    // The degree sign follows the number without a space, as in "45°", but "3 Pa" keeps one.
    if (unit == QStringLiteral("°"))
        return value + unit;
    return value + QLatin1Char(' ') + unit;
}

QString cursorXUnit(const DiagramModel& diagram)
{
    return readoutUnit(diagram.xAchse.INFO);
}

QString cursorYUnit(const DiagramModel& diagram)
{
    const tdata& channel = diagram.Data[std::clamp<int>(diagram.xyCursor.index, 1, 6)];
    // The channel's own unit wins over the INFO of its y axis.
    if (!channel.dataeinheit.trimmed().isEmpty())
        return readoutUnit(channel.dataeinheit);
    return readoutUnit(diagram.YAchse[cursorAxis(diagram) - 1].INFO);
}

QString cursorValueText(double value)
{
    return formatFixed(value, 8, GetDigit(value));
}

CursorValues moveLiveCursor(DiagramModel& diagram, const PlotRect& plot, int px, int py)
{
    tCursordata& cursor = diagram.xyCursor;
    cursor.x = std::clamp(px, plot.startx, plot.stoppx);
    cursor.y = std::clamp(py, plot.starty, plot.stoppy);
    copyToScratch(diagram);
    CursorValues v;
    // Mode 1 reads y from the curve at the column's x, and mode 2 reads x at the row's y; any
    // other mode returns default values.
    if (cursor.mode == 1) {
        v.x = xAtColumn(diagram.xAchse, plot, cursor.x);
        v.y = GetyValuex(diagram.Messdaten, 0, v.x);
    } else if (cursor.mode == 2) {
        v.y = yAtRow(diagram, cursorAxis(diagram), plot, cursor.y);
        v.x = GetyValuex(diagram.Messdaten, 1, v.y);
    }
    return v;
}

CursorValues placedCursorValues(const DiagramModel& diagram, int k)
{
    const tCursordata& cursor = diagram.xyCursor;
    const double s = cursor.s[std::clamp(k, 0, 1)];
    if (cursor.mode == 1)
        return {s, GetyValuex(diagram.Messdaten, 0, s)};
    if (cursor.mode == 2)
        return {GetyValuex(diagram.Messdaten, 1, s), s};
    return {};
}

bool placeCursor(DiagramModel& diagram, const PlotRect& plot, int px, int py)
{
    tCursordata& cursor = diagram.xyCursor;
    // A third placement starts over: both earlier cursors are dropped, the diagram is repainted,
    // and the new value goes to s[0].
    const bool removed = cursor.sindex >= 2;
    if (removed) {
        cursor.sindex = 0;
        diagram.redraw();
    }
    cursor.sindex = static_cast<std::uint8_t>(std::min(cursor.sindex + 1, 2));
    const int column = std::clamp(px, plot.startx, plot.stoppx);
    const int row = std::clamp(py, plot.starty, plot.stoppy);
    const double value =
        cursor.mode == 2 ? yAtRow(diagram, 1, plot, row) : xAtColumn(diagram.xAchse, plot, column);
    cursor.s[cursor.sindex - 1] = static_cast<float>(value);
    copyToScratch(diagram);
    diagram.redraw();
    return removed;
}

std::optional<SceneLine> liveCursorMarker(DiagramModel& diagram, const PlotRect& plot, int px, int py)
{
    const tdata& current = diagram.current();
    if (current.DATAxCount == 0 || !current.DATAVISIBLE)
        return std::nullopt;
    const int column = std::clamp(px, plot.startx, plot.stoppx);
    // Mode 2 marks a horizontal line across the whole plot at the row.
    if (diagram.xyCursor.mode == 2) {
        const int row = std::clamp(py, plot.starty, plot.stoppy);
        return SceneLine{plot.startx, row, plot.stoppx, row};
    }
    if (diagram.xyCursor.mode != 1)
        return std::nullopt;
    const double value = GetyValuexTDATA(current, 0, xAtColumn(diagram.xAchse, plot, column));
    if (value == noCurveValue)
        return std::nullopt;
    const int row = yRow(diagram, current.DATAMODE, plot, value);
    // A 40-pixel vertical marker centred on the curve's row, with only its top clamped to the
    // plot; where the curve gives noCurveValue no marker is shown.
    return SceneLine{column, std::max(row - 20, plot.starty), column, row + 20};
}
