#include "eq/eq_fitting.h"

#include "diagram/curve_interpolation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <random>

namespace {

// 20, 30, ..., 20000 Hz: 1999 points, so 1000 Hz is a point and every sum is easy by hand.
EqCurve linearCurve(const std::function<double(double)>& level)
{
    EqCurve c;
    for (int f = 20; f <= 20000; f += 10)
        c.append(float(f), float(level(f)));
    return c;
}

// A peak of `height` dB at fc falling linearly to 0 at fc ± 150 Hz.
std::function<double(double)> triangle(double height, double fc)
{
    return [=](double f) { return height * std::max(0.0, 1.0 - std::abs(f - fc) / 150.0); };
}

// The points from 100 Hz to 20000 Hz: (20000 - 100)/10 + 1.
constexpr int kPointsInRange = 1991;

TEST(EqFitting, MeanLevelAndThe35PercentRule)
{
    EqCurve ramp;
    for (int i = 0; i < 10; ++i)
        ramp.append(float(100 * (i + 1)), float(i));
    EXPECT_FLOAT_EQ(meanLevel(ramp, 100, 1000), 4.5f);
    // 50 % above 4.5, 40 % above 5.5, 30 % above 6.5: two raises.
    EXPECT_FLOAT_EQ(raiseTarget(ramp, 100, 1000, 4.5f), 6.5f);
    // The share is taken before the raise: 69 of 200 points (34.5 %) above raise once, and the
    // loop ends because that share was already below 35 %.
    EqCurve steps;
    for (int i = 0; i < 200; ++i)
        steps.append(float(100 + i), i < 131 ? 0.0f : 10.0f);
    EXPECT_FLOAT_EQ(meanLevel(steps, 100, 299), 3.45f);
    EXPECT_FLOAT_EQ(raiseTarget(steps, 100, 299, 3.45f), 4.45f);
    // fmin above fmax leaves nothing to average.
    EXPECT_EQ(meanLevel(steps, 250, 150), 0.0f);
    EXPECT_EQ(raiseTarget(steps, 250, 150, 0.0f), 0.0f);
}

TEST(EqFitting, AutomaticRangeLimits)
{
    // Rolls off below 100 Hz and above 10 kHz by 3 dB per step; target 0, margin 5.
    EqCurve c;
    const float levels[] = {-12, -9, -6, -3, 0, 0, -3, -6, -9, -12};
    const float xs[] = {50.4f, 60, 75, 100, 1000, 10000, 12000, 16000, 19999.6f, 20000};
    for (int i = 0; i < 10; ++i)
        c.append(xs[i], levels[i]);
    // Starts below the target: the first point with y + 5 > 0 from each end.
    EXPECT_EQ(autoRangeLimit(c, 0, 5, RangeEnd::Low), 100);
    // From idx(20000) down, 20000 itself skipped; 19999.6 (-9) and 16000 (-6) are not within 5 dB.
    EXPECT_EQ(autoRangeLimit(c, 0, 5, RangeEnd::High), 12000);
    // A curve starting above the target: the first point with y - 5 < target.
    EqCurve high = c;
    for (float& y : high.y)
        y = -y;
    EXPECT_EQ(autoRangeLimit(high, 0, 5, RangeEnd::Low), 100);
    EXPECT_EQ(autoRangeLimit(high, 0, 5, RangeEnd::High), 12000);
    EXPECT_EQ(autoRangeLimit(c, 20, 5, RangeEnd::Low), -1);
    // Halves round to even: 50.5 gives 50.
    c.x[0] = 50.5f;
    EXPECT_EQ(autoRangeLimit(c, -14, 5, RangeEnd::Low), 50);
}

TEST(EqFitting, SixDecibelPeakGivesOneBandAtThePeak)
{
    EqCurve working = linearCurve(triangle(6, 1000));
    TEQSetup setup;
    const EqFitOutcome outcome = runAutomaticFit(working, setup, {});
    ASSERT_EQ(outcome.result, 1);
    // By hand: the 29 points of the triangle sum to 90 dB, the mean over 100..20000 Hz is
    // 90/1991, and 29 of 1991 points above it do not raise it. The region runs from 870 Hz
    // (0.8 dB, then 1.2 dB) to 1150 Hz, the 3 dB edges are the 3.2 dB points 930 and 1070 Hz.
    const double target = 90.0 / kPointsInRange;
    const TEQBand& b = setup.Band[0];
    EXPECT_EQ(b.fStart, 870);
    EXPECT_EQ(b.fStop, 1150);
    EXPECT_EQ(b.fo, 1000);
    EXPECT_FLOAT_EQ(b.Extreme, 6.0f);
    EXPECT_EQ(b.Wide, 0);
    EXPECT_EQ(b.fLow, 930);
    EXPECT_EQ(b.fHigh, 1070);
    EXPECT_FLOAT_EQ(b.Q, 1000.0f / 140.0f);
    EXPECT_NEAR(b.Vu, -(6.0 - target), 1e-5);
    EXPECT_TRUE(b.On);
    for (int n = 1; n < eqBandCount; ++n)
        EXPECT_TRUE(setup.Band[n].isFree()) << n;
    // The equalised curve lies on the test grid and is within a dB of flat at the peak.
    EXPECT_EQ(working.x[0], 20.0f);
    EXPECT_LT(std::abs(*curveValue(working, 1000)), 1.0);
}

TEST(EqFitting, TwentyDecibelPeakIsLimitedTo15)
{
    EqCurve working = linearCurve(triangle(20, 1000));
    TEQSetup setup;
    const EqFitOutcome outcome = runAutomaticFit(working, setup, {});
    EXPECT_GE(outcome.result, 1);
    EXPECT_EQ(setup.Band[0].fo, 1000);
    EXPECT_EQ(setup.Band[0].Vu, -15.0f);
    EXPECT_FLOAT_EQ(setup.Band[0].Extreme, 20.0f);
}

TEST(EqFitting, FlatCurveGivesNoBand)
{
    for (const auto& level : std::vector<std::function<double(double)>>{
             [](double) { return 0.0; }, [](double f) { return 0.4 * std::sin(f / 37.0); }}) {
        EqCurve working = linearCurve(level);
        TEQSetup setup;
        setup.Band[3].fo = 500; // reset by the fitting
        const EqFitOutcome outcome = runAutomaticFit(working, setup, {});
        EXPECT_EQ(outcome.result, 0);
        EXPECT_EQ(outcome.passes, 1);
        for (const TEQBand& b : setup.Band)
            EXPECT_TRUE(b.isFree());
    }
}

TEST(EqFitting, RegionStillOpenAtTheEndIsNotCounted)
{
    // Flat, then from 15 kHz up 4 dB that never comes back below the target.
    EqCurve working =
        linearCurve([](double f) { return f < 15000 ? 0.0 : std::min(4.0, (f - 15000) / 100.0); });
    TEQSetup setup;
    setup.fmin = 100;
    setup.fmax = 20000;
    setup.Tolerance = 1;
    setup.Target = 1;
    const RegionScan scan = detectRegions(working, setup, 1, false);
    EXPECT_FALSE(scan.rangeError);
    EXPECT_EQ(scan.count, 0);
    EXPECT_EQ(setup.Band[0].fStart, 15200); // 2.0 dB, then 2.1 dB: above target + tolerance
    EXPECT_EQ(setup.Band[0].fStop, 0);
    estimateBand(working, setup, 1);
    EXPECT_TRUE(setup.Band[0].isFree());

    TEQSetup fitted;
    EXPECT_EQ(runAutomaticFit(working, fitted, {100, 20000, false, 0}).result, 0);
    for (const TEQBand& b : fitted.Band)
        EXPECT_TRUE(b.isFree());
}

TEST(EqFitting, MoreThanNineRegionsOverwriteTheNinthBand)
{
    // Eleven 6 dB peaks 1000 Hz apart.
    EqCurve working = linearCurve([](double f) {
        double y = 0;
        for (int k = 0; k < 11; ++k)
            y += triangle(6, 1000 + 1000 * k)(f);
        return y;
    });
    TEQSetup setup;
    setup.fmin = 100;
    setup.fmax = 20000;
    setup.Tolerance = 1;
    setup.Target = 0.5f;
    const RegionScan scan = detectRegions(working, setup, 1, false);
    EXPECT_EQ(scan.count, 9);
    // Peak k starts 120 Hz below its centre (1.2 dB, then 1.6 dB) and ends 140 Hz above it
    // (0.8 dB, then 0.4 dB): band 8 holds the eighth, band 9 the last of the eleven.
    EXPECT_EQ(setup.Band[7].fStart, 7880);
    EXPECT_EQ(setup.Band[7].fStop, 8140);
    EXPECT_EQ(setup.Band[8].fStart, 10880);
    EXPECT_EQ(setup.Band[8].fStop, 11140);

    TEQSetup fitted;
    const EqFitOutcome outcome = runAutomaticFit(working, fitted, {});
    EXPECT_EQ(outcome.result, 9);
    EXPECT_EQ(outcome.passes, 1);
    EXPECT_EQ(fitted.Band[8].fo, 11000);
}

TEST(EqFitting, RangeCheckBeforeTheScan)
{
    EqCurve working = linearCurve(triangle(6, 1000));
    TEQSetup setup;
    setup.fmin = 10;
    setup.fmax = 20; // not above the first x
    setup.Target = 0;
    setup.Tolerance = 1;
    const RegionScan scan = detectRegions(working, setup, 1, false);
    EXPECT_TRUE(scan.rangeError);
    EXPECT_EQ(scan.count, 0);
}

TEST(EqFitting, WideBandTakesTheMeanGainAndTheGeometricCentre)
{
    // A 4 dB plateau 1000..3000 Hz with ramps at 990 and 3010 Hz and its maximum at 1100 Hz: the
    // region's centre (2005 Hz) lies far above fo, so the band is wide.
    EqCurve working = linearCurve([](double f) {
        if (f == 990 || f == 3010)
            return 1.0;
        if (f == 1100)
            return 4.5;
        return f >= 1000 && f <= 3000 ? 4.0 : 0.0;
    });
    TEQSetup setup;
    const RegionScan scan = runFitPass(working, setup, 1, {100, 20000, false, 0});
    ASSERT_EQ(scan.count, 1);
    const double target = 806.5 / kPointsInRange; // 1 + 200·4 + 4.5 + 1 over 1991 points
    EXPECT_NEAR(setup.Target, target, 1e-6);
    const TEQBand& b = setup.Band[0];
    EXPECT_EQ(b.fStart, 990);
    EXPECT_EQ(b.fStop, 3020);
    EXPECT_EQ(b.Wide, 1);
    EXPECT_FLOAT_EQ(b.Extreme, 4.5f);
    EXPECT_EQ(b.fLow, 1000);
    EXPECT_EQ(b.fHigh, 3000);
    EXPECT_EQ(b.fo, 1732); // √(1000·3000) = 1732.05
    EXPECT_NEAR(b.Vu, -(804.5 / 201 - target), 1e-5);
    EXPECT_FLOAT_EQ(b.Q, 1732.0f / 2000.0f);
}

TEST(EqFitting, NarrowBandWithFourCrossingsIsWide)
{
    // Three peaks on a 2 dB shelf, the highest (6.2 dB) in the middle of the region, so the
    // centre test finds the band narrow; the half level (3.1 dB) is crossed six times.
    EqCurve working = linearCurve([](double f) {
        return std::max({triangle(5, 1000)(f), triangle(6.2, 1200)(f), triangle(5, 1400)(f),
                         f >= 1000 && f <= 1400 ? 2.0 : 0.0});
    });
    TEQSetup setup;
    setup.Target = 0;
    setup.Band[0].fStart = 870;
    setup.Band[0].fStop = 1530;
    estimateBand(working, setup, 1);
    EXPECT_EQ(setup.Band[0].Wide, 1);
    // The 3.2 dB edges are the 3.33 dB points 950 and 1450 Hz; fo = √(950·1450) = 1173.7.
    EXPECT_EQ(setup.Band[0].fLow, 950);
    EXPECT_EQ(setup.Band[0].fHigh, 1450);
    EXPECT_EQ(setup.Band[0].fo, 1174);
}

TEST(EqFitting, BandResponseOnTheGridEndsWithTheCurve)
{
    EqCurve working;
    working.append(50, 1);
    working.append(1000, 2);
    BandResponse flat;
    const EqCurve result = applyBandResponse(working, flat);
    // 20..45 Hz below the first point take its level; nothing beyond 1000 Hz, where the curve
    // has no value (995 Hz is the last grid point below it).
    ASSERT_EQ(result.count(), 107);
    EXPECT_EQ(result.x.front(), 20.0f);
    EXPECT_EQ(result.y.front(), 1.0f);
    EXPECT_EQ(result.x.back(), 995.0f);
    EXPECT_FLOAT_EQ(result.y.back(), float(1 + (995.0 - 50) / 950));

    BandResponse cut;
    cut.level.fill(-3);
    cut.measuredCount = 17; // 20..100 Hz
    const EqCurve cutResult = applyBandResponse(working, cut);
    EXPECT_EQ(cutResult.y[16], float(1 + (100.0 - 50) / 950 - 3));
    EXPECT_EQ(cutResult.y[17], float(1 + (105.0 - 50) / 950));
}

TEST(EqFitting, CurveScannerReadsAsTheDiagramDoes)
{
    std::mt19937 random(7);
    std::uniform_real_distribution<float> step(0.5f, 40.0f), level(-20, 20);
    EqCurve c;
    float x = 30;
    for (int i = 0; i < 300; ++i, x += step(random))
        c.append(x, level(random));
    CurveScanner scanner(c);
    std::vector<double> queries = {-1, 0, 29.5, 30, c.x[5], c.x[299], c.x[299] + 0.01};
    for (double f = 10; f < x + 50; f += 3.7)
        queries.push_back(f);
    std::sort(queries.begin(), queries.end());
    queries.push_back(100); // a step back starts the search again
    for (double f : queries) {
        const double expected = interpolateCurve(c.x.data(), c.y.data(), c.x.size(), 0, f, 99999.0, false);
        const std::optional<double> value = scanner.valueAt(f);
        if (expected == 99999.0)
            EXPECT_FALSE(value) << f;
        else
            EXPECT_EQ(value.value_or(-1e9), expected) << f;
    }
}

TEST(EqFitting, RmsOverTheRangeOfBothCurves)
{
    EqCurve measured;
    for (float f : {50.0f, 100.0f, 200.0f, 400.0f, 800.0f, 1600.0f})
        measured.append(f, f == 200.0f ? 4.0f : 1.0f);
    EqCurve equalised;
    equalised.append(100, 2);
    equalised.append(600, 2);
    // Points 100, 200 and 400 Hz lie in 100..1000 Hz and within the equalised curve.
    const RmsPair rms = rmsDeviation(measured, equalised, 1.0, 100, 1000);
    EXPECT_EQ(rms.points, 3);
    EXPECT_DOUBLE_EQ(rms.before, std::sqrt((0.0 + 9.0 + 0.0) / 3));
    EXPECT_DOUBLE_EQ(rms.after, 1.0);
}

TEST(EqFitting, ClearingKeepsOrFreesTheCentre)
{
    TEQSetup setup;
    for (TEQBand& b : setup.Band) {
        b = TEQBand{100, 200, 1, {}, 3, 150, 2.5f, 120, 180, -3, 0, 1, {}};
    }
    clearBand(setup.Band[2]);
    const TEQBand& c = setup.Band[2];
    EXPECT_EQ(c.fStart + c.fStop + c.fLow + c.fHigh, 0);
    EXPECT_EQ(c.Vu, 0.0f);
    EXPECT_EQ(c.On, 0);
    EXPECT_EQ(c.fo, 150);
    EXPECT_EQ(c.Q, 2.5f);
    EXPECT_EQ(activeBands(setup), (std::vector<int>{1, 2, 4, 5, 6, 7, 8, 9}));
    TEQSetup odd = setup; // as a file read unchecked may hold it
    odd.Band[0].Q = -1;
    odd.Band[1].Vu = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(activeBands(odd), (std::vector<int>{4, 5, 6, 7, 8, 9}));
    clearAllBands(setup);
    for (const TEQBand& b : setup.Band) {
        EXPECT_EQ(b.fo, 0);
        EXPECT_EQ(b.Q, 2.5f);
    }
    EXPECT_TRUE(activeBands(setup).empty());
}

} // namespace
