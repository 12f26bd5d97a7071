/*
 * Checks the databases shipped with the program and how they are put in place. ShippedDb opens a
 * shipped SQLite file read-only under its own connection and turns query rows into maps from
 * column name to value. The catalogue tests use those maps to check column order, driver families,
 * frame dimensions, physical relations between driver parameters, standard value series of
 * articles and inductor resistances. The DatabaseProvisioning fixture points the configured driver
 * and article paths into a TestFolder and calls provisionDatabases. That call must copy a shipped
 * file only where none exists, and put the path it could not write into the error text. The last
 * test runs the command-line tool, which is given the shipped folder through an environment
 * variable.
 */
#include "shell/app_config.h"
#include "shell/provisioning.h"
#include "shell/shipped_data.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

#include "db/driver_parameter_formulas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <vector>

namespace {

// Air density used in the Vas, efficiency and SPL relations below.
constexpr double kRho = 1.204; // kg/m^3
constexpr double kC = 344.7;   // m/s, as behind the Nref calculator's constant
constexpr double kPi = 3.14159265358979323846;

// Opens a shipped database read-only for the life of the object.
class ShippedDb {
public:
    // The connection name includes the file name, so the driver and article databases can be open
    // at the same time without one connection replacing the other.
    explicit ShippedDb(const QString& file) : m_name(QStringLiteral("shipped-") + file)
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(shippedDatabaseDir() + file);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        // open() is only tried when the file exists, so m_open is false for a missing file
        // whatever the driver would do.
        m_open = QFileInfo::exists(db.databaseName()) && db.open();
    }
    // The connection is removed when the object goes out of scope; QSqlDatabase copies from db()
    // must be gone by then, or Qt reports the connection as still in use.
    ~ShippedDb() { QSqlDatabase::removeDatabase(m_name); }
    bool open() const { return m_open; }
    QSqlDatabase db() const { return QSqlDatabase::database(m_name); }

    // Column names in the table's declared order, read from the record Qt builds for it; a table
    // that does not exist gives an empty list.
    QStringList columns(const QString& table) const
    {
        QStringList names;
        const QSqlRecord record = db().record(table);
        for (int i = 0; i < record.count(); ++i)
            names << record.fieldName(i);
        return names;
    }
    // Every row of a query as column name -> value.
    std::vector<std::map<QString, QVariant>> rows(const QString& sql) const
    {
        std::vector<std::map<QString, QVariant>> result;
        QSqlQuery query(db());
        // A failing statement becomes a test failure that shows its text, and the caller gets an
        // empty vector, so loops over the rows simply do nothing.
        EXPECT_TRUE(query.exec(sql)) << qPrintable(sql);
        while (query.next()) {
            std::map<QString, QVariant> row;
            // Keys are column names, so a result with the same name twice keeps only the last
            // value.
            for (int i = 0; i < query.record().count(); ++i)
                row[query.record().fieldName(i)] = query.value(i);
            result.push_back(row);
        }
        return result;
    }

private:
    QString m_name;
    bool m_open = false;
};

// std::map::at throws for a column that is not in the row, so a misspelt name fails the test
// instead of reading 0.
double num(const std::map<QString, QVariant>& row, const char* column)
{
    return row.at(QString::fromLatin1(column)).toDouble();
}

QString text(const std::map<QString, QVariant>& row, const char* column)
{
    return row.at(QString::fromLatin1(column)).toString();
}

// Values of one article kind, selected by order-code prefix, sorted.
std::vector<double> values(const ShippedDb& db, const QString& column, const QString& orderPrefix)
{
    // The prefix is pasted into a LIKE pattern, e.g. "R5W-" gives "R5W-%"; only one column is
    // selected, so row.begin() is that column.
    std::vector<double> result;
    for (const auto& row :
         db.rows(QStringLiteral("SELECT ") + column + QStringLiteral(" FROM parts WHERE OrderId LIKE '") +
                 orderPrefix + QStringLiteral("%'")))
        result.push_back(row.begin()->second.toDouble());
    std::sort(result.begin(), result.end());
    return result;
}

