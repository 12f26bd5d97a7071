/*
 * Tests loading and storing the startup configuration. loadStartupConfiguration fills an AppConfig
 * from defaults, from the previous generation's INI file and from the current file.
 * storeConfiguration writes the configuration back, dumpConfiguration lists it, and checkscreen
 * keeps window positions on the screen. Every test runs in the ConfigTest fixture, which points
 * the configuration folder variable at a fresh test folder and fixes every machine-dependent input
 * of ConfigContext, so derived values such as the user id are exact. Written files are read back
 * through IniFile and compared with the configuration table.
 */
#include "shell/config_io.h"
#include "shell/config_store.h"
#include "shell/config_table.h"
#include "shell/ini_file.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

// A context that depends on nothing of the machine: fixed folders, no network adapter unless
// a test gives one, a fixed date and random number.
class ConfigTest : public ::testing::Test {
protected:
    // Runs before each test. It redirects the configuration folder before any load, because
    // loadStartupConfiguration reads and writes its files there, and replaces the clock, the
    // random source and the adapter lookup with lambdas so results repeat.
    void SetUp() override
    {
        qputenv("CORVANA_CONFIG_DIR", folder.file("config").toUtf8());
        context.documentsDir = folder.path() + "/Docs/";
        context.currentDir = folder.path() + "/";
        context.programDir = folder.path() + "/program/";
        context.version = "25.0.0";
        context.hardwareAddress = [] { return QString(); };
        context.now = [] { return QDateTime(QDate(2026, 12, 12), QTime(10, 0)); };
        context.random = [](int) { return 4242; };
        context.enterProgramDir = false;
    }
    // Removed after each test so later tests do not inherit the temporary configuration folder.
    void TearDown() override { qunsetenv("CORVANA_CONFIG_DIR"); }

    // Writes raw text into the configuration folder; the name may carry a subfolder, as the
    // previous generation's file does.
    void writeConfig(const QString& text, const QString& name = "Corvana2.ini")
    {
        folder.write("config/" + name, text.toUtf8());
    }

    // Loads the current file as UTF-8 so a test can inspect what the first start or
    // storeConfiguration wrote.
    IniFile storedConfig() const
    {
        return IniFile::load(folder.file("config/Corvana2.ini"), IniFile::Encoding::Utf8);
    }

    TestFolder folder;
    ConfigContext context;
    // Holds the English locale for the fixture's lifetime, so decimals read with a dot unless a
    // test opens a narrower scope.
    LocaleScope locale{LocaleScope::english()};
};

