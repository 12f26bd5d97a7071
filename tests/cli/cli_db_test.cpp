#include "test_support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// The database commands on a fresh documents folder: the shipped catalogues are provisioned on
// first use and then changed in place.
class CliDatabases : public ::testing::Test {
protected:
    CliResult run(const QStringList& arguments)
    {
        return runCorvanaCli(arguments,
                             {QStringLiteral("CORVANA_CONFIG_DIR=") + folder.file("config"),
                              QStringLiteral("CORVANA_DOCUMENTS_DIR=") + folder.file("documents")});
    }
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
    EXPECT_EQ(first.keys(), (QStringList{"BEZ", "FIRMA", "KAT", "Preis1", "Qts", "UserID", "Vas"}));
    EXPECT_EQ(first.value("UserID").toString(), "0");

    r = run({"db", "drivers", "show", "Example WO130 paper cone"});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const QJsonObject shown = QJsonDocument::fromJson(r.out.toUtf8()).object();
    EXPECT_EQ(shown.value("BEZ").toString(), "Example WO130 paper cone");
    EXPECT_EQ(shown.value("THS").toObject().size(), 22);
    EXPECT_EQ(shown.value("Wandler").toObject().value("Typ").toString(), "WOOFER130");
    EXPECT_EQ(shown.value("Wandler").toObject().value("Form").toInt(), 0);

    r = run({"--lang", "en", "db", "drivers", "show", "No \"such\"; driver'"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "error: Database: No driver found: <No \"such\"; driver'>\n");

    r = run({"db", "drivers", "list", "--trash"});
    EXPECT_EQ(r.out, "[]\n");

    r = run({"db", "articles", "list"});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_GE(array(r).size(), 200);

    r = run({"db", "drivers", "frobnicate"});
    EXPECT_EQ(r.status, 2);
    r = run({"db", "drivers", "import", "driver.txt"});
    EXPECT_EQ(r.status, 2);
}

TEST_F(CliDatabases, ImportsDriversAndArticles)
{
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

    const QString art = folder.write("a.art", "Corvana;export\nC;MKP-10;Film cap 10 uF;2.50;Maker;;10\n");
    r = run({"--lang", "en", "db", "articles", "import", art});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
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

} // namespace
