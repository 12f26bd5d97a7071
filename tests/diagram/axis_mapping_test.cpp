#include "diagram/axis_mapping.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A drawing area of 600 x 500 with the legend strip of 39: plot columns 41..560, rows 25..426.
const PlotRect kPlot = plotRectFor(600, 500, 39);

TEST(AxisMapping, PlotRectangle)
{
    EXPECT_EQ(kPlot.startx, 41);
    EXPECT_EQ(kPlot.stoppx, 560);
    EXPECT_EQ(kPlot.starty, 25);
    EXPECT_EQ(kPlot.stoppy, 426);
}

struct LogColumnCase {
    double f;
    double min;
    int decades;
    int column;
};

// Column = (log10(f/min)·519 + decades·41) / decades, by hand.
// clang-format off
const LogColumnCase kLogColumns[] = {
    //  f         min    dec  column
    {20.0,      20.0,  3,   41},  // the left edge
    {200.0,     20.0,  3,   214}, // (519 + 123) / 3
    {20000.0,   20.0,  3,   560}, // min·10^decades is the right edge
    {2000.0,    20.0,  2,   560},
    {10.0,      20.0,  3,   41},  // left of the axis: clamped
    {1e6,       20.0,  3,   560}, // right of it: clamped
    {0.0,       20.0,  3,   41},  // log10 of 0 counts as -10
    {-5.0,      20.0,  3,   41},
    {1000.0,    0.0,   3,   41},  // a minimum of 0 puts everything at the left edge
    {100.0,     10.0,  1,   560},
};
// clang-format on

TEST(AxisMapping, LogarithmicColumns)
{
    for (const LogColumnCase& c : kLogColumns)
        EXPECT_EQ(GetXlogF(c.f, c.min, c.decades, kPlot), c.column) << c.f << " " << c.min;
}

TEST(AxisMapping, LinearColumnsRoundHalvesToEven)
{
    // 519 pixels over 0..1038: half a pixel per unit, so odd values fall on halves.
    EXPECT_EQ(GetXLIN(1.0, 0.0, 1038.0, kPlot), 41); // 0.5 -> 0
    EXPECT_EQ(GetXLIN(3.0, 0.0, 1038.0, kPlot), 43); // 1.5 -> 2
    EXPECT_EQ(GetXLIN(5.0, 0.0, 1038.0, kPlot), 43); // 2.5 -> 2
    EXPECT_EQ(GetXLIN(-50.0, 0.0, 1038.0, kPlot), 41);
    EXPECT_EQ(GetXLIN(5000.0, 0.0, 1038.0, kPlot), 560);
    EXPECT_EQ(GetXLIN(5.0, 7.0, 7.0, kPlot), 41); // an axis without a span
}

TEST(AxisMapping, ColumnsBackToValues)
{
    EXPECT_DOUBLE_EQ(GetflogX(41, 20.0, 3, kPlot), 0.0);
    EXPECT_DOUBLE_EQ(GetflogX(30, 20.0, 3, kPlot), 0.0);
    EXPECT_NEAR(GetflogX(214, 20.0, 3, kPlot), 200.0, 1e-9);
    EXPECT_NEAR(GetflogX(560, 20.0, 3, kPlot), 20000.0, 1e-9);
    EXPECT_DOUBLE_EQ(GetflinX(41, 100.0, 1138.0, kPlot), 100.0);
    EXPECT_DOUBLE_EQ(GetflinX(560, 100.0, 1138.0, kPlot), 1138.0);
    EXPECT_DOUBLE_EQ(GetflinX(301, 0.0, 1038.0, kPlot), 520.0);
}