void expectSeries(const std::vector<double>& actual, const std::vector<double>& expected, const char* what)
{
    // Sizes are checked first so a missing or extra article ends this comparison instead of
    // shifting every later value; the test itself goes on.
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-9) << what << " #" << i;
}

TEST(ShippedCatalogue, TablesHaveTheExchangeColumnOrder)
{
    // The remote exchange copies records by position, so the order is part of the format.
    ShippedDb drivers(QString::fromLatin1(kShippedDriverDatabase));
    ShippedDb parts(QString::fromLatin1(kShippedArticleDatabase));
    ASSERT_TRUE(drivers.open()) << qPrintable(shippedDatabaseDir());
    ASSERT_TRUE(parts.open()) << qPrintable(shippedDatabaseDir());
    // Compared as whole lists, so a renamed, missing, extra or moved column fails alike.
    const QStringList speaker = {
        "ID",         "BEZ",       "FIRMA",      "KAT",      "ArtikelNr1", "Preis1",   "PDF",
        "WWW",        "Bemerkung", "Messdatei",  "KORBFORM", "einbautief", "aussenmm", "aussenmm2",
        "einbaumm",   "schwingmm", "fms",        "qms",      "qes",        "qts",      "Vas",
        "Nref",       "EBP",       "Sd",         "Bl",       "Cms",        "MMS",      "RMS",
        "SPL",        "Imp",       "Re",         "Zres",     "LE",         "BELSINUS", "BELMUSIK",
        "Spalthoehe", "XMS",       "SCHWINGHOE", "Res",      "fmc",        "qmc",      "qec",
        "volc",       "Stand",     "UserID",     "MEMSICKE"};
    EXPECT_EQ(drivers.columns("speaker"), speaker);
    const QStringList article = {"ID",  "OrderId", "Type", "Note",  "Price",  "Vendor",  "www",
                                 "R_W", "L",       "C",    "Stand", "UserId", "MATERIAL"};
    EXPECT_EQ(parts.columns("parts"), article);
}

TEST(ShippedCatalogue, DriversCoverEveryFamilyAsSharedActiveRecords)
{
    ShippedDb db(QString::fromLatin1(kShippedDriverDatabase));
    ASSERT_TRUE(db.open());
    const auto rows = db.rows("SELECT * FROM speaker");
    // At least 30 records in all; the family counts are checked after the loop.
    EXPECT_GE(rows.size(), 30u);
    std::map<QString, int> families;
    std::set<QString> names;
    for (const auto& r : rows) {
        const QString name = text(r, "BEZ");
        // insert's second member is false for a name already seen, which marks a duplicate.
        EXPECT_TRUE(names.insert(name).second) << "duplicate " << qPrintable(name);
        // Families are counted by the first two letters of KAT, as driverFamily derives them.
        ++families[text(r, "KAT").left(2)];
        // Each record must belong to user "0", leave MEMSICKE null, have a price, a note
        // containing "Example" and a Stand value.
        EXPECT_EQ(text(r, "UserID"), "0") << qPrintable(name);
        EXPECT_TRUE(r.at("MEMSICKE").isNull()) << qPrintable(name);
        EXPECT_GT(num(r, "Preis1"), 0.0) << qPrintable(name);
        EXPECT_TRUE(text(r, "Bemerkung").contains("Example")) << qPrintable(name);
        EXPECT_FALSE(text(r, "Stand").isEmpty()) << qPrintable(name);

        // Frame: the dimensions of the shape are there and fit inside each other.
        const QString shape = text(r, "KORBFORM");
        const double outer = num(r, "aussenmm"), inner = num(r, "einbaumm"), depth = num(r, "einbautief");
        EXPECT_GT(depth, 10.0) << qPrintable(name);
        EXPECT_GT(inner, 10.0) << qPrintable(name);
        EXPECT_LT(inner, outer) << qPrintable(name);
        // Which second dimensions are filled depends on the shape: ROUND has neither, RECTANGLE
        // and OTHER add aussenmm2 no smaller than the mounting size, and RECTANGLE-RECTANGLE also
        // needs schwingmm below aussenmm2.
        if (shape == "ROUND") {
            EXPECT_TRUE(r.at("aussenmm2").isNull()) << qPrintable(name);
            EXPECT_TRUE(r.at("schwingmm").isNull()) << qPrintable(name);
        } else if (shape == "RECTANGLE" || shape == "OTHER") {
            EXPECT_GE(num(r, "aussenmm2"), inner) << qPrintable(name);
            EXPECT_TRUE(r.at("schwingmm").isNull()) << qPrintable(name);
        } else {
            // Any other shape word stops the test here, since the shipped data may only use these
            // four.
            ASSERT_EQ(shape, "RECTANGLE-RECTANGLE") << qPrintable(name);
            EXPECT_LT(num(r, "schwingmm"), num(r, "aussenmm2")) << qPrintable(name);
        }
        if (text(r, "KAT").startsWith("RA")) {
            EXPECT_EQ(shape, "ROUND") << qPrintable(name);
        }
    }
    // Each of the seven families needs at least two records.
    for (const char* family : {"TW", "DM", "MI", "WO", "CO", "RA", "AI"})
        EXPECT_GE(families[QString::fromLatin1(family)], 2) << family;
    // A family missing from the data is inserted with 0 by operator[] in the loop above and fails
    // there, so this size check only catches extra families.
    EXPECT_EQ(families.size(), 7u); // no code the driver window refuses to save
}

