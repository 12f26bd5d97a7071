/*
 * Maps values to pixel columns and rows of a diagram's plot rectangle and back, with x linear or
 * logarithmic and y linear, and chooses axis ranges and log grid entries. Pixel results are
 * clamped into the rectangle. Where a span is zero, each function returns a fixed value instead of
 * dividing by it.
 */
#include "diagram/axis_mapping.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>

namespace {

int clampToRange(double value, int lo, int hi)
{
    // Casting NaN to int is undefined, and std::clamp passes NaN through, so NaN goes to lo
    // instead.
    if (std::isnan(value))
        return lo;
    return static_cast<int>(std::clamp(value, static_cast<double>(lo), static_cast<double>(hi)));
}

double log10OrFloor(double value)
{
    // A ratio of zero or below gives −10 decades, which the clamp then pins to the left edge.
    return value > 0 ? std::log10(value) : -10.0;
}

} // namespace

double roundHalfEven(double value)
{
    // nearbyint rounds in the current mode, which is to nearest with ties to even unless a
    // program changes it; this one never does.
    return std::nearbyint(value);
}

PlotRect plotRectFor(int width, int height, int legendHeight)
{
    // For 800 by 600 pixels with a 20 pixel legend this gives 41, 760, 25 and 545.
    return {41, width - 40, 25, height - legendHeight - 35};
}

int GetXlogF(double f, double min, int decades, const PlotRect& plot)
{
    double column = 1.0;
    if (min != 0) {
        const int lines = std::max(decades, 1);
        // This is startx plus log10(f/min) × width / decades. With min 20, 3 decades and columns
        // 41 to 760, f = 200 gives 41 + 719/3 = 280.67, rounded to 281. If min is 0, column 1 is
        // clamped to startx.
        column = roundHalfEven((log10OrFloor(f / min) * (plot.stoppx - plot.startx) + lines * plot.startx) /
                               lines);
    }
    return clampToRange(column, plot.startx, plot.stoppx);
}

int GetXLIN(double f, double min, double max, const PlotRect& plot)
{
    if (max == min)
        return plot.startx;
    const double column = plot.startx + roundHalfEven((plot.stoppx - plot.startx) / (max - min) * (f - min));
    return clampToRange(column, plot.startx, plot.stoppx);
}

double GetflogX(int px, double min, int decades, const PlotRect& plot)
{
    // At or left of the plot's left edge the result is 0, not min.
    if (px <= plot.startx || plot.stoppx <= plot.startx)
        return 0.0;
    return min *
           std::pow(10.0, decades * static_cast<double>(px - plot.startx) / (plot.stoppx - plot.startx));
}

double GetflinX(int px, double min, double max, const PlotRect& plot)
{
    if (plot.stoppx <= plot.startx)
        return min;
    return min + (px - plot.startx) * (max - min) / (plot.stoppx - plot.startx);
}

int yToRow(double y, double min, double max, const PlotRect& plot)
{
    const double offset = roundHalfEven((plot.stoppy - plot.starty) / (max - min) * (y - min));
    // A value that is not a number, or one too far off to be a whole number of pixels, fails the
    // arithmetic; drawing carries on with row 0.
    if (!std::isfinite(offset) || std::fabs(offset) > 9.2e18)
        return 0;
    return clampToRange(plot.stoppy - offset, plot.starty, plot.stoppy);
}

double rowToY(int py, double min, double max, const PlotRect& plot)
{
    if (plot.stoppy <= plot.starty)
        return max;
    return max - (py - plot.starty) * (max - min) / (plot.stoppy - plot.starty);
}

ValueRange yAutoscaleRange(double lo, double hi)
{
    ValueRange range;
    // For lo 63 and hi 140, min is 60 − 10 = 50, and the span of 90 picks the 100 step, so max is
    // 150. A span of 500 or more keeps hi.
    range.min = roundHalfEven(lo / 10) * 10 - 10;
    range.max = hi;
    const double span = hi - range.min;
    for (double t : {50.0, 75.0, 100.0, 125.0, 150.0, 175.0, 200.0, 500.0}) {
        if (span < t) {
            range.max = range.min + t;
            break;
        }
    }
    return range;
}

