#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The arithmetic of the response diagram: the mapping between values and pixels, the automatic
// ranges and the way a curve is thinned to the pixel columns. Plain values in and out, so the
// window only paints what these give. Every rounding to a whole number rounds halves to even.

double roundHalfEven(double value);

// The plot rectangle inside a drawing area of width x height pixels with a legend strip of
// `legendHeight` below it.
struct PlotRect {
    int startx = 41;
    int stoppx = 560;
    int starty = 25;
    int stoppy = 391;
};
PlotRect plotRectFor(int width, int height, int legendHeight);

// Column of an x value. A logarithmic axis spans min .. min·10^decades (its maximum does not take
// part); a value at or below 0 counts as 10^-10 of the minimum, and a minimum of 0 puts everything
// at the left edge. Both results are clamped to the plot.
int GetXlogF(double f, double min, int decades, const PlotRect& plot);
int GetXLIN(double f, double min, double max, const PlotRect& plot);
// x value of a column; 0 at or left of the left edge of a logarithmic axis.
double GetflogX(int px, double min, int decades, const PlotRect& plot);
double GetflinX(int px, double min, double max, const PlotRect& plot);
// Row of a y value on an axis min..max (min != max), clamped to the plot; 0 when the arithmetic
// fails (a value that is not a number).
int yToRow(double y, double min, double max, const PlotRect& plot);
double rowToY(int py, double min, double max, const PlotRect& plot);

// The y range that shows every value between lo and hi: a minimum on a multiple of 10 below lo
// and a maximum chosen from a few round spans (50, 75, ... 200, 500) above it; spans of 500 and
// more end at hi.
struct ValueRange {
    double min = 0;
    double max = 0;
};
ValueRange yAutoscaleRange(double lo, double hi);

// A logarithmic x range: minimum, the maximum as shown in the fields, and the decades.
struct LogRange {
    double min = 20;
    double max = 20000;
    int decades = 3;
};
// The zoom to a curve from `first` to `last` Hz.
LogRange logZoomToData(double first, double last);
// The zoom to two cursor positions, in either order.
LogRange logZoomToCursors(double a, double b);

// The logarithmic grid: a table of 50 entries (1-based) 10, 20 .. 100, 100, 200 .. 1000, 1000 ..
// 1000000, and the entry the grid of an axis starting at `min` begins with.
inline constexpr int logGridEntries = 50;
double logGridValue(int entry);
int logGridStartEntry(double min);

// Decimals of a cursor or min/max read-out.
int GetDigit(double value);

// Drawing a curve: the index of the point the polyline starts at (the last point at or left of
// the axis minimum, else the first), or -1 when no point lies beyond the minimum.
int curveDrawStart(const float* xs, std::size_t count, double axisMin);

// The vertices of the polyline through `points` (pixel positions from the start point on) with
// the points of one pixel column merged: the first point entering a column is kept; the further
// points of the column only when the next point lies in a later column, and then on a
// logarithmic axis as the highest of them (the smallest row), on a linear axis as the last.
struct PixelPoint {
    int x = 0;
    int y = 0;
    bool operator==(const PixelPoint&) const = default;
};
std::vector<PixelPoint> mergePixelColumns(const std::vector<PixelPoint>& points, bool logAxis);
