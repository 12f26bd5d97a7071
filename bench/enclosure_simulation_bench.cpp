/*
 * Benchmarks the vented-box simulation at four levels: one frequency sweep, one step response, the
 * inverse transform on its own, and the calculator's whole run from text fields to a diagram
 * channel. The sweep and step benchmarks build the sample driver and box once, wrap the network
 * construction in a NetlistBuilder, and reuse one workspace across all iterations, reading a
 * result value back so the work is kept.
 */
#include "diagram/diagram_model.h"
#include "enclosure/enclosure_simulation.h"
#include "project/engine_timing_box.h"
#include "shell/scripted_dialogs.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

DriverModel woofer()
{
    return engine_timing::sampleBoxDriver();
}

VentedModel ventedBox(bool portResonance)
{
    return engine_timing::sampleVentedBox(portResonance);
}

// One response sweep of 1181 points: the vented network (10 nodes), or with the port as a line
// (12 nodes, a sine and a tangent per point).
void BM_ResponseSweep1181(benchmark::State& state)
{
    const DriverModel d = woofer();
    const VentedModel box = ventedBox(state.range(0) != 0);
    // The lambda captures d and box by reference, so both must stay alive as long as build is
    // called; here all three are locals of the same function.
    const NetlistBuilder build = [&](Netlist& n) { buildVentedNetwork(n, d, box, Probe::Box); };
    auto w = std::make_unique<SimulationWorkspace>();
    for (auto _ : state) {
        SweepResponse(*w, build, d.A, d.MaxSPL);
        benchmark::DoNotOptimize(w->results.ResultY[1181]);
    }
    // Counting sweepPointCount items per iteration makes the report show points per second, not
    // only time per sweep.
    state.SetItemsProcessed(state.iterations() * sweepPointCount);
}
// Argument 0 selects the plain vented network and 1 the port modelled as a line, through range(0)
// != 0.
BENCHMARK(BM_ResponseSweep1181)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// One step response: 8191 solutions and the transform of 16384 points.
void BM_StepResponse(benchmark::State& state)
{
    const DriverModel d = woofer();
    const VentedModel box = ventedBox(false);
    const NetlistBuilder build = [&](Netlist& n) { buildVentedNetwork(n, d, box, Probe::Box); };
    auto w = std::make_unique<SimulationWorkspace>();
    for (auto _ : state) {
        StepResponse(*w, build);
        benchmark::DoNotOptimize(w->results.ResultY[500]);
    }
}
BENCHMARK(BM_StepResponse)->Unit(benchmark::kMillisecond);

// The transform alone.
void BM_InverseFft16384(benchmark::State& state)
{
    auto w = std::make_unique<SimulationWorkspace>();
    // The spectrum is filled once before the loop with decaying bins, for example bin 0 = (1, 0.5)
    // and bin 3 = (0.25, 0.125).
    for (int i = 0; i < SimulationWorkspace::spectrumSize; ++i)
        w->spectrum[i] = {1.0 / (1 + i), 0.5 / (1 + i)};
    for (auto _ : state) {
        inverseFftUnscaled(w->spectrum.data(), SimulationWorkspace::spectrumSize);
        benchmark::DoNotOptimize(w->spectrum[1]);
    }
}
BENCHMARK(BM_InverseFft16384)->Unit(benchmark::kMicrosecond);

// The whole run of the calculator's simulation, fields to diagram channel, vented response.
void BM_GehSimulationVented(benchmark::State& state)
{
    auto diagram = DiagramModel::create();
    EnclosureSimulation simulation(*diagram, 20);
    EnclosureCalculatorState calculator;
    EnclosureCalculatorFields& f = calculator.fields;
    f.Editlsp = "W-250";
    f.Editqts = "0.4";
    f.EditVas = "50";
    f.Editfms = "30";
    f.Editqes = "0.45";
    f.Editqms = "3.6";
    f.Editsd = "220";
    f.editXmax = "4";
    f.Editre = "6";
    f.EditPower = "100";
    f.Editle = "0.5";
    f.Editbassreflexkanal = "38.48";
    f.EditBassreflexVolumen = "54.1";
    f.EditBassreflexfb = "28.7";
    // Automatic volume is off, so the run takes the port and volume values set above as they
    // stand.
    f.acVolumenyAuto = false;
    ScriptedDialogs dialogs;
    for (auto _ : state)
        benchmark::DoNotOptimize(simulation.GehSimulation(BoxPage::Vented, calculator, dialogs));
}
BENCHMARK(BM_GehSimulationVented)->Unit(benchmark::kMicrosecond);

} // namespace
