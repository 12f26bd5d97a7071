/*
 * Checks the ladder network used for simulation. A LadderNetwork holds numbered positions, each a
 * series or parallel RLC, set up between a source resistance and a driver admittance. NetSolve(f)
 * solves it at one frequency and returns 0 or the number of a node it could not solve, and
 * NetNodeVoltage then reads a node in rectangular or polar form. The element admittance formulas,
 * PolarForm, the complex Gauss elimination with its pivot report and FitParabola3 are also tested
 * on their own against hand calculations.
 */
#include "crossover/ladder_network.h"
#include "crossover/simulation_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <functional>
#include <numbers>
#include <optional>
#include <vector>

namespace {

constexpr double pi = std::numbers::pi;
// The driver is modelled as a plain 8 ohm resistor.
constexpr double driverR = 8.0;
// 10 milliohm of source resistance.
constexpr double sourceR = 0.01;
// Every ladder starts with the source resistance and three 0.001 ohm links (positions 1, 3, 5)
// between the source and the driver.
constexpr double emptySeriesR = sourceR + 3 * 0.001;

// Solves at f and returns the driver node level in dB. The EXPECT lets a bisection go on even if
// one solve fails.
double levelDb(LadderNetwork& network, double f)
{
    EXPECT_EQ(network.NetSolve(f), 0) << f;
    return 20.0 * std::log10(network.NetNodeVoltage(true, LadderNetwork::driverNode)[0]);
}

// The driver position carries a fixed admittance of 1/8 S with no reactive part.
LadderNetwork withResistiveDriver()
{
    LadderNetwork network(sourceR);
    network.NetSetAdmittance(LadderNetwork::driverPosition, 1.0 / driverR, 0.0);
    return network;
}

// A resistive build step, and the driver node magnitude a hand calculation gives for it.
struct FlatCase {
    const char* name;
    std::function<void(LadderNetwork&)> build;
    double expectedMagnitude; // hand calculation, the same at every frequency
};

// 19.39 ohm at position 6 in parallel with the 8 ohm driver: 19.39·8/27.39 ≈ 5.663 ohm.
const double lPadShunt = 19.39 * driverR / (19.39 + driverR);

// Setting R 2.34 at position 5 replaces that link's 0.001 ohm, leaving the source, two links and
// 2.34 in series: 5.663/(5.663+0.012+2.34) ≈ 0.7066, about -3.02 dB. After NetResetFilter, the
// capacitor and inductor at positions 1 and 2 no longer count, while the divider at 5 and 6 stays.
const FlatCase kFlatCases[] = {
    {"OnlyTheDriverLoadsTheSource", [](LadderNetwork&) {}, driverR / (driverR + emptySeriesR)},
    {"LevelDivider",
     [](LadderNetwork& n) {
         n.NetSetValue(5, NetQuantity::R, 2.34);
         n.NetSetValue(6, NetQuantity::R, 19.39);
     },
     lPadShunt / (lPadShunt + sourceR + 2 * 0.001 + 2.34)},
    {"ResettingTheFilterKeepsTheLevelDivider",
     [](LadderNetwork& n) {
         n.NetSetValue(1, NetQuantity::C, 10e-6);
         n.NetSetValue(2, NetQuantity::L, 0.5e-3);
         n.NetSetValue(2, NetQuantity::R, 0.2);
         n.NetSetValue(5, NetQuantity::R, 2.34);
         n.NetSetValue(6, NetQuantity::R, 19.39);
         n.NetResetFilter();
     },
     lPadShunt / (lPadShunt + sourceR + 2 * 0.001 + 2.34)},
};

TEST(LadderNetwork, ResistiveNetworksAreFlatAtTheHandCalculatedLevel)
{
    for (const FlatCase& c : kFlatCases) {
        LadderNetwork network = withResistiveDriver();
        c.build(network);
        // Every simulation frequency must give the same level and a phase of zero degrees.
        for (double f : simulationFrequencies()) {
            ASSERT_EQ(network.NetSolve(f), 0) << c.name << " at " << f;
            const auto [magnitude, phase] = network.NetNodeVoltage(true, LadderNetwork::driverNode);
            ASSERT_NEAR(magnitude, c.expectedMagnitude, 1e-6) << c.name << " at " << f;
            ASSERT_NEAR(phase, 0.0, 1e-3) << c.name << " at " << f;
        }
    }
    // The level divider is a 3 dB pad to within 0.02 dB.
    EXPECT_NEAR(20.0 * std::log10(kFlatCases[1].expectedMagnitude), -3.0, 0.02);
}

TEST(LadderNetwork, CapacitorAtPosition1IsAFirstOrderHighPass)
{
    constexpr double C = 10e-6;
    LadderNetwork network = withResistiveDriver();
    network.NetSetValue(1, NetQuantity::C, C);

    const double halfPowerDb = 20.0 * std::log10(std::sqrt(0.5));
    // Bisection on the level, which rises with frequency. 60 halvings of the 100 to 20000 Hz range
    // leave an interval far below a millihertz.
    double low = 100.0, high = 20000.0;
    for (int i = 0; i < 60; ++i) {
        const double mid = 0.5 * (low + high);
        (levelDb(network, mid) < halfPowerDb ? low : high) = mid;
    }
    // Textbook corner of 8 ohm and 10 µF: 1989.4 Hz. The 13 milliohm of source and links in
    // series move it: |8.013 + 1/(jωC)| = 8·√2 gives 1/(ωC) = √(128 − 8.013²).
    const double reactance =
        std::sqrt(2 * driverR * driverR - (driverR + emptySeriesR) * (driverR + emptySeriesR));
    // The 1 Mohm opens of the other positions leak about 4 µS more, 0.06 Hz of the corner.
    EXPECT_NEAR(low, 1.0 / (2 * pi * reactance * C), 0.1);
    // The result, about 1992.7 Hz, is still within 0.2 % (about 4 Hz) of the textbook 1989.4 Hz.
    EXPECT_NEAR(low, 1.0 / (2 * pi * driverR * C), 0.002 * 1989.4);
}

TEST(LadderNetwork, AdmittanceGivenDirectlyIsKeptUntilAValueIsSetAgain)
{
    LadderNetwork network = withResistiveDriver();
    network.NetSetAdmittance(6, 1.0 / driverR, 0.0); // a second 8 ohm load, given directly
    ASSERT_EQ(network.NetSolve(1000.0), 0);
    const double parallel = driverR / 2;
    // Node 4 sees 4 ohm from the two parallel loads: 4/4.013 ≈ 0.9968.
    EXPECT_NEAR(network.NetNodeVoltage(true, 4)[0], parallel / (parallel + emptySeriesR), 1e-6);

    network.NetSetValue(6, NetQuantity::R, 1e6); // computed again: open
    ASSERT_EQ(network.NetSolve(1000.0), 0);
    // Back to the driver alone: 8/8.013 ≈ 0.9984.
    EXPECT_NEAR(network.NetNodeVoltage(true, 4)[0], driverR / (driverR + emptySeriesR), 1e-6);
}

TEST(LadderNetwork, NetSetValueAnswersWithTheValueOrMinus9999)
{
    // Positions 0, 3 and 10 with R, L or C are accepted and answered with the value given.
    // Quantity 0 or 4, and positions -1 or 11, give -9999.
    struct Case {
        int position, quantity;
        double expected;
    };
    // clang-format off
    const Case cases[] = {
        {3,  NetQuantity::R, 4.7},     {3,  NetQuantity::L, 4.7},     {3, NetQuantity::C, 4.7},
        {0,  NetQuantity::R, 4.7},     {10, NetQuantity::C, 4.7},
        {3,  0,              -9999.0}, {3,  4,              -9999.0},
        {-1, NetQuantity::R, -9999.0}, {11, NetQuantity::R, -9999.0},
    };
    // clang-format on
    for (const Case& c : cases) {
        LadderNetwork network(sourceR);
        EXPECT_EQ(network.NetSetValue(c.position, c.quantity, 4.7), c.expected)
            << c.position << "/" << c.quantity;
    }

    LadderNetwork network(sourceR);
    // After a refused quantity, position 3 still holds the short values of R, L and C.
    network.NetSetValue(3, 4, 4.7);
    const LadderNetwork::Position& p = network.position(3);
    EXPECT_EQ(p.R, LadderNetwork::shortR);
    EXPECT_EQ(p.L, LadderNetwork::shortL);
    EXPECT_EQ(p.C, LadderNetwork::shortC);
}

TEST(LadderNetwork, NetInitSetsTheFormsAndDefaultsOfEveryPosition)
{
    // Built with 0.25 ohm and given a capacitor at position 2; NetInit(0.5) must replace both.
    LadderNetwork network(0.25);
    network.NetSetValue(2, NetQuantity::C, 4.7e-6);
    network.NetInit(0.5);
    struct Expected {
        PositionForm form;
        double R, L, C;
    };
    // Position 0 takes the source resistance, positions 1, 3 and 5 carry 0.001 ohm and the rest 1
    // Mohm. Series positions carry a 1e12 F capacitor and parallel ones 1e-12 F, so the capacitor
    // adds almost no impedance in series and almost no admittance in parallel.
    constexpr auto S = PositionForm::Series, P = PositionForm::Parallel;
    // clang-format off
    const Expected expected[10] = {
        {P, 0.5,   1e-12, 1e-12}, {S, 0.001, 1e-12, 1e12}, {P, 1e6, 1e-12, 1e-12}, {S, 0.001, 1e-12, 1e12},
        {P, 1e6,   1e-12, 1e-12}, {P, 0.001, 1e-12, 1e-12}, {P, 1e6, 1e-12, 1e-12}, {P, 1e6,   1e-12, 1e-12},
        {P, 1e6,   1e-12, 1e-12}, {S, 1e6,   1e-12, 1e12},
    };
    // clang-format on
    for (int k = 0; k < 10; ++k) {
        const LadderNetwork::Position& p = network.position(k);
        EXPECT_EQ(p.form, expected[k].form) << k;
        EXPECT_EQ(p.R, expected[k].R) << k;
        EXPECT_EQ(p.L, expected[k].L) << k;
        EXPECT_EQ(p.C, expected[k].C) << k;
    }
}

// The element formulas against the plain complex forms they are expanded from.
TEST(LadderNetwork, ElementAdmittancesMatchTheirComplexForms)
{
    struct Case {
        double R, L, C, f;
    };
    // clang-format off
    const Case cases[] = {
        {0.001, 1e-12,   1e12,    20.0},  {0.001, 1e-12, 1e12,  20101.0}, // short
        {1e6,   1e-12,   1e-12,   20.0},  {1e6,   1e-12, 1e-12, 20101.0}, // open
        {0.35,  1.2e-3,  1e12,    1000.0},                                // series inductor
        {5.6,   2.2e-3,  33e-6,   590.0},                                 // LCR near its resonance
        {1e6,   1e-12,   6.8e-6,  3000.0},                                // shunt capacitor
        {0.42,  0.56e-3, 1e-12,   150.0},                                 // shunt inductor
    };
    // clang-format on
    for (const Case& c : cases) {
        const std::complex<double> jw(0.0, 2 * pi * c.f);
        // Series form: R, L and C in one branch. Parallel form: R with L in one branch, and C
        // across it.
        const std::complex<double> series = 1.0 / (c.R + jw * c.L + 1.0 / (jw * c.C));
        const std::complex<double> parallel = 1.0 / (c.R + jw * c.L) + jw * c.C;
        // Both forms must agree to a relative 1e-12, including the extreme short and open values.
        EXPECT_LE(std::abs(SeriesRLCAdmittance(c.R, c.L, c.C, c.f) - series), 1e-12 * std::abs(series))
            << c.R << " " << c.L << " " << c.C << " " << c.f;
        EXPECT_LE(std::abs(ParallelRLCAdmittance(c.R, c.L, c.C, c.f) - parallel), 1e-12 * std::abs(parallel))
            << c.R << " " << c.L << " " << c.C << " " << c.f;
    }
}

TEST(PolarForm, PhaseRuleCoversEveryQuadrantAndTheAxes)
{
    struct Case {
        double re, im, magnitude, phase;
    };
    // Phase is in degrees. The third quadrant gives 225 rather than -135, the fourth quadrant and
    // the negative imaginary axis give negative angles, the negative real axis gives 180 and the
    // origin 0.
    const double r2 = std::sqrt(2.0);
    // clang-format off
    const Case cases[] = {
        { 1,  1, r2, 45},  {-1,  1, r2, 135}, {-1, -1, r2, 225}, { 1, -1, r2, -45},
        { 3,  0, 3,  0},   {-3,  0, 3,  180}, { 0,  2, 2,  90},  { 0, -2, 2,  -90},
        { 0,  0, 0,  0},   { 3,  4, 5,  std::atan(4.0 / 3.0) * 180 / pi},
    };
    // clang-format on
    for (const Case& c : cases) {
        const auto [magnitude, phase] = PolarForm({c.re, c.im});
        EXPECT_DOUBLE_EQ(magnitude, c.magnitude) << c.re << " " << c.im;
        EXPECT_NEAR(phase, c.phase, 1e-12) << c.re << " " << c.im;
    }
}

TEST(LadderNetwork, NodeVoltageComesRectangularOrPolar)
{
    LadderNetwork network = withResistiveDriver();
    network.NetSetValue(1, NetQuantity::C, 10e-6);
    ASSERT_EQ(network.NetSolve(500.0), 0);
    const auto [re, im] = network.NetNodeVoltage(false, 4);
    const auto [magnitude, phase] = network.NetNodeVoltage(true, 4);
    EXPECT_GT(im, 0.0); // a high-pass leads
    // The polar reading equals PolarForm applied to the rectangular reading, exactly.
    EXPECT_EQ(magnitude, PolarForm({re, im})[0]);
    EXPECT_EQ(phase, PolarForm({re, im})[1]);
    // Nodes 0 and 6 answer zero in both forms.
    EXPECT_EQ(network.NetNodeVoltage(true, 0), (std::array<double, 2>{0.0, 0.0}));
    EXPECT_EQ(network.NetNodeVoltage(false, 6), (std::array<double, 2>{0.0, 0.0}));
}

// Fills a ComplexSystem's matrix row by row from nested lists; entries that are not listed keep
// whatever the system holds.
ComplexSystem systemOf(std::initializer_list<std::initializer_list<std::complex<double>>> rows)
{
    ComplexSystem s;
    int r = 0;
    for (const auto& row : rows) {
        int c = 0;
        for (const std::complex<double> v : row)
            s.a[r][c++] = v;
        ++r;
    }
    return s;
}

TEST(SolveComplexGauss, SolvesAComplexSystemInNodeOrder)
{
    using C = std::complex<double>;
    // Zeros off the diagonal (skipped rows), a small first diagonal element (pivoted last) and
    // complex entries throughout.
    ComplexSystem s = systemOf({
        {C(0.5, 0.1), C(2, -1), C(0, 0), C(1, 0)},
        {C(2, -1), C(-6, 2), C(1, 3), C(0, 0)},
        {C(0, 0), C(1, 3), C(-9, -1), C(2, 0)},
        {C(1, 0), C(0, 0), C(2, 0), C(4, 4)},
    });
    // A known solution. The right side is built as A·x, so the solver must return x in b.
    const C x[4] = {C(1, 2), C(-0.5, 0.25), C(3, -1), C(0, -2)};
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c)
            s.b[r] += s.a[r][c] * x[c];
    }
    // 0 means every pivot was usable, and the solution replaces the right side in s.b.
    ASSERT_EQ(SolveComplexGauss(s, 4), 0);
    for (int r = 0; r < 4; ++r)
        EXPECT_LT(std::abs(s.b[r] - x[r]), 1e-12) << "node " << r + 1;
}

