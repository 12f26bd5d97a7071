/*
 * Times one complete crossover simulation per iteration on a fixed document, once shown as
 * response and once as impedance. One diagram, one simulation object and one set of dialogs are
 * created before the loop and reused by every iteration.
 */
#include "bench_networks.h"
#include "crossover/simulation_run.h"
#include "diagram/diagram_model.h"
#include "shell/scripted_dialogs.h"

#include <benchmark/benchmark.h>

namespace {

void runSimulation(benchmark::State& state, SimuDisplay display)
{
    const FWDocument document = bench::fourthOrderWoofer();
    auto diagram = DiagramModel::create();
    CrossoverSimulation simulation(*diagram);
    ScriptedDialogs dialogs;
    SimulationChoice choice;
    choice.display = display;
    choice.autoY = false;
    for (auto _ : state) {
        // A refused document marks the benchmark as failed rather than timing runs that did
        // nothing.
        if (!simulation.StartSimu(document, choice, dialogs))
            state.SkipWithError("the simulation refused the document");
        // Reading one sample of channel 1 uses the simulation's output, so the optimizer cannot
        // drop the run.
        benchmark::DoNotOptimize(diagram->channel(1).DATAy[100]);
    }
    // Reports the number of simulated points next to the timing.
    state.counters["points"] = simulationPointCount;
}

} // namespace

// One complete run as the editor's button starts it: loading, checks, 363 points, channel.
static void BM_SimulationResponseRun(benchmark::State& state)
{
    runSimulation(state, SimuDisplay::Response);
}
BENCHMARK(BM_SimulationResponseRun)->Unit(benchmark::kMicrosecond);

static void BM_SimulationImpedanceRun(benchmark::State& state)
{
    runSimulation(state, SimuDisplay::Impedance);
}
BENCHMARK(BM_SimulationImpedanceRun)->Unit(benchmark::kMicrosecond);
