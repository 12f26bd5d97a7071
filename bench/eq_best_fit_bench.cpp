#include "diagram/curve_file.h"
#include "diagram/diagram_model.h"
#include "eq/eq_best_fit.h"
#include "eq/equalizer_document.h"
#include "shell/scripted_dialogs.h"

#include <benchmark/benchmark.h>

#include <QString>

#include <optional>

// The best fit on the curves of the equalizer tests, over the range a user would give for each
// speaker: the refined automatic fit first (the baseline), then the best fit. The counters are
// the RMS deviations from the target over the range.

namespace {

EqCurve readFixture(const char* name)
{
    auto diagram = DiagramModel::create();
    ScriptedDialogs dialogs;
    const QString path = QStringLiteral(CORVANA_SOURCE_DATA_DIR "/../tests/eq/fixtures/") + QLatin1String(name);
    importCurveIntoChannel(*diagram, 1, path, dialogs);
    const tdata& channel = diagram->channel(1);
    EqCurve curve;
    curve.x.assign(channel.DATAx.begin(), channel.DATAx.begin() + channel.DATAxCount);
    curve.y.assign(channel.DATAy.begin(), channel.DATAy.begin() + channel.DATAxCount);
    return curve;
}

// The automatic fit with its refinement, as the equalizer computes it.
std::optional<EqBestFitBaseline> refinedFit(const EqCurve& measured, int fmin, int fmax)
{
    return refinedBaseline(measured, fmin, fmax, true);
}

// The whole of `eq fit --best`: refinement baseline and best fit.
void bestFitOn(benchmark::State& state, const char* file, int fmin, int fmax)
{
    const EqCurve measured = readFixture(file);
    EqBestFitOutcome best;
    for (auto _ : state) {
        const std::optional<EqBestFitBaseline> baseline = refinedFit(measured, fmin, fmax);
        best = bestFit(measured, fmin, fmax, baseline);
        benchmark::DoNotOptimize(best);
    }
    state.counters["rmsBefore"] = best.rms.before;
    state.counters["rmsRefine"] = best.baselineRms;
    state.counters["rmsBest"] = best.rms.after;
    state.counters["filters"] = best.filterCount();
    state.counters["shelves"] = double(best.shelves.size());
    state.counters["iterations"] = best.iterations;
}

// The best fit alone, the baseline computed once.
void bestFitAlone(benchmark::State& state, const char* file, int fmin, int fmax)
{
    const EqCurve measured = readFixture(file);
    const std::optional<EqBestFitBaseline> baseline = refinedFit(measured, fmin, fmax);
    for (auto _ : state)
        benchmark::DoNotOptimize(bestFit(measured, fmin, fmax, baseline));
}

#define EQ_BEST_FIT_CASE(name, file, fmin, fmax)                                                       \
    BENCHMARK_CAPTURE(bestFitOn, name, file, fmin, fmax)->Unit(benchmark::kMillisecond)->UseRealTime(); \
    BENCHMARK_CAPTURE(bestFitAlone, name, file, fmin, fmax)->Unit(benchmark::kMillisecond)->UseRealTime();

EQ_BEST_FIT_CASE(bass_hump, "bass_hump.frd", 60, 10000)
EQ_BEST_FIT_CASE(bookshelf, "bookshelf.frd", 100, 10000)
EQ_BEST_FIT_CASE(cone_breakup, "cone_breakup.frd", 60, 10000)
EQ_BEST_FIT_CASE(horn_ragged, "horn_ragged.frd", 700, 10000)
EQ_BEST_FIT_CASE(presence_peak, "presence_peak.frd", 60, 10000)
EQ_BEST_FIT_CASE(room_modes, "room_modes.frd", 60, 10000)

} // namespace