TEST(ShippedCatalogue, DriverParametersAreSelfConsistent)
{
    // Textbook relations between the stored values, each within the rounding of four decimals.
    ShippedDb db(QString::fromLatin1(kShippedDriverDatabase));
    ASSERT_TRUE(db.open());
    // Passes when the difference stays within the relative tolerance plus an absolute 6e-5; e.g.
    // expected 50 with relative 0.002 allows 0.1 + 0.00006.
    auto near = [](double actual, double expected, double relative) {
        return std::abs(actual - expected) <=
               relative * std::abs(expected) + 6e-5; // half a unit of the fourth decimal
    };
    for (const auto& r : db.rows("SELECT * FROM speaker")) {
        const std::string name = text(r, "BEZ").toStdString();
        SCOPED_TRACE(name);
        const double fs = num(r, "fms"), qms = num(r, "qms"), qes = num(r, "qes"), qts = num(r, "qts");
        // Stored units become SI: MMS grams to kg, Cms divided by 1000, Sd cm² to m².
        const double mms = num(r, "MMS") / 1000.0, cms = num(r, "Cms") / 1000.0, sd = num(r, "Sd") / 1e4;
        const double re = num(r, "Re"), bl = num(r, "Bl");
        EXPECT_GT(fs, 10.0);
        // AI records only need a positive Re and SPL above 80; none of the mechanical relations
        // are checked for them.
        if (text(r, "KAT").startsWith("AI")) {
            EXPECT_GT(re, 0.0);
            EXPECT_GT(num(r, "SPL"), 80.0);
            continue;
        }
        // ASSERT, because the relations below divide by these values or take their root.
        ASSERT_GT(mms, 0.0);
        ASSERT_GT(cms, 0.0);
        ASSERT_GT(qms, 0.0);
        // fs = 1/(2π·√(Mms·Cms)); e.g. Mms 0.01 kg and Cms 0.001 m/N give √1e-5 ≈ 0.003162, so fs
        // ≈ 50.3 Hz.
        EXPECT_TRUE(near(fs, 1.0 / (2 * kPi * std::sqrt(mms * cms)), 0.002)) << "fs from Mms and Cms";
        // Vas = ρ·c²·Sd²·Cms in m³, times 1000 for litres.
        EXPECT_TRUE(near(num(r, "Vas"), kRho * kC * kC * sd * sd * cms * 1000.0, 0.002)) << "Vas";
        EXPECT_TRUE(near(num(r, "RMS"), 2 * kPi * fs * mms / qms, 0.002)) << "Rms";
        // RA records stop here, before the checks that divide by qes.
        if (text(r, "KAT").startsWith("RA")) {
            EXPECT_EQ(qes, 0.0); // no motor
            EXPECT_GT(num(r, "SCHWINGHOE"), 0.0);
            continue;
        }
        // ASSERT before the relations that divide by qes.
        ASSERT_GT(qes, 0.0);
        EXPECT_TRUE(near(qts, qes * qms / (qes + qms), 0.002)) << "Qts";
        EXPECT_TRUE(near(num(r, "EBP"), fs / qes, 0.002)) << "EBP";
        EXPECT_TRUE(near(qes, 2 * kPi * fs * mms * re / (bl * bl), 0.002)) << "Qes from Bl";
        EXPECT_TRUE(near(num(r, "Zres"), re * (1 + qms / qes), 0.002)) << "Zres";
        // Reference efficiency as a fraction; Nref stores it in percent.
        const double eta = kRho * bl * bl * sd * sd / (2 * kPi * kC * re * mms * mms);
        EXPECT_TRUE(near(num(r, "Nref"), eta * 100.0, 0.002)) << "Nref";
        // The Nref calculator gives back the stored value (Vas is stored with four decimals, which
        // is coarse for the smallest tweeters).
        EXPECT_TRUE(
            near(nrefPercent(fs, num(r, "Vas"), qes), num(r, "Nref"), 0.003 + 0.00005 / num(r, "Vas")))
            << "Nref calculator";
        // e.g. η = 0.005 gives 112.1 + 10·log10(0.005) ≈ 112.1 − 23.0 = 89.1 dB, to be met within
        // 0.051 dB.
        EXPECT_NEAR(num(r, "SPL"), 112.1 + 10 * std::log10(eta), 0.051) << "SPL";
        // Plausible ranges for a real driver of its kind.
        EXPECT_GT(qts, 0.2);
        EXPECT_LT(qts, 1.0);
        EXPECT_GT(num(r, "SPL"), 80.0);
        EXPECT_LT(num(r, "SPL"), 100.0);
        // Imp is read as text and converted.
        const double nominal = text(r, "Imp").toDouble();
        EXPECT_GT(nominal, re) << "nominal impedance above Re";
        EXPECT_GT(num(r, "BELMUSIK"), 0.0);
        EXPECT_GE(num(r, "BELSINUS"), num(r, "BELMUSIK"));
        EXPECT_GE(num(r, "SCHWINGHOE"), num(r, "XMS"));
    }
}

