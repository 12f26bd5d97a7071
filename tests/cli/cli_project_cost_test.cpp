/*
 * Tests `project cost` and `project review` on files that SetUp writes with the program's own
 * writers: two crossovers priced "23,50" and "18.20", an enclosure priced 60, and a project
 * linking them to two driver names. Driver prices come from an SQLite database built by
 * writeDriverDatabase, which the program finds through CORVANA_SHIPPED_DB_DIR added to
 * environment. run() passes that environment together with private config and documents folders.
 * Tests change the project and call saveProject before running, so the file on disk matches the
 * fixture. The second driver name holds a quote and SQL text, and must still be found by that
 * exact name.
 */
#include "crossover/fw_document.h"
#include "crossover/fw_file.h"
#include "enclosure/enclosure_document.h"
#include "project/project_document.h"
#include "shell/scripted_dialogs.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QSqlDatabase>
#include <QSqlQuery>

namespace {

// The two-way example as files: crossovers 23.50 and 18.20, an enclosure saved at 60, drivers
// that a driver database prices 45 and 30.
class CliProjectCost : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir().mkpath(folder.path()));
        ScriptedDialogs quiet;
        // ASSERT_TRUE inside the lambda returns only from the lambda: a failed write marks the
        // test failed, but SetUp goes on.
        const auto crossover = [&](const QString& name, const QString& price) {
            FWDocument document;
            document.basis.Preis = price;
            ASSERT_TRUE(writeCrossoverFile(folder.file(name), document, quiet));
        };
        // A decimal comma here and a point below; both are printed as 23.50 and 18.20, so both
        // separators are read.
        crossover(QStringLiteral("bass.fwd"), QStringLiteral("23,50"));
        crossover(QStringLiteral("hoch.fwd"), QStringLiteral("18.20"));
        EnclosureDocument box;
        box.clearForNew();
        box.BoxCost = QStringLiteral("60");
        ASSERT_TRUE(WriteEnclosureFile(folder.file(QStringLiteral("box.geh")), box));

        // The trailing slash matters: the crossover and enclosure file names below are relative to
        // this folder.
        project.folder = folder.path() + QLatin1Char('/');
        project.ways[1].LSPBezeichnung = QStringLiteral("W 170");
        project.ways[1].FWDatei = QStringLiteral("bass.fwd");
        project.ways[2].LSPBezeichnung = QStringLiteral("T 25'; DROP TABLE speaker; --");
        project.ways[2].FWDatei = QStringLiteral("hoch.fwd");
        project.enclosureFile = QStringLiteral("box.geh");
        // The saved table is partly stale: "old header" is replaced by a dated header, the Driver
        // total of 1 is recomputed to 75.00, and the Cables row with 12.30 is kept and counted.
        project.costTable = {{"old header", "", ""}, {"Driver total", "", "1"}, {"Cables", "", "12.30"}};
        saveProject();
    }

    void saveProject()
    {
        ScriptedDialogs quiet;
        ASSERT_TRUE(writeProject(projectFile(), project, quiet));
    }
    QString projectFile() const { return folder.file(QStringLiteral("box.pr")); }

    // A driver database with only the columns the price look-up reads.
    void writeDriverDatabase()
    {
        const QString dir = folder.file(QStringLiteral("db"));
        ASSERT_TRUE(QDir().mkpath(dir));
        {
            QSqlDatabase db =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("cost-test"));
            db.setDatabaseName(dir + QStringLiteral("/lsp_db.db"));
            ASSERT_TRUE(db.open());
            QSqlQuery query(db);
            ASSERT_TRUE(query.exec(QStringLiteral("CREATE TABLE speaker (ID INTEGER PRIMARY KEY, BEZ TEXT, "
                                                  "Preis1 REAL, KORBFORM TEXT DEFAULT 'ROUND')")));
            ASSERT_TRUE(query.prepare(QStringLiteral("INSERT INTO speaker (BEZ, Preis1) VALUES (:BEZ, :P)")));
            // Bound values store the quote and SQL text as plain text.
            for (const auto& [name, price] :
                 {std::pair{"W 170", 45.0}, {"T 25'; DROP TABLE speaker; --", 30.0}}) {
                query.bindValue(QStringLiteral(":BEZ"), QString::fromUtf8(name));
                query.bindValue(QStringLiteral(":P"), price);
                ASSERT_TRUE(query.exec());
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("cost-test"));
        // environment persists for every later run() call in the same test.
        environment << QStringLiteral("CORVANA_SHIPPED_DB_DIR=") + dir;
    }

    CliResult run(const QStringList& arguments)
    {
        return runCorvanaCli(
            arguments,
            environment + QStringList{QStringLiteral("CORVANA_CONFIG_DIR=") + folder.file("config"),
                                      QStringLiteral("CORVANA_DOCUMENTS_DIR=") + folder.file("documents")});
    }

    // Output lines without the header row, whose date changes every day.
    static QStringList bodyLines(const CliResult& r)
    {
        // The first line is dropped without looking at it.
        QStringList lines = r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        if (!lines.isEmpty())
            lines.removeFirst();
        return lines;
    }

    TestFolder folder;
    ProjectDocument project;
    QStringList environment;
};

