/*
 * Runs the command-line program's `project new`, `project set` and `project show` in a temporary
 * folder and checks both the JSON each command prints and the bytes of the project file it writes.
 * The fixture creates the folder, a database copy with two extra drivers, and the environment each
 * run gets. Most tests write a base project, run one command, and compare the result with what
 * `show` printed beforehand, changed only where the command should change it. The parameterised
 * suites check one option at a time, and check that refused commands print nothing on stdout and
 * leave every file byte-for-byte as it was.
 */
#include "project/project_document.h"
#include "shell/scripted_dialogs.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace {

const QString kWoofer = QStringLiteral("Example WO130 paper cone");
const QString kTweeter = QStringLiteral("Example TW25 silk dome");
// Added to the database copy: a name that only bound statements find, and one the
// Windows-1252 project file cannot hold.
const QString kQuoted = QStringLiteral("W 8'; \"Grüße\" --");
// Used as a driver name, and also in the fixture file name Ωmega.fwd, so the refusal is checked
// both for a driver record and for a crossover path that exists.
const QString kOmega = QStringLiteral("W 8 Ω");

// A project folder with a few files to refer to and a copy of the shipped driver database with
// two drivers added. `{dir}` in an argument stands for the folder, `{pr}` for the project file.
class CliProjectEdit : public ::testing::Test {
protected:
    // Runs before every test, so each test starts with a fresh folder and a fresh database copy.
    void SetUp() override
    {
        // Each file only needs to exist: `project set` checks the paths it is given but these
        // tests never parse the files.
        for (const char* name : {"bass.fwd", "hoch.fwd", "box.geh", "gesamt.frd", "Ωmega.fwd"})
            folder.write(QString::fromUtf8(name), "exists\r\n");
        // Looks like a key=value file but has no LSP1 section, so `project set` must refuse it as
        // a project.
        folder.write(QStringLiteral("notes.txt"), "Treiber=W 8\r\n");
        // An empty result counts as failure, and ASSERT_FALSE ends SetUp before anything uses the
        // copy.
        const QString db = copyShippedDatabase(QStringLiteral("lsp_db.db"), shippedDb());
        ASSERT_FALSE(db.isEmpty());
        {
            // The connection has its own name so the program's connections are left alone. The
            // inner block ends `sql` and `query` before removeDatabase, because Qt warns and keeps
            // the connection while a QSqlDatabase still refers to it.
            QSqlDatabase sql =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("edit-test"));
            sql.setDatabaseName(db);
            ASSERT_TRUE(sql.open());
            QSqlQuery query(sql);
            // KORBFORM and UserID are the same literals for both rows; only the name and KAT are
            // bound for each row.
            ASSERT_TRUE(query.prepare(QStringLiteral("INSERT INTO speaker (BEZ, KAT, KORBFORM, UserID) "
                                                     "VALUES (:BEZ, :KAT, 'ROUND', '0')")));
            // Each row gets its own KAT code. typeCodeOf later reads the code back to predict the
            // Lsp-Typ the program copies into the project.
            for (const auto& [name, type] : {std::pair{kQuoted, "WOOFER-X"}, {kOmega, "WOOFER-Y"}}) {
                query.bindValue(QStringLiteral(":BEZ"), name);
                query.bindValue(QStringLiteral(":KAT"), QString::fromLatin1(type));
                ASSERT_TRUE(query.exec()) << query.lastError().text().toStdString();
            }
            sql.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("edit-test"));
    }

    // The program is pointed at the folder holding this path through CORVANA_SHIPPED_DB_DIR, so it
    // reads the modified copy.
    QString shippedDb() const { return folder.file(QStringLiteral("shipped/lsp_db.db")); }
    QString projectFile() const { return folder.file(QStringLiteral("box.pr")); }

    // Takes the text by value so the in-place replace changes only the copy. For example,
    // "{dir}/hoch.fwd" becomes "<folder>/hoch.fwd".
    QString expand(QString text) const
    {
        return text.replace(QLatin1String("{pr}"), projectFile())
            .replace(QLatin1String("{dir}"), folder.path());
    }

    // "--lang en" goes before the caller's arguments so every message compared in these tests is
    // English. The three directory variables are added after any environment the caller passes.
    CliResult run(const QStringList& arguments, const QStringList& environment = {})
    {
        QStringList expanded = {QStringLiteral("--lang"), QStringLiteral("en")};
        for (const QString& a : arguments)
            expanded << expand(a);
        return runCorvanaCli(
            expanded, environment + QStringList{
                                        QStringLiteral("CORVANA_CONFIG_DIR=") + folder.file("config"),
                                        QStringLiteral("CORVANA_DOCUMENTS_DIR=") + folder.file("documents"),
                                        QStringLiteral("CORVANA_SHIPPED_DB_DIR=") + folder.file("shipped"),
                                    });
    }

    // Output that is not a JSON object gives an empty QJsonObject, which does not compare equal to
    // any non-empty expectation.
    static QJsonObject json(const CliResult& r) { return QJsonDocument::fromJson(r.out.toUtf8()).object(); }

    // Uses EXPECT rather than ASSERT because gtest's fatal assertions only work in functions
    // returning void. When the command fails, the object returned is whatever parsed from stdout.
    QJsonObject show()
    {
        const CliResult r = run({QStringLiteral("project"), QStringLiteral("show"), projectFile()});
        EXPECT_EQ(r.status, 0) << r.err.toStdString();
        return json(r);
    }

    // A project as the desktop program saves it: a woofer with its crossover and sealed box in
    // way 1, a tweeter in way 2, ways 3 to 5 not in the file.
    void writeBaseProject()
    {
        ProjectDocument p;
        // Ways are indexed by their number here, so way 1 is ways[1].
        p.ways[1].LSPBezeichnung = kWoofer;
        p.ways[1].Wandler.Typ = QStringLiteral("WOOFER130");
        p.ways[1].FWDatei = QStringLiteral("bass.fwd");
        p.ways[1].Dateiname = QStringLiteral("woofer.frd");
        p.ways[1].Gehaeuse.Typ = 0;
        p.ways[1].Gehaeuse.Volumen = 20;
        p.ways[1].Gehaeuse.Boxdaten = QStringLiteral("without damping");
        p.ways[2].LSPBezeichnung = kTweeter;
        p.ways[2].Wandler.Typ = QStringLiteral("TWEETER25");
        p.enclosureFile = QStringLiteral("box.geh");
        // The folder holds no alt.frd, so the file is written with a path that would not pass
        // `project set`'s own check.
        p.measurementFile = QStringLiteral("alt.frd");
        p.notes = QStringList{QStringLiteral("Erste Zeile")};
        // Two rows of three columns, with only the third column of the second row filled in.
        p.costTable = {{"Calculation", "", ""}, {"Cables", "", "12.30"}};
        ScriptedDialogs quiet;
        // A failed write stops the calling test here; ASSERT in this void helper returns only from
        // the helper, and gtest records the failure.
        ASSERT_TRUE(writeProject(projectFile(), p, quiet));
    }

    // Counts hidden files as well, so a temporary file with a leading dot left behind would still
    // change the list. Directories such as config and shipped are not counted.
    QStringList folderFiles() const { return QDir(folder.path()).entryList(QDir::Files | QDir::Hidden); }

    TestFolder folder;
};

