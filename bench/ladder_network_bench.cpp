#include "crossover/ladder_network.h"
#include "crossover/simulation_run.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <vector>

namespace {

// A fourth-order low-pass with level divider, RC equalizer and an 8 ohm resistive driver, the
// fullest ladder a template builds.
void loadFullCrossover(LadderNetwork& n)
{
    n.NetInit(0.01);
    n.NetSetValue(1, NetQuantity::L, 0.56e-3);
    n.NetSetValue(1, NetQuantity::R, 0.27);
    n.NetSetValue(2, NetQuantity::C, 15e-6);
    n.NetSetValue(3, NetQuantity::L, 0.33e-3);
    n.NetSetValue(3, NetQuantity::R, 0.2);
    n.NetSetValue(4, NetQuantity::C, 33e-6);
    n.NetSetValue(5, NetQuantity::R, 2.34);
    n.NetSetValue(6, NetQuantity::R, 19.39);
    n.NetSetValue(7, NetQuantity::R, 6.8);
    n.NetSetValue(8, NetQuantity::C, 12e-6);
}

// The same circuit for ngspice, the absent parts included. Capacitors above 1 F are built from a
// 1 F capacitor and controlled sources, as the peer test does, because a 1e12 F element ruins
// ngspice's nodal matrix.
const char* const kNetlist = R"(* fourth-order low-pass, level divider, RC equalizer
Vin src 0 AC 1
R0 src p0a 0.01
L0 p0a n1 1e-12
C0 src n1 1e-12
R1 n1 p1a 0.27
L1 p1a p1b 0.56m
Vsense1 p1b c1s 0
E1 c1s n2 c1x 0 1e-12
F1 0 c1x Vsense1 1
C1 c1x 0 1
R2 n2 p2a 1e6
L2 p2a 0 1e-12
C2 n2 0 15u
R3 n2 p3a 0.2
L3 p3a p3b 0.33m
Vsense3 p3b c3s 0
E3 c3s n3 c3x 0 1e-12
F3 0 c3x Vsense3 1
C3 c3x 0 1
R4 n3 p4a 1e6
L4 p4a 0 1e-12
C4 n3 0 33u
R5 n3 p5a 2.34
L5 p5a n4 1e-12
C5 n3 n4 1e-12
R6 n4 p6a 19.39
L6 p6a 0 1e-12
C6 n4 0 1e-12
R7 n4 p7a 6.8
L7 p7a n5 1e-12
C7 n4 n5 1e-12
R8 n5 p8a 1e6
L8 p8a 0 1e-12
C8 n5 0 12u
R9 n5 p9a 1e6
L9 p9a p9b 1e-12
Vsense9 p9b c9s 0
E9 c9s 0 c9x 0 1e-12
F9 0 c9x Vsense9 1
C9 c9x 0 1
Rdriver n4 0 8
.option noopac
.control
set wr_singlescale
set appendwrite
option numdgt=15
ac lin 81 20 100
wrdata ladder.txt v(n4)
ac lin 91 101 1001
wrdata ladder.txt v(n4)
ac lin 191 1101 20101
wrdata ladder.txt v(n4)
quit 0
.endc
.end
)";

} // namespace

// One simulation run's work on the engine: driver admittance, the sweep solved four points at a
// time, and the driver node's magnitude and phase at every point of the grid.
// The three copies of the lane code: 0 the widest the machine runs (AVX-512 here), 1 AVX2, 2 the
// x86-64 baseline (SSE2).
GaussLaneCode laneCode(const benchmark::State& state)
{
    return std::array{GaussLaneCode::Widest, GaussLaneCode::Avx2, GaussLaneCode::Baseline}[state.range(0)];
}

