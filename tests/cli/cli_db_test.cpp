/*
 * Drives the db commands of the command-line program against a catalogue set up fresh for each
 * test, and reads their JSON output back with Qt's parser. The fixture points the config and
 * documents folders into its TestFolder. The first command of a test therefore provisions the
 * shipped catalogues there, and later commands in the same test see its changes. One test also
 * opens the SQLite file behind the driver list directly, using the path that 'config dump'
 * reports, to plant rows that no import would produce. Status 0 means success, 1 a failed lookup
 * or import, and 2 a usage error.
 */
#include "test_support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlDatabase>
#include <QSqlQuery>

namespace {

// The database commands on a fresh documents folder: the shipped catalogues are provisioned on
// first use and then changed in place.
class CliDatabases : public ::testing::Test {
protected:
    CliResult run(const QStringList& arguments)
    {
        // Both variables go to every call, so all commands in one test share one config and one
        // copy of the databases.
        return runCorvanaCli(arguments,
                             {QStringLiteral("CORVANA_CONFIG_DIR=") + folder.file("config"),
                              QStringLiteral("CORVANA_DOCUMENTS_DIR=") + folder.file("documents")});
    }
    // When the output is not a JSON array this yields an empty array, so size checks fail instead
    // of crashing.
    static QJsonArray array(const CliResult& r) { return QJsonDocument::fromJson(r.out.toUtf8()).array(); }
    TestFolder folder;
};

TEST_F(CliDatabases, ListsAndShowsTheShippedCatalogue)
{
    CliResult r = run({"db", "drivers", "list"});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const QJsonArray drivers = array(r);
    EXPECT_GE(drivers.size(), 30);
    const QJsonObject first = drivers.first().toObject();
    // QJsonObject::keys() returns the keys sorted, so this checks the set of fields, not the order
    // in which they are printed.
    EXPECT_EQ(first.keys(), (QStringList{"BEZ", "FIRMA", "KAT", "Preis1", "Qts", "UserID", "Vas"}));
    // Shipped entries carry the UserID "0"; the imported driver below gets a different one.
    EXPECT_EQ(first.value("UserID").toString(), "0");

    r = run({"db", "drivers", "show", "Example WO130 paper cone"});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const QJsonObject shown = QJsonDocument::fromJson(r.out.toUtf8()).object();
    EXPECT_EQ(shown.value("BEZ").toString(), "Example WO130 paper cone");
    EXPECT_EQ(shown.value("THS").toObject().size(), 22);
    EXPECT_EQ(shown.value("Wandler").toObject().value("Typ").toString(), "WOOFER130");
    EXPECT_EQ(shown.value("Wandler").toObject().value("Form").toInt(), 0);

    // A name with quotes, a semicolon and an apostrophe must come back unchanged inside the angle
    // brackets of the not-found message.
    r = run({"--lang", "en", "db", "drivers", "show", "No \"such\"; driver'"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "error: Database: No driver found: <No \"such\"; driver'>\n");

    r = run({"db", "drivers", "list", "--trash"});
    // A fresh catalogue has nothing in the trash, which prints as an empty array.
    EXPECT_EQ(r.out, "[]\n");

    r = run({"db", "articles", "list"});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_GE(array(r).size(), 200);

    // An unknown sub-command and an import of driver.txt are usage errors (2), not failures (1).
    r = run({"db", "drivers", "frobnicate"});
    EXPECT_EQ(r.status, 2);
    r = run({"db", "drivers", "import", "driver.txt"});
    EXPECT_EQ(r.status, 2);
}

TEST_F(CliDatabases, ImportsDriversAndArticles)
{
    // The model name holds an apostrophe, a quote and a semicolon. The import stores it
    // upper-cased as W 99 'Q"; X and files it under category NEW.
    const QString wdr =
        folder.write("d.wdr", "[Driver]\r\nBrand=Maker\r\nModel=W 99 'q\"; x\r\nfs=37.5\r\nQts=0.39\r\n");
    CliResult r = run({"--lang", "en", "db", "drivers", "import", wdr});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    r = run({"db", "drivers", "list"});
    bool found = false;
    for (const QJsonValue& v : array(r)) {
        const QJsonObject o = v.toObject();
        if (o.value("BEZ").toString() == "W 99 'Q\"; X") {
            found = true;
            EXPECT_EQ(o.value("KAT").toString(), "NEW");
            EXPECT_DOUBLE_EQ(o.value("Qts").toDouble(), 0.39);
            EXPECT_NE(o.value("UserID").toString(), "0");
        }
    }
    EXPECT_TRUE(found) << r.out.toStdString();
    // The same file again is refused: the name is there.
    r = run({"--lang", "en", "db", "drivers", "import", wdr});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.contains("Driver is ignored because already present: W 99 'Q\"; X"))
        << r.err.toStdString();

    // A semicolon-separated article file after a header line. The imported OrderId gets a suffix
    // after MKP-10_, so the match is on that prefix, and exactly one such article must appear.
    const QString art = folder.write("a.art", "Corvana;export\nC;MKP-10;Film cap 10 uF;2.50;Maker;;10\n");
    r = run({"--lang", "en", "db", "articles", "import", art});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    // The import count is reported on stderr as an info line.
    EXPECT_EQ(r.err, "info: Articles imported: 1\n");
    r = run({"db", "articles", "list"});
    int imported = 0;
    for (const QJsonValue& v : array(r)) {
        const QJsonObject o = v.toObject();
        if (o.value("OrderId").toString().startsWith("MKP-10_")) {
            ++imported;
            EXPECT_EQ(o.value("Type").toString(), "C");
            EXPECT_DOUBLE_EQ(o.value("Price").toDouble(), 2.5);
            EXPECT_DOUBLE_EQ(o.value("C").toDouble(), 10.0);
        }
    }
    EXPECT_EQ(imported, 1);
}

// Names and values as foreign files and other programs leave them in the table: the list is one
// valid JSON document, and each entry is written exactly as below (control characters, DEL and
// C1 as \u escapes, everything else as it stands).
TEST_F(CliDatabases, ListsAwkwardNamesAsValidJson)
{
    ASSERT_EQ(run({"db", "drivers", "list"}).status, 0); // provisions the databases
    QString file;
    // The database file's path is read from the Datenbank/Datei= line of the config dump; mid(16)
    // drops that 16-character prefix.
    for (const QString& line : run({"config", "dump"}).out.split('\n'))
        if (line.startsWith("Datenbank/Datei="))
            file = line.mid(16);
    ASSERT_FALSE(file.isEmpty());

    struct Case {
        QString name;
        QVariant vas;
        const char* entry;
    };
    // Each case pairs a name and a Vas value with the exact start of its JSON entry. A double, a
    // null QVariant, a numeric string, a non-numeric string and 1e300 come out as 12.5, null,
    // 7.25, null and 1e+300.
    const Case cases[] = {
        {"!1 \"quoted\" 12\"", 12.5, R"({"BEZ":"!1 \"quoted\" 12\"","KAT":"K","FIRMA":"F","Vas":12.5,)"},
        {"!2 back\\slash\\", QVariant(), R"({"BEZ":"!2 back\\slash\\","KAT":"K","FIRMA":"F","Vas":null,)"},
        {QString::fromUtf8("!3 Hochtöner Ø26 中 \xF0\x9F\x94\x8A"), QStringLiteral("7.25"),
         "{\"BEZ\":\"!3 Hochtöner Ø26 中 \xF0\x9F\x94\x8A\",\"KAT\":\"K\",\"FIRMA\":\"F\",\"Vas\":7.25,"},
        {QString("!4 tab\tline\nreturn\r bell") + QChar(7) + QChar(0x1b) + "[2J",
         QStringLiteral("not a number"),
         R"({"BEZ":"!4 tab\tline\nreturn\r bell\u0007\u001b[2J","KAT":"K","FIRMA":"F","Vas":null,)"},
        {QString("!5 del") + QChar(0x7f) + " c1" + QChar(0x85) + QChar(0x9b) + "x", 1e300,
         R"({"BEZ":"!5 del\u007f c1\u0085\u009bx","KAT":"K","FIRMA":"F","Vas":1e+300,)"},
    };
    {
        // The block scope destroys the connection and the query before removeDatabase, which Qt
        // needs in order to drop the named connection while nothing still uses it.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "awkward-names");
        db.setDatabaseName(file);
        ASSERT_TRUE(db.open());
        QSqlQuery insert(db);
        // Values go in as bound parameters, so quotes and control characters reach the table
        // exactly as written.
        ASSERT_TRUE(insert.prepare("INSERT INTO speaker (BEZ, KAT, FIRMA, Vas, qts, Preis1, UserID) "
                                   "VALUES (?, 'K', 'F', ?, 0.39, NULL, '0')"));
        for (const Case& c : cases) {
            insert.bindValue(0, c.name);
            insert.bindValue(1, c.vas);
            ASSERT_TRUE(insert.exec()) << c.entry;
        }
    }
    QSqlDatabase::removeDatabase("awkward-names");

    // Listed through the program again, these rows must still give one parseable JSON document.
    const CliResult r = run({"db", "drivers", "list"});
    ASSERT_EQ(r.status, 0) << qPrintable(r.err);
    QJsonParseError error;
    const QJsonArray drivers = QJsonDocument::fromJson(r.out.toUtf8(), &error).array();
    ASSERT_EQ(error.error, QJsonParseError::NoError) << qPrintable(error.errorString());
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // Listed by name: the "!" names come first, in the order of the table.
        EXPECT_EQ(drivers.at(qsizetype(i)).toObject().value("BEZ").toString(), cases[i].name);
        // Matching the raw text checks the key order BEZ, KAT, FIRMA, Vas, Qts, Preis1, UserID,
        // which the parsed object cannot show. The column inserted as qts is printed as Qts.
        EXPECT_TRUE(r.out.contains(QString::fromUtf8(cases[i].entry) + R"("Qts":0.39,"Preis1":null,"UserID":"0"})"))
            << cases[i].entry;
    }
}

} // namespace