QJsonObject way(const QJsonObject& project, int n)
{
    return project.value("ways").toArray().at(n - 1).toObject();
}

// QJsonObject and QJsonArray are values: the way and the array are copied, changed, and written
// back, and without the final insert the change would be lost.
void setWay(QJsonObject& project, int n, const QString& key, const QJsonValue& value)
{
    QJsonArray ways = project.value("ways").toArray();
    QJsonObject w = ways.at(n - 1).toObject();
    w.insert(key, value);
    ways.replace(n - 1, w);
    project.insert("ways", ways);
}

TEST_F(CliProjectEdit, NewWritesTheNamedWaysOnly)
{
    // The number of ways is not a field of the file: the ways are written up to the first one
    // without a name, so --ways N names N ways "?" (no driver yet).
    const struct {
        QStringList options;
        int ways;
    } cases[] = {{{}, 1}, {{"--ways", "1"}, 1}, {{"--ways", "3"}, 3}, {{"--ways", "5"}, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.options.join(' ').toStdString());
        // Without this, every case after the first would hit the "exists already" refusal.
        QFile::remove(projectFile());
        const CliResult r = run(QStringList{"project", "new", "{pr}"} + c.options);
        ASSERT_EQ(r.status, 0) << r.err.toStdString();
        EXPECT_EQ(r.err, "");
        const QJsonObject written = json(r);
        for (int n = 1; n <= 5; ++n)
            EXPECT_EQ(way(written, n).value("Treiber").toString(), n <= c.ways ? "?" : "") << n;
        EXPECT_EQ(written.value("enclosure").toString(), "?");
        // A new project has one cost row of three empty cells.
        EXPECT_EQ(written.value("cost").toArray(), (QJsonArray{QJsonArray{"", "", ""}}));
        EXPECT_EQ(written, show());         // what was printed is what the file holds
        EXPECT_EQ(folderFiles().size(), 7); // the six fixtures and the project, no temporary file
    }
}

