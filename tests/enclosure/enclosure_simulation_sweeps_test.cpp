#include "enclosure/enclosure_simulation_sweeps.h"

#include "enclosure_sim_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <memory>
#include <numbers>
#include <random>
#include <vector>

namespace {

using Complex = std::complex<double>;
constexpr double pi = std::numbers::pi;

// The sealed box of the woofer with Vn = 19.6 l. `lossless` takes the box's absorption and leakage
// out (Qa, QL of a million), which leaves Small's closed box exactly: a second-order high-pass of
// fc = fs·√(1 + Vas/Vb) and Qtc = Qts·√(1 + Vas/Vb).
class SealedSweep : public ::testing::Test {
protected:
    void SetUp() override
    {
        box.Vnet = 19.6f;
        ASSERT_TRUE(setupSealed(box, d));
        lossless.Vnet = 19.6f;
        lossless.Qa = 1e6f;
        lossless.QL = 1e6f;
        ASSERT_TRUE(setupSealed(lossless, d));
    }
    NetlistBuilder probe(const SealedModel& model, Probe p)
    {
        return [this, &model, p](Netlist& n) { buildSealedNetwork(n, d, model, p); };
    }
    double losslessQtc() const { return qts(kWoofer) * lossless.fc / kWoofer.fs; }

