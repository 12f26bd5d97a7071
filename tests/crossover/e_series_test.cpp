// Stepping part values through the preferred-number series.
#include "crossover/e_series.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

struct StepCase {
    const char* name;
    ESeries series;
    double value;
    double up;   // nextSeriesValue(value, +1)
    double down; // nextSeriesValue(value, -1)
};

// Fixture for the step table; each instance receives one StepCase row through GetParam.
class SeriesStep : public ::testing::TestWithParam<StepCase> {};

// Members come back as the double nearest to their decimal text, so they compare exactly.
TEST_P(SeriesStep, UpAndDown)
{
    const StepCase& c = GetParam();
    // Both directions are checked against one input, so a value between members must step up to
    // the member above it and down to the member below it (4.8 gives 5.1 and 4.7), while a member
    // steps away from itself.
    EXPECT_EQ(nextSeriesValue(c.value, +1, c.series), c.up);
    EXPECT_EQ(nextSeriesValue(c.value, -1, c.series), c.down);
}

// NaN, infinity, zero, negatives and values below the bottom all expect 0.01 in both directions,
// so stepping down from the bottom also stays at 0.01.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

// clang-format off
INSTANTIATE_TEST_SUITE_P(Series, SeriesStep, ::testing::Values(
    //       name                    series        value           up        down
    StepCase{"E24Member",            ESeries::E24, 4.7,            5.1,      4.3},
    StepCase{"E24BetweenMembers",    ESeries::E24, 4.8,            5.1,      4.7},
    StepCase{"E24UpIntoNextDecade",  ESeries::E24, 9.1,            10.0,     8.2},
    StepCase{"E24DownFromDecade",    ESeries::E24, 1.0,            1.1,      0.91},
    StepCase{"E24TopOfDecade",       ESeries::E24, 9.5,            10.0,     9.1},
    StepCase{"E24Hundreds",          ESeries::E24, 100.0,          110.0,    91.0},
    StepCase{"E24Thousands",         ESeries::E24, 3300.0,         3600.0,   3000.0},
    StepCase{"E24SmallCapacitor",    ESeries::E24, 0.033,          0.036,    0.03},
    StepCase{"FloatMember047",       ESeries::E24, double(0.47f),  0.51,     0.43},
    StepCase{"FloatMember22",        ESeries::E24, double(2.2f),   2.4,      2.0},
    StepCase{"FloatMember33",        ESeries::E24, double(3.3f),   3.6,      3.0},
    StepCase{"FloatMember100",       ESeries::E24, double(100.0f), 110.0,    91.0},
    StepCase{"FloatMember0068",      ESeries::E24, double(0.068f), 0.075,    0.062},
    StepCase{"JustAboveMemberSteps", ESeries::E24, 4.71,           5.1,      4.7},
    StepCase{"E12Member",            ESeries::E12, 4.7,            5.6,      3.9},
    StepCase{"E12BetweenMembers",    ESeries::E12, 5.0,            5.6,      4.7},
    StepCase{"E12AcrossDecade",      ESeries::E12, 8.2,            10.0,     6.8},
    StepCase{"E12DownFromDecade",    ESeries::E12, 10.0,           12.0,     8.2},
    StepCase{"E96AtOne",             ESeries::E96, 1.0,            1.02,     0.976},
    StepCase{"E96TopOfDecade",       ESeries::E96, 9.76,           10.0,     9.53},
    StepCase{"E96Between",           ESeries::E96, 4.7,            4.75,     4.64},
    StepCase{"E96FloatMember",       ESeries::E96, double(1.02f),  1.05,     1.0},
    StepCase{"E96Hundreds",          ESeries::E96, 499.0,          511.0,    487.0},
    StepCase{"BottomOfTheSeries",    ESeries::E24, 0.01,           0.011,    0.01},
    StepCase{"FloatBottom",          ESeries::E24, double(0.01f),  0.011,    0.01},
    StepCase{"JustAboveTheBottom",   ESeries::E24, 0.0105,         0.011,    0.01},
    StepCase{"BelowTheBottom",       ESeries::E24, 0.004,          0.01,     0.01},
    StepCase{"Zero",                 ESeries::E24, 0.0,            0.01,     0.01},
    StepCase{"Negative",             ESeries::E96, -4.7,           0.01,     0.01},
    StepCase{"NotANumber",           ESeries::E12, nan,            0.01,     0.01},
    StepCase{"Infinite",             ESeries::E12, inf,            0.01,     0.01}),
    [](const ::testing::TestParamInfo<StepCase>& info) { return std::string(info.param.name); });
