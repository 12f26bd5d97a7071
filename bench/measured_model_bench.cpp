#include "bench_networks.h"
#include "crossover/minimum_phase.h"
#include "crossover/simulation_run.h"
#include "diagram/curve_file.h"
#include "diagram/diagram_model.h"
#include "shell/scripted_dialogs.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cmath>
#include <complex>
#include <numbers>

// The measured driver model against the parametric one on the same networks, the two-way sum, and
// the minimum-phase transform.

namespace {

// The parametric driver's impedance as a ZMA and an FRD flat at 88 dB, 1/48 octave from 10 Hz
// to 30 kHz (554 points each, what measurement programs export), and the document made measured.
class MeasuredFiles {
public:
    MeasuredFiles()
    {
        ScriptedDialogs dialogs;
        const FWDocument parametric = bench::fourthOrderWoofer();
        const auto admittance = driverAdmittanceOf(parametric.simu, dialogs);
        CurveData zma, frd;
        for (double f = 10.0; f <= 30000.0; f *= std::pow(2.0, 1.0 / 48)) {
            const std::complex<double> z = 1.0 / (*admittance)(f);
            zma.x.push_back(f);
            zma.y.push_back(std::abs(z));
            zma.phase.push_back(std::arg(z) * 180 / std::numbers::pi);
            frd.x.push_back(f);
            frd.y.push_back(88.0);
            frd.phase.push_back(0.0);
        }
        writeCurveFile(m_dir.filePath("w.zma"), zma, CurveFileKind::Zma, dialogs);
        writeCurveFile(m_dir.filePath("w.frd"), frd, CurveFileKind::Frd, dialogs);
    }
    FWDocument measured(FWDocument document) const
    {
        document.simu.model = DriverModel::Measured;
        document.simu.frdFile = m_dir.filePath("w.frd");
        document.simu.zmaFile = m_dir.filePath("w.zma");
        return document;
    }

private:
    QTemporaryDir m_dir;
};

void runOne(benchmark::State& state, const FWDocument& document)
{
    auto diagram = DiagramModel::create();
    CrossoverSimulation simulation(*diagram);
    ScriptedDialogs dialogs;
    SimulationChoice choice;
    choice.autoY = false;
    for (auto _ : state) {
        if (!simulation.StartSimu(document, choice, dialogs))
            state.SkipWithError("the simulation refused the document");
        benchmark::DoNotOptimize(diagram->channel(1).DATAy[100]);
    }
}

void BM_ParametricRun(benchmark::State& state)
{
    runOne(state, bench::fourthOrderWoofer());
}
BENCHMARK(BM_ParametricRun)->Unit(benchmark::kMicrosecond);

// Reading both files (554 points each) is part of every run, as it is when the user presses
// "Simulation".
void BM_MeasuredRun(benchmark::State& state)
{
    const MeasuredFiles files;
    runOne(state, files.measured(bench::fourthOrderWoofer()));
}
BENCHMARK(BM_MeasuredRun)->Unit(benchmark::kMicrosecond);

void runSum(benchmark::State& state, const FWDocument& low, const FWDocument& high)
{
    auto diagram = DiagramModel::create();
    CrossoverSimulation simulation(*diagram);
    ScriptedDialogs dialogs;
    SimulationChoice choice;
    choice.autoY = false;
    for (auto _ : state) {
        choice.channel = 1;
        bool ran = simulation.StartSimu(low, choice, dialogs);
        choice.channel = 2;
        ran = ran && simulation.StartSimu(high, choice, dialogs);
        ran = ran && simulation.ZeigeSummenFrequenzganz(high, choice, dialogs);
        if (!ran)
            state.SkipWithError("the sum refused a way");
        benchmark::DoNotOptimize(diagram->channel(6).DATAy[100]);
    }
}

void BM_TwoWaySumParametric(benchmark::State& state)
{
    runSum(state, bench::fourthOrderWoofer(), bench::thirdOrderTweeter());
}
BENCHMARK(BM_TwoWaySumParametric)->Unit(benchmark::kMicrosecond);

void BM_TwoWaySumMeasured(benchmark::State& state)
{
    const MeasuredFiles files;
    runSum(state, files.measured(bench::fourthOrderWoofer()), files.measured(bench::thirdOrderTweeter()));
}
BENCHMARK(BM_TwoWaySumMeasured)->Unit(benchmark::kMicrosecond);

// The minimum phase of a 1,000-point FRD (20 Hz..20 kHz), every point computed from all the others.
void BM_MinimumPhase1000(benchmark::State& state)
{
    std::vector<double> f, db;
    for (int i = 0; i < 1000; ++i) {
        const double x = 20.0 * std::pow(1000.0, i / 999.0);
        const std::complex<double> s(0, x / 50.0), p(0, x / 3000.0);
        const auto h = s * s / (s * s + std::sqrt(2.0) * s + 1.0) / (p * p * p * p + 2.613 * p * p * p + 3.414 * p * p + 2.613 * p + 1.0);
        f.push_back(x);
        db.push_back(20 * std::log10(std::abs(h)));
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(minimumPhaseDegrees(f, db));
}
BENCHMARK(BM_MinimumPhase1000)->Unit(benchmark::kMillisecond);

} // namespace
