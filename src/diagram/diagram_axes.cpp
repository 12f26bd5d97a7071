/*
 * Maps values to pixels and back on the diagram's axes, and builds the label texts and grid tables
 * that the window draws. The x functions switch between logarithmic and linear mapping on the
 * axis's LOGMODE. The y functions choose axis 1 or 2 through yAxisNumber. The grid builders
 * combine these mappings with the label rules of kiloText, yLabelDecimals and
 * linearXLabelDecimals.
 */
#include "diagram/diagram_axes.h"

#include "diagram/diagram_model.h"
#include "shell/number_text.h"

#include <cmath>

namespace {

constexpr int kLabelPrecision = 15;

int lineCount(const tachse& axis)
{
    // At least one division, so a Lines of 0 or below never divides by zero in linearXGrid and
    // never leaves the logarithmic grid empty.
    return std::max<int>(axis.Lines, 1);
}

} // namespace

int yAxisNumber(int dataMode)
{
    // DATAMODE 2 is axis 2; 0, 1 and any other value are axis 1.
    return dataMode == 2 ? 2 : 1;
}

tachse& currentYAxis(DiagramModel& diagram)
{
    return diagram.YAchse[yAxisNumber(diagram.current().DATAMODE) - 1];
}

int xColumn(const tachse& xAxis, const PlotRect& plot, double x)
{
    if (xAxis.LOGMODE)
        return GetXlogF(x, xAxis.MIN, lineCount(xAxis), plot);
    return GetXLIN(x, xAxis.MIN, xAxis.MAX, plot);
}

double xAtColumn(const tachse& xAxis, const PlotRect& plot, int px)
{
    if (xAxis.LOGMODE)
        return GetflogX(px, xAxis.MIN, lineCount(xAxis), plot);
    return GetflinX(px, xAxis.MIN, xAxis.MAX, plot);
}

int yRow(DiagramModel& diagram, int axis, const PlotRect& plot, double y)
{
    tachse& a = diagram.YAchse[yAxisNumber(axis) - 1];
    if (a.MAX == a.MIN) {
        a.MIN = 0.0f;
        a.MAX = 100.0f;
    }
    return yToRow(y, a.MIN, a.MAX, plot);
}

double yAtRow(const DiagramModel& diagram, int axis, const PlotRect& plot, int py)
{
    const tachse& a = diagram.YAchse[yAxisNumber(axis) - 1];
    return rowToY(py, a.MIN, a.MAX, plot);
}

QString kiloText(double value, int decimals)
{
    // 1500 with 1 decimal gives "1.5k"; -2500 takes the k form as well, since the magnitude
    // counts.
    if (std::fabs(value) >= 1000)
        return formatFixed(value / 1000, kLabelPrecision, decimals) + QLatin1Char('k');
    return formatFixed(value, kLabelPrecision, decimals);
}

int yLabelDecimals(double min, double max)
{
    const double span = std::fabs(max - min);
    // A span of 5 gives 1 decimal, 100 gives 0, and 2000 gives 1 again, where the labels are
    // written in thousands.
    return span < 10 || span > 1000 ? 1 : 0;
}

QString yLabelText(double value, double min, double max)
{
    return kiloText(value, yLabelDecimals(min, max));
}

int linearXLabelDecimals(double min, double max)
{
    const double span = std::fabs(max - min);
    if (span <= 1)
        return 2;
    return span < 10 ? 1 : 0;
}

YGrid yGrid(DiagramModel& diagram, const PlotRect& plot, int height)
{
    YGrid grid;
    const tachse& y1 = diagram.YAchse[0];
    const tachse& y2 = diagram.YAchse[1];
    // Both axes use y1's division count; a count below 1 returns an empty grid.
    const int n = y1.Lines;
    if (n < 1)
        return grid;
    const double step1 = (double(y1.MAX) - y1.MIN) / n;
    const double step2 = (double(y2.MAX) - y2.MIN) / n;
    // For 0..100 and n = 4 the labels read 100, 75, 50 and 25 from the top, and lines are drawn at
    // 25, 50 and 75.
    for (int g = 0; g < n; ++g) {
        YGridRow row;
        row.labelRow = yRow(diagram, 1, plot, y1.MAX - g * step1) - 10;
        row.y1Text = yLabelText(y1.MAX - g * step1, y1.MIN, y1.MAX);
        row.y2Text = yLabelText(y2.MAX - g * step2, y2.MIN, y2.MAX);
        row.drawn = height >= 250 || g % 2 == 0;
        grid.labels.push_back(row);
        if (g >= 1)
            grid.lineRows.push_back(yRow(diagram, 1, plot, y1.MIN + g * step1));
    }
    return grid;
}

std::vector<XGridLine> logXGrid(const tachse& xAxis, const PlotRect& plot, int width)
{
    std::vector<XGridLine> lines;
    const int first = logGridStartEntry(xAxis.MIN);
    const int last = std::min(first + lineCount(xAxis) * 10 - 1, logGridEntries);
    const auto label = [](int entry) { return kiloText(logGridValue(entry), 0); };
    bool lowerRow = true;
    for (int j = first; j <= last; ++j) {
        XGridLine line;
        line.column = GetXlogF(logGridValue(j), xAxis.MIN, lineCount(xAxis), plot);
        const int multiple = (j - 1) % 10 + 1; // the entry is multiple · 10^k
        line.minor = multiple != 1 && multiple != 10;
        const QString text = label(j);
        // Repeated texts are skipped: when two neighbouring entries round to the same label, only
        // the first is written.
        if ((j % 2 == 0 || width >= 600) && text != label(j - 1)) {
            line.label = text;
            line.labelX = line.column - 5;
            line.labelY = lowerRow ? plot.stoppy + 15 : plot.stoppy + 2;
            // The first written label goes in the lower row, and the rows then alternate, so
            // neighbouring labels sit at different heights.
            lowerRow = !lowerRow;
        }
        lines.push_back(line);
    }
    return lines;
}

std::vector<XGridLine> linearXGrid(const tachse& xAxis, const PlotRect& plot)
{
    std::vector<XGridLine> lines;
    const int n = lineCount(xAxis);
    // The spacing is rounded once, half to even, and then multiplied: 500 pixels over 3 divisions
    // give 167, so the closing MAX label sits at startx + 501 rather than at stoppx.
    const int spacing = static_cast<int>(roundHalfEven(double(plot.stoppx - plot.startx) / n));
    const int decimals = linearXLabelDecimals(xAxis.MIN, xAxis.MAX);
    const auto text = [decimals](double v) { return formatFixed(v, kLabelPrecision, decimals); };
    for (int g = 0; g < n; ++g) {
        XGridLine line;
        line.column = plot.startx + g * spacing;
        line.label = text(xAxis.MIN + g * (double(xAxis.MAX) - xAxis.MIN) / n);
        line.labelX = line.column;
        line.labelY = plot.stoppy + 10;
        lines.push_back(line);
    }
    XGridLine end;
    end.line = false;
    end.column = plot.startx + n * spacing;
    end.label = text(xAxis.MAX);
    end.labelX = end.column;
    end.labelY = plot.stoppy + 16;
    lines.push_back(end);
    return lines;
}
