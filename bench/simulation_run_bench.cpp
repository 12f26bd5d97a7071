#include "crossover/simulation_run.h"
#include "diagram/diagram_model.h"
#include "shell/scripted_dialogs.h"

#include <benchmark/benchmark.h>

namespace {

// A fourth-order low-pass with level divider and Zobel in front of the parametric driver model:
// the heaviest network the simulation runs.
FWDocument fourthOrderWoofer()
{
    FWDocument document;
    struct Part {
        int column, row;
        quint8 kind;
        float value, value2;
        quint8 position;
    };
    const Part parts[] = {
        {2, 1, PartKind::AirCoreInductor, 0.77f, 210.0f, 1},
        {3, 2, PartKind::FilmCapacitor, 9.9f, 0, 2},
        {4, 1, PartKind::AirCoreInductor, 0.54f, 180.0f, 3},
        {5, 2, PartKind::FilmCapacitor, 2.4f, 0, 4},
        {6, 1, PartKind::Resistor, 1.8f, 0, 5},
        {7, 2, PartKind::Resistor, 12.0f, 0, 6},
        {8, 2, PartKind::Resistor, 6.2f, 0, 7},
        {8, 3, PartKind::FilmCapacitor, 12.5f, 0, 8},
    };
    for (const Part& p : parts) {
        TFWBauteil& cell = document.grid.at(p.column, p.row);
        cell.kind = p.kind;
        cell.value = p.value;
        cell.value2 = p.value2;
        cell.networkPosition = p.position;
    }
    document.simu.model = DriverModel::Parametric;
    document.simu.R = "8";
    document.simu.Re = "6,2";
    document.simu.Zres = "45";
    document.simu.fres = "38";
    document.simu.Qms = "3,1";
    document.simu.fillImpedanceTableDefaults();
    return document;
}

void runSimulation(benchmark::State& state, SimuDisplay display)
{
    const FWDocument document = fourthOrderWoofer();
    auto diagram = DiagramModel::create();
    CrossoverSimulation simulation(*diagram);
    ScriptedDialogs dialogs;
    SimulationChoice choice;
    choice.display = display;
    choice.autoY = false;
    for (auto _ : state) {
        if (!simulation.StartSimu(document, choice, dialogs))
            state.SkipWithError("the simulation refused the document");
        benchmark::DoNotOptimize(diagram->channel(1).DATAy[100]);
    }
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
