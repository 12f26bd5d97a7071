/*
 * Checks the export of equaliser bands as peaking biquad coefficients and as filter text with a
 * preamp line. Each test builds a TEQSetup by hand, usually through oneBand, and compares the
 * exporter's output with values worked out in advance. The exported Q is the band's Q times 0.82:
 * Q 2 is written as 1.640 and Q 2.5 as 2.050.
 */
#include "eq/eq_export.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Returns a default setup in which only band n (counted from 1) is set; every other band keeps its
// default values.
TEQSetup oneBand(int n, std::int32_t fo, float vu, float q, bool on = true)
{
    TEQSetup setup;
    TEQBand& b = setup.Band[n - 1];
    b.fo = fo;
    b.Vu = vu;
    b.Q = q;
    b.On = on ? 1 : 0;
    return setup;
}

// Cookbook peaking filters worked out by hand (Q taken ×0.82, then normalised by a0).
struct BiquadCase {
    std::int32_t fo;
    float vu;
    float q;
    int rate;
    double b0, b1, b2, a1, a2;
};

class ExportBiquad : public ::testing::TestWithParam<BiquadCase> {};

// Compares the coefficients computed directly with the hand values, then checks that the text
// export for the same band at one rate yields a header and one line carrying the same five
// numbers.
TEST_P(ExportBiquad, CoefficientsAndTheirLine)
{
    const BiquadCase& c = GetParam();
    const TEQSetup setup = oneBand(3, c.fo, c.vu, c.q);
    // Q is scaled here by hand because peakingCoefficients takes the exported Q, not the band's
    // stored Q.
    const BiquadCoefficients k = peakingCoefficients(c.fo, c.vu, c.q * 0.82, c.rate);
    EXPECT_NEAR(k.b0, c.b0, 1e-9);
    EXPECT_NEAR(k.b1, c.b1, 1e-9);
    EXPECT_NEAR(k.b2, c.b2, 1e-9);
    EXPECT_NEAR(k.a1, c.a1, 1e-9);
    EXPECT_NEAR(k.a2, c.a2, 1e-9);
    const QStringList lines = exportBiquadText(setup, c.rate);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], QStringLiteral("# %1 Hz: b0 b1 b2 a1 a2 (a0 = 1)").arg(c.rate));
    // Everything after the "Filter 3: " prefix is split on spaces, and the parts are read back as
    // b0 b1 b2 a1 a2.
    const QStringList fields = lines[1].mid(QStringLiteral("Filter 3: ").size()).split(QLatin1Char(' '));
    ASSERT_TRUE(lines[1].startsWith(QStringLiteral("Filter 3: ")));
    ASSERT_EQ(fields.size(), 5);
    const double expected[] = {c.b0, c.b1, c.b2, c.a1, c.a2};
    for (int i = 0; i < 5; ++i)
        EXPECT_NEAR(fields[i].toDouble(), expected[i], 1e-10) << i;
}

// In every case b1 equals a1. The first three cases vary only the sample rate.
INSTANTIATE_TEST_SUITE_P(HandComputed, ExportBiquad,
                         ::testing::Values(BiquadCase{1000, -6, 2.0f, 44100, 0.971255294343, -1.86565025863,
                                                      0.913492219774, -1.86565025863, 0.884747514116},
                                           BiquadCase{1000, -6, 2.0f, 48000, 0.973453298583, -1.87736078491,
                                                      0.920107158539, -1.87736078491, 0.893560457121},
                                           BiquadCase{1000, -6, 2.0f, 96000, 0.986335334049, -1.9410463955,
                                                      0.958875908036, -1.9410463955, 0.945211242086},
                                           BiquadCase{250, 4.5f, 2.5f, 48000, 1.00415522944, -1.98669293425,
                                                      0.983601974911, -1.98669293425, 0.987757204351},
                                           BiquadCase{12000, 3, 1.0f, 44100, 1.13899033144, 0.183631438422,
                                                      0.187178482778, 0.183631438422, 0.326168814215}));

// The name also serves as the test's suffix, through the lambda in the instantiation.
struct TextCase {
    const char* name;
    TEQSetup setup;
    QStringList lines;
};

class ExportText : public ::testing::TestWithParam<TextCase> {};

TEST_P(ExportText, Lines)
{
    EXPECT_EQ(exportFilterText(GetParam().setup), GetParam().lines);
}

TEQSetup boostAndCut()
{
    TEQSetup s = oneBand(1, 250, 4.5f, 2.5f);
    s.Band[4] = oneBand(5, 1000, -6, 2.0f).Band[4];        // takes 0.17 dB off the boost: peak 4.33 dB
    s.Band[6] = oneBand(7, 3000, -3, 1.0f, false).Band[6]; // off: not exported
    s.Band[7] = oneBand(8, 5000, 0, 1.0f).Band[7];         // free (no gain): not exported
    return s;
}

// An empty setup still exports a preamp line, at 0.0 dB.
INSTANTIATE_TEST_SUITE_P(
    Bands, ExportText,
    ::testing::Values(TextCase{"Cut",
                               oneBand(2, 1000, -6, 2.0f),
                               {"Preamp: 0.0 dB", "Filter 2: ON PK Fc 1000 Hz Gain -6.00 dB Q 1.640"}},
                      TextCase{"BoostAndCut",
                               boostAndCut(),
                               {"Preamp: -4.4 dB", "Filter 1: ON PK Fc 250 Hz Gain 4.50 dB Q 2.050",
                                "Filter 5: ON PK Fc 1000 Hz Gain -6.00 dB Q 1.640"}},
                      TextCase{"Nothing", TEQSetup{}, {"Preamp: 0.0 dB"}}),
    [](const auto& info) { return std::string(info.param.name); });

// At 1000 and 1200 Hz the two 3 dB boosts overlap, so their combined peak exceeds either gain
// alone. The preamp must therefore sit below -4 dB.
TEST(EqExport, TwoBoostsTogetherLowerThePreampBelowEitherGain)
{
    TEQSetup s = oneBand(1, 1000, 3, 1.0f);
    s.Band[1] = oneBand(2, 1200, 3, 1.0f).Band[1];
    EXPECT_LT(exportPreamp(s), -4.0);
    EXPECT_EQ(exportBiquadText(s).size(), 9); // three rates, a header and two bands each
}

} // namespace