TEST(AxisMapping, RowsAndBack)
{
    // 401 rows over 0..401: one row per unit.
    EXPECT_EQ(yToRow(0.0, 0.0, 401.0, kPlot), 426);
    EXPECT_EQ(yToRow(401.0, 0.0, 401.0, kPlot), 25);
    EXPECT_EQ(yToRow(100.5, 0.0, 401.0, kPlot), 326); // 100.5 -> 100
    EXPECT_EQ(yToRow(101.5, 0.0, 401.0, kPlot), 324); // 101.5 -> 102
    EXPECT_EQ(yToRow(-30.0, 0.0, 401.0, kPlot), 426);
    EXPECT_EQ(yToRow(900.0, 0.0, 401.0, kPlot), 25);
    EXPECT_EQ(yToRow(std::nan(""), 0.0, 401.0, kPlot), 0); // a failed computation gives 0
    EXPECT_EQ(yToRow(1e30, -1e-10, 1e-10, kPlot), 0);      // too far for a whole number
    EXPECT_DOUBLE_EQ(rowToY(25, -50.0, 351.0, kPlot), 351.0);
    EXPECT_DOUBLE_EQ(rowToY(426, -50.0, 351.0, kPlot), -50.0);
    EXPECT_DOUBLE_EQ(rowToY(326, 0.0, 401.0, kPlot), 100.0);
}

struct AutoscaleCase {
    double lo, hi;
    double min, max;
};

// clang-format off
const AutoscaleCase kAutoscale[] = {
    //  lo      hi       min     max
    {-3.0,   12.0,    -10.0,  40.0},  // span 22 < 50
    {85.0,   95.0,    70.0,   120.0}, // 8.5 rounds to 8
    {75.0,   95.0,    70.0,   120.0}, // 7.5 rounds to 8
    {0.0,    40.0,    -10.0,  65.0},  // span 50 is not below 50
    {0.0,    100.0,   -10.0,  115.0}, // span 110 < 125
    {0.0,    480.0,   -10.0,  490.0}, // span 490 < 500
    {0.0,    600.0,   -10.0,  600.0}, // span 610: the maximum stays
    {-66.0,  -44.0,   -80.0,  -30.0},
};
// clang-format on

TEST(AxisMapping, YAutoscaleRanges)
{
    for (const AutoscaleCase& c : kAutoscale) {
        const ValueRange r = yAutoscaleRange(c.lo, c.hi);
        EXPECT_DOUBLE_EQ(r.min, c.min) << c.lo << ".." << c.hi;
        EXPECT_DOUBLE_EQ(r.max, c.max) << c.lo << ".." << c.hi;
    }
}

struct LogZoomCase {
    double a, b;
    double min;
    int decades;
};

// clang-format off
const LogZoomCase kZoomToData[] = {
    //  first     last       min     decades
    {20.0,     20000.0,   20.0,   3},
    {10.0,     20000.0,   20.0,   3}, // below 20 Hz starts at 20
    {100.0,    10000.0,   100.0,  2},
    {1000.0,   1100.0,    1000.0, 1}, // 0.041 decades over the whole ones
    {300.0,    40000.0,   300.0,  3}, // 2.125 decades
    {15000.0,  20000.0,   1500.0, 2}, // one decade above 10 kHz: two from a tenth
    {5.0,      100000.0,  20.0,   4}, // four decades start at 20
    {1.0,      10.0,      20.0,   1},
};
// clang-format on

TEST(AxisMapping, LogZoomToData)
{
    for (const LogZoomCase& c : kZoomToData) {
        const LogRange r = logZoomToData(c.a, c.b);
        EXPECT_DOUBLE_EQ(r.min, c.min) << c.a << ".." << c.b;
        EXPECT_EQ(r.decades, c.decades) << c.a << ".." << c.b;
        EXPECT_DOUBLE_EQ(r.max, c.b);
    }
}

// clang-format off
const LogZoomCase kZoomToCursors[] = {
    //  a         b          min     decades
    {100.0,    1000.0,    100.0,  1},
    {1000.0,   100.0,     100.0,  1}, // either order
    {100.0,    1200.0,    100.0,  1}, // 1.079 decades
    {100.0,    1300.0,    100.0,  2}, // 1.114 decades
    {10.0,     15.0,      20.0,   3}, // both below 20: 20 .. 20000
    {20.0,     2000000.0, 20.0,   4}, // at most four
    {500.0,    520.0,     500.0,  1}, // at least one
};
// clang-format on