TEST(SolveComplexGauss, ReportsTheNodeWhosePivotIsTooSmall)
{
    // A system, its size, and the node SolveComplexGauss must report (counted from 1, or 0 when
    // solved). A pivot must exceed 1e-6 in magnitude: 0.9e-6 is reported and 1.1e-6 accepted. In
    // the singular {{1,2},{2,4}}, the larger diagonal 4 is taken first, so node 1 is left with the
    // zero.
    struct Case {
        const char* name;
        ComplexSystem system;
        int n;
        int expectedNode;
    };
    // clang-format off
    const Case cases[] = {
        // Equal diagonals: node 1 comes first because ties keep the earlier entry, so node 2 is
        // left with the zero. Taking the later one would name node 1.
        {"TieKeepsTheFirst",         systemOf({{1, 1}, {1, 1}}),                  2, 2},
        {"TieOfThreeKeepsTheFirst",  systemOf({{2, 2, 0}, {2, 2, 0}, {0, 0, 1}}), 3, 2},
        {"LargestIsEliminatedFirst", systemOf({{1, 2}, {2, 4}}),                  2, 1},
        {"TieOfOppositePhases",      systemOf({{1, {0, 1}}, {{0, 1}, -1}}),       2, 2},
        {"PivotJustBelowTheLimit",   systemOf({{0.9e-6, 0}, {0, 1}}),             2, 1},
        {"PivotJustAboveTheLimit",   systemOf({{1.1e-6, 0}, {0, 1}}),             2, 0},
    };
    // clang-format on
    for (Case c : cases)
        EXPECT_EQ(SolveComplexGauss(c.system, c.n), c.expectedNode) << c.name;
}