// clang-format on

struct NearestCase {
    // One row of the nearest table: the input value and the single series member it must snap to.
    const char* name;
    ESeries series;
    double value;
    double nearest;
};

class SeriesNearest : public ::testing::TestWithParam<NearestCase> {};

// Nearness is judged by ratio, not difference. For 9.08 in E12 the geometric mean of 8.2 and 10 is
// sqrt(82) ≈ 9.055, so 9.08 snaps to 10.0 even though 8.2 is 0.88 away and 10.0 is 0.92 away.
TEST_P(SeriesNearest, NearestOnTheLogScale)
{
    const NearestCase& c = GetParam();
    EXPECT_EQ(nearestSeriesValue(c.value, c.series), c.nearest);
    // A step of 0 must give the same member as nearestSeriesValue, so direction zero means
    // rounding rather than staying put.
    EXPECT_EQ(nextSeriesValue(c.value, 0, c.series), c.nearest);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Series, SeriesNearest, ::testing::Values(
    //          name                     series        value            nearest
    NearestCase{"Member",                ESeries::E24, 4.7,             4.7},
    NearestCase{"FloatMember",           ESeries::E24, double(0.47f),   0.47},
    NearestCase{"BelowGeometricMean",    ESeries::E24, 4.89,            4.7},  // mean of 4.7 and 5.1: 4.896
    NearestCase{"AboveGeometricMean",    ESeries::E24, 4.9,             5.1},
    NearestCase{"LogNotLinear",          ESeries::E12, 9.08,            10.0}, // linearly nearer 8.2
    NearestCase{"AcrossDecade",          ESeries::E24, 9.6,             10.0},
    NearestCase{"E96",                   ESeries::E96, 3.3,             3.32},
    NearestCase{"E96Thousands",          ESeries::E96, 9900.0,          10000.0},
    NearestCase{"BelowTheBottom",        ESeries::E24, 0.001,           0.01},
    NearestCase{"Zero",                  ESeries::E24, 0.0,             0.01},
    NearestCase{"NotANumber",            ESeries::E96, nan,             0.01}),
    [](const ::testing::TestParamInfo<NearestCase>& info) { return std::string(info.param.name); });
// clang-format on

// Walking a series up through several decades and back visits every member once and returns
// to the start: no member is skipped or repeated at a decade edge.
TEST(SeriesWalk, WholeDecadesUpAndDown)
{
    // The member count per decade for each series, used to predict how many values the walk
    // visits.
    const struct {
        ESeries series;
        int members;
    } walks[] = {{ESeries::E12, 12}, {ESeries::E24, 24}, {ESeries::E96, 96}};
    for (const auto& walk : walks) {
        // The walk starts at 0.1 and stops once it reaches 1000, which spans four decades. That
        // gives 4 × members steps plus the start, for example 4 × 12 + 1 = 49 entries for E12.
        std::vector<double> up{0.1};
        // The loop needs the series to land exactly on 1000.0; if a step only approached 1000 from
        // below, the loop would not end there and the size check would fail.
        while (up.back() < 1000.0)
            up.push_back(nextSeriesValue(up.back(), +1, walk.series));
        EXPECT_EQ(up.size(), std::size_t(4 * walk.members + 1));
        // Index members is exactly one decade above 0.1, and index 2 × members is two decades
        // above, so these must be the exact doubles 1.0 and 10.0.
        EXPECT_EQ(up[std::size_t(walk.members)], 1.0);
        EXPECT_EQ(up[std::size_t(2 * walk.members)], 10.0);
        // The walk runs back down from the top, and each downward step must reproduce the previous
        // entry exactly. The streamed up[i] names the value that failed.
        for (std::size_t i = up.size() - 1; i > 0; --i)
            EXPECT_EQ(nextSeriesValue(up[i], -1, walk.series), up[i - 1]) << up[i];
        for (double member : up) {
            EXPECT_EQ(nearestSeriesValue(member, walk.series), member);
            // Narrowing a member to float and widening it back moves it slightly off the decimal
            // value, yet it must still snap to the same member.
            EXPECT_EQ(nearestSeriesValue(double(float(member)), walk.series), member);
        }
    }
}

} // namespace