TEST_F(CliProjectEdit, NewProjectFile)
{
    const CliResult r = run({"project", "new", "{pr}", "--ways", "2"});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    // The block each named way gets: the "?" name, empty file fields, Volumen 0.0 and Geh-Typ 255.
    const QByteArray way =
        "Treiber=?\r\nFW-Datei=\r\nMessdatei=\r\nVolumen=0.0\r\nGeh-Typ=255\r\nGeh-Info=\r\n"
        "Lsp-Typ=\r\n";
    // The whole file, with CRLF line ends and a fixed section order. The single empty cost row
    // appears as six SP keys.
    EXPECT_EQ(folder.read("box.pr"),
              "[LSP1]\r\n" + way + "[LSP2]\r\n" + way +
                  "[Gehaeuse]\r\nDatei=?\r\n[Messung]\r\nDatei=\r\n"
                  "[EQ]\r\nLinks=\r\nRechts=\r\n[Projekt]\r\nVerzeichnis=\r\n"
                  "[Info]\r\nZeile0=\r\n"
                  "[Kosten]\r\nSP10=\r\nSP20=\r\nSP30=\r\nSP11=\r\nSP21=\r\nSP31=\r\n");
}

// One option changes one thing; everything else comes back as it was saved.
struct SetCase {
    QStringList options;
    int way; // 0: the project-wide values
    QString key;
    QJsonValue expected; // `{dir}` expanded in texts
};

// gtest calls this to name each parameter in failure messages, so a failing case shows its
// options.
void PrintTo(const SetCase& c, std::ostream* os)
{
    *os << c.options.join(' ').toStdString();
}

class CliProjectSet : public CliProjectEdit, public ::testing::WithParamInterface<SetCase> {};

TEST_P(CliProjectSet, ChangesWhatTheOptionNames)
{
    writeBaseProject();
    // Read through the program itself, so the expectation matches its own JSON form of the base
    // project.
    QJsonObject expected = show();
    const QStringList before = folderFiles();
    const SetCase& c = GetParam();
    // Only text values contain `{dir}`; numbers are compared as they are.
    const QJsonValue value = c.expected.isString() ? QJsonValue(expand(c.expected.toString())) : c.expected;
    // A way number of 0 means the key is a top-level field, not a field of a way.
    if (c.way)
        setWay(expected, c.way, c.key, value);
    else
        expected.insert(c.key, value);

    const CliResult r = run(QStringList{"project", "set", "{pr}"} + c.options);
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(json(r), expected) << r.out.toStdString();
    EXPECT_EQ(show(), expected);
    EXPECT_EQ(folderFiles(), before); // written through a temporary file that is gone again
}