// With no file present, every value comes from the defaults: folders under the documents folder
// plus a program subfolder, the program folder as path, and a user id built from the fixed clock
// and random number.
TEST_F(ConfigTest, FirstStartAppliesEveryDefaultAndCreatesTheFile)
{
    AppConfig c = loadStartupConfiguration(context);
    const QString docs = folder.path() + "/Docs/Corvana/";
    EXPECT_EQ(c.path, context.programDir);
    EXPECT_EQ(c.system.CloudSync, 1);
    EXPECT_EQ(c.system.Waehrung, "EUR");
    EXPECT_EQ(c.system.FormL[0], 1);
    EXPECT_EQ(c.system.FormT[0], 1);
    EXPECT_EQ(c.system.FormL[1], 20);
    EXPECT_EQ(c.system.FormT[1], 150);
    EXPECT_EQ(c.system.FormL[7], 141);
    EXPECT_EQ(c.system.FormT[7], 351);
    EXPECT_EQ(c.system.xyw, 800);
    EXPECT_EQ(c.datenbank.Bildpfad, context.currentDir);
    EXPECT_EQ(c.datenbank.PdfPfad, docs + "PDF files/");
    EXPECT_EQ(c.datenbank.Datei, docs + "database/lsp_db.db");
    EXPECT_EQ(c.bauteilDB.Datei, docs + "database/bauteil_db.db");
    EXPECT_EQ(c.databaseDir, docs + "database/");
    EXPECT_FALSE(c.driverDatabasePresent);
    EXPECT_EQ(c.projekt.Messdaten, docs);
    EXPECT_EQ(c.projekt.Pfad, docs + "project/");
    EXPECT_EQ(c.projekt.Farbe, 0xFF0000);
    EXPECT_EQ(c.gehaeuse.Pfad, docs + "enclosure/");
    EXPECT_EQ(c.gehaeuse.boxholzcm, "2.2");
    EXPECT_FLOAT_EQ(c.gehaeuse.PrintFaktor, 4.0f);
    EXPECT_EQ(c.gehaeuse.Intervall3D, 100);
    EXPECT_EQ(c.volumen.q, "0.707");
    EXPECT_EQ(c.C, 343);
    EXPECT_FLOAT_EQ(c.CD, 0.8f);
    EXPECT_FLOAT_EQ(c.VF, 0.15f);
    EXPECT_EQ(c.fwEditor.Pfad, docs + "crossover/");
    EXPECT_EQ(c.fwEditor.SuchgenauigkeitProzent, 5);
    EXPECT_FLOAT_EQ(c.fwEditor.LSchwelle, 3.3f);
    EXPECT_EQ(c.eq.DCX2496In2, 8);
    // No adapter answers here: days since 30 December 1899, then 1000000 + the random number.
    EXPECT_EQ(c.system.UserId, "463681004242");
    // The second speaker key defaults to the user id, while Spkey0 stays empty, as the dump test
    // shows.
    EXPECT_EQ(c.system.Spkey[1], c.system.UserId);

    // The file exists afterwards with every section, and is the owner's alone.
    const QString file = folder.file("config/Corvana2.ini");
    ASSERT_TRUE(QFileInfo::exists(file));
    // Both the group and the other read bits must be clear; write bits are not checked here.
    EXPECT_EQ(QFile::permissions(file) & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
              QFileDevice::Permissions{});
    const QStringList sections = storedConfig().sectionNames();
    // Every section is written even when all of its values came from defaults.
    for (const char* s : {"General", "System", "Web", "Datenbank", "BauteilDB", "Projekt", "Gehaeuseeditor",
                          "Volumenberechnung", "FWEditor", "EQ"})
        EXPECT_TRUE(sections.contains(QString::fromUtf8(s))) << s;
    // The previous generation's file is read, never created.
    EXPECT_FALSE(QFileInfo::exists(folder.file("config/Corvana/2.x.ini")));
}

// makeUserId upper-cases the adapter address and drops its colons. On the real machine the result
// is either twelve hex digits or the fallback form: five day digits, a 1, then six more digits.
TEST_F(ConfigTest, UserIdFromTheHardwareAddress)
{
    context.hardwareAddress = [] { return QStringLiteral("00:1a:2B:3c:4D:5e"); };
    EXPECT_EQ(makeUserId(context), "001A2B3C4D5E");
    const QRegularExpression hex("^[0-9A-F]{12}$");
    EXPECT_TRUE(hex.match(makeUserId(ConfigContext::system())).hasMatch() ||
                QRegularExpression("^\\d{5}1\\d{6}$").match(makeUserId(ConfigContext::system())).hasMatch());
}

