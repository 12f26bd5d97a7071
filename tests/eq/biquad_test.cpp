#include "eq/biquad.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>

namespace {

// The cookbook peaking filter (R. Bristow-Johnson), written out independently in long double.
struct Cookbook {
    long double b0, b1, b2, a1, a2; // normalised by a0
};

Cookbook cookbookPeaking(long double fs, long double f0, long double gainDb, long double q)
{
    const long double w0 = 2 * std::numbers::pi_v<long double> * f0 / fs;
    const long double A = std::pow(10.0L, gainDb / 40);
    const long double alpha = std::sin(w0) / (2 * q);
    const long double a0 = 1 + alpha / A;
    return {(1 + alpha * A) / a0, -2 * std::cos(w0) / a0, (1 - alpha * A) / a0, -2 * std::cos(w0) / a0,
            (1 - alpha / A) / a0};
}

long double magnitudeDb(const Cookbook& c, long double fs, long double f)
{
    const std::complex<long double> z1 = std::polar(1.0L, -2 * std::numbers::pi_v<long double> * f / fs);
    const std::complex<long double> h =
        (c.b0 + c.b1 * z1 + c.b2 * z1 * z1) / (1.0L + c.a1 * z1 + c.a2 * z1 * z1);
    return 20 * std::log10(std::abs(h));
}

// 20·log10((1/√2)/0.707): the level of an unfiltered tone against the 0.707 reference.
const double kReferenceOffset = 20 * std::log10(std::sqrt(0.5) / 0.707);

TEST(Biquad, StartsWithTheInitialValues)
{
    TRbjEqFilter f(64, 44100);
    EXPECT_EQ(f.fFilterType, 0);
    EXPECT_EQ(f.fFreq, 10.0f);
    EXPECT_EQ(f.fQ, 0.3f);
    EXPECT_EQ(f.fDBGain, 0.0f);
    EXPECT_TRUE(f.fQIsBandWidth);
    EXPECT_EQ(f.out1.size(), 64u);
    for (float v : {f.b0a0, f.b1a0, f.b2a0, f.a1a0, f.a2a0, f.in1, f.in2, f.ou1, f.ou2})
        EXPECT_EQ(v, 0.0f);
}

TEST(Biquad, PeakingCoefficientsAreTheCookbookOnesWithQTimes082)
{
    struct Case {
        float fs, f0, gain, q;
    };
    const Case cases[] = {
        {11025, 250, -4.5f, 2.5f}, {11025, 20, 6, 10},    {22050, 7000, -15, 0.3f},
        {44100, 12000, 15, 1},     {44100, 19000, -3, 4},
    };
    for (const Case& c : cases) {
        TRbjEqFilter f(1, c.fs);
        f.CalcFilterCoeffs(TRbjEqFilter::peaking, false, c.gain, c.q, c.f0);
        EXPECT_FLOAT_EQ(f.fQ, c.q * 0.82f);
        const Cookbook ref = cookbookPeaking(c.fs, c.f0, c.gain, 0.82L * c.q);
        EXPECT_FLOAT_EQ(f.b0a0, float(ref.b0)) << c.f0;
        EXPECT_FLOAT_EQ(f.b1a0, float(ref.b1)) << c.f0;
        EXPECT_FLOAT_EQ(f.b2a0, float(ref.b2)) << c.f0;
        EXPECT_FLOAT_EQ(f.a1a0, float(ref.a1)) << c.f0;
        EXPECT_FLOAT_EQ(f.a2a0, float(ref.a2)) << c.f0;
    }
}

TEST(Biquad, ProcessIsTheDirectFormAndPassesThroughAtOrAboveHalfTheRate)
{
    TRbjEqFilter f(1, 11025);
    f.CalcFilterCoeffs(TRbjEqFilter::peaking, false, 6, 2, 1000);
    // Impulse response by hand from the difference equation.
    const double b0 = f.b0a0, b1 = f.b1a0, b2 = f.b2a0, a1 = f.a1a0, a2 = f.a2a0;
    const float h0 = float(b0);
    const float h1 = float(b1 - a1 * h0);
    const float h2 = float(b2 - a1 * h1 - a2 * h0);
    EXPECT_EQ(f.Process(1), h0);
    EXPECT_EQ(f.Process(0), h1);
    EXPECT_EQ(f.Process(0), h2);
    // A block gives the same samples into out1.
    TRbjEqFilter block(3, 11025);
    block.CalcFilterCoeffs(TRbjEqFilter::peaking, false, 6, 2, 1000);
    const float impulse[] = {1, 0, 0};
    block.processBlock(impulse);
    EXPECT_EQ(block.out1, (std::vector<float>{h0, h1, h2}));

    // Frequency at half the rate: coefficients stay, samples pass untouched, state untouched.
    const float before = f.b0a0;
    f.CalcFilterCoeffs(TRbjEqFilter::peaking, false, 6, 2, 5512.5f);
    EXPECT_EQ(f.b0a0, before);
    EXPECT_EQ(f.fFreq, 5512.5f);
    const float ou1 = f.ou1;
    EXPECT_EQ(f.Process(0.25f), 0.25f);
    EXPECT_EQ(f.ou1, ou1);
}

TEST(Biquad, TestFrequencyGridAndSampleRates)
{
    const auto& grid = bandTestFrequencies();
    EXPECT_EQ(grid.size(), 217u);
    // 17 points 20..100 step 5, 90 points 105..995 step 10, 90 points 1005..9905 step 100,
    // 20 points 10005..19505 step 500.
    EXPECT_EQ(grid[0], 20);
    EXPECT_EQ(grid[16], 100);
    EXPECT_EQ(grid[17], 105);
    EXPECT_EQ(grid[106], 995);
    EXPECT_EQ(grid[107], 1005);
    EXPECT_EQ(grid[108], 1105);
    EXPECT_EQ(grid[196], 9905);
    EXPECT_EQ(grid[197], 10005);
    EXPECT_EQ(grid[198], 10505);
    EXPECT_EQ(grid[216], 19505);
    EXPECT_EQ(bandSampleRate(4999), 11025);
    EXPECT_EQ(bandSampleRate(5000), 22050);
    EXPECT_EQ(bandSampleRate(9999), 22050);
    EXPECT_EQ(bandSampleRate(10000), 44100);
}

TEST(BandResponse, FollowsTheCookbookMagnitudeAgainstTheReference)
{
    struct Case {
        double f0, gain, q;
    };
    const Case cases[] = {{1000, -6, 1.4}, {250, 4.5, 2.5}, {3000, -10, 0.7}, {7000, 6, 3}, {15000, -8, 2}};
    for (const Case& c : cases) {
        const BandResponse r = measureBandResponse({c.f0, c.gain, c.q});
        const int fs = bandSampleRate(c.f0);
        EXPECT_EQ(r.sampleRate, fs);
        // The filter's own float coefficients, through the exact steady-state magnitude.
        TRbjEqFilter f(1, float(fs));
        f.CalcFilterCoeffs(TRbjEqFilter::peaking, false, float(c.gain), float(c.q), float(c.f0));
        const Cookbook own{f.b0a0, f.b1a0, f.b2a0, f.a1a0, f.a2a0};
        const auto& grid = bandTestFrequencies();
        for (int i = 0; i < r.measuredCount; ++i) {
            // A tone starting from the state of the one before: the transient is part of the
            // second, so low tones near a sharp band differ most.
            EXPECT_NEAR(r.level[i], double(magnitudeDb(own, fs, grid[i])) + kReferenceOffset, 0.02)
                << c.f0 << " Hz band at " << grid[i] << " Hz";
        }
    }
}

TEST(BandResponse, EndsAtHalfTheSampleRate)
{
    // 4000 Hz is measured at 11025 Hz: the last tone not above 5512.5 Hz is 5505 Hz.
    const BandResponse r = measureBandResponse({4000, -6, 2});
    const auto& grid = bandTestFrequencies();
    ASSERT_GT(r.measuredCount, 0);
    EXPECT_EQ(grid[r.measuredCount - 1], 5505);
    EXPECT_LT(r.level[r.measuredCount - 16], -5.0); // 4005 Hz
    for (int i = r.measuredCount; i < bandTestPointCount; ++i)
        EXPECT_EQ(r.level[i], 0.0f);
    // Above 10 kHz the rate is 44100 Hz and every tone up to 19505 Hz is measured.
    EXPECT_EQ(measureBandResponse({12000, 3, 1}).measuredCount, bandTestPointCount);
}

TEST(BandResponse, ZeroGainReadsTheReferenceOffset)
{
    const BandResponse r = measureBandResponse({1000, 0, 1});
    EXPECT_NEAR(kReferenceOffset, 0.0013, 0.0001);
    for (int i = 0; i < r.measuredCount; ++i)
        EXPECT_NEAR(r.level[i], kReferenceOffset, 1e-4) << i;
}

TEST(BandResponse, FastMeasurementIsBitForBitTheDirectLoop)
{
    const EqBandSetting bands[] = {
        {1000, -6, 1.4}, {20, 12, 10},   {63, -15, 8},  {4999, 6, 0.4}, {5000, -3, 5},
        {9000, 15, 10},  {15000, -9, 2}, {25000, 6, 1}, {250, 0, 1},    {120, -4.5, 0.1},
    };
    for (const EqBandSetting& band : bands) {
        const BandResponse fast = measureBandResponse(band);
        const BandResponse direct = measureBandResponseDirect(band);
        ASSERT_EQ(fast.measuredCount, direct.measuredCount);
        for (int i = 0; i < bandTestPointCount; ++i)
            ASSERT_EQ(fast.level[i], direct.level[i]) << band.fo << " Hz, point " << i;
    }
    // All at once over several threads: the same figures.
    const std::vector<BandResponse> together = measureBandResponses(bands);
    for (std::size_t k = 0; k < std::size(bands); ++k)
        EXPECT_EQ(together[k].level, measureBandResponse(bands[k]).level) << k;
}

TEST(BandResponse, TheTableToneIsTheSineWithTheExactPhase)
{
    // Tone F at rate SR, sample k: sin(2π·k·F/SR), phase reduced in whole numbers first.
    for (int sr : {11025, 22050, 44100}) {
        for (int f : {20, 995, 5505}) {
            for (int k : {1, 7, 1234, sr}) {
                const long long j = (static_cast<long long>(k) * f % sr) * (44100 / sr);
                const long double exact = std::sin(2 * std::numbers::pi_v<long double> * k * f / sr);
                EXPECT_NEAR(bandTestSine(int(j)), double(exact), 1e-7) << sr << ' ' << f << ' ' << k;
            }
        }
    }
}

} // namespace