TEST_F(CliProjectCost, PricesTheBoxWithTheDriverDatabase)
{
    writeDriverDatabase();
    const CliResult r = run({"--lang", "en", "project", "cost", projectFile()});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.startsWith("[\"Calculation from ")) << r.out.toStdString();
    const QStringList expected = {
        R"(["X-Over bass.fwd","23.50",""])",
        R"(["X-Over hoch.fwd","18.20",""])",
        R"(["X-Over total","","41.70"])",
        R"(["Enclosure total","","60.00"])",
        R"(["Driver: W 170","45.00",""])",
        R"(["Driver: T 25'; DROP TABLE speaker; --","30.00",""])",
        R"(["Driver total","","75.00"])",
        R"(["Cables","","12.30"])",
        R"({"total":189})",
    };
    // total 189 = 41.70 crossovers + 60.00 enclosure + 75.00 drivers + 12.30 cables.
    EXPECT_EQ(bodyLines(r), expected);
    EXPECT_EQ(r.err, "");
}

TEST_F(CliProjectCost, WithoutDriverDatabaseDriversCountZero)
{
    // The folder "none" is never created, so no driver is priced.
    environment << QStringLiteral("CORVANA_SHIPPED_DB_DIR=") + folder.file(QStringLiteral("none"));
    // Without a cost table there is no Cables row: the total is 41.70 + 60.00 + 0.00 = 101.7.
    project.costTable.clear();
    saveProject();
    const CliResult r = run({"--lang", "de", "project", "cost", projectFile()});
    // The table is still printed, but the command reported errors and so fails.
    ASSERT_EQ(r.status, 1) << r.err.toStdString();
    EXPECT_EQ(r.err, "error: Datenbank: Kein Treiber gefunden: <W 170>\n"
                     "error: Datenbank: Kein Treiber gefunden: <T 25'; DROP TABLE speaker; -->\n");
    const QStringList lines = bodyLines(r);
    // Header removed: three crossover rows, the enclosure total, two driver rows, the driver total
    // and the total line.
    ASSERT_EQ(lines.size(), 8);
    EXPECT_EQ(lines[2], R"(["Summe Frequenzweichen","","41.70"])");
    EXPECT_EQ(lines[6], R"(["Summe Treiber","","0.00"])");
    EXPECT_EQ(lines[7], R"({"total":101.7})");
}

TEST_F(CliProjectCost, ReviewAndRefusedProject)
{
    // Way 1 names a shipped driver: its T-S values and dimensions come from the driver database.
    // Way 2 names a driver the database does not hold: reported, and the way has no driver.
    project.ways[1].LSPBezeichnung = QStringLiteral("Example WO130 paper cone");
    // No writeDriverDatabase here: environment carries no CORVANA_SHIPPED_DB_DIR.
    saveProject();
    CliResult r = run({"--lang", "en", "project", "review", projectFile()});
    ASSERT_EQ(r.status, 1) << r.err.toStdString(); // an error was reported
    EXPECT_EQ(r.err, "error: Database: No driver found: <T 25'; DROP TABLE speaker; -->\n");
    EXPECT_EQ(r.out, "Way 1: Volume calculation missing!\nSome driver are not assigned!\n");

    project.ways[2].LSPBezeichnung = QStringLiteral("Example TW25 silk dome");
    saveProject();
    r = run({"--lang", "en", "project", "review", projectFile()});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(r.err, "");
    // A tweeter needs no enclosure volume.
    EXPECT_EQ(r.out, "Way 1: Volume calculation missing!\n");

    // A project file that does not exist: status 1, an error line and nothing printed.
    r = run({"--lang", "en", "project", "cost", folder.file("missing.pr")});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.startsWith("error: ")) << r.err.toStdString();
    EXPECT_EQ(r.out, "");
}

} // namespace
