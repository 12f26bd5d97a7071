/*
 * Times the hot engines on fixed inputs. Each Workload's measure prepares untimed inputs, runs the
 * work the given number of times and returns seconds per run. The horn curve made here is the
 * input of the equalizer refinement. timeInFreshThread runs a workload on a new thread, optionally
 * after that thread has opened an SQLite database through QtSql.
 */
#include "project/engine_timing.h"

#include "diagram/diagram_model.h"
#include "eq/equalizer_document.h"
#include "shell/scripted_dialogs.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>

#include <chrono>
#include <cmath>
#include <memory>
#include <thread>

namespace engine_timing {

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start, int runs)
{
    return std::chrono::duration<double>(Clock::now() - start).count() / runs;
}

double bell(double f, double fc, double gain, double octaves)
{
    // 2.3548 is 2·sqrt(2·ln 2), so `octaves` is the full width at half maximum. For example,
    // bell(1400, 1400, 3.5, 0.4) gives the full 3.5, and 0.2 octaves to either side gives half of
    // that.
    const double sigma = octaves / 2.3548;
    return gain * std::exp(-0.5 * std::pow(std::log2(f / fc) / sigma, 2));
}

} // namespace

// The least-squares refinement after an automatic fit of the horn curve; the fit is untimed.
double timeRefinement(int runs)
{
    const EqCurve curve = sampleHornCurve();
    auto diagram = DiagramModel::create();
    ScriptedDialogs dialogs;
    double seconds = 0;
    for (int i = 0; i < runs; ++i) {
        // A new document for each run makes every autoFit start from the same state; only refine
        // is inside the timed span.
        EqualizerDocument document(*diagram);
        document.setImporter([&curve](int) { return curve; });
        document.autoFit(dialogs);
        const auto start = Clock::now();
        document.refine(dialogs);
        seconds += secondsSince(start, 1);
        // The scripted dialogs are cleared so that what one run recorded does not carry into the
        // next.
        dialogs.clear();
    }
    return seconds / runs;
}

EqCurve sampleHornCurve()
{
    EqCurve c;
    for (int i = 0; i < 1000; ++i) {
        // The points are spaced evenly on a log scale: i = 0 gives 10 Hz and i = 999 gives 10·2400
        // = 24 kHz.
        const double f = 10 * std::pow(2400.0, i / 999.0);
        const double l = std::log2(f);
        // A 104 dB level with a steep roll-off below about 700 Hz and a gentler one above 16 kHz.
        // Six bells and two small sine ripples in log2(f) make it ragged.
        const double y = 104 - 10 * std::log10(1 + std::pow(700 / f, 6)) + bell(f, 1400, 3.5, 0.4) +
                         bell(f, 2300, -4, 0.3) + bell(f, 3600, 4, 0.35) + bell(f, 5200, -3, 0.25) +
                         bell(f, 7400, 3, 0.3) + bell(f, 11000, -5, 0.5) -
                         10 * std::log10(1 + std::pow(f / 16000, 4)) + 0.3 * std::sin(7.3 * l) +
                         0.2 * std::sin(10.1 * l + 1);
        c.append(float(f), float(y));
    }
    return c;
}

std::vector<Workload> hotWorkloads()
{
    return {{QStringLiteral("crossover run"), timeCrossoverRun},
            {QStringLiteral("vented sweep"), [](int runs) { return timeVentedBox(runs, false); }},
            {QStringLiteral("step response"), [](int runs) { return timeVentedBox(runs, true); }},
            {QStringLiteral("refinement"), timeRefinement}};
}

void touchQtSql()
{
    const QString connection = QStringLiteral("engine-timing");
    QTemporaryDir dir;
    {
        // The named connection keeps the default connection untouched. The inner block ends the
        // database and query objects before removeDatabase, which needs them gone.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(dir.filePath(QStringLiteral("touch.db")));
        db.open();
        QSqlQuery query(db);
        query.exec(QStringLiteral("PRAGMA synchronous = OFF"));
        query.exec(QStringLiteral("CREATE TABLE t (name TEXT, value REAL)"));
        for (int i = 0; i < 50; ++i) {
            query.prepare(QStringLiteral("INSERT INTO t VALUES (?, ?)"));
            query.addBindValue(QStringLiteral("driver %1").arg(i));
            query.addBindValue(i + 0.5);
            query.exec();
        }
        query.exec(QStringLiteral("SELECT name, value FROM t WHERE name LIKE '%1%' ORDER BY value"));
        // The values are read and discarded; only running the query matters.
        while (query.next())
            query.value(0).toString();
    }
    QSqlDatabase::removeDatabase(connection);
}

double timeInFreshThread(const Workload& workload, int runs, bool touchSql)
{
    double seconds = 0;
    // Captures by reference are safe here because join() returns only after the thread has ended
    // and written `seconds`.
    std::thread worker([&] {
        if (touchSql)
            touchQtSql();
        seconds = workload.measure(runs);
    });
    worker.join();
    return seconds;
}

} // namespace engine_timing
