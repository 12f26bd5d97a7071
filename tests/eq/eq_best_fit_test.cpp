#include "eq/eq_best_fit.h"

#include "diagram/curve_file.h"
#include "diagram/diagram_model.h"
#include "eq/eq_export.h"
#include "eq/eq_refine.h"
#include "eq/equalizer_document.h"
#include "shell/scripted_dialogs.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

EqCurve readFixture(const QString& name)
{
    auto diagram = DiagramModel::create();
    ScriptedDialogs dialogs;
    EXPECT_TRUE(importCurveIntoChannel(*diagram, 1, sourcePath("tests/eq/fixtures/" + name), dialogs));
    const tdata& channel = diagram->channel(1);
    EqCurve curve;
    curve.x.assign(channel.DATAx.begin(), channel.DATAx.begin() + channel.DATAxCount);
    curve.y.assign(channel.DATAy.begin(), channel.DATAy.begin() + channel.DATAxCount);
    return curve;
}

// The automatic fit with its refinement, as the equalizer computes it.
std::optional<EqBestFitBaseline> refinedFit(const EqCurve& measured, int fmin, int fmax)
{
    return refinedBaseline(measured, fmin, fmax, true);
}

struct FixtureCase {
    const char* file;
    int fmin;
    int fmax;
    double aim;       // the RMS deviation the best fit reaches at most, dB
    double noise = 0; // RMS of the measurement noise added, dB
};

// Noise of the given RMS, uniform and the same on every run.
void addNoise(EqCurve& curve, double rms)
{
    std::uint32_t state = 12345;
    for (float& y : curve.y) {
        state = state * 1664525u + 1013904223u;
        const double u = (state >> 8) / double(1 << 24) * 2.0 - 1.0;
        y += float(u * rms * std::sqrt(3.0));
    }
}

class EqBestFitFixtures : public ::testing::TestWithParam<FixtureCase> {};