TEST(ShippedCatalogue, ArticlesFollowTheStandardSeries)
{
    ShippedDb db(QString::fromLatin1(kShippedArticleDatabase));
    ASSERT_TRUE(db.open());
    // The same E12 list checks both resistor power ratings; values() has already sorted what it
    // read.
    const std::vector<double> e12Ohm = {1.0, 1.2, 1.5, 1.8, 2.2, 2.7, 3.3, 3.9, 4.7, 5.6, 6.8,
                                        8.2, 10,  12,  15,  18,  22,  27,  33,  39,  47};
    expectSeries(values(db, "R_W", "R5W-"), e12Ohm, "5 W resistors");
    expectSeries(values(db, "R_W", "R10W-"), e12Ohm, "10 W resistors");
    expectSeries(values(db, "C", "MKP250-"),
                 {0.47, 0.56, 0.68, 0.82, 1.0, 1.2, 1.5, 1.8, 2.2, 2.7, 3.3, 3.9, 4.7,
                  5.6,  6.8,  8.2,  10,   12,  15,  18,  22,  27,  33,  39,  47},
                 "E12 film capacitors");
    expectSeries(values(db, "C", "MKT100-"), {0.47, 0.68, 1.0, 1.5, 2.2, 3.3, 4.7, 6.8, 10, 15, 22, 33, 47},
                 "E6 film capacitors");
    // For electrolytic capacitors only their presence is checked, not a series.
    EXPECT_FALSE(values(db, "C", "ELKO").empty());
    const std::vector<double> e12mH = {0.1,  0.12, 0.15, 0.18, 0.22, 0.27, 0.33, 0.39, 0.47,
                                       0.56, 0.68, 0.82, 1.0,  1.2,  1.5,  1.8,  2.2,  2.7,
                                       3.3,  3.9,  4.7,  5.6,  6.8,  8.2,  10};
    expectSeries(values(db, "L", "L1.00-"), e12mH, "1.0 mm air-core inductors");

    std::map<QString, int> kinds;
    for (const auto& r : db.rows("SELECT * FROM parts")) {
        const QString type = text(r, "Type");
        ++kinds[type];
        EXPECT_GT(num(r, "Price"), 0.0) << qPrintable(text(r, "OrderId"));
        EXPECT_EQ(text(r, "UserId"), "0");
        EXPECT_TRUE(r.at("MATERIAL").isNull());
        // The value column depends on the kind: C and CE read C, types starting with L read L,
        // everything else reads R_W.
        const double value = type == "C" || type == "CE" ? num(r, "C")
                             : type.startsWith("L")      ? num(r, "L")
                                                         : num(r, "R_W");
        EXPECT_GT(value, 0.0) << qPrintable(text(r, "OrderId"));
        if (type == "W") {
            EXPECT_GE(num(r, "R_W"), 1.0) << "thickness in cm";
            EXPECT_LE(num(r, "R_W"), 2.5) << "thickness in cm";
        }
    }
    // Each of the six kinds needs at least ten articles; as with the families, operator[] adds
    // missing kinds, so the size check catches only extra kinds.
    for (const char* kind : {"R", "L", "LK", "C", "CE", "W"})
        EXPECT_GE(kinds[QString::fromLatin1(kind)], 10) << kind;
    EXPECT_EQ(kinds.size(), 6u);
}

