#include "db/driver_database.h"
#include "project/project_types.h"
#include "shell/app_config.h"
#include "shell/scripted_dialogs.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

namespace {

constexpr int driverCount = 100000;

// A driver database of 100 000 records of every family, 90 % shared, 10 % the user's own, a few
// in the trash; built once per benchmark run in a temporary folder.
class LargeDriverDatabase {
public:
    LargeDriverDatabase()
    {
        file = dir.filePath(QStringLiteral("lsp_db.db"));
        {
            QSqlDatabase db =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench-build"));
            db.setDatabaseName(file);
            db.open();
            QFile schema(QStringLiteral(CORVANA_SOURCE_DATA_DIR "/db/speaker_schema.sql"));
            schema.open(QIODevice::ReadOnly);
            for (const QString& statement : QString::fromUtf8(schema.readAll()).split(QStringLiteral(";\n")))
                if (!statement.trimmed().isEmpty())
                    QSqlQuery(db).exec(statement);
            db.transaction();
            QSqlQuery insert(db);
            insert.prepare(QStringLiteral("INSERT INTO speaker (BEZ, FIRMA, KAT, Preis1, KORBFORM, "
                                          "einbautief, aussenmm, einbaumm, fms, qms, "
                                          "qes, qts, Vas, EBP, Sd, MMS, SPL, Imp, Re, LE, BELMUSIK, XMS, "
                                          "Stand, UserID, MEMSICKE) VALUES "
                                          "(?, ?, ?, ?, 'ROUND', 80, 170, 146, ?, 3.0, 0.45, 0.39, ?, ?, "
                                          "133, 18, 88, '8', 6.1, 0.7, 60, 4, "
                                          "'2026-12-01T00:00:00', ?, ?)"));
            const char* families[] = {"WOOFER",  "MIDRANGE", "TWEETER",  "DOME",
                                      "COAXIAL", "RADIATOR", "AIRMOTION"};
            for (int i = 0; i < driverCount; ++i) {
                insert.bindValue(0, QStringLiteral("Driver %1").arg(i, 6, 10, QLatin1Char('0')));
                insert.bindValue(1, QStringLiteral("MAKER %1").arg(i % 250));
                insert.bindValue(
                    2, QString(QString::fromLatin1(families[i % 7]) + QString::number(100 + i % 200)));
                insert.bindValue(3, 20.0 + i % 300);
                insert.bindValue(4, 20.0 + i % 80);
                insert.bindValue(5, 5.0 + i % 60);
                insert.bindValue(6, 40.0 + i % 100);
                insert.bindValue(7, i % 10 == 0 ? QStringLiteral("U1") : QStringLiteral("0"));
                insert.bindValue(8, i % 97 == 0 ? QVariant(QStringLiteral("DEL"))
                                                : QVariant(QMetaType::fromType<QString>()));
                insert.exec();
            }
            db.commit();
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("bench-build"));
        config.system.UserId = QStringLiteral("U1");
        config.datenbank.Datei = file;
    }
    QTemporaryDir dir;
    QString file;
    AppConfig config;
};

LargeDriverDatabase& largeDatabase()
{
    static LargeDriverDatabase database;
    return database;
}

} // namespace

// The All view of 100 000 drivers: the query with the user-ID condition and the list rebuilt,
// then the editor moved to the remembered record.
static void BM_DriverAllView100k(benchmark::State& state)
{
    LargeDriverDatabase& large = largeDatabase();
    ScriptedDialogs dialogs;
    LSPtyp selected;
    DriverDatabase db(large.config, dialogs, selected);
    db.SetDataBaseFile();
    for (auto _ : state) {
        db.ZeigeAlleundPapierkorb(false);
        benchmark::DoNotOptimize(db.list().size());
    }
    state.counters["listed"] = static_cast<double>(db.list().size());
}
BENCHMARK(BM_DriverAllView100k)->Unit(benchmark::kMillisecond);

// The family filter "WOO" over 100 000 drivers.
static void BM_DriverTypeFilter100k(benchmark::State& state)
{
    LargeDriverDatabase& large = largeDatabase();
    ScriptedDialogs dialogs;
    LSPtyp selected;
    DriverDatabase db(large.config, dialogs, selected);
    db.SetDataBaseFile();
    DriverFilter filter;
    filter.typeActive = true;
    filter.type = QStringLiteral("WOOFER300");
    for (auto _ : state) {
        db.runFilter(filter);
        benchmark::DoNotOptimize(db.list().size());
    }
    state.counters["listed"] = static_cast<double>(db.list().size());
}
BENCHMARK(BM_DriverTypeFilter100k)->Unit(benchmark::kMillisecond);

// Sorting the All view's 100 000 entries by a numeric column.
static void BM_DriverSortByVas100k(benchmark::State& state)
{
    LargeDriverDatabase& large = largeDatabase();
    ScriptedDialogs dialogs;
    LSPtyp selected;
    DriverDatabase db(large.config, dialogs, selected);
    db.SetDataBaseFile();
    db.ZeigeAlleundPapierkorb(false);
    for (auto _ : state)
        db.sortList(3);
}
BENCHMARK(BM_DriverSortByVas100k)->Unit(benchmark::kMillisecond);
