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

struct Part {
    int column, row;
    quint8 kind;
    float value, value2;
    quint8 position;
};

FWDocument crossover(std::initializer_list<Part> parts)
{
    FWDocument document;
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
    document.simu.SPL = "88";
    document.simu.fillImpedanceTableDefaults();
    return document;
}

// A fourth-order low-pass with level divider and Zobel, as in the simulation run's benchmark.
FWDocument woofer()
{
    return crossover({{2, 1, PartKind::AirCoreInductor, 0.77f, 210.0f, 1},
                      {3, 2, PartKind::FilmCapacitor, 9.9f, 0, 2},
                      {4, 1, PartKind::AirCoreInductor, 0.54f, 180.0f, 3},
                      {5, 2, PartKind::FilmCapacitor, 2.4f, 0, 4},
                      {6, 1, PartKind::Resistor, 1.8f, 0, 5},
                      {7, 2, PartKind::Resistor, 12.0f, 0, 6},
                      {8, 2, PartKind::Resistor, 6.2f, 0, 7},
                      {8, 3, PartKind::FilmCapacitor, 12.5f, 0, 8}});
}

// A third-order high-pass.
FWDocument tweeter()
{
    return crossover({{2, 1, PartKind::FilmCapacitor, 6.8f, 0, 1},
                      {3, 2, PartKind::AirCoreInductor, 0.47f, 250.0f, 2},
                      {4, 1, PartKind::FilmCapacitor, 15.0f, 0, 3}});
}

// The parametric driver's impedance as a ZMA and an FRD flat at 88 dB, 1/48 octave from 10 Hz
// to 30 kHz (554 points each, what measurement programs export), and the document made measured.
class MeasuredFiles {
public:
    MeasuredFiles()
    {
        ScriptedDialogs dialogs;
        const FWDocument parametric = woofer();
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
    runOne(state, woofer());
}
BENCHMARK(BM_ParametricRun)->Unit(benchmark::kMicrosecond);

// Reading both files (554 points each) is part of every run, as it is when the user presses
// "Simulation".
void BM_MeasuredRun(benchmark::State& state)
{
    const MeasuredFiles files;
    runOne(state, files.measured(woofer()));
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
    runSum(state, woofer(), tweeter());
}
BENCHMARK(BM_TwoWaySumParametric)->Unit(benchmark::kMicrosecond);

void BM_TwoWaySumMeasured(benchmark::State& state)
{
    const MeasuredFiles files;
    runSum(state, files.measured(woofer()), files.measured(tweeter()));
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
