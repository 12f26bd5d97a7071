#include "db/driver_database.h"
#include "db/ui/driver_database_window.h"
#include "db/ui/driver_list_view.h"
#include "project/project_types.h"
#include "shell/app_config.h"
#include "shell/scripted_dialogs.h"

#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPixmap>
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

// Windows need the widget application (offscreen platform); false when another benchmark of this
// run has already made a plain GUI application.
bool ensureWidgetApplication()
{
    static int argc = 1;
    static char name[] = "corvana_bench";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        new QApplication(argc, argv);
    }
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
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

// The window on the 100 000-driver database, shown, in the view of the benchmark's first argument
// with the first page of its second.
struct AllViewWindow {
    ScriptedDialogs dialogs;
    LSPtyp selected;
    DriverDatabaseWindow window;
    QAction* all;

    explicit AllViewWindow(const benchmark::State& state)
        : window(largeDatabase().config, dialogs, selected)
    {
        window.setListPaging(static_cast<int>(state.range(1)), 5000);
        window.SetDataBaseFile(largeDatabase().file);
        window.resize(1180, 720);
        window.show();
        window.viewChoice()->setCurrentIndex(static_cast<int>(state.range(0)));
        QApplication::processEvents();
        all = window.action(QStringLiteral("All"));
    }
};

// The window's "All" over 100 000 drivers until the list has painted once: the query, the list
// model, the trees of the filter, the editor, then the list drawn into a picture (the paint of a
// shown window). The first argument is the view: 0 Grouped, 1 List, 2 Table; the second the first
// page of the list read at once (0: the whole list before the paint, as before the list was read
// in parts; 300: the window's default, the rest following from the event loop).
static void BM_DriverWindowAllToFirstPaint100k(benchmark::State& state)
{
    if (!ensureWidgetApplication()) {
        state.SkipWithError("a plain GUI application exists; run this benchmark on its own");
        return;
    }
    AllViewWindow view(state);
    DriverDatabaseWindow& window = view.window;
    QAction* all = view.all;
    for (auto _ : state) {
        all->trigger();
        const QPixmap painted = window.listView()->grab();
        benchmark::DoNotOptimize(painted.cacheKey());
    }
    state.counters["listed"] = static_cast<double>(window.database().list().size());
}
BENCHMARK(BM_DriverWindowAllToFirstPaint100k)
    ->ArgsProduct({{0, 1, 2}, {0, 300}})
    ->Unit(benchmark::kMillisecond);

// "All" as above until the whole list is read and shown: the first page and its paint, the
// slices of 5000 rows from the event loop (each appended to the list and the count), then the
// list drawn again. Arguments as above; with a first page of 0 the list is whole at the paint.
static void BM_DriverWindowAllToWholeList100k(benchmark::State& state)
{
    if (!ensureWidgetApplication()) {
        state.SkipWithError("a plain GUI application exists; run this benchmark on its own");
        return;
    }
    AllViewWindow view(state);
    DriverDatabaseWindow& window = view.window;
    QAction* all = view.all;
    for (auto _ : state) {
        all->trigger();
        benchmark::DoNotOptimize(window.listView()->grab().cacheKey());
        while (window.database().listPending())
            QApplication::processEvents();
        QApplication::processEvents(); // the last slice's rows shown
        benchmark::DoNotOptimize(window.listView()->grab().cacheKey());
    }
    state.counters["listed"] = static_cast<double>(window.database().list().size());
}
BENCHMARK(BM_DriverWindowAllToWholeList100k)
    ->ArgsProduct({{0, 1, 2}, {0, 300}})
    ->Unit(benchmark::kMillisecond);
