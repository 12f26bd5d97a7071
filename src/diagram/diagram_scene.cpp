/*
 * Builds a DiagramScene, the lists of lines, boxes, texts, curves and cursor lines the window
 * paints, from a DiagramModel without touching a widget. ResetDiagramm fills the static part: plot
 * rectangle, colours, y and x axis labels and grid, the legend strip and the headline.
 * DataDiagramm then appends the curves, the cursor lines and the x unit text to that same scene,
 * so it must run after ResetDiagramm; FormPaint runs both in that order. Each helper in the
 * anonymous namespace only appends to the scene's vectors, so the order of the calls decides the
 * order in which texts are painted.
 */
#include "diagram/diagram_scene.h"

#include "diagram/diagram_axes.h"
#include "diagram/diagram_model.h"

#include <algorithm>

namespace {

// y1 texts go at the left edge and y2 texts just right of stoppx. A switched-off axis loses its
// unit text and labels, but the grid rows from yGrid are drawn either way.
void addYAxes(DiagramModel& d, DiagramScene& scene)
{
    const PlotRect& p = scene.plot;
    const tachse& y1 = d.YAchse[0];
    const tachse& y2 = d.YAchse[1];
    if (!y1.ACHSEOFF) {
        // The MIN label of y1 sits 10 pixels above the row of its MIN value; the y2 one below sits
        // 15 pixels above.
        scene.texts.push_back(
            {5, yRow(d, 1, p, y1.MIN) - 10, yLabelText(y1.MIN, y1.MIN, y1.MAX), y1.TXTCOLOR});
        scene.texts.push_back({23, 4, y1.INFO, y1.TXTCOLOR, true});
    }
    if (!y2.ACHSEOFF) {
        scene.texts.push_back({p.stoppx - 20, 4, y2.INFO, y2.TXTCOLOR});
        scene.texts.push_back(
            {p.stoppx + 4, yRow(d, 2, p, y2.MIN) - 15, yLabelText(y2.MIN, y2.MIN, y2.MAX), y2.TXTCOLOR});
    }
    const YGrid grid = yGrid(d, p, scene.height);
    for (const YGridRow& row : grid.labels) {
        // Rows that yGrid marks as not drawn get no labels, but their grid lines still come from
        // grid.lineRows.
        if (!row.drawn)
            continue;
        if (!y1.ACHSEOFF)
            scene.texts.push_back({4, row.labelRow, row.y1Text, y1.TXTCOLOR});
        if (!y2.ACHSEOFF)
            scene.texts.push_back({p.stoppx + 4, row.labelRow, row.y2Text, y2.TXTCOLOR});
    }
    for (int row : grid.lineRows)
        scene.gridLines.push_back({p.startx, row, p.stoppx, row});
}

void addXAxis(const DiagramModel& d, DiagramScene& scene)
{
    const PlotRect& p = scene.plot;
    // The log grid needs the scene width; the linear grid works from the axis range and the plot
    // rectangle alone.
    const std::vector<XGridLine> grid =
        d.xAchse.LOGMODE ? logXGrid(d.xAchse, p, scene.width) : linearXGrid(d.xAchse, p);
    for (const XGridLine& line : grid) {
        if (line.line)
            (line.minor ? scene.minorGridLines : scene.gridLines)
                .push_back({line.column, p.starty, line.column, p.stoppy});
        // A line is kept even when its label is empty or the x axis is off; only the text is
        // dropped.
        if (!line.label.isEmpty() && !d.xAchse.ACHSEOFF)
            scene.texts.push_back({line.labelX, line.labelY, line.label, d.xAchse.TXTCOLOR});
    }
}

// Six equal boxes fill the bottom strip of height ShortTxtHeight, and channel k goes in box k-1.
// With width 600, w is 100 and channel 3 spans x 202..302. Both texts are drawn in the background
// colour on the channel colour.
void addLegend(const DiagramModel& d, DiagramScene& scene)
{
    const int w = scene.width / 6;
    const int h = scene.height;
    const int strip = d.ShortTxtHeight;
    for (int k = 1; k <= 6; ++k) {
        const int i = k - 1;
        const tdata& c = d.Data[k];
        scene.legendBoxes.push_back({i * w + 2, h - strip, i * w + w + 2, h, c.DATACOLOR});
        // Texts end 2 pixels inside their box; a longer one is cut there.
        const int room = std::max(w - 4, 1);
        scene.texts.push_back({i * w + 4, h - strip + 3, legendAxisTag(c, k), d.BackGroundColor, true, room});
        // The second line starts near the middle of the strip: with strip 24 the half is 12, so
        // the text top is at h-10.
        scene.texts.push_back({i * w + 4, h - static_cast<int>(roundHalfEven(strip / 2.0)) + 2,
                               c.DATASHORTTXT, d.BackGroundColor, true, room});
    }
}

void addCurve(DiagramModel& d, DiagramScene& scene, const tdata& curve, int axis)
{
    // Channels without points or hidden ones add nothing. An empty polyline, when no point lies
    // past the x minimum, is not added either.
    if (curve.DATAxCount == 0 || !curve.DATAVISIBLE)
        return;
    SceneCurve drawn{curvePolyline(d, curve, axis, scene.plot), curve.DATACOLOR, curve.DATAPENSTYLE,
                     curve.DATAPENwidth};
    if (!drawn.points.empty())
        scene.curves.push_back(std::move(drawn));
}

void addCursorLines(DiagramModel& d, DiagramScene& scene)
{
    tCursordata& cursor = d.xyCursor;
    const PlotRect& p = scene.plot;
    // The colour comes from the current channel even when the cursor is off.
    scene.cursorColor = d.current().DATACOLOR;
    if (cursor.mode == 0) {
        // Cursor off also forgets the placed cursors, so switching it back on starts with none.
        cursor.sindex = 0;
        return;
    }
    // At most the first two placed cursors are drawn. Mode 1 draws vertical lines at their x
    // values; any other mode draws horizontal lines at their y values on axis 1.
    for (int k = 0; k < std::min<int>(cursor.sindex, 2); ++k) {
        if (cursor.mode == 1) {
            const int column = xColumn(d.xAchse, p, cursor.s[k]);
            scene.cursorLines.push_back({column, p.stoppy, column, p.starty});
        } else {
            const int row = yRow(d, 1, p, cursor.s[k]);
            scene.cursorLines.push_back({p.stoppx, row, p.startx, row});
        }
    }
}

} // namespace

