#include "crossover/complex_gauss.h"
#include "crossover/ladder_network.h"
#include "crossover/simulation_run.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <vector>

// The lane solver and the sweep against the single solve they must equal bit for bit: the same
// node reported, the same b in every lane, NaN where the single solve leaves NaN.

namespace {

using C = std::complex<double>;

bool sameValue(double x, double y)
{
    return x == y || (std::isnan(x) && std::isnan(y));
}

bool sameValue(C x, C y)
{
    return sameValue(x.real(), y.real()) && sameValue(x.imag(), y.imag());
}

// Every copy of the lane code: the widest runs AVX-512 or AVX2 on a machine that has them, the
// AVX2 one falls back to the baseline where there is none, the baseline runs everywhere.
constexpr GaussLaneCode kCodes[] = {GaussLaneCode::Widest, GaussLaneCode::Avx2, GaussLaneCode::Baseline};

const char* codeName(GaussLaneCode code)
{
    switch (code) {
    case GaussLaneCode::Widest:
        return "widest";
    case GaussLaneCode::Avx2:
        return "avx2";
    case GaussLaneCode::Baseline:
        break;
    }
    return "baseline";
}

// The systems of one case: lane l's system for size n.
using SystemMaker = std::function<ComplexSystem(std::mt19937_64& random, int n, int lane)>;

C randomComplex(std::mt19937_64& random, double scale)
{
    std::uniform_real_distribution<double> value(-scale, scale);
    const double re = value(random);
    return {re, value(random)};
}

// Diagonally dominant: every diagonal larger than its row, so every solve is well posed.
ComplexSystem wellPosed(std::mt19937_64& random, int n)
{
    ComplexSystem s;
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c)
            s.a[r][c] = randomComplex(random, 1.0);
        s.a[r][r] +=
            C(2.0 * n, 0.0) * std::polar(1.0, std::uniform_real_distribution<double>(0, 6.3)(random));
        s.b[r] = randomComplex(random, 10.0);
    }
    return s;
}

// Zeros strewn over the system, differently in every lane, as the ladder's empty entries are.
ComplexSystem sparse(std::mt19937_64& random, int n)
{
    ComplexSystem s = wellPosed(random, n);
    std::bernoulli_distribution empty(0.4);
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            if (r != c && empty(random))
                s.a[r][c] = 0.0;
        }
    }
    return s;
}

// Diagonals of equal squared magnitude in different phases: the first candidate keeps the pivot.
ComplexSystem ties(std::mt19937_64& random, int n, int lane)
{
    ComplexSystem s = sparse(random, n);
    const C phases[] = {C(3, 0), C(0, 3), C(-3, 0), C(0, -3), C(3, 0)};
    for (int r = 0; r < n; ++r) {
        s.a[r][r] = phases[(r + lane) % 5];
        for (int c = 0; c < n; ++c) {
            if (c != r)
                s.a[r][c] *= 0.2;
        }
    }
    return s;
}

// Lane 0 and 2 singular (a node tied to nothing, or two equal rows), lanes 1 and 3 not.
ComplexSystem singular(std::mt19937_64& random, int n, int lane)
{
    ComplexSystem s = wellPosed(random, n);
    const int node = n - 1 - lane % n;
    if (lane == 0) {
        for (int i = 0; i < n; ++i)
            s.a[node][i] = s.a[i][node] = 0.0;
    } else if (lane == 2 && n > 1) {
        s.a[1] = s.a[0];
        s.b[1] = s.b[0];
    }
    return s;
}

// The same system with slightly different values in every lane: all lanes choose alike.
ComplexSystem alike(std::mt19937_64& random, int n, int lane)
{
    std::mt19937_64 shared(1234 + n);
    ComplexSystem s = sparse(shared, n);
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c)
            s.a[r][c] *= 1.0 + 1e-6 * lane;
    }
    s.b[0] += randomComplex(random, 1.0);
    return s;
}

// Lanes that agree on the first pivots and part at the last step: the two smallest diagonals
// swap places in lane 1 and 3.
ComplexSystem partingLate(std::mt19937_64& random, int n, int lane)
{
    ComplexSystem s;
    for (int r = 0; r < n; ++r) {
        s.a[r][r] = C(10.0 * (r + 1), 1.0);
        for (int c = 0; c < n; ++c) {
            if (c != r)
                s.a[r][c] = 1e-3 * randomComplex(random, 1.0);
        }
        s.b[r] = randomComplex(random, 1.0);
    }
    if (n > 1 && lane % 2 == 1)
        std::swap(s.a[0][0], s.a[1][1]);
    return s;
}

// Lane 2 alone parts from the others at the last step: three stay together, one goes on alone.
ComplexSystem oneLanePartsLate(std::mt19937_64& random, int n, int lane)
{
    return partingLate(random, n, lane == 2 ? 1 : 0);
}

// Lane 1 parts at the first step (its two largest diagonals swapped), lane 3 at the last (its two
// smallest), and lanes 0 and 2 stay together to the end.
ComplexSystem partingTwice(std::mt19937_64& random, int n, int lane)
{
    ComplexSystem s = partingLate(random, n, lane == 3 ? 1 : 0);
    if (n > 2 && lane == 1)
        std::swap(s.a[n - 1][n - 1], s.a[n - 2][n - 2]);
    return s;
}