LogRange logZoomToData(double first, double last)
{
    LogRange range{first, last, 1};
    if (range.min < 20)
        range.min = 20;
    const double a = std::max(std::log10(range.min), 1.0);
    const double b = last > 0 ? std::max(std::log10(last), 2.0) : 2.0;
    int lines = static_cast<int>(std::trunc(b)) - static_cast<int>(std::trunc(a));
    // The decade count is the difference of whole parts, plus one if the true span exceeds it by
    // more than 0.03. For 20 to 20000, a is 1.30 and b is 4.30, giving 3.
    if ((b - a) - lines > 0.03)
        ++lines;
    lines = std::max(lines, 1);
    // For 12000 to 15000 the count is 1, so it widens to 2 decades from 1200.
    if (lines == 1 && range.min > 10000) {
        lines = 2;
        range.min = roundHalfEven(range.min / 10);
    }
    lines = std::min(lines, 4);
    if (lines == 4)
        range.min = 20;
    range.decades = lines;
    return range;
}

LogRange logZoomToCursors(double a, double b)
{
    double lo = std::min(a, b);
    double hi = std::max(a, b);
    if (lo < 20)
        lo = 20;
    if (lo >= hi)
        hi = 20000;
    const double d = std::log10(hi) - std::log10(lo);
    int lines = static_cast<int>(std::trunc(d));
    // A leftover of more than 0.1 decade counts as one more; 20 to 300 spans 1.18 decades and gets
    // 2.
    if (d - std::trunc(d) > 0.1)
        ++lines;
    return {lo, hi, std::clamp(lines, 1, 4)};
}

double logGridValue(int entry)
{
    // Entries run 1 to 10 per decade from 10 upward: entry 2 gives 20, entry 10 gives 100, and
    // entry 15 gives 500.
    const int i = (entry - 1) / 10;
    const int g = (entry - 1) % 10 + 1;
    return std::pow(10.0, i + 1) * g;
}

int logGridStartEntry(double min)
{
    double m = 1;
    // This is the inverse of logGridValue: min 20 gives entry 2 and min 500 gives entry 15. A min
    // of 100000 or more keeps 1, and the result is never below 2.
    if (min < 100)
        m = roundHalfEven(min / 10);
    else if (min < 1000)
        m = roundHalfEven(min / 100) + 10;
    else if (min < 10000)
        m = roundHalfEven(min / 1000) + 20;
    else if (min < 100000)
        m = roundHalfEven(min / 10000) + 30;
    return std::max(static_cast<int>(std::max(m, 2.0)), 2);
}

int GetDigit(double value)
{
    // NaN fails every comparison and gives 1.
    if (value > 9999)
        return 0;
    if (value < 0)
        return 1;
    if (value < 10)
        return 2;
    return 1;
}

int curveDrawStart(const float* xs, std::size_t count, double axisMin)
{
    // -1 when no point lies right of axisMin at the end. Otherwise the start is the last index at
    // or left of axisMin, so drawing begins just outside the edge, or 0 if there is none.
    if (count == 0 || !(xs[count - 1] > axisMin))
        return -1;
    int start = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (!(xs[i] > axisMin))
            start = static_cast<int>(i);
    }
    return start;
}

std::vector<PixelPoint> mergePixelColumns(const std::vector<PixelPoint>& points, bool logAxis)
{
    std::vector<PixelPoint> vertices;
    if (points.empty())
        return vertices;
    vertices.push_back(points[0]);
    int highestRow = INT_MAX;
    for (std::size_t i = 1; i < points.size(); ++i) {
        const PixelPoint& p = points[i];
        if (p.x != points[i - 1].x) {
            vertices.push_back(p);
            highestRow = INT_MAX;
            continue;
        }
        // Rows grow downward, so the minimum is the topmost pixel of the column.
        highestRow = std::min(highestRow, p.y);
        // A column of points with the same x keeps its first point plus one vertex at its last
        // point, using the top row on a log axis. A column that ends the list keeps only its first
        // point.
        if (i + 1 < points.size() && points[i + 1].x > p.x)
            vertices.push_back({p.x, logAxis ? highestRow : p.y});
    }
    return vertices;
}