TEST(ShippedCatalogue, InductorResistanceFollowsTheWinding)
{
    ShippedDb db(QString::fromLatin1(kShippedArticleDatabase));
    ASSERT_TRUE(db.open());
    // Hand calculation: a Brooks coil of 1 mH in 1.0 mm copper needs about 169 turns, 22 m of
    // wire, about 0.48 ohm.
    const auto oneMilli = db.rows("SELECT R_W FROM parts WHERE Type='L' AND OrderId LIKE 'L1.00-%' AND L=1");
    ASSERT_EQ(oneMilli.size(), 1u);
    EXPECT_NEAR(oneMilli[0].begin()->second.toDouble(), 0.48, 0.05);

    // Per type and wire, resistance rises with inductance; at the same inductance a thicker wire
    // has less resistance, and a ferrite core less than air.
    std::map<QString, std::vector<std::pair<double, double>>> byWire; // prefix -> (L, R)
    std::map<double, std::map<QString, double>> byValue;              // L -> prefix -> R
    for (const auto& r : db.rows("SELECT OrderId, L, R_W FROM parts WHERE Type IN ('L','LK')")) {
        // The wire prefix is the order code up to its first dash, e.g. "L1.00-…" gives "L1.00".
        const QString prefix = text(r, "OrderId").section(QLatin1Char('-'), 0, 0);
        byWire[prefix].push_back({num(r, "L"), num(r, "R_W")});
        byValue[num(r, "L")][prefix] = num(r, "R_W");
    }
    EXPECT_GE(byWire.size(), 5u);
    for (auto& [prefix, list] : byWire) {
        // Sorting the pairs orders by inductance, so each resistance must be strictly above the
        // one before; two articles of equal inductance on one wire would fail.
        std::sort(list.begin(), list.end());
        for (size_t i = 1; i < list.size(); ++i)
            EXPECT_GT(list[i].second, list[i - 1].second)
                << qPrintable(prefix) << " at " << list[i].first << " mH";
    }
    for (const auto& [l, wires] : byValue) {
        // Gives -1 for a wire that has no article of this inductance; each comparison below runs
        // only when both wires have one.
        auto r = [&](const char* prefix) {
            const auto it = wires.find(QString::fromLatin1(prefix));
            return it == wires.end() ? -1.0 : it->second;
        };
        if (r("L0.71") > 0 && r("L1.00") > 0) {
            EXPECT_GT(r("L0.71"), r("L1.00")) << l;
        }
        if (r("L1.00") > 0 && r("L1.40") > 0) {
            EXPECT_GT(r("L1.00"), r("L1.40")) << l;
        }
        if (r("L1.00") > 0 && r("LK1.0") > 0) {
            EXPECT_GT(r("L1.00"), r("LK1.0")) << l;
        }
    }
}

