#include "diagram/diagram_model.h"
#include "eq/biquad.h"
#include "eq/equalizer_document.h"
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

double bell(double f, double fc, double gain, double octaves)
{
    const double sigma = octaves / 2.3548;
    return gain * std::exp(-0.5 * std::pow(std::log2(f / fc) / sigma, 2));
}

// A ragged horn response of 1000 points, 10 Hz..24 kHz.
EqCurve hornCurve()
{
    EqCurve c;
    for (int i = 0; i < 1000; ++i) {
        const double f = 10 * std::pow(2400.0, i / 999.0);
        const double l = std::log2(f);
        const double y = 104 - 10 * std::log10(1 + std::pow(700 / f, 6)) + bell(f, 1400, 3.5, 0.4) +
                         bell(f, 2300, -4, 0.3) + bell(f, 3600, 4, 0.35) + bell(f, 5200, -3, 0.25) +
                         bell(f, 7400, 3, 0.3) + bell(f, 11000, -5, 0.5) -
                         10 * std::log10(1 + std::pow(f / 16000, 4)) + 0.3 * std::sin(7.3 * l) +
                         0.2 * std::sin(10.1 * l + 1);
        c.append(float(f), float(y));
    }
    return c;
}

void automaticFit(benchmark::State& state, bool refine)
{
    const EqCurve curve = hornCurve();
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
