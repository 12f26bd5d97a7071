/*
 * Builds sample crossover documents and times the crossover simulation on one of them.
 * sampleCrossover places the given parts on the schematic grid and fills the parametric driver
 * model. timeCrossoverRun reuses one simulation, one diagram and one scripted dialog set for every
 * run of the same document.
 */
#include "project/engine_timing_crossover.h"

#include "crossover/simulation_run.h"
#include "diagram/diagram_model.h"
#include "project/engine_timing.h"
#include "shell/scripted_dialogs.h"

#include <chrono>

namespace engine_timing {

namespace {

using Clock = std::chrono::steady_clock;

} // namespace

FWDocument sampleCrossover(std::initializer_list<SamplePart> parts)
{
    FWDocument document;
    for (const SamplePart& p : parts) {
        // Parts that name the same column and row overwrite each other, so the last one wins.
        TFWBauteil& cell = document.grid.at(p.column, p.row);
        cell.kind = p.kind;
        cell.value = p.value;
        cell.value2 = p.value2;
        cell.networkPosition = p.position;
    }
    document.simu.model = DriverModel::Parametric;
    // Values are given as text with a decimal comma, as the simulation's fields hold them.
    document.simu.R = "8";
    document.simu.Re = "6,2";
    document.simu.Zres = "45";
    document.simu.fres = "38";
    document.simu.Qms = "3,1";
    document.simu.SPL = "88";
    document.simu.fillImpedanceTableDefaults();
    return document;
}

FWDocument secondOrderWoofer()
{
    // Two parts at different cells, with network positions 1 and 2.
    return sampleCrossover(
        {{2, 1, PartKind::AirCoreInductor, 0.9f, 200.0f, 1}, {3, 2, PartKind::FilmCapacitor, 7.0f, 0, 2}});
}

double timeCrossoverRun(int runs)
{
    const FWDocument document = secondOrderWoofer();
    auto diagram = DiagramModel::create();
    CrossoverSimulation simulation(*diagram);
    ScriptedDialogs dialogs;
    SimulationChoice choice;
    // The vertical axis is not scaled automatically, so each run does the same work.
    choice.autoY = false;
    const auto start = Clock::now();
    for (int i = 0; i < runs; ++i)
        simulation.StartSimu(document, choice, dialogs);
    return std::chrono::duration<double>(Clock::now() - start).count() / runs;
}

} // namespace engine_timing
