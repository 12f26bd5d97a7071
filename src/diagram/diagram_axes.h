#pragma once

#include "diagram/axis_mapping.h"
#include "diagram/channel_store.h"

#include <QString>

#include <array>
#include <vector>

class DiagramModel;

// The axes of the diagram as the window uses them: value <-> pixel through the axis records, the
// label texts and the grid tables.

// The y axis a curve of this DATAMODE is drawn against: 1 or 2, with 0 and anything else as 1.
int yAxisNumber(int dataMode);
// The axis of the current channel.
tachse& currentYAxis(DiagramModel& diagram);

// Column of an x value and x value of a column, logarithmic or linear as the x axis is set.
int xColumn(const tachse& xAxis, const PlotRect& plot, double x);
double xAtColumn(const tachse& xAxis, const PlotRect& plot, int px);
// Row of a y value on axis 1 or 2 (0 counts as 1). An axis whose MAX equals its MIN is first reset
// to 0..100.
int yRow(DiagramModel& diagram, int axis, const PlotRect& plot, double y);
double yAtRow(const DiagramModel& diagram, int axis, const PlotRect& plot, int py);

// The "k" rule: a value of magnitude 1000 or more is written in thousands followed by "k", with the
// same decimals ("1.5k"). Fixed-point in the user's locale.
QString kiloText(double value, int decimals);
// y labels: 1 decimal when the span of the axis is below 10 or above 1000, else 0; "k" rule.
int yLabelDecimals(double min, double max);
QString yLabelText(double value, double min, double max);
// Linear x labels: 2 decimals for a span up to 1, 1 below 10, else 0; no "k" rule.
int linearXLabelDecimals(double min, double max);

// The y grid, for y1's division count n (both axes share it): label row g (g = 0..n-1, the label
// of MAX - g·step drawn 10 pixels above its row) with the texts of both axes, and the rows of the
// horizontal grid lines (g = 1..n-1, counted up from MIN).
struct YGridRow {
    int labelRow = 0; // yTxtpos
    QString y1Text;
    QString y2Text;
    bool drawn = true; // in a drawing area lower than 250 pixels only even g are labelled
};
struct YGrid {
    std::vector<YGridRow> labels;
    std::vector<int> lineRows;
};
YGrid yGrid(DiagramModel& diagram, const PlotRect& plot, int height);

// A vertical grid line of the x axis and its label (empty when none is written there).
struct XGridLine {
    bool line = true;   // false for the closing MAX label of a linear axis
    bool minor = false; // a line between the decades of a logarithmic axis (2..9 times a decade)
    int column = 0;
    QString label;
    int labelX = 0;
    int labelY = 0;
};
// Logarithmic grid from the start entry for decades·10 entries of the table (never past its
// end); labels of even entries, or all in an area of 600 pixels or wider, and not when the text
// repeats the one of the entry before. Written labels alternate between two rows.
std::vector<XGridLine> logXGrid(const tachse& xAxis, const PlotRect& plot, int width);
// Linear grid: Lines divisions, and a last label for MAX without a line of its own.
std::vector<XGridLine> linearXGrid(const tachse& xAxis, const PlotRect& plot);