TEST(ShippedCatalogue, FilterFieldListNamesTheRightColumns)
{
    // The parameter filter addresses columns by their 1-based position; an off-by-one here filters
    // on the wrong value without any error.
    ShippedDb db(QString::fromLatin1(kShippedDriverDatabase));
    ASSERT_TRUE(db.open());
    const QStringList columns = db.columns("speaker");
    const std::map<QString, QString> expected = {
        {"Name", "BEZ"},
        {"Type", "KAT"},
        {"Price", "Preis1"},
        {"Shape", "KORBFORM"},
        {"fs (Hz)", "fms"},
        {"Qts", "qts"},
        {"Vas (Ltr)", "Vas"},
        {"Sd (cm2)", "Sd"},
        {"Mms (g)", "MMS"},
        {"Z (Ohm)", "Imp"},
        {"Le (mH)", "LE"},
        {"Power RMS (W)", "BELMUSIK"},
        {"Xmax (mm)", "SCHWINGHOE"},
        {"Note", "Bemerkung"},
    };
    QFile file(sourcePath("data/_lspdbx.def"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    int checked = 0;
    // The file is read as Latin-1 and split on CRLF, skipping empty lines; each line is a display
    // name, a semicolon and a column position.
    const QStringList lines = QString::fromLatin1(file.readAll()).split("\r\n", Qt::SkipEmptyParts);
    for (const QString& line : lines) {
        bool ok = false;
        // Everything after the first semicolon must parse as a whole number, so a third field
        // would fail here.
        const int field = line.section(';', 1).toInt(&ok);
        // Positions below 2 or past the last column fail for every line, not only the expected
        // names.
        ASSERT_TRUE(ok && field >= 2 && field <= columns.size()) << qPrintable(line);
        const auto it = expected.find(line.section(';', 0, 0));
        if (it != expected.end()) {
            // Positions are 1-based: field 2 reads columns[1], which is "BEZ".
            EXPECT_EQ(columns[field - 1], it->second) << qPrintable(line);
            ++checked;
        }
    }
    // Every expected name must appear once in the file.
    EXPECT_EQ(checked, int(expected.size()));
}

class DatabaseProvisioning : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Neither folder exists yet, so provisioning must create the folders it copies into.
        config.datenbank.Datei = folder.file("docs/Corvana/database/lsp_db.db");
        config.bauteilDB.Datei = folder.file("elsewhere/bauteil_db.db");
    }
    QByteArray shipped(const char* name) const
    {
        QFile file(shippedDatabaseDir() + QString::fromLatin1(name));
        // Empty when the shipped file cannot be read; the first test checks this before comparing
        // contents, so two empty arrays do not pass as equal.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    static QByteArray contents(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    TestFolder folder;
    AppConfig config;
};

TEST_F(DatabaseProvisioning, CopiesOnlyWhereNoDatabaseExists)
{
    ASSERT_FALSE(shipped(kShippedDriverDatabase).isEmpty());
    // The user's own article database must survive, whatever it holds.
    QDir().mkpath(folder.file("elsewhere"));
    const QString own = folder.write("elsewhere/bauteil_db.db", "my own articles");

    QString error;
    // Only the driver database is reported, since the article path already holds a file.
    EXPECT_EQ(provisionDatabases(config, shippedDatabaseDir(), &error), QStringList{config.datenbank.Datei});
    EXPECT_EQ(error, "");
    EXPECT_EQ(contents(config.datenbank.Datei), shipped(kShippedDriverDatabase));
    EXPECT_EQ(contents(own), "my own articles");
    // Both flags are true even though only one file was copied: the user's file counts as present.
    EXPECT_TRUE(config.driverDatabasePresent);
    EXPECT_TRUE(config.articleDatabasePresent);

    // A second start copies nothing, even after the user changed the copied database.
    QFile changed(config.datenbank.Datei);
    ASSERT_TRUE(changed.open(QIODevice::WriteOnly | QIODevice::Truncate));
    changed.write("edited");
    changed.close();
    // Nothing is copied the second time; the returned list is empty and the edit stays.
    EXPECT_TRUE(provisionDatabases(config, shippedDatabaseDir(), &error).isEmpty());
    EXPECT_EQ(contents(config.datenbank.Datei), "edited");
    EXPECT_EQ(error, "");
}

TEST_F(DatabaseProvisioning, BothDatabasesCopiedAndUsable)
{
    QString error;
    const QStringList copied = provisionDatabases(config, shippedDatabaseDir(), &error);
    // Both targets are free, so both files are copied.
    EXPECT_EQ(copied.size(), 2);
    EXPECT_EQ(error, "");
    EXPECT_EQ(contents(config.bauteilDB.Datei), shipped(kShippedArticleDatabase));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("copied"));
        db.setDatabaseName(config.bauteilDB.Datei);
        ASSERT_TRUE(db.open());
        QSqlQuery query(db);
        ASSERT_TRUE(query.exec("SELECT COUNT(*) FROM parts WHERE Type='W'"));
        ASSERT_TRUE(query.next());
        EXPECT_GT(query.value(0).toInt(), 0);
    }
    QSqlDatabase::removeDatabase(QStringLiteral("copied"));
}