// Half the lanes part at the first step (their two largest diagonals swapped) and half of those
// again at the last (their two smallest): lanes that have left the others part once more.
ComplexSystem partingWithinParted(std::mt19937_64& random, int n, int lane)
{
    ComplexSystem s = partingLate(random, n, lane % 4 == 3 ? 1 : 0);
    if (n > 2 && lane % 4 >= 2)
        std::swap(s.a[n - 1][n - 1], s.a[n - 2][n - 2]);
    return s;
}

struct LaneCase {
    const char* name;
    SystemMaker make;
};

// clang-format off
const LaneCase kLaneCases[] = {
    {"WellPosed",   [](std::mt19937_64& r, int n, int) { return wellPosed(r, n); }},
    {"Sparse",      [](std::mt19937_64& r, int n, int) { return sparse(r, n); }},
    {"Ties",        ties},
    {"Singular",    singular},
    {"AllAlike",    alike},
    {"PartingLate", partingLate},
    {"OneLaneParts", oneLanePartsLate},
    {"PartingTwice", partingTwice},
    {"PartingWithinParted", partingWithinParted},
};
// clang-format on

TEST(SolveComplexGaussLanes, EveryLaneEqualsTheSingleSolve)
{
    for (const GaussLaneCode code : kCodes)
        for (const LaneCase& c : kLaneCases) {
            SCOPED_TRACE(codeName(code));
            std::mt19937_64 random(42);
            for (int n = 1; n <= ComplexSystem::maxSize; ++n) {
                for (int round = 0; round < 50; ++round) {
                    ComplexSystemLanes lanes;
                    std::vector<ComplexSystem> single;
                    for (int l = 0; l < gaussLanes; ++l) {
                        single.push_back(c.make(random, n, l));
                        lanes.setLane(l, single.back());
                    }
                    const auto errors = SolveComplexGaussLanes(lanes, n, code);
                    for (int l = 0; l < gaussLanes; ++l) {
                        const int expectedError = SolveComplexGauss(single[l], n);
                        ASSERT_EQ(errors[l], expectedError) << c.name << " n=" << n << " lane " << l;
                        for (int r = 0; r < n; ++r) {
                            ASSERT_TRUE(sameValue(lanes.b[r].lane(l), single[l].b[r]))
                                << c.name << " n=" << n << " round " << round << " lane " << l << " node "
                                << r + 1 << ": " << lanes.b[r].lane(l) << " against " << single[l].b[r];
                        }
                    }
                }
            }
        }
}

TEST(SolveComplexGaussLanes, ReportsTheSmallPivotsOfTheSingleSolve)
{
    // The single solve's own cases, one per lane, each lane beside the others.
    const ComplexSystem tie = [] {
        ComplexSystem s;
        s.a[0] = {1, 1};
        s.a[1] = {1, 1};
        return s;
    }();
    const ComplexSystem largestFirst = [] {
        ComplexSystem s;
        s.a[0] = {1, 2};
        s.a[1] = {2, 4};
        return s;
    }();
    const ComplexSystem belowLimit = [] {
        ComplexSystem s;
        s.a[0] = {0.9e-6, 0};
        s.a[1] = {0, 1};
        return s;
    }();
    const ComplexSystem aboveLimit = [] {
        ComplexSystem s;
        s.a[0] = {1.1e-6, 0};
        s.a[1] = {0, 1};
        s.b = {1, 2};
        return s;
    }();
    const ComplexSystem cases[] = {tie, largestFirst, belowLimit, aboveLimit};
    const int expected[] = {2, 1, 1, 0};
    for (const GaussLaneCode code : kCodes) {
        SCOPED_TRACE(codeName(code));
        ComplexSystemLanes lanes;
        for (int l = 0; l < gaussLanes; ++l)
            lanes.setLane(l, cases[l % 4]);
        const auto errors = SolveComplexGaussLanes(lanes, 2, code);
        for (int l = 0; l < gaussLanes; ++l)
            EXPECT_EQ(errors[l], expected[l % 4]) << "lane " << l;
        EXPECT_EQ(lanes.b[0].lane(3), C(1.0 / 1.1e-6));
        EXPECT_EQ(lanes.b[1].lane(3), C(2.0));
    }
}

TEST(SolveComplexGaussLanes, SizesOutsideTheRangeSolveNothing)
{
    ComplexSystemLanes lanes;
    lanes.b[0] = LaneComplex::broadcast(C(3, 4));
    for (int n : {0, -1, ComplexSystem::maxSize + 1}) {
        EXPECT_EQ(SolveComplexGaussLanes(lanes, n), (std::array<int, gaussLanes>{}));
        EXPECT_EQ(lanes.b[0].lane(2), C(3, 4));
    }
}

struct SweepCase {
    const char* name;
    std::function<void(LadderNetwork&)> build;
    std::size_t points; // the first points of the grid
};

