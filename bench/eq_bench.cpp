#include "diagram/diagram_model.h"
#include "eq/biquad.h"
#include "eq/equalizer_document.h"
#include "project/engine_timing.h"
#include "shell/scripted_dialogs.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

// Nine bands spread as a fit spreads them: three below 5 kHz measured at 11025 Hz is the
// common case, the two above 10 kHz at 44100 Hz the costly one.
const std::vector<EqBandSetting> kNineBands = {
    {63, -6, 4},  {125, 3.5, 1.5}, {250, -4.5, 2.5}, {800, 2, 0.8},    {1600, -3, 3},
    {3150, 4, 5}, {6300, -5, 2},   {11000, 3, 1.2},  {16000, -2, 0.7},
};

void BM_BandResponseNine(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(measureBandResponses(kNineBands));
}
BENCHMARK(BM_BandResponseNine)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BandResponseNineOneThread(benchmark::State& state)
{
    for (auto _ : state) {
        for (const EqBandSetting& band : kNineBands)
            benchmark::DoNotOptimize(measureBandResponse(band));
    }
}
BENCHMARK(BM_BandResponseNineOneThread)->Unit(benchmark::kMillisecond);

// Every sample of every second through the filter: the reference the fast path reproduces.
void BM_BandResponseNineDirect(benchmark::State& state)
{
    for (auto _ : state) {
        for (const EqBandSetting& band : kNineBands)
            benchmark::DoNotOptimize(measureBandResponseDirect(band));
    }
}
BENCHMARK(BM_BandResponseNineDirect)->Unit(benchmark::kMillisecond);

void automaticFit(benchmark::State& state, bool refine)
{
    const EqCurve curve = engine_timing::sampleHornCurve();
    auto diagram = DiagramModel::create();
    ScriptedDialogs dialogs;
    int bands = 0;
    for (auto _ : state) {
        EqualizerDocument document(*diagram);
        document.setImporter([&curve](int) { return curve; });
        bands = document.autoFit(dialogs);
        if (refine)
            document.refine(dialogs);
        dialogs.clear();
    }
    state.counters["bands"] = bands;
}

void BM_AutoFit1000Points(benchmark::State& state)
{
    automaticFit(state, false);
}
BENCHMARK(BM_AutoFit1000Points)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_AutoFit1000PointsRefined(benchmark::State& state)
{
    automaticFit(state, true);
}
BENCHMARK(BM_AutoFit1000PointsRefined)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