// "?" and an empty string both clear FW-Datei. For Messdatei, "?" gives an empty value, while the
// enclosure keeps "?". The path through "../Grüße Ordner/./" is cleaned up without looking at the
// disk: the `..` cancels a folder the fixture never created, and the stored path is
// {dir}/bass.fwd.
INSTANTIATE_TEST_SUITE_P(
    Options, CliProjectSet,
    ::testing::Values(
        SetCase{{"--way", "1", "--xover", "{dir}/hoch.fwd"}, 1, "FW-Datei", "{dir}/hoch.fwd"},
        SetCase{
            {"--way", "2", "--xover", "{dir}/../Grüße Ordner/./bass.fwd"}, 2, "FW-Datei", "{dir}/bass.fwd"},
        SetCase{{"--way", "1", "--xover", "?"}, 1, "FW-Datei", ""},
        SetCase{{"--way", "1", "--xover", ""}, 1, "FW-Datei", ""},
        SetCase{{"--way", "1", "--volume", "35,25"}, 1, "Volumen", 35.3}, // one decimal, halves up
        SetCase{{"--way", "2", "--volume", "12.5"}, 2, "Volumen", 12.5},
        SetCase{{"--way", "1", "--volume", "0"}, 1, "Volumen", 0},
        SetCase{{"--way", "2"}, 2, "Treiber", kTweeter}, // nothing to change in a way that is there
        SetCase{{"--way", "3"}, 3, "Treiber", "?"},      // a way that was not in the file
        SetCase{{"--enclosure", "{dir}/box.geh"}, 0, "enclosure", "{dir}/box.geh"},
        SetCase{{"--enclosure", "?"}, 0, "enclosure", "?"},
        SetCase{{"--measurement", "{dir}/gesamt.frd"}, 0, "measurement", "{dir}/gesamt.frd"},
        SetCase{{"--measurement", "?"}, 0, "measurement", ""}));

// Setting way 4 in a two-way project adds way 3 as "?" and writes an [LSP4] section, but no
// [LSP5].
TEST_F(CliProjectEdit, AWayBehindTheLastOneBringsTheWaysBeforeIt)
{
    writeBaseProject();
    QJsonObject expected = show();
    setWay(expected, 3, "Treiber", "?");
    setWay(expected, 4, "Treiber", "?");
    setWay(expected, 4, "Volumen", 8);
    setWay(expected, 4, "FW-Datei", expand("{dir}/hoch.fwd"));
    const CliResult r =
        run({"project", "set", "{pr}", "--way", "4", "--volume", "8", "--xover", "{dir}/hoch.fwd"});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(json(r), expected);
    EXPECT_TRUE(folder.read("box.pr").contains("[LSP4]")) << folder.read("box.pr").toStdString();
    EXPECT_FALSE(folder.read("box.pr").contains("[LSP5]"));
}

TEST_F(CliProjectEdit, DriverTakeOverCopiesTheDatabaseRecord)
{
    writeBaseProject();
    // A second, separately named connection so the test can read KAT values while the program
    // changes the project.
    QSqlDatabase sql = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("edit-read"));
    sql.setDatabaseName(shippedDb());
    ASSERT_TRUE(sql.open());
    const auto typeCodeOf = [&sql](const QString& name) {
        QSqlQuery query(sql);
        query.prepare(QStringLiteral("SELECT KAT FROM speaker WHERE BEZ = :BEZ"));
        query.bindValue(QStringLiteral(":BEZ"), name);
        return query.exec() && query.next() ? query.value(0).toString() : QStringLiteral("<none>");
    };

    // Way 1 had the woofer with its crossover, measurement and box: they stay with the way.
    for (const QString& name : {kTweeter, kQuoted, kWoofer}) {
        SCOPED_TRACE(name.toStdString());
        QJsonObject expected = show();
        setWay(expected, 1, "Treiber", name);
        setWay(expected, 1, "Lsp-Typ", typeCodeOf(name));
        const CliResult r = run({"project", "set", "{pr}", "--way", "1", "--driver", name});
        ASSERT_EQ(r.status, 0) << r.err.toStdString();
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(json(r), expected);
    }
    sql.close();
    // Resetting the handle before removeDatabase leaves no QSqlDatabase referring to "edit-read".
    sql = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("edit-read"));

    // The database finds the stored names again when the project is opened.
    CliResult r = run({"project", "set", "{pr}", "--way", "2", "--driver", kQuoted});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    // Opening the project again must succeed with empty stderr even though the stored name holds
    // quotes, a semicolon and "--".
    r = run({"project", "review", "{pr}"});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(r.err, "");

    // "?" takes the driver out and keeps the way.
    r = run({"project", "set", "{pr}", "--way", "2", "--driver", "?"});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    // The way stays in the file; only the driver name goes back to "?" and Lsp-Typ is cleared.
    EXPECT_EQ(way(json(r), 2).value("Treiber").toString(), "?");
    EXPECT_EQ(way(json(r), 2).value("Lsp-Typ").toString(), "");
}