void fourthOrderLowPass(LadderNetwork& n)
{
    n.NetSetValue(1, NetQuantity::L, 0.56e-3);
    n.NetSetValue(1, NetQuantity::R, 0.27);
    n.NetSetValue(2, NetQuantity::C, 15e-6);
    n.NetSetValue(3, NetQuantity::L, 0.33e-3);
    n.NetSetValue(3, NetQuantity::R, 0.2);
    n.NetSetValue(4, NetQuantity::C, 33e-6);
}

// clang-format off
const SweepCase kSweepCases[] = {
    {"EmptyLadder",         [](LadderNetwork&) {},                                              363},
    {"FourthOrderLowPass",  fourthOrderLowPass,                                                 363},
    {"WithDividerAndRC",    [](LadderNetwork& n) {
                                fourthOrderLowPass(n);
                                n.NetSetValue(5, NetQuantity::R, 2.34);
                                n.NetSetValue(6, NetQuantity::R, 19.39);
                                n.NetSetValue(7, NetQuantity::R, 6.8);
                                n.NetSetValue(8, NetQuantity::C, 12e-6);
                            },                                                                  363},
    {"SeriesResonance",     [](LadderNetwork& n) {                        // a series LCR shunt at node 5
                                n.NetSetValue(9, NetQuantity::R, 3.3);
                                n.NetSetValue(9, NetQuantity::L, 1e-3);
                                n.NetSetValue(9, NetQuantity::C, 22e-6);
                                n.NetSetValue(7, NetQuantity::R, 0.1);
                            },                                                                  363},
    {"IsolatedNode",        [](LadderNetwork& n) {                        // node 5 cut off
                                for (int k : {7, 8, 9})
                                    n.NetSetAdmittance(k, 0.0, 0.0);
                            },                                                                  363},
    {"GivenAdmittance",     [](LadderNetwork& n) { n.NetSetAdmittance(2, 0.05, -0.01); },      363},
    {"OnePoint",            fourthOrderLowPass,                                                 1},
    {"TwoPoints",           fourthOrderLowPass,                                                 2},
    {"FivePoints",          fourthOrderLowPass,                                                 5},
    {"NoPoint",             fourthOrderLowPass,                                                 0},
};
// clang-format on

// A driver whose admittance changes with frequency, as the parametric model's does.
C driverAt(double f)
{
    return 1.0 / C(6.5, 2e-4 * f);
}

TEST(LadderNetworkSweep, EveryPointEqualsNetSolve)
{
    // The grid of the simulation: 363 points, not a multiple of the lane count.
    const auto grid = simulationFrequencies();
    for (const GaussLaneCode code : kCodes)
        for (const SweepCase& c : kSweepCases) {
            SCOPED_TRACE(codeName(code));
            LadderNetwork network;
            c.build(network);
            const std::vector<double> f(grid.begin(), grid.begin() + c.points);
            std::vector<C> driver;
            for (double x : f)
                driver.push_back(driverAt(x));
            std::vector<LadderNetwork::NodeVoltages> voltages(c.points);
            std::vector<int> errors(c.points, -1);
            network.NetSweep(f, driver, voltages, errors, code);

            LadderNetwork single;
            c.build(single);
            for (std::size_t i = 0; i < c.points; ++i) {
                single.NetSetAdmittance(LadderNetwork::driverPosition, driver[i].real(), driver[i].imag());
                ASSERT_EQ(errors[i], single.NetSolve(f[i])) << c.name << " at " << f[i];
                for (int node = 1; node <= LadderNetwork::nodeCount; ++node) {
                    const auto [re, im] = single.NetNodeVoltage(false, node);
                    ASSERT_TRUE(sameValue(voltages[i][node - 1], C(re, im)))
                        << c.name << " at " << f[i] << " node " << node << ": " << voltages[i][node - 1]
                        << " against " << C(re, im);
                }
            }
        }
}

TEST(LadderNetworkSweep, ReportsTheIsolatedNodeAtEveryPointAndLeavesTheNetworkAsItWas)
{
    LadderNetwork network;
    for (int k : {7, 8, 9})
        network.NetSetAdmittance(k, 0.0, 0.0);
    network.NetSetAdmittance(LadderNetwork::driverPosition, 0.125, 0.0);
    ASSERT_EQ(network.NetSolve(500.0), 5);
    const auto before = network.NetNodeVoltage(false, 4);

    const std::vector<double> f = {100.0, 1000.0, 10000.0};
    const std::vector<C> driver(3, C(0.25));
    std::vector<LadderNetwork::NodeVoltages> voltages(3);
    std::vector<int> errors(3);
    network.NetSweep(f, driver, voltages, errors);
    EXPECT_EQ(errors, (std::vector<int>{5, 5, 5}));
    // The driver node stays solved: 4 ohm behind 0.013 ohm of source and links.
    EXPECT_NEAR(std::abs(voltages[1][3]), 4.0 / 4.013, 1e-6);
    EXPECT_EQ(network.NetNodeVoltage(false, 4), before);
    EXPECT_EQ(network.position(LadderNetwork::driverPosition).admittance, C(0.125));
}

} // namespace