    DriverModel d = driverModel(kWoofer);
    SealedModel box;
    SealedModel lossless;
    std::unique_ptr<SimulationWorkspace> w = std::make_unique<SimulationWorkspace>();
};

// The grid by hand: 10..100 by 0.5 is indices 1..181, then 100.5, then 101.5..999.5 by 1
// (183..1081), 1000.5, then 1010.5..1990.5 by 10 (1083..1181).
TEST_F(SealedSweep, GridHas1181PointsFrom10To1990Point5Hz)
{
    ASSERT_EQ(SweepResponse(*w, probe(box, Probe::Box), d.A, d.MaxSPL), SolveStatus::Ok);
    const SimulationResults& r = w->results;
    EXPECT_EQ(r.first, 1);
    ASSERT_EQ(r.count, sweepPointCount);
    const std::pair<int, double> marks[] = {{1, 10.0},      {2, 10.5},     {21, 20.0},    {181, 100.0},
                                            {182, 100.5},   {183, 101.5},  {1081, 999.5}, {1082, 1000.5},
                                            {1083, 1010.5}, {1181, 1990.5}};
    for (const auto& [index, f] : marks)
        EXPECT_EQ(r.ResultX[index], f) << index;
    EXPECT_EQ(std::count_if(&r.ResultX[1], &r.ResultX[1182], [](double f) { return f >= 20.0; }), 1161);
}

// Well above fc the cone is mass-controlled and the level is that of the rated power, less the
// share of the leak: at high frequencies the box is Rab ∥ Ral, and the flow into Rab, the radiated
// one, is Ral/(Rab + Ral) = Qa·QL/(Qa·QL + 1) = 150/151 of the cone's.
TEST_F(SealedSweep, PassBandIsTheLevelOfTheRatedPower)
{
    ASSERT_EQ(SweepResponse(*w, probe(box, Probe::Box), d.A, d.MaxSPL), SolveStatus::Ok);
    EXPECT_NEAR(w->results.ResultY[1181], 20.0 * std::log10(150.0 / 151.0), 0.002);
    ASSERT_EQ(SweepResponse(*w, probe(lossless, Probe::Box), d.A, d.MaxSPL), SolveStatus::Ok);
    EXPECT_NEAR(w->results.ResultY[1181], 0.0, 0.001);
}

// The cone in the lossless box: the static excursion of the motor's force on the driver's and the
// box's stiffness together, √2·Bl·(e/Re) / (1/Cms + Sd²/Cab), shaped by the second-order
// resonance 1/(1 − (f/fc)² + j·f/(fc·Qtc)).
TEST_F(SealedSweep, ExcursionIsTheStiffnessControlledSecondOrder)
{
    ASSERT_EQ(SweepExcursion(*w, probe(lossless, Probe::Cone), d.A, d.Sd), SolveStatus::Ok);
    const double e = std::sqrt(kWoofer.Re * kWoofer.P);
    const double stiffness = 1.0 / d.Cms + double(d.Sd) * d.Sd / lossless.Cab;
    const double staticMm = std::sqrt(2.0) * d.Bl * e / kWoofer.Re / stiffness * 1000.0;
    const SimulationResults& r = w->results;
    for (int i = 1; i <= sweepPointCount; i += 20) {
        const double x = r.ResultX[i] / lossless.fc;
        const double want = staticMm / std::abs(Complex(1.0 - x * x, x / losslessQtc()));
        EXPECT_NEAR(r.ResultY[i] / want, 1.0, 1e-4) << r.ResultX[i];
    }
}

// A network that cannot be solved from 11 Hz on: f^−300 ohm to ground is 1e-300 at 10 Hz and
// 10^−306.3 at 10.5 Hz, but its reciprocal overflows at 11 Hz. The sweep stops there and keeps the two
// points it computed, not the 1181 of the sweep before.
TEST_F(SealedSweep, FailedSweepKeepsOnlyWhatItComputed)
{
    ASSERT_EQ(SweepResponse(*w, probe(box, Probe::Box), d.A, d.MaxSPL), SolveStatus::Ok);
    const NetlistBuilder vanishing = [](Netlist& n) {
        n = Netlist();
        n.N = 1;
        n.ExtraExp = -300;
        n.set(1, 1, 0, ElementKind::PowerResistance, 1.0);
        n.K = 2;
        n.set(2, 0, 1, ElementKind::Resistance, 1.0);
        n.set(3, 0, 1, ElementKind::Resistance, 1.0);
    };
    EXPECT_EQ(SweepResponse(*w, vanishing, 1.0, 0.0), SolveStatus::Singular);
    EXPECT_EQ(w->results.count, 2);
    EXPECT_EQ(w->results.ResultX[2], 10.5);
    EXPECT_EQ(StepResponse(*w, vanishing), SolveStatus::Singular);
    EXPECT_EQ(w->results.count, 0);
}

// Air speed and the excursion of the port's air plug are one motion: v = ω·x.
TEST(VentedSweep, AirSpeedIsTheRateOfThePortExcursion)
{
    const DriverModel d = driverModel(kWoofer);
    VentedModel box;
    box.Vb = 54.1f;
    box.fb = 28.7f;
    box.D = 7.0f;
    ASSERT_TRUE(setupVented(box));
    const NetlistBuilder build = [&](Netlist& n) { buildVentedNetwork(n, d, box, Probe::Port); };
    auto speed = std::make_unique<SimulationWorkspace>();
    auto plug = std::make_unique<SimulationWorkspace>();
    ASSERT_EQ(SweepAirSpeed(*speed, build, d.A, box.Sv), SolveStatus::Ok);
    ASSERT_EQ(SweepExcursion(*plug, build, d.A, box.Sv), SolveStatus::Ok);
    for (int i = 1; i <= sweepPointCount; i += 37) {
        const double f = plug->results.ResultX[i];
        EXPECT_NEAR(speed->results.ResultY[i], 2 * pi * f * plug->results.ResultY[i] / 1000.0,
                    1e-9 * speed->results.ResultY[i]);
    }
}

TEST(InverseFft, EqualsTheDirectSumWithPositiveExponent)
{
    constexpr int n = 64;
    std::mt19937 random(7);
    std::uniform_real_distribution<double> value(-1.0, 1.0);
    std::vector<Complex> data(n);
    for (Complex& z : data)
        z = {value(random), value(random)};
    std::vector<Complex> direct(n);
    for (int k = 0; k < n; ++k) {
        for (int m = 0; m < n; ++m)
            direct[k] += data[m] * std::polar(1.0, 2 * pi * k * m / n);
    }
    inverseFftUnscaled(data.data(), n);
    for (int k = 0; k < n; ++k)
        EXPECT_NEAR(std::abs(data[k] - direct[k]), 0.0, 1e-12) << k;
}

// The step of Small's closed box, H(s)/s = s/(s² + s·ωc/Q + ωc²) transformed back:
// e^(−αt)·(cos ωd·t − (α/ωd)·sin ωd·t), α = ωc/(2Q), ωd = ωc·√(1 − 1/(4Q²)). It starts at 1,
// which the scaling to the largest magnitude also makes the first point of the simulation.
TEST_F(SealedSweep, StepResponseIsTheClosedBoxStepInPercent)
{
    ASSERT_EQ(StepResponse(*w, probe(lossless, Probe::Box)), SolveStatus::Ok);
    const SimulationResults& r = w->results;
    EXPECT_EQ(r.first, 0);
    ASSERT_EQ(r.count, 501);
    EXPECT_EQ(r.ResultX[0], 0.0);
    EXPECT_NEAR(r.ResultX[1], 0.2, 1e-15);
    EXPECT_NEAR(r.ResultX[500], 100.0, 1e-12);
    EXPECT_EQ(r.ResultY[0], 100.0);

    const double wc = 2 * pi * lossless.fc;
    const double q = losslessQtc();
    const double alpha = wc / (2 * q);
    const double wd = wc * std::sqrt(1 - 1 / (4 * q * q));
    double worst = 0;
    for (int i = 0; i < 501; ++i) {
        const double t = r.ResultX[i] * 1e-3;
        const double closed = std::exp(-alpha * t) * (std::cos(wd * t) - alpha / wd * std::sin(wd * t));
        worst = std::max(worst, std::abs(r.ResultY[i] - 100.0 * closed));
    }
    // Reached: 0.43 percentage points, from sampling the step at 50 µs. Placing point I at
    // I·0.25 ms instead of I·0.2 ms would miss by 12.5 points.
    EXPECT_LT(worst, 0.6);
}

// Whatever the box, the largest magnitude among the 501 points is exactly 100 %.
TEST_F(SealedSweep, StepResponsePeakIsExactly100Percent)
{
    ASSERT_EQ(StepResponse(*w, probe(box, Probe::Box)), SolveStatus::Ok);
    const SimulationResults& r = w->results;
    double peak = 0;
    for (int i = 0; i < r.count; ++i)
        peak = std::max(peak, std::abs(r.ResultY[i]));
    EXPECT_EQ(peak, 100.0);
}

} // namespace