TEST(AxisMapping, LogZoomToCursors)
{
    for (const LogZoomCase& c : kZoomToCursors) {
        const LogRange r = logZoomToCursors(c.a, c.b);
        EXPECT_DOUBLE_EQ(r.min, c.min) << c.a << " " << c.b;
        EXPECT_EQ(r.decades, c.decades) << c.a << " " << c.b;
    }
    EXPECT_DOUBLE_EQ(logZoomToCursors(10.0, 15.0).max, 20000.0);
}

TEST(AxisMapping, LogGridTable)
{
    EXPECT_DOUBLE_EQ(logGridValue(1), 10.0);
    EXPECT_DOUBLE_EQ(logGridValue(2), 20.0);
    EXPECT_DOUBLE_EQ(logGridValue(10), 100.0);
    EXPECT_DOUBLE_EQ(logGridValue(11), 100.0); // each decade starts with the end of the one before
    EXPECT_DOUBLE_EQ(logGridValue(32), 20000.0);
    EXPECT_DOUBLE_EQ(logGridValue(50), 1000000.0);
    const std::pair<double, int> starts[] = {{20, 2},   {10, 2},    {5, 2},      {35, 4},     {250, 12},
                                             {150, 12}, {2000, 22}, {15000, 32}, {95000, 40}, {200000, 2}};
    for (const auto& [min, entry] : starts)
        EXPECT_EQ(logGridStartEntry(min), entry) << min;
}

TEST(AxisMapping, ReadoutDecimals)
{
    const std::pair<double, int> cases[] = {{10000, 0}, {9999, 1}, {10, 1},    {9.99, 2},
                                            {0, 2},     {-0.5, 1}, {-20000, 1}};
    for (const auto& [value, digits] : cases)
        EXPECT_EQ(GetDigit(value), digits) << value;
}

TEST(AxisMapping, DrawStart)
{
    const float xs[] = {10, 20, 30, 40};
    EXPECT_EQ(curveDrawStart(xs, 4, 25.0), 1); // the last point at or left of the minimum
    EXPECT_EQ(curveDrawStart(xs, 4, 20.0), 1);
    EXPECT_EQ(curveDrawStart(xs, 4, 5.0), 0);
    EXPECT_EQ(curveDrawStart(xs, 4, 40.0), -1); // nothing beyond the minimum
    EXPECT_EQ(curveDrawStart(xs, 0, 0.0), -1);
}

struct MergeCase {
    const char* name;
    std::vector<PixelPoint> points;
    std::vector<PixelPoint> log;
    std::vector<PixelPoint> linear;
};

TEST(AxisMapping, PixelColumnsMerge)
{
    const MergeCase cases[] = {
        {"one point per column",
         {{50, 100}, {51, 90}, {52, 95}},
         {{50, 100}, {51, 90}, {52, 95}},
         {{50, 100}, {51, 90}, {52, 95}}},
        {"a run: highest of the further points on log, the last on linear",
         {{50, 100}, {50, 90}, {50, 95}, {51, 80}},
         {{50, 100}, {50, 90}, {51, 80}},
         {{50, 100}, {50, 95}, {51, 80}}},
        {"the entering point is not one of the further ones",
         {{50, 10}, {50, 90}, {50, 95}, {51, 80}},
         {{50, 10}, {50, 90}, {51, 80}},
         {{50, 10}, {50, 95}, {51, 80}}},
        {"a run at the end is not closed",
         {{50, 100}, {51, 90}, {51, 80}},
         {{50, 100}, {51, 90}},
         {{50, 100}, {51, 90}}},
    };
    for (const MergeCase& c : cases) {
        EXPECT_EQ(mergePixelColumns(c.points, true), c.log) << c.name;
        EXPECT_EQ(mergePixelColumns(c.points, false), c.linear) << c.name;
    }
}

} // namespace