TEST_F(DatabaseProvisioning, MissingShippedDatabasesLeaveNothingBehind)
{
    QString error;
    // A shipped folder that does not exist is not an error: the error text stays empty, no file is
    // created and both flags stay false.
    EXPECT_TRUE(provisionDatabases(config, folder.file("no such folder"), &error).isEmpty());
    EXPECT_EQ(error, "");
    EXPECT_FALSE(QFileInfo::exists(config.datenbank.Datei));
    EXPECT_FALSE(config.driverDatabasePresent);
    EXPECT_FALSE(config.articleDatabasePresent);
}

TEST_F(DatabaseProvisioning, UnwritableTargetIsNamed)
{
    // A plain file where the database folder should be: the folder can not be made.
    folder.write("blocked", "a file, not a folder");
    config.datenbank.Datei = folder.file("blocked/lsp_db.db");
    QString error;
    provisionDatabases(config, shippedDatabaseDir(), &error);
    // The error text is the path that could not be written.
    EXPECT_EQ(error, config.datenbank.Datei);
    EXPECT_FALSE(config.driverDatabasePresent);
    EXPECT_TRUE(config.articleDatabasePresent); // the other one is still provided
}

TEST(DatabaseProvisioningCli, ProvisionPutsTheDatabasesIntoTheDocumentsFolder)
{
    TestFolder folder;
    const QStringList args = {"provision", "--config-dir", folder.file("config"), "--documents-dir",
                              folder.file("docs")};
    // The tool takes the shipped folder from this environment variable and prints each copied path
    // on stdout.
    const QStringList env = {QStringLiteral("CORVANA_SHIPPED_DB_DIR=") + shippedDatabaseDir()};
    const CliResult first = runCorvanaCli(args, env);
    EXPECT_EQ(first.status, 0) << qPrintable(first.err);
    const QString database = folder.file("docs/Corvana/database/");
    EXPECT_TRUE(first.out.contains(database + "lsp_db.db")) << qPrintable(first.out);
    EXPECT_TRUE(first.out.contains(database + "bauteil_db.db")) << qPrintable(first.out);
    EXPECT_TRUE(QFileInfo(database + "lsp_db.db").size() > 0);
    // A second run has nothing to copy and prints nothing.
    EXPECT_EQ(runCorvanaCli(args, env).out, "");
}

} // namespace