static void BM_LadderSweep363(benchmark::State& state)
{
    const GaussLaneCode code = laneCode(state);
    const auto frequencies = simulationFrequencies();
    LadderNetwork network;
    loadFullCrossover(network);
    std::array<Complex, 363> driver;
    std::array<LadderNetwork::NodeVoltages, 363> voltages;
    std::array<int, 363> errors;
    for (auto _ : state) {
        driver.fill(Complex(1.0 / 8.0, 0.0));
        network.NetSweep(frequencies, driver, voltages, errors, code);
        for (const auto& v : voltages)
            benchmark::DoNotOptimize(PolarForm(v[LadderNetwork::driverNode - 1]));
        benchmark::DoNotOptimize(errors);
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(frequencies.size()));
}
BENCHMARK(BM_LadderSweep363)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// The same work one point at a time through NetSolve, as the power table and the single solves
// run it.
static void BM_LadderPointByPoint363(benchmark::State& state)
{
    const auto frequencies = simulationFrequencies();
    LadderNetwork network;
    loadFullCrossover(network);
    for (auto _ : state) {
        for (double f : frequencies) {
            network.NetSetAdmittance(LadderNetwork::driverPosition, 1.0 / 8.0, 0.0);
            benchmark::DoNotOptimize(network.NetSolve(f));
            benchmark::DoNotOptimize(network.NetNodeVoltage(true, LadderNetwork::driverNode));
        }
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(frequencies.size()));
}
BENCHMARK(BM_LadderPointByPoint363)->Unit(benchmark::kMicrosecond);

// The solver alone on the sweep's 363 systems: one system at a time, against the lane engine
// (`gaussLanes` systems at a time) below.
static void BM_GaussSingle363(benchmark::State& state)
{
    const auto frequencies = simulationFrequencies();
    LadderNetwork network;
    loadFullCrossover(network);
    std::vector<ComplexSystem> systems;
    for (double f : frequencies)
        systems.push_back(network.nodalSystem(f));
    for (auto _ : state) {
        for (ComplexSystem s : systems)
            benchmark::DoNotOptimize(SolveComplexGauss(s, LadderNetwork::nodeCount));
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(frequencies.size()));
}
BENCHMARK(BM_GaussSingle363)->Unit(benchmark::kMicrosecond);

static void BM_GaussLanes363(benchmark::State& state)
{
    const GaussLaneCode code = laneCode(state);
    const auto frequencies = simulationFrequencies();
    LadderNetwork network;
    loadFullCrossover(network);
    std::vector<ComplexSystemLanes> blocks((frequencies.size() + gaussLanes - 1) / gaussLanes);
    for (std::size_t i = 0; i < blocks.size() * gaussLanes; ++i)
        blocks[i / gaussLanes].setLane(int(i % gaussLanes),
                                       network.nodalSystem(frequencies[std::min(i, frequencies.size() - 1)]));
    for (auto _ : state) {
        for (ComplexSystemLanes s : blocks)
            benchmark::DoNotOptimize(SolveComplexGaussLanes(s, LadderNetwork::nodeCount, code));
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(frequencies.size()));
}
BENCHMARK(BM_GaussLanes363)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// The same sweep as one complete ngspice batch run: start, parse, three AC sweeps, write, exit.
static void BM_NgspiceBatchRun(benchmark::State& state)
{
    if (QStandardPaths::findExecutable(QStringLiteral("ngspice")).isEmpty()) {
        state.SkipWithError("ngspice is not installed");
        return;
    }
    QTemporaryDir dir;
    QFile netlist(dir.filePath(QStringLiteral("ladder.cir")));
    netlist.open(QIODevice::WriteOnly);
    netlist.write(kNetlist);
    netlist.close();
    for (auto _ : state) {
        QFile::remove(dir.filePath(QStringLiteral("ladder.txt")));
        QProcess process;
        process.setWorkingDirectory(dir.path());
        process.start(QStringLiteral("ngspice"), {QStringLiteral("-b"), QStringLiteral("ladder.cir")});
        if (!process.waitForFinished(60000) || process.exitCode() != 0) {
            state.SkipWithError("ngspice failed");
            return;
        }
    }
    QFile result(dir.filePath(QStringLiteral("ladder.txt")));
    result.open(QIODevice::ReadOnly);
    if (result.readAll().count('\n') != 363)
        state.SkipWithError("ngspice did not write 363 points");
}
BENCHMARK(BM_NgspiceBatchRun)->Unit(benchmark::kMicrosecond)->UseRealTime();
