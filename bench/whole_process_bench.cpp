// Whole processes side by side, like for like: `corvana-cli xover simulate` of the shipped woofer
// crossover against `ngspice -b` of the same circuit (its real parts and the driver's impedance
// model as R, L and C), and `corvana-cli box simulate vented` against `ngspice -b` of the vented
// network the simulation builds (10 nodes, 1181 frequencies). Each iteration starts one process
// and waits for it; the wall time is the figure, the CPU time of the process is the "cpu_ms"
// counter. Run both of a pair in the same benchmark run; compare medians.
#include "project/engine_timing_box.h"
#include "spice_netlist.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <chrono>

#include <sys/resource.h>

namespace {

// The shipped second-order low-pass (1.02 mH with 0.35 Ω, 3.98 µF, Zobel 7.75 Ω + 11.65 µF) in
// front of the woofer's model: Re 6.2 Ω, the resonance (Zres 48 Ω, fres 36 Hz, Qms 4.1) as a
// parallel R, L and C, and 0.3 mH for the rise of the voice coil's inductance.
const char* const kWooferCircuit = R"(* second-order low-pass 2500 Hz with Zobel, woofer model
Vin src 0 AC 1
L1 src a 1.02m
R1 a n1 0.35
C1 n1 0 3.98u
Rz n1 z 7.75
Cz z 0 11.65u
Re n1 d1 6.2
Le d1 d2 0.3m
Res d2 0 41.8
Les d2 0 45.0m
Ces d2 0 434u
.option noopac
.control
set wr_singlescale
option numdgt=15
ac lin 81 20 100
wrdata out.txt v(n1)
set appendwrite
ac lin 91 101 1001
wrdata out.txt v(n1)
ac lin 191 1101 20101
wrdata out.txt v(n1)
quit 0
.endc
.end
)";

double childCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

void runProcesses(benchmark::State& state, const QString& program, const QStringList& arguments,
                  const QString& folder)
{
    if (QStandardPaths::findExecutable(program).isEmpty() && !QFile::exists(program)) {
        state.SkipWithError("program not found");
        return;
    }
    double cpu = 0;
    for (auto _ : state) {
        QProcess process;
        process.setWorkingDirectory(folder);
        process.setStandardOutputFile(QProcess::nullDevice());
        process.setStandardErrorFile(QProcess::nullDevice());
        const double cpuBefore = childCpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        process.start(program, arguments);
        process.waitForFinished(60000);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        cpu += childCpuSeconds() - cpuBefore;
        if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
            state.SkipWithError("the process failed");
            return;
        }
    }
    state.counters["cpu_ms"] = cpu * 1e3 / double(state.iterations());
}

QStringList cliStart(const QTemporaryDir& dir)
{
    return {QStringLiteral("--config-dir"), dir.filePath(QStringLiteral("config")), QStringLiteral("--documents-dir"),
            dir.filePath(QStringLiteral("documents"))};
}

void BM_ProcessXoverSimulate(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString file =
        QStringLiteral(CORVANA_SOURCE_DATA_DIR "/samples/crossover/woofer_lr2_lowpass_2500hz_zobel.fwd");
    runProcesses(state, QStringLiteral(CORVANA_CLI_PATH),
                 cliStart(dir) + QStringList{QStringLiteral("xover"), QStringLiteral("simulate"), file}, dir.path());
}
BENCHMARK(BM_ProcessXoverSimulate)->Iterations(40)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ProcessNgspiceXover(benchmark::State& state)
{
    QTemporaryDir dir;
    QFile circuit(dir.filePath(QStringLiteral("woofer.cir")));
    circuit.open(QIODevice::WriteOnly);
    circuit.write(kWooferCircuit);
    circuit.close();
    runProcesses(state, QStringLiteral("ngspice"), {QStringLiteral("-b"), QStringLiteral("woofer.cir")}, dir.path());
}
BENCHMARK(BM_ProcessNgspiceXover)->Iterations(40)->UseManualTime()->Unit(benchmark::kMillisecond);

// The driver of the box calculator's sample (Qts 0.4, Vas 50 l, fs 30 Hz); its automatic vented
// alignment is the sample box, 54.1 l at 28.7 Hz with a 7 cm port.
void BM_ProcessBoxSimulate(benchmark::State& state)
{
    QTemporaryDir dir;
    const QStringList command = {"box",  "simulate", "vented", "--fs",   "30",   "--qts",   "0,4",
                                 "--qes", "0.45",    "--qms",  "3.6",    "--vas", "50",     "--re",
                                 "6",     "--le",    "0.5",    "--sd",    "220",    "--xmax", "4",     "--power", "100",
                                 "--port", "round:7"};
    runProcesses(state, QStringLiteral(CORVANA_CLI_PATH), cliStart(dir) + command, dir.path());
}
BENCHMARK(BM_ProcessBoxSimulate)->Iterations(40)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ProcessNgspiceBox(benchmark::State& state)
{
    QTemporaryDir dir;
    DriverModel driver = engine_timing::sampleBoxDriver();
    driver.Le = 0.5e-3f; // the command's --le 0.5 (mH)
    const VentedModel box = engine_timing::sampleVentedBox(false);
    Netlist net;
    buildVentedNetwork(net, driver, box, Probe::Box);
    QFile circuit(dir.filePath(QStringLiteral("box.cir")));
    circuit.open(QIODevice::WriteOnly);
    circuit.write((spice::netlistText(net, QStringLiteral("vented box")) + spice::sweepControlBlock(net.N)).toUtf8());
    circuit.close();
    runProcesses(state, QStringLiteral("ngspice"), {QStringLiteral("-b"), QStringLiteral("box.cir")}, dir.path());
}
BENCHMARK(BM_ProcessNgspiceBox)->Iterations(40)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
