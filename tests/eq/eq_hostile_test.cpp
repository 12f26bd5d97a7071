// The fitting on curves no measurement gives: it ends, and whole numbers stay in range.

#include "eq/eq_curve.h"
#include "eq/eq_fitting.h"
#include "shell/checked_convert.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

EqCurve flatCurve(float level, float lastFrequency = 20000)
{
    EqCurve curve;
    for (int i = 0; i < 50; ++i) {
        curve.x.push_back(100.0f + (lastFrequency - 100.0f) * static_cast<float>(i) / 49.0f);
        curve.y.push_back(level + static_cast<float>(i % 3));
    }
    return curve;
}

// Above 2^24 a float no longer changes by 1 dB: the 35 % rule's raise stops there.
TEST(EqHostile, RaisingTheTargetEnds)
{
    for (const float level : {85.0f, 1e6f, 2e7f, 1e30f, std::numeric_limits<float>::max()}) {
        const EqCurve curve = flatCurve(level);
        const float target = raiseTarget(curve, 100, 20000, meanLevel(curve, 100, 20000));
        EXPECT_TRUE(std::isfinite(target) || level > 1e30f) << level;
    }
    EXPECT_NEAR(raiseTarget(flatCurve(85), 100, 20000, 85), 87, 1);
}

// Frequencies far above 2^31 Hz give a clamped limit instead of undefined behaviour.
TEST(EqHostile, RangeLimitsOfHugeFrequencies)
{
    EqCurve curve;
    curve.x = {100.0f, 3e9f, 1e12f};
    curve.y = {60.0f, 90.0f, 90.0f};
    const int low = autoRangeLimit(curve, 85.0f, 3, RangeEnd::Low);
    EXPECT_EQ(low, std::numeric_limits<std::int32_t>::max());
}

TEST(EqHostile, RoundClamped)
{
    struct Case {
        double in;
        std::int32_t out;
    } cases[] = {
        {2.5, 2},
        {3.5, 4},
        {-2.5, -2},
        {3e9, std::numeric_limits<std::int32_t>::max()},
        {-3e9, std::numeric_limits<std::int32_t>::min()},
        {2147483647.4, 2147483647},
        {std::numeric_limits<double>::infinity(), std::numeric_limits<std::int32_t>::max()},
        {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(roundClamped<std::int32_t>(c.in), c.out) << c.in;
    EXPECT_EQ(roundClamped<std::uint8_t>(300.0), 255);
    EXPECT_EQ(roundClamped<std::int64_t>(1e30), std::numeric_limits<std::int64_t>::max());
}

} // namespace
