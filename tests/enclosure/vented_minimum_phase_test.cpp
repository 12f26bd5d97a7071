#include "crossover/minimum_phase.h"
#include "enclosure/acoustic_network.h"
#include "enclosure/enclosure_simulation_models.h"

#include "enclosure_sim_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

// The minimum phase from the level alone against the phase of our own box simulation: a woofer in
// a vented box, with a voice-coil inductance that rolls it off at the top (a band-pass), is a
// minimum-phase system, so its phase follows from its level.

namespace {

TEST(VentedBoxMinimumPhase, PhaseFromTheLevelAgreesWithTheSimulation)
{
    DriverModel driver = driverModel(kWoofer);
    driver.Le = 1.5e-3f; // H: the top of the band-pass
    VentedModel box;
    box.Vb = 60.0f;
    box.fb = 28.0f;
    ASSERT_TRUE(setupVented(box));
    Netlist net;
    NetworkMatrix matrix;
    buildVentedNetwork(net, driver, box, Probe::Box);

    // The far-field pressure is proportional to jω times the volume velocity.
    std::vector<double> f, db, truth;
    const int n = 1000;
    for (int i = 0; i < n; ++i) {
        const double x = 10.0 * std::pow(2000.0, double(i) / (n - 1)); // 10 Hz .. 20 kHz
        net.Frequency = x;
        ASSERT_EQ(SolveNetwork(net, matrix), SolveStatus::Ok);
        const std::complex<double> p = std::complex<double>(0, x) * net.Out;
        f.push_back(x);
        db.push_back(20 * std::log10(std::abs(p)));
        truth.push_back(std::arg(p) * 180 / std::numbers::pi);
    }
    const std::vector<double> phase = minimumPhaseDegrees(f, db);
    double worst = 0;
    for (int i = 0; i < n; ++i) {
        if (f[i] < 100 || f[i] > 10000)
            continue;
        worst = std::max(worst, std::abs(std::remainder(phase[i] - truth[i], 360.0)));
    }
    EXPECT_LT(worst, 2.0);
}

} // namespace
