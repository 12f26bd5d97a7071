#include "enclosure/acoustic_network.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <functional>
#include <numbers>

// The nodal solver on small networks whose answer is known in closed form. Each network is
// driven as the box networks are: a unit source behind the drive resistance into one node, the
// result taken across the last element.

namespace {

using Complex = std::complex<double>;
using K = ElementKind;
constexpr double pi = std::numbers::pi;

struct Builder {
    Netlist net;
    int next = 1;
    Builder& add(int from, int to, K kind, double value)
    {
        net.set(next++, from, to, kind, value);
        return *this;
    }
    // The drive (unit source behind r into node `to`) and the load across which Out is read.
    Netlist& finish(int nodes, int driveNode, double r, int loadNode, double load)
    {
        net.N = nodes;
        net.K = next;
        net.set(next, 0, driveNode, K::Resistance, r);
        net.set(next + 1, 0, loadNode, K::Resistance, load);
        return net;
    }
};

Complex solve(Netlist& net, double f)
{
    NetworkMatrix work;
    net.Frequency = f;
    EXPECT_EQ(SolveNetwork(net, work), SolveStatus::Ok) << f;
    return net.Out;
}

struct ClosedFormCase {
    const char* name;
    std::function<Netlist()> build;
    std::function<Complex(double f)> expected;
};

// A lossless line of Z0 = 400, length 0.9 m, between Rs = 50 and RL = 1500:
// V1 = Zin/(Rs + Zin), Zin = Z0·(RL + jZ0·tan βl)/(Z0 + jRL·tan βl), V2 = V1·RL/(RL·cos βl + jZ0·sin βl).
Complex lineOutput(double f, double vf)
{
    const double Z0 = 400, l = 0.9, Rs = 50, RL = 1500;
    const double bl = 2 * pi * f * l / (343.0 * vf);
    const Complex j(0, 1);
    const Complex zin = Z0 * (RL + j * Z0 * std::tan(bl)) / (Z0 + j * RL * std::tan(bl));
    const Complex v1 = zin / (Rs + zin);
    return v1 * RL / (RL * std::cos(bl) + j * Z0 * std::sin(bl));
}

Netlist lineNetwork(double vf)
{
    Builder b;
    b.add(1, 2, K::LineSection, 0.9);
    b.net.ExtraZ0 = 400;
    b.net.ExtraVF = vf;
    // The drive resistance and the load are themselves the source and load resistances.
    return b.finish(2, 1, 50, 2, 1500);
}

// Coupled coils L1 = 1 mH (node 1) and L2 = 4 mH (node 2) with M = 1.5 mH, Rs = 2, RL = 10:
// V2 = jωM·I1 − jωL2·V2/RL, V1 = jωL1·I1 − jωM·V2/RL, (1 − V1)/Rs = I1.
Complex transformerOutput(double f)
{
    const double L1 = 1e-3, L2 = 4e-3, M = 1.5e-3, Rs = 2, RL = 10;
    const Complex jw(0, 2 * pi * f);
    const Complex i1PerV2 = (1.0 + jw * L2 / RL) / (jw * M);
    const Complex v1PerV2 = jw * L1 * i1PerV2 - jw * M / RL;
    return 1.0 / (Rs * i1PerV2 + v1PerV2);
}

Netlist transformerNetwork()
{
    Builder b;
    b.add(1, 0, K::Mass, 1e-3).add(2, 0, K::Mass, 4e-3);
    b.add(1, 2, K::MutualInductance, 1.5e-3); // From and To name the elements 1 and 2
    return b.finish(2, 1, 2, 2, 10);
}

// Mass and compliance in series with a resistor to ground, driven through Rs = 10: the current
// through R is probed onto node 4: U = 1/(Rs + R + jωM + 1/(jωC)).
Complex seriesLoopCurrent(double f)
{
    const Complex jw(0, 2 * pi * f);
    return 1.0 / (10.0 + 5.0 + jw * 0.2 + 1.0 / (jw * 3e-4));
}

Netlist probedLoop()
{
    Builder b;
    b.add(1, 2, K::Mass, 0.2).add(2, 3, K::Compliance, 3e-4).add(3, 0, K::Resistance, 5.0);
    b.add(0 * 1000 + 3, 4 * 1000 + 0, K::ControlledSource, 1.0 / 5.0);
    return b.finish(4, 1, 10, 4, 1);
}

// 0.5·f² ohm across the drive resistance 1 and a load of 1: V = 1/(1 + 1 + 1/(0.5 f²)).
Netlist powerResistance()
{
    Builder b;
    b.add(1, 0, K::PowerResistance, 0.5);
    b.net.ExtraExp = 2;
    return b.finish(1, 1, 1, 1, 1);
}

const ClosedFormCase kClosedForms[] = {
    {"LineSection", [] { return lineNetwork(1.0); }, [](double f) { return lineOutput(f, 1.0); }},
    {"SlowLineSection", [] { return lineNetwork(0.7); }, [](double f) { return lineOutput(f, 0.7); }},
    {"MutualInductance", transformerNetwork, transformerOutput},
    {"ProbedSeriesLoop", probedLoop, seriesLoopCurrent},
    {"PowerResistance", powerResistance, [](double f) { return Complex(1.0 / (2.0 + 1.0 / (0.5 * f * f))); }},
};

class ClosedForm : public ::testing::TestWithParam<ClosedFormCase> {};

TEST_P(ClosedForm, AgreesFrom10HzTo20kHz)
{
    const ClosedFormCase& c = GetParam();
    Netlist net = c.build();
    for (double f = 10.0; f <= 20000.0; f *= 1.07) {
        const Complex got = solve(net, f);
        const Complex want = c.expected(f);
        EXPECT_NEAR(std::abs(got - want) / std::abs(want), 0.0, 1e-9) << c.name << " at " << f << " Hz";
    }
}

INSTANTIATE_TEST_SUITE_P(Networks, ClosedForm, ::testing::ValuesIn(kClosedForms),
                         [](const auto& info) { return std::string(info.param.name); });

// Node 1 has −0.5 ohm to ground beside 1 ohm to node 2 and the 1 ohm load: its diagonal is exactly
// 0, so elimination must take node 2's row first. By hand: [0 −1; −1 2]·V = [0; 1] gives V1 = −1.
TEST(SolveNetwork, TakesTheLowerRowForAZeroDiagonal)
{
    Builder b;
    b.add(1, 2, K::Resistance, 1.0).add(1, 0, K::Resistance, -0.5);
    Netlist& net = b.finish(2, 2, 1.0, 1, 1.0);
    EXPECT_EQ(solve(net, 100.0), Complex(-1.0, 0.0));
}

// A pivot of 1e-20 beside 1 in the row below: the system [1e-20 1; 1 1]·x = [1; 0] (x1 = −1/(1 − ε)),
// built from controlled sources that place single entries. Eliminating with the tiny pivot would
// give x1 = (1 − 1·x2)/ε = 0; the row below is more than ten times larger and is taken instead.
TEST(SolveNetwork, TakesAMuchLargerRowBelowATinyPivot)
{
    Builder b;
    b.add(1 * 1000 + 1, 0, K::ControlledSource, -1.0); // takes off the drive's 1 at a11
    b.add(1 * 1000 + 2, 0, K::ControlledSource, 1.0);  // a12 = 1
    b.add(2 * 1000 + 1, 0, K::ControlledSource, 1.0);  // a21 = 1
    b.add(2, 0, K::Resistance, 1.0);                   // a22 = 1
    // b1 = 1; the load of 1e20 ohm, added last, leaves a11 = 1e-20 exactly, and Out = x1.
    Netlist& net = b.finish(2, 1, 1.0, 1, 1e20);
    EXPECT_NEAR(solve(net, 100.0).real(), -1.0, 1e-15);
}

TEST(SolveNetwork, ReportsWhatItCannotSolve)
{
    NetworkMatrix work;
    {
        // Node 2 touches nothing but the load's other end: its column is empty.
        Builder b;
        b.add(1, 0, K::Resistance, 1.0);
        Netlist& net = b.finish(3, 1, 1.0, 3, 1.0);
        net.Frequency = 100;
        EXPECT_EQ(SolveNetwork(net, work), SolveStatus::Singular);
    }
    {
        Builder b;
        b.add(1, 0, K::Resistance, 1.0);
        Netlist& net = b.finish(1, 1, 1.0, 1, 1.0);
        net.Kind[1] = 7;
        net.Frequency = 100;
        EXPECT_EQ(SolveNetwork(net, work), SolveStatus::CircuitError);
        net.Kind[1] = -1;
        EXPECT_EQ(SolveNetwork(net, work), SolveStatus::CircuitError);
    }
    {
        Builder b;
        b.add(1, 5, K::Resistance, 1.0); // node 5 beyond N
        Netlist& net = b.finish(2, 1, 1.0, 2, 1.0);
        net.Frequency = 100;
        EXPECT_EQ(SolveNetwork(net, work), SolveStatus::CircuitError);
    }
    {
        // A mutual inductance must name two inductors.
        Builder b;
        b.add(1, 0, K::Mass, 1e-3).add(1, 0, K::Resistance, 1.0).add(1, 2, K::MutualInductance, 1e-4);
        Netlist& net = b.finish(1, 1, 1.0, 1, 1.0);
        net.Frequency = 100;
        EXPECT_EQ(SolveNetwork(net, work), SolveStatus::CircuitError);
    }
}

} // namespace
