// The engines' speed before and after the thread has used QtSql. Some of the C library's wide
// vector routines, reached through QtSql, leave the upper register halves dirty; every later
// SSE instruction of the engines then pays a transition penalty unless the engines clean the state
// on entry. Each pair runs in a fresh thread: "Fresh" simulates only, "AfterQtSql" opens an SQLite
// database and runs a query first.
#include "bench_networks.h"
#include "crossover/simulation_run.h"
#include "diagram/diagram_model.h"
#include "shell/scripted_dialogs.h"

#include <benchmark/benchmark.h>

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <chrono>
#include <thread>

namespace {

void touchQtSql()
{
    QTemporaryDir dir;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("penalty"));
        db.setDatabaseName(dir.filePath(QStringLiteral("touch.db")));
        db.open();
        QSqlQuery query(db);
        query.exec(QStringLiteral("PRAGMA synchronous = OFF"));
        query.exec(QStringLiteral("CREATE TABLE t (name TEXT, value REAL)"));
        for (int i = 0; i < 50; ++i)
            query.exec(QStringLiteral("INSERT INTO t VALUES ('driver %1', %1.5)").arg(i));
        query.exec(QStringLiteral("SELECT name, value FROM t WHERE name LIKE '%1%' ORDER BY value"));
        while (query.next())
            benchmark::DoNotOptimize(query.value(0).toString());
    }
    QSqlDatabase::removeDatabase(QStringLiteral("penalty"));
}

void BM_SimulationRunThread(benchmark::State& state)
{
    const bool afterSql = state.range(0) != 0;
    const FWDocument document = bench::secondOrderWoofer();
    for (auto _ : state) {
        double seconds = 0;
        std::thread worker([&] {
            if (afterSql)
                touchQtSql();
            auto diagram = DiagramModel::create();
            CrossoverSimulation simulation(*diagram);
            ScriptedDialogs dialogs;
            SimulationChoice choice;
            choice.autoY = false;
            constexpr int runs = 200;
            const auto start = std::chrono::steady_clock::now();
            for (int i = 0; i < runs; ++i)
                simulation.StartSimu(document, choice, dialogs);
            seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / runs;
        });
        worker.join();
        state.SetIterationTime(seconds); // one simulation run
    }
}
BENCHMARK(BM_SimulationRunThread)
    ->ArgName("afterQtSql")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(20)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

} // namespace
