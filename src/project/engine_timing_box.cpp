/*
 * Provides the fixed driver and vented box of the timing and benchmarks, and times the vented
 * network on them. timeVentedBox builds both once, wraps the network construction in a builder,
 * and reuses one simulation workspace for every timed run, either a frequency sweep or a step
 * response.
 */
#include "project/engine_timing_box.h"

#include "project/engine_timing.h"

#include <chrono>
#include <memory>

namespace engine_timing {

namespace {

using Clock = std::chrono::steady_clock;

} // namespace

DriverModel sampleBoxDriver()
{
    DriverModel d;
    d.fs = 30;
    d.Qes = 0.45f;
    d.Qms = 3.6f;
    d.Vas = 0.05f;
    d.Re = 6;
    d.Sd = 0.022f;
    d.P = 100;
    d.Xmax = 0.004f;
    // This comes after all the field assignments, because it works from them.
    deriveDriverModel(d);
    return d;
}

VentedModel sampleVentedBox(bool portAsLine)
{
    VentedModel box;
    box.Vb = 54.1f;
    box.fb = 28.7f;
    box.D = 7.0f;
    box.portResonance = portAsLine;
    setupVented(box);
    return box;
}

// The vented network's response sweep (1181 points) or its step response (8191 solutions and a
// transform of 16384 points).
double timeVentedBox(int runs, bool step)
{
    const DriverModel d = sampleBoxDriver();
    const VentedModel box = sampleVentedBox(false);
    // The builder captures d and box by reference; both outlive every use inside the loop.
    const NetlistBuilder build = [&](Netlist& n) { buildVentedNetwork(n, d, box, Probe::Box); };
    auto w = std::make_unique<SimulationWorkspace>();
    // Setup is untimed; the one workspace is reused by all runs.
    const auto start = Clock::now();
    for (int i = 0; i < runs; ++i) {
        if (step)
            StepResponse(*w, build);
        else
            SweepResponse(*w, build, d.A, d.MaxSPL);
    }
    return std::chrono::duration<double>(Clock::now() - start).count() / runs;
}

} // namespace engine_timing