TEST_P(EqBestFitFixtures, NeverWorseThanTheRefinementAndAtMostNineFilters)
{
    const FixtureCase c = GetParam();
    EqCurve measured = readFixture(c.file);
    addNoise(measured, c.noise);
    const std::optional<EqBestFitBaseline> baseline = refinedFit(measured, c.fmin, c.fmax);
    const EqBestFitOutcome best = bestFit(measured, c.fmin, c.fmax, baseline);

    EXPECT_EQ(best.setup.fmin, c.fmin);
    EXPECT_EQ(best.setup.fmax, c.fmax);
    EXPECT_LE(best.filterCount(), eqBestFitMaxFilters);
    EXPECT_LE(best.shelves.size(), 2u);
    if (baseline) {
        const double refined =
            rmsDeviation(measured, baseline->equalised, baseline->setup.Target, c.fmin, c.fmax).after;
        EXPECT_DOUBLE_EQ(best.baselineRms, refined);
        EXPECT_LE(best.rms.after, refined);
    }
    EXPECT_LE(best.rms.after, c.aim);
    // The figures are those of the curve the result gives when applied again.
    const EqCurve again = equalisedCurve(measured, best.setup, best.shelves);
    EXPECT_DOUBLE_EQ(rmsDeviation(measured, again, best.setup.Target, c.fmin, c.fmax).after, best.rms.after);
    for (int n : activeBands(best.setup)) {
        const TEQBand& band = best.setup.Band[n - 1];
        EXPECT_GE(band.fo, c.fmin);
        EXPECT_LE(band.fo, c.fmax);
        EXPECT_GE(band.Q, 0.1f);
        EXPECT_LE(band.Q, 10.0f);
        EXPECT_LE(std::abs(band.Vu), 15.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, EqBestFitFixtures,
                         ::testing::Values(FixtureCase{"bass_hump.frd", 60, 10000, 0.25},
                                           FixtureCase{"bookshelf.frd", 100, 10000, 0.25},
                                           FixtureCase{"cone_breakup.frd", 60, 10000, 0.25},
                                           FixtureCase{"horn_ragged.frd", 700, 10000, 0.25},
                                           FixtureCase{"presence_peak.frd", 60, 10000, 0.25},
                                           FixtureCase{"room_modes.frd", 60, 10000, 0.25},
                                           FixtureCase{"presence_peak.frd", 100, 20000, 0.6},
                                           FixtureCase{"bookshelf.frd", 20, 20000, 1.0},
                                           FixtureCase{"bookshelf.frd", 60, 10000, 0.25, 0.1},
                                           FixtureCase{"cone_breakup.frd", 100, 10000, 0.25, 0.1}));

// Two bands, a high shelf and a level of 85 dB: the fit must take them away again.
TEST(EqBestFit, RecoversACurveMadeOfKnownFilters)
{
    const EqShelf shelf{ShelfKind::High, 2000, -6.0, 0.707};
    EqCurve measured;
    for (int i = 0; i < 600; ++i) {
        const double f = 20 * std::pow(1000.0, i / 599.0);
        const double level = 85 - bandModelLevel(180, -5, 3, f) - bandModelLevel(2500, 4, 1.5, f) -
                             shelfModelLevel(shelf, f);
        measured.append(float(f), float(level));
    }
    const EqBestFitOutcome best = bestFit(measured, 60, 10000);
    EXPECT_LT(best.rms.after, 0.05);
    EXPECT_GT(best.rms.before, 2.0);
    EXPECT_LE(best.filterCount(), eqBestFitMaxFilters);
    EXPECT_FALSE(best.baselineKept);
    // The narrow band is found as it was made (the rest has more than one equally close answer:
    // a shelf and the target trade level, broad bands and shelves trade slope).
    bool found = false;
    for (int n : activeBands(best.setup)) {
        const TEQBand& band = best.setup.Band[n - 1];
        found |= std::abs(band.fo - 180) <= 2 && std::abs(band.Vu + 5) < 0.1 && std::abs(band.Q - 3) < 0.1;
    }
    EXPECT_TRUE(found);
}

TEST(EqBestFit, ShelvesInTheFilterText)
{
    TEQSetup setup;
    setup.Band[0].fo = 1000;
    setup.Band[0].Q = 2;
    setup.Band[0].Vu = -6;
    setup.Band[0].On = 1;
    const std::vector<EqShelf> shelves = {{ShelfKind::Low, 80, 3, 0.707}, {ShelfKind::High, 8000, -2.5, 0.9}};
    const QStringList lines = exportFilterText(setup, shelves);
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[1], "Filter 1: ON PK Fc 1000 Hz Gain -6.00 dB Q 1.640");
    EXPECT_EQ(lines[2], "Filter 2: ON LS Fc 80 Hz Gain 3.00 dB Q 0.707");
    EXPECT_EQ(lines[3], "Filter 3: ON HS Fc 8000 Hz Gain -2.50 dB Q 0.900");
    // The low shelf lifts the bass by 3 dB: the preamp takes it off.
    EXPECT_EQ(lines[0], "Preamp: -3.0 dB");
    // A shelf reaches its gain far from its corner and half of it (in dB) at the corner.
    EXPECT_NEAR(shelfModelLevel(shelves[0], 10), 3.0, 0.01);
    EXPECT_NEAR(shelfModelLevel(shelves[0], 80), 1.5, 1e-5);
    EXPECT_NEAR(shelfModelLevel(shelves[1], 20000), -2.5, 0.1);
    EXPECT_NEAR(shelfModelLevel(shelves[1], 8000), -1.25, 1e-5);
}

// Too few points in the range: the baseline comes back as it was.
TEST(EqBestFit, NothingToFitKeepsTheBaseline)
{
    EqCurve measured;
    measured.append(100, 80);
    measured.append(20000, 80);
    EqBestFitBaseline baseline;
    baseline.setup.Target = 80;
    baseline.equalised = measured;
    const EqBestFitOutcome best = bestFit(measured, 200, 300, baseline);
    EXPECT_TRUE(best.baselineKept);
    EXPECT_EQ(best.filterCount(), 0);
    EXPECT_EQ(best.setup.fmin, 200);
}

} // namespace