TEST(SolveComplexGauss, AnIsolatedNodeIsReportedAndTheOthersAreStillSolved)
{
    // With positions 7, 8 and 9 at zero admittance, NetSolve reports node 5, yet the driver node
    // still gets its 8/8.013 level.
    LadderNetwork network = withResistiveDriver();
    for (int k : {7, 8, 9})
        network.NetSetAdmittance(k, 0.0, 0.0);
    EXPECT_EQ(network.NetSolve(1000.0), 5);
    EXPECT_NEAR(network.NetNodeVoltage(true, 4)[0], driverR / (driverR + emptySeriesR), 1e-6);
}

TEST(FitParabola3, GoesThroughTheThreePoints)
{
    // Three (x, y) points and the coefficients of y = a·x² + b·x + c in that order, or no result.
    // For example, {1, -2, 3} gives 2, 3 and 6 at x = 1, 2 and 3.
    struct Case {
        const char* name;
        std::array<std::pair<double, double>, 3> points;
        std::optional<std::array<double, 3>> expected;
    };
    using Coefficients = std::array<double, 3>;
    // clang-format off
    const Case cases[] = {
        {"Parabola",            {{{1, 2}, {2, 3}, {3, 6}}},      Coefficients{1, -2, 3}},
        {"ZeroFirstDiagonal",   {{{0, -1}, {1, 1}, {2, 7}}},     Coefficients{2, 0, -1}},
        // The middle point at 0 between two symmetric ones: diagonal pivoting on the rows in
        // the order given runs into a zero pivot.
        {"StraightLine",        {{{-1, -1}, {0, 1}, {1, 3}}},    Coefficients{0, 2, 1}},
        // y = 2e-8·f² − 1e-4·f + 3 at the frequencies of the driver's impedance table.
        {"ImpedanceTable",      {{{500, 2.955}, {10000, 4}, {20000, 9}}}, Coefficients{2e-8, -1e-4, 3}},
        {"TwoPointsAtOneX",     {{{1, 1}, {1, 2}, {3, 3}}},      std::nullopt},
    };
    // clang-format on
    for (const Case& c : cases) {
        const auto got = FitParabola3(c.points);
        // Two points at the same x have no parabola through them, so no result is expected.
        ASSERT_EQ(got.has_value(), c.expected.has_value()) << c.name;
        if (!got)
            continue;
        // Relative tolerance, plus 1e-12 so that zero coefficients can be checked too.
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR((*got)[i], (*c.expected)[i], 1e-9 * std::abs((*c.expected)[i]) + 1e-12)
                << c.name << " coefficient " << i;
    }
}

} // namespace