// Stored values override defaults. Empty or unparsable values fall back, bare file names are
// placed under the database folder, and out-of-range numbers are replaced.
TEST_F(ConfigTest, StoredValuesWinAndFallbacksApply)
{
    writeConfig("[General]\npath=\n"
                "[System]\nUserId=ABC\nSpkey1=ABC\nWaehrung=\nFormL0=3000\n"
                "[Datenbank]\nDatei=my drivers.db\nPDF Pfad=/abs/pdf/\n"
                "[BauteilDB]\nDatei=/data/parts.db\n"
                "[Gehaeuseeditor]\nBox Holz=0,3\nDruck-Div=viel\nBox hoch=\nBox tief=abc\n3D-Intervall=0\n"
                "[Volumenberechnung]\nC=70000\nCD=x\nVF=0,2\n"
                "[FWEditor]\nPfad=crossover.fwd\nDigit0=300\nL Schwelle=4,7\n");
    AppConfig c = loadStartupConfiguration(context);
    const QString docs = folder.path() + "/Docs/Corvana/";
    EXPECT_EQ(c.system.UserId, "ABC");
    EXPECT_EQ(c.path, context.programDir);
    EXPECT_EQ(c.system.Waehrung, "EUR");
    EXPECT_EQ(c.system.FormL[0], 3000); // kept; the window placement checks it against the screen
    // The bare name my drivers.db goes under the database folder; the absolute paths below are
    // kept as stored.
    EXPECT_EQ(c.datenbank.Datei, docs + "database/my drivers.db");
    EXPECT_EQ(c.datenbank.PdfPfad, "/abs/pdf/");
    EXPECT_EQ(c.bauteilDB.Datei, "/data/parts.db");
    EXPECT_EQ(c.databaseDir, docs + "database/");
    // A stored 0,3 is rejected and replaced by 1.9, not by the first-start 2.2, and a bad print
    // factor gives 5.0 rather than 4.0, so fallbacks for bad entries differ from fresh defaults.
    EXPECT_EQ(c.gehaeuse.boxholzcm, "1.9");
    EXPECT_FLOAT_EQ(c.gehaeuse.PrintFaktor, 5.0f);
    EXPECT_EQ(c.gehaeuse.boxhoch, "100");
    EXPECT_EQ(c.gehaeuse.boxtief, "30");
    EXPECT_EQ(c.gehaeuse.Intervall3D, 100);
    // 70000 is out of range and falls back to 343, a non-numeric CD falls back to 0.8, and the
    // comma form 0,2 is still accepted under the English locale.
    EXPECT_EQ(c.C, 343);
    EXPECT_FLOAT_EQ(c.CD, 0.8f);
    EXPECT_FLOAT_EQ(c.VF, 0.2f);
    // A stored crossover.fwd is not used as the folder; the default crossover folder is given
    // instead.
    EXPECT_EQ(c.fwEditor.Pfad, docs + "crossover/");
    // A Digit0 of 300 is replaced by 2.
    EXPECT_EQ(c.fwEditor.Digit0, 2);
    EXPECT_FLOAT_EQ(c.fwEditor.LSchwelle, 4.7f);
}

// The quality factor stays text but takes the current locale's separator, whichever separator the
// file used: under German, 0.707 becomes 0,707; under English, either form becomes 0.707.
TEST_F(ConfigTest, NumberTextsReadTheSameUnderEitherLocale)
{
    struct Case {
        QLocale locale;
        const char* stored;
        const char* expected;
    } cases[] = {
        {LocaleScope::german(), "0.707", "0,707"},
        {LocaleScope::english(), "0,707", "0.707"},
        {LocaleScope::english(), "0.707", "0.707"},
    };
    for (const Case& k : cases) {
        // Overrides the fixture's English locale for this one case only.
        LocaleScope scope(k.locale);
        writeConfig(QStringLiteral("[Volumenberechnung]\nGeschlossen QBox=") + k.stored + "\n");
        AppConfig c = loadStartupConfiguration(context);
        EXPECT_EQ(c.volumen.q, k.expected) << k.stored;
    }
}

// The previous generation's file supplies only the two Previous database fields. Its Wege=4 does
// not reach projekt.Wege, which gets 2 because the current file lacks that key.
TEST_F(ConfigTest, PreviousGenerationDatabasesAreKeptButTheCurrentFileRules)
{
    writeConfig("[Datenbank]\nDatei=/old/lsp.db\n[BauteilDB]\nDatei=/old/parts.db\n[Projekt]\nWege=4\n",
                "Corvana/2.x.ini");
    writeConfig("[Projekt]\nPfad=/new/projects/\n");
    AppConfig c = loadStartupConfiguration(context);
    EXPECT_EQ(c.PreviousDriverDatabase, "/old/lsp.db");
    EXPECT_EQ(c.PreviousArticleDatabase, "/old/parts.db");
    EXPECT_EQ(c.projekt.Wege, 2); // every value is assigned anew from the current file
    EXPECT_EQ(c.projekt.Pfad, "/new/projects/");
}

