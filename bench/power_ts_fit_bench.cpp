#include "crossover/fw_file.h"
#include "crossover/power_load.h"
#include "crossover/simulation_run.h"
#include "db/ts_fit.h"
#include "diagram/curve_file.h"
#include "diagram/diagram_model.h"
#include "shell/scripted_dialogs.h"

#include <benchmark/benchmark.h>

namespace {

FWDocument twoWayWoofer()
{
    FWDocument document;
    ScriptedDialogs dialogs;
    readCrossoverFile(
        QStringLiteral(CORVANA_SOURCE_DATA_DIR "/samples/crossover/woofer_lr2_lowpass_2500hz_zobel.fwd"),
        document, dialogs);
    return document;
}

// The power table of the shipped two-way woofer filter (L1, C1 and a Zobel before the parametric
// driver): loading, driver model and 363 points with every part's current, voltage and power.
void BM_PowerTableTwoWay(benchmark::State& state)
{
    const FWDocument document = twoWayWoofer();
    ScriptedDialogs dialogs;
    PowerDrive drive;
    for (auto _ : state) {
        auto table = computePowerTable(document, drive, dialogs);
        benchmark::DoNotOptimize(table);
    }
}
BENCHMARK(BM_PowerTableTwoWay)->Unit(benchmark::kMicrosecond);

// The response run of the same document, for the ratio.
void BM_ResponseRunTwoWay(benchmark::State& state)
{
    const FWDocument document = twoWayWoofer();
    ScriptedDialogs dialogs;
    auto diagram = DiagramModel::create();
    CrossoverSimulation simulation(*diagram);
    SimulationChoice choice;
    choice.autoY = false;
    for (auto _ : state)
        benchmark::DoNotOptimize(simulation.StartSimu(document, choice, dialogs));
}
BENCHMARK(BM_ResponseRunTwoWay)->Unit(benchmark::kMicrosecond);

// The T/S fit of the real woofer's free-air measurement (386 points, phase column).
void BM_ThieleSmallFitRealWoofer(benchmark::State& state)
{
    ScriptedDialogs dialogs;
    const auto curve = readCurveFile(
        QStringLiteral(CORVANA_SOURCE_DATA_DIR "/../tests/data/real/L16RNX_0g_242_27mV.zma"), dialogs);
    if (!curve) {
        state.SkipWithError("the real measurement is missing");
        return;
    }
    const ImpedanceMeasurement z{curve->x, curve->y, curve->phase};
    for (auto _ : state) {
        auto fit = fitThieleSmall(z);
        benchmark::DoNotOptimize(fit);
    }
}
BENCHMARK(BM_ThieleSmallFitRealWoofer)->Unit(benchmark::kMillisecond);

} // namespace