TEST_F(CliProjectEdit, VolumeInEitherNotationUnderEitherLocale)
{
    // Written with the user's decimal mark, read back whatever the reader's locale.
    const struct {
        const char* locale;
        const char* given;
        QByteArray line;
    } cases[] = {{"en_US.UTF-8", "35,25", "Volumen=35.3\r\n"},
                 {"en_US.UTF-8", "35.25", "Volumen=35.3\r\n"},
                 {"de_DE.UTF-8", "35,25", "Volumen=35,3\r\n"},
                 {"de_DE.UTF-8", "35.25", "Volumen=35,3\r\n"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " " + c.given);
        // Rewritten in each case so the volume set by the previous case does not carry over.
        writeBaseProject();
        const QString locale = QString::fromLatin1(c.locale);
        const CliResult r = run({"project", "set", "{pr}", "--way", "2", "--volume", c.given},
                                {"LANG=" + locale, "LC_ALL=" + locale});
        ASSERT_EQ(r.status, 0) << r.err.toStdString();
        // kTweeter is plain ASCII, so its Latin-1 bytes equal the Windows-1252 bytes in the file.
        // The block checks that Volumen follows Messdatei.
        const QByteArray expectedWay = QByteArray("[LSP2]\r\nTreiber=") + kTweeter.toLatin1() +
                                       "\r\nFW-Datei=\r\nMessdatei=\r\n" + c.line;
        EXPECT_TRUE(folder.read("box.pr").contains(expectedWay)) << folder.read("box.pr").toStdString();
        // Whichever decimal mark was written, reading the file back gives 35.3.
        EXPECT_EQ(way(show(), 2).value("Volumen").toDouble(), 35.3);
    }
}

// A refused command prints nothing on stdout and leaves every file as it was.
struct RefusedCase {
    QStringList arguments;
    int status;
    QString err; // `{dir}` and `{pr}` expanded
};

void PrintTo(const RefusedCase& c, std::ostream* os)
{
    *os << c.arguments.join(' ').toStdString();
}

class CliProjectRefused : public CliProjectEdit, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(CliProjectRefused, LeavesTheFilesAlone)
{
    writeBaseProject();
    // Snapshots of the project, the unrelated notes file, and the file list, compared after the
    // command.
    const QByteArray project = folder.read("box.pr");
    const QByteArray notes = folder.read("notes.txt");
    const QStringList before = folderFiles();
    const RefusedCase& c = GetParam();
    const CliResult r = run(c.arguments);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.err, expand(c.err));
    // Nothing may be printed on stdout, not even partial JSON.
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(folder.read("box.pr"), project);
    EXPECT_EQ(folder.read("notes.txt"), notes);
    EXPECT_EQ(folderFiles(), before);
}