// Saves under German, then reloads under English. Each table entry marked written must appear in
// the file and each other entry must not, and decimals carry the saving locale's comma.
TEST_F(ConfigTest, SaveWritesEveryValueAndReadsBackTheSame)
{
    LocaleScope german(LocaleScope::german());
    AppConfig c = loadStartupConfiguration(context);
    c.system.Spkey[3] = "OTHER";
    c.system.User = "Anna Müller";
    c.gehaeuse.PrintFaktor = 3.25f;
    c.CD = 0.75f;
    c.fwEditor.CSchwelle = 22.5f;
    c.fwEditor.RealizerSave = true;
    c.gehaeuse.boxtief = "tief";
    ASSERT_TRUE(storeConfiguration(c, context));

    const IniFile ini = storedConfig();
    for (const ConfigEntry& e : configTable()) {
        const QString section = e.section.isEmpty() ? QStringLiteral("General") : e.section;
        // Entries with an empty section are stored under General, so the check maps them there.
        EXPECT_EQ(ini.hasKey(section, e.key), e.written) << qPrintable(e.key);
    }
    EXPECT_EQ(ini.readString("System", "Build", ""), "25.0.0");
    EXPECT_EQ(ini.readString("Gehaeuseeditor", "Druck-Div", ""), "3,25");
    // The non-numeric boxtief is written as 25, unlike the 30 the loader falls back to.
    EXPECT_EQ(ini.readString("Gehaeuseeditor", "Box tief", ""), "25");
    EXPECT_EQ(ini.readString("Volumenberechnung", "CD", ""), "0,75");
    // C Schwelle is written with two decimals, so 22.5 becomes 22,50.
    EXPECT_EQ(ini.readString("FWEditor", "C Schwelle", ""), "22,50");
    // A true flag is written as 1.
    EXPECT_EQ(ini.readString("FWEditor", "Realizer Save", ""), "1");

    // Reading back under English shows that comma values written under German are still accepted.
    LocaleScope english(LocaleScope::english());
    AppConfig back = loadStartupConfiguration(context);
    EXPECT_EQ(back.system.Spkey[3], "OTHER");
    EXPECT_EQ(back.system.User, "Anna Müller");
    // The user id is stored and read back rather than made anew.
    EXPECT_EQ(back.system.UserId, c.system.UserId);
    EXPECT_FLOAT_EQ(back.gehaeuse.PrintFaktor, 3.25f);
    EXPECT_FLOAT_EQ(back.CD, 0.75f);
    EXPECT_TRUE(back.fwEditor.RealizerSave);
}

// Without openKey, a ConfigStore returns the given defaults, ignores writes, and closes
// successfully without creating the file.
TEST_F(ConfigTest, StoreWithoutOpenKeyGivesDefaultsAndTouchesNothing)
{
    ConfigStore store;
    EXPECT_EQ(store.readString("System", "User", "d"), "d");
    EXPECT_EQ(store.readInteger("System", "Drucker", 7), 7);
    store.writeString("System", "User", "x");
    EXPECT_TRUE(store.closeKey());
    EXPECT_FALSE(QFileInfo::exists(folder.file("config/Corvana2.ini")));
}

// Each table entry gives one section/key=value line; entries of the General section have an empty
// section, hence the leading slash.
TEST_F(ConfigTest, DumpListsEveryValueInTableOrder)
{
    AppConfig c = loadStartupConfiguration(context);
    const QStringList lines = dumpConfiguration(c);
    ASSERT_EQ(lines.size(), static_cast<qsizetype>(configTable().size()));
    EXPECT_EQ(lines.first(), "/path=" + context.programDir);
    EXPECT_EQ(lines[1], "System/Spkey0=");
    EXPECT_EQ(lines.last(), "EQ/DCX2496 In2=8");
    // Decimal texts are dumped as held, here with the English dot.
    EXPECT_TRUE(lines.contains("Volumenberechnung/Geschlossen QBox=0.707"));
}

struct ScreenCase {
    char format;
    int value;
    int expected;
};

// checkscreen takes a kind letter, a value and a 1280 by 800 screen. L below 1 or above 1280
// becomes 5, and T above 800 becomes 5. W of zero or above the width becomes 640, H above the
// height becomes 400, and any other letter passes its value through.
TEST(CheckScreen, KeepsStoredPositionsOnTheScreen)
{
    const ScreenCase cases[] = {
        {'L', 0, 5},   {'L', 1281, 5},   {'L', 1280, 1280}, {'L', -3, 5},    {'T', 801, 5},   {'T', 150, 150},
        {'W', 0, 640}, {'W', 2000, 640}, {'W', 700, 700},   {'H', 900, 400}, {'H', 300, 300}, {'X', -9, -9},
    };
    for (const ScreenCase& c : cases)
        EXPECT_EQ(checkscreen(QLatin1Char(c.format), c.value, 1280, 800), c.expected) << c.format << c.value;
}

} // namespace