// Boxes are stored in channel order, so index i is channel i+1. The right edge is exclusive
// because neighbouring boxes share it: box i ends where box i+1 begins.
int legendChannelAt(const DiagramScene& scene, int px, int py)
{
    for (std::size_t i = 0; i < scene.legendBoxes.size(); ++i) {
        const SceneBox& b = scene.legendBoxes[i];
        if (px >= b.left && px < b.right && py >= b.top && py <= b.bottom)
            return static_cast<int>(i) + 1;
    }
    return 0;
}

// The bracket side matches the side where addYAxes puts that axis's labels: y1 left of the plot,
// y2 right of it.
QString legendAxisTag(const tdata& channel, int k)
{
    if (channel.DATAxCount == 0)
        return QString();
    const QString number = QString::number(k) + QLatin1Char(':');
    if (yAxisNumber(channel.DATAMODE) == 2)
        return number + channel.dataeinheit + QLatin1Char('>');
    return number + QLatin1Char('<') + channel.dataeinheit;
}

std::vector<PixelPoint> curvePolyline(DiagramModel& diagram, const tdata& curve, int axis,
                                      const PlotRect& plot)
{
    // curveDrawStart returns the first index to draw against the x minimum, or a negative value
    // when there is none. After that check, count - start cannot underflow.
    const std::size_t count = std::min<std::size_t>(curve.DATAxCount, maxCurvePoints);
    const int start = curveDrawStart(curve.DATAx.data(), count, diagram.xAchse.MIN);
    if (start < 0)
        return {};
    std::vector<PixelPoint> points;
    points.reserve(count - start);
    for (std::size_t i = start; i < count; ++i)
        points.push_back(
            {xColumn(diagram.xAchse, plot, curve.DATAx[i]), yRow(diagram, axis, plot, curve.DATAy[i])});
    // Consecutive points in the same pixel column are merged; the log flag is passed because
    // columns map differently on a log axis.
    return mergePixelColumns(points, diagram.xAchse.LOGMODE);
}

DiagramScene ResetDiagramm(DiagramModel& diagram, int width, int height)
{
    DiagramScene scene;
    scene.width = width;
    scene.height = height;
    scene.plot = plotRectFor(width, height, diagram.ShortTxtHeight);
    scene.background = diagram.BackGroundColor;
    scene.lineColor = diagram.LineColor;
    // Computed in double from the float bounds: MIN 20 and MAX 520 give a step of 50.
    scene.linearXStep = (double(diagram.xAchse.MAX) - diagram.xAchse.MIN) / 10;
    addYAxes(diagram, scene);
    addXAxis(diagram, scene);
    if (diagram.ShortTxtVisible)
        addLegend(diagram, scene);
    // The headline is added last, after the legend texts, bold and in the x axis text colour.
    scene.texts.push_back({scene.plot.startx + 40, 4, diagram.Longtxt, diagram.xAchse.TXTCOLOR, true});
    return scene;
}

void DataDiagramm(DiagramModel& diagram, DiagramScene& scene)
{
    const int currentAxis = yAxisNumber(diagram.current().DATAMODE);
    // Reference lines come first, so channels paint over them. They follow the y axis of the
    // current channel.
    for (const tdata& line : diagram.Intervall)
        addCurve(diagram, scene, line, currentAxis);
    for (int k = DiagramModel::firstUserChannel; k <= DiagramModel::lastUserChannel; ++k)
        addCurve(diagram, scene, diagram.Data[k], diagram.Data[k].DATAMODE);
    addCursorLines(diagram, scene);
    if (!diagram.xAchse.ACHSEOFF) {
        // The x unit text sits just right of the plot's bottom-right corner.
        scene.texts.push_back(
            {scene.plot.stoppx + 11, scene.plot.stoppy - 1, diagram.xAchse.INFO, diagram.xAchse.TXTCOLOR});
    }
}

DiagramScene FormPaint(DiagramModel& diagram, int width, int height)
{
    // This sets the flag in the model itself, so every repaint brings the legend strip back.
    diagram.ShortTxtVisible = true;
    DiagramScene scene = ResetDiagramm(diagram, width, height);
    DataDiagramm(diagram, scene);
    return scene;
}