// Status 2 marks usage errors found in the arguments alone: a way, ways or volume out of range, an
// option without --way, or no option at all. Status 1 marks failures found while running: an
// existing project, a driver not in the database, a file that is missing or is a folder, text
// outside Windows-1252, an unreadable project file, and a file without an LSP1 section. The
// unknown driver name is echoed between angle brackets, quote and semicolon included.
INSTANTIATE_TEST_SUITE_P(
    Cases, CliProjectRefused,
    ::testing::Values(
        RefusedCase{
            {"project", "new", "{pr}"}, 1, "error: project file exists already, not replaced: {pr}\n"},
        RefusedCase{{"project", "new", "{dir}/neu.pr", "--ways", "6"},
                    2,
                    "error: --ways takes a number of ways 1..5: 6\n"},
        RefusedCase{{"project", "new", "{dir}/neu.pr", "--ways", "0"},
                    2,
                    "error: --ways takes a number of ways 1..5: 0\n"},
        RefusedCase{{"project", "set", "{pr}", "--way", "1", "--driver", "No such; driver'"},
                    1,
                    "error: Database: No driver found: <No such; driver'>\n"},
        RefusedCase{{"project", "set", "{pr}", "--way", "1", "--driver", kOmega},
                    1,
                    "error: the project file holds Windows-1252 text only, not: W 8 Ω\n"},
        RefusedCase{{"project", "set", "{pr}", "--way", "6", "--volume", "1"},
                    2,
                    "error: --way takes a way number 1..5: 6\n"},
        RefusedCase{{"project", "set", "{pr}", "--way", "0", "--volume", "1"},
                    2,
                    "error: --way takes a way number 1..5: 0\n"},
        RefusedCase{{"project", "set", "{pr}", "--way", "two", "--volume", "1"},
                    2,
                    "error: --way takes a way number 1..5: two\n"},
        RefusedCase{{"project", "set", "{pr}", "--way", "1", "--volume", "zwanzig"},
                    2,
                    "error: --volume takes a net volume in litres, 0 to 1000000: zwanzig\n"},
        RefusedCase{{"project", "set", "{pr}", "--way", "1", "--volume", "-1"},
                    2,
                    "error: --volume takes a net volume in litres, 0 to 1000000: -1\n"},
        RefusedCase{{"project", "set", "{pr}", "--way", "1", "--volume", "2000000"},
                    2,
                    "error: --volume takes a net volume in litres, 0 to 1000000: 2000000\n"},
        RefusedCase{{"project", "set", "{pr}", "--driver", kWoofer},
                    2,
                    "error: --driver, --xover and --volume need --way K\n"},
        RefusedCase{{"project", "set", "{pr}", "--volume", "3", "--enclosure", "{dir}/box.geh"},
                    2,
                    "error: --driver, --xover and --volume need --way K\n"},
        RefusedCase{
            {"project", "set", "{pr}"}, 2, "error: project set needs --way, --enclosure or --measurement\n"},
        RefusedCase{{"project", "set", "{pr}", "--way", "1", "--volume", "5", "--xover", "{dir}/fehlt.fwd"},
                    1,
                    "error: crossover file not found: {dir}/fehlt.fwd\n"},
        RefusedCase{{"project", "set", "{pr}", "--enclosure", "{dir}/fehlt.geh"},
                    1,
                    "error: enclosure file not found: {dir}/fehlt.geh\n"},
        RefusedCase{{"project", "set", "{pr}", "--measurement", "{dir}"},
                    1,
                    "error: measurement file not found: {dir}\n"},
        RefusedCase{{"project", "set", "{pr}", "--way", "1", "--xover", "{dir}/Ωmega.fwd"},
                    1,
                    "error: the project file holds Windows-1252 text only, not: {dir}/Ωmega.fwd\n"},
        RefusedCase{{"project", "set", "{dir}/fehlt.pr", "--way", "1", "--volume", "2"},
                    1,
                    "error: IOPROJ: Error read project file, function: \"LeseProjekt\n"},
        RefusedCase{{"project", "set", "{dir}/notes.txt", "--enclosure", "{dir}/box.geh"},
                    1,
                    "error: not a project file (no section LSP1): {dir}/notes.txt\n"}));

} // namespace
