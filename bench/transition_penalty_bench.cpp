// The hot engines before and after the thread has used QtSql. Some of the C library's wide vector
// routines, reached through QtSql, leave the upper register halves dirty; every later SSE
// instruction of the engines would then pay a transition penalty unless the engines clean the
// state on entry. Each pair runs in fresh threads: "afterQtSql:0" simulates only, "afterQtSql:1"
// opens an SQLite database and runs queries first. The two figures of a pair must agree within
// noise.
#include "project/engine_timing.h"

#include <benchmark/benchmark.h>

namespace {

void BM_EngineThread(benchmark::State& state, int workload, int runs)
{
    const bool afterSql = state.range(0) != 0;
    const engine_timing::Workload work = engine_timing::hotWorkloads().at(workload);
    for (auto _ : state)
        state.SetIterationTime(engine_timing::timeInFreshThread(work, runs, afterSql));
}

void pair(const char* name, int workload, int runs, int iterations, benchmark::TimeUnit unit)
{
    benchmark::RegisterBenchmark(name, BM_EngineThread, workload, runs)
        ->ArgName("afterQtSql")
        ->Arg(0)
        ->Arg(1)
        ->Iterations(iterations)
        ->UseManualTime()
        ->Unit(unit);
}

// Registered in the order of hotWorkloads().
const int kRegistered = [] {
    pair("BM_SimulationRunThread", 0, 200, 20, benchmark::kMicrosecond);
    pair("BM_VentedSweepThread", 1, 100, 20, benchmark::kMicrosecond);
    pair("BM_StepResponseThread", 2, 20, 10, benchmark::kMillisecond);
    pair("BM_RefinementThread", 3, 1, 10, benchmark::kMillisecond);
    return 0;
}();

} // namespace
