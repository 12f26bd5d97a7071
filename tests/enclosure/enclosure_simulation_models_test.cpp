#include "enclosure/enclosure_simulation_models.h"
#include "enclosure/enclosure_simulation_sweeps.h"

#include "enclosure_sim_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <memory>
#include <numbers>

// The driver and box models against textbook relations: the Thiele-Small round trips, the
// reference efficiency in its mechanical form, Small's closed-box and vented-box responses.

namespace {

using Complex = std::complex<double>;
constexpr double pi = std::numbers::pi;
constexpr double rho = 1.204, c = 343.0;

// Hand calculation (Python, double): Mms, Bl and the level at 1 m in half space for the rated
// power, 10·lg(η0·P·ρc/(2π·p0²)·Re/(Re + Rg)) with η0 = ρ·Bl²·Sd²/(2π·c·Re·Mms²), the mechanical
// form of the reference efficiency.
struct DerivationCase {
    const char* name;
    TestDriver driver;
    double MmsGrams, Bl, maxSpl;
};

const DerivationCase kDerivations[] = {
    {"Woofer", kWoofer, 38.59116045, 9.848358489, 106.8327931},
    {"WooferWithRg", {30, 0.45, 3.6, 50, 6, 220, 100, 4, 1.0}, 38.59116045, 9.848358489, 106.1633259},
    {"MidWoofer", kMidWoofer, 14.24657812, 5.914481050, 107.0658587},
};

class Derivation : public ::testing::TestWithParam<DerivationCase> {};

TEST_P(Derivation, MatchesHandCalculationAndRoundTrips)
{
    const DerivationCase& t = GetParam();
    const DriverModel d = driverModel(t.driver);
    EXPECT_NEAR(d.Mms * 1000.0, t.MmsGrams, 1e-5);
    EXPECT_NEAR(d.Bl, t.Bl, 1e-5);
    EXPECT_NEAR(d.MaxSPL, t.maxSpl, 1e-4);
    // The mechanical values give back the parameters they came from.
    const double ws = 2 * pi * t.driver.fs;
    EXPECT_NEAR(1.0 / (2 * pi * std::sqrt(double(d.Mms) * d.Cms)), t.driver.fs, 1e-4);
    EXPECT_NEAR(ws * d.Mms * t.driver.Re / (double(d.Bl) * d.Bl), t.driver.Qes, 1e-6);
    EXPECT_NEAR(ws * d.Mas / d.Ras, t.driver.Qms, 1e-5);
    EXPECT_NEAR(double(d.Cms) * rho * c * c * std::pow(t.driver.Sd * 1e-4, 2) * 1e3, t.driver.Vas, 1e-4);
    // The source behind R'g: (Sd/Bl)·√((Re + Rg)·P) of volume velocity times R'g.
    EXPECT_NEAR(d.A / d.RgPrime /
                    (t.driver.Sd * 1e-4 / t.Bl * std::sqrt((t.driver.Re + t.driver.Rg) * t.driver.P)),
                1.0, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Drivers, Derivation, ::testing::ValuesIn(kDerivations),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Derivation, RefusesQesOrQmsOfZero)
{
    for (const auto& [qes, qms] : {std::pair{0.0, 3.6}, std::pair{0.45, 0.0}, std::pair{-0.2, 3.6}}) {
        TestDriver t = kWoofer;
        t.Qes = qes;
        t.Qms = qms;
        DriverModel d = driverModel(t);
        EXPECT_FALSE(deriveDriverModel(d)) << qes << ' ' << qms;
    }
    DriverModel d = driverModel(kWoofer);
    EXPECT_TRUE(deriveDriverModel(d));
}

// The sweep of one network as a function of f (linear interpolation in the grid).
struct Curve {
    std::unique_ptr<SimulationWorkspace> w = std::make_unique<SimulationWorkspace>();

    double at(double f) const
    {
        const SimulationResults& r = w->results;
        for (int i = r.first; i < r.first + r.count - 1; ++i) {
            if (r.ResultX[i + 1] >= f) {
                const double t = (f - r.ResultX[i]) / (r.ResultX[i + 1] - r.ResultX[i]);
                return r.ResultY[i] + t * (r.ResultY[i + 1] - r.ResultY[i]);
            }
        }
        return r.ResultY[r.first + r.count - 1];
    }
};

Curve response(const NetlistBuilder& build, const DriverModel& d)
{
    Curve curve;
    EXPECT_EQ(SweepResponse(*curve.w, build, d.A, d.MaxSPL), SolveStatus::Ok);
    return curve;
}

// The box losses of the sealed model seen from the cone at fc: the real part of
// (Rab + 1/(jωCab)) ∥ Ral, a resistance in the series loop of the driver.
double boxLossResistance(const SealedModel& box)
{
    const Complex jw(0, 2 * pi * box.fc);
    const Complex branch = double(box.Rab) + 1.0 / (jw * double(box.Cab));
    return (branch * double(box.Ral) / (branch + double(box.Ral))).real();
}

// Small's closed box: H = s²/(s² + s·ωc/Qtc + ωc²), with Qtc the Q of the series loop at fc: the
// motor's X/(Re + Rg), Ras and the box losses against ωc·Mas.
TEST(SealedModel, FollowsTheSecondOrderHighPassOfItsFcAndQtc)
{
    for (const TestDriver& t : {kWoofer, kMidWoofer, TestDriver{30, 0.45, 3.6, 50, 6, 220, 100, 4, 1.0}}) {
        const DriverModel d = driverModel(t);
        SealedModel box;
        box.Vnet = float(t.Vas / 2.0);
        ASSERT_TRUE(setupSealed(box, d));
        // fc = fs·√(1 + Vas/Vb) for the box the damping makes of Vnet.
        EXPECT_NEAR(box.fc, t.fs * std::sqrt(1.0 + t.Vas * 1e-3 / box.Vb), 1e-3);
        const double wc = 2 * pi * box.fc;
        const double loop = double(d.X) / (t.Re + t.Rg) + d.Ras + boxLossResistance(box);
        const double qtc = wc * d.Mas / loop;
        const auto closedForm = [&](double f) {
            const Complex s(0, f / box.fc);
            return levelDb(s * s / (s * s + s / qtc + 1.0));
        };
        const Curve sim = response([&](Netlist& n) { buildSealedNetwork(n, d, box, Probe::Box); }, d);
        double worst = 0;
        for (double f = 0.5 * box.fc; f <= 10 * box.fc; f *= 1.02)
            worst = std::max(worst, std::abs(sim.at(f) - closedForm(f)));
        // Reached: 0.2 dB and 0.6 %; the closed form takes the box losses as one resistance valued at
        // fc, while in the network they change with frequency.
        EXPECT_LT(worst, 0.5) << "fc " << box.fc << " Qtc " << qtc;
        const double f3Sim = crossing([&](double f) { return sim.at(f); }, -3.0, 10.0, 1000.0);
        const double f3Closed = crossing(closedForm, -3.0, 10.0, 1000.0);
        EXPECT_NEAR(f3Sim / f3Closed, 1.0, 0.03);
    }
}

// Small's vented box with box losses QB: G = s⁴T0⁴/(s⁴T0⁴ + a1·s³T0³ + a2·s²T0² + a3·sT0 + 1),
// T0 = 1/√(ωs·ωb), h = fb/fs, α = Vas/Vb,
// a1 = (QB + h·Qt)/(√h·QB·Qt), a2 = (h + (α + 1 + h²)·Qt·QB)/(h·Qt·QB), a3 = (h·QB + Qt)/(√h·Qt·QB).
double smallVentedDb(double f, double fs, double fb, double qt, double alpha, double qb)
{
    const double h = fb / fs;
    const double T0 = 1.0 / (2 * pi * std::sqrt(fs * fb));
    const double a1 = (qb + h * qt) / (std::sqrt(h) * qb * qt);
    const double a2 = (h + (alpha + 1 + h * h) * qt * qb) / (h * qt * qb);
    const double a3 = (h * qb + qt) / (std::sqrt(h) * qt * qb);
    const Complex s(0, 2 * pi * f * T0);
    const Complex s2 = s * s, s4 = s2 * s2;
    return levelDb(s4 / (s4 + a1 * s2 * s + a2 * s2 + a3 * s + 1.0));
}

struct VentedCase {
    const char* name;
    TestDriver driver;
    double vb, fb, port; // l, Hz, cm
};

const VentedCase kVented[] = {
    {"WooferAutomatic", kWoofer, 54.1, 28.7, 7},
    {"WooferSmallBox", kWoofer, 35, 34, 7},
    {"MidWooferLargeBox", kMidWoofer, 30, 38, 5},
};

class Vented : public ::testing::TestWithParam<VentedCase> {};

TEST_P(Vented, FollowsSmallsFourthOrderResponse)
{
    const VentedCase& t = GetParam();
    const DriverModel d = driverModel(t.driver);
    VentedModel box;
    box.Vb = float(t.vb);
    box.fb = float(t.fb);
    box.D = float(t.port);
    ASSERT_TRUE(setupVented(box));
    EXPECT_NEAR(1.0 / (2 * pi * std::sqrt(double(box.Map) * box.Cab)), t.fb, 1e-3);
    // The box the model simulates: Vb enlarged by its absorption losses; all three losses in QB.
    const double vbModel = double(box.Cab) * rho * c * c;
    const double qb = 1.0 / (1.0 / box.QL + 1.0 / box.Qa + 1.0 / box.Qp);
    const Curve sim = response([&](Netlist& n) { buildVentedNetwork(n, d, box, Probe::Box); }, d);
    double worst = 0;
    for (double f = 0.5 * t.fb; f <= 10 * t.fb; f *= 1.02) {
        const double want =
            smallVentedDb(f, t.driver.fs, t.fb, qts(t.driver), t.driver.Vas * 1e-3 / vbModel, qb);
        worst = std::max(worst, std::abs(sim.at(f) - want));
    }
    // Reached: 0.04 to 0.06 dB; the rest is the absorption and port losses, which Small's form lumps
    // into QB although they sit in series with Cab and with the port.
    EXPECT_LT(worst, 0.1);
}

INSTANTIATE_TEST_SUITE_P(Boxes, Vented, ::testing::ValuesIn(kVented),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

namespace {

// The port as a line keeps the lumped port's behaviour where it is short against the wavelength,
// and adds the pipe resonance above: the port's air speed peaks again where the port's effective
// length Map·Sv/ρ (the line and the mouth's end correction 8a/3π) is half a wavelength.
TEST(VentedModel, PortAsALineAgreesWithTheLumpedPortBelowItsResonance)
{
    const DriverModel d = driverModel(kWoofer);
    VentedModel lumped;
    lumped.Vb = 54.1f;
    lumped.fb = 28.7f;
    lumped.D = 7.0f;
    VentedModel line = lumped;
    line.portResonance = true;
    ASSERT_TRUE(setupVented(lumped));
    ASSERT_TRUE(setupVented(line));
    const Curve a = response([&](Netlist& n) { buildVentedNetwork(n, d, lumped, Probe::Box); }, d);
    const Curve b = response([&](Netlist& n) { buildVentedNetwork(n, d, line, Probe::Box); }, d);
    double worst = 0;
    for (double f = 20; f <= 100; f *= 1.02)
        worst = std::max(worst, std::abs(a.at(f) - b.at(f)));
    EXPECT_LT(worst, 0.1);
    Curve speed;
    ASSERT_EQ(SweepAirSpeed(
                  *speed.w, [&](Netlist& n) { buildVentedNetwork(n, d, line, Probe::Port); }, d.A, line.Sv),
              SolveStatus::Ok);
    const SimulationResults& r = speed.w->results;
    double fPeak = 0, peak = 0;
    for (int i = r.first; i < r.first + r.count; ++i) {
        if (r.ResultX[i] > 200 && r.ResultY[i] > peak) {
            peak = r.ResultY[i];
            fPeak = r.ResultX[i];
        }
    }
    const double halfWave = c / (2.0 * double(line.Map) * line.Sv / rho);
    EXPECT_NEAR(fPeak / halfWave, 1.0, 0.01) << fPeak << " Hz against " << halfWave << " Hz";
}

// At fp the radiator and the box resonate against the cone, whose excursion has its notch there
// (a local minimum between the two peaks around it).
TEST(RadiatorModel, HoldsTheConeStillAtTheRadiatorResonance)
{
    const DriverModel d = driverModel(kWoofer);
    RadiatorModel box;
    box.Vb = 40;
    ASSERT_TRUE(setupRadiator(box));
    Curve cone;
    ASSERT_EQ(SweepExcursion(
                  *cone.w, [&](Netlist& n) { buildRadiatorNetwork(n, d, box, Probe::Cone); }, d.A, d.Sd),
              SolveStatus::Ok);
    const SimulationResults& r = cone.w->results;
    // 15 Hz and 40 Hz are indices 11 and 61 of the grid.
    ASSERT_EQ(r.ResultX[11], 15.0);
    ASSERT_EQ(r.ResultX[61], 40.0);
    const auto least = std::min_element(r.ResultY.begin() + 11, r.ResultY.begin() + 62);
    EXPECT_NEAR(r.ResultX[least - r.ResultY.begin()] / box.fp, 1.0, 0.05) << box.fp;
    // fp = 1/(2π·√(Map·Cs)) with Cab and Cap in series, the radiator's mass against both.
    const double Cs = 1.0 / (1.0 / box.Cab + 1.0 / box.Cap);
    EXPECT_NEAR(box.fp, 1.0 / (2 * pi * std::sqrt(double(box.Map) * Cs)), 1e-3);
}

} // namespace
