/*
 * Checks the cost table that Kostenberechnung builds from a project's crossover, enclosure and
 * driver files, and the text report of the project review. The cost tests write real files into a
 * temporary folder through the fixture helpers, fill the in-memory driver and article prices, then
 * read back project.costTable, its summed total and the texts recorded by the scripted dialogs.
 * The table runs header, one row per crossover and their total, the enclosure total, one row per
 * driver and their total, then any rows the user added. The review tests build projects in memory
 * and compare projectReviewReport's lines or the notes that runProjectReview leaves.
 */
#include "crossover/fw_document.h"
#include "crossover/fw_file.h"
#include "enclosure/article_price_source.h"
#include "enclosure/enclosure_document.h"
#include "project/project_cost.h"
#include "project/project_review.h"
#include "shell/language_texts.h"
#include "shell/scripted_dialogs.h"
#include "shell/text_helpers.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <QDir>

namespace {

using Kind = ScriptedDialogs::RecordKind;

// A project in a temporary folder with helpers that write its crossover and enclosure files.
class CostTest : public ::testing::Test {
protected:
    // The folder path gets a trailing slash so bare file names can be joined to it, and today is
    // fixed so the header reads "2026, 07. Mar" on every run.
    void SetUp() override
    {
        ASSERT_TRUE(QDir().mkpath(folder.path()));
        project.folder = folder.path() + QLatin1Char('/');
        settings.today = QDate(2026, 3, 7);
    }

    // Writes a crossover file carrying only the given price text and assigns its bare name to the
    // way; the write reports into its own dialogs so messages() holds only what the calculation
    // says.
    void addCrossover(int way, const QString& name, const QString& price)
    {
        FWDocument document;
        document.basis.Preis = price;
        ScriptedDialogs quiet;
        ASSERT_TRUE(writeCrossoverFile(folder.file(name), document, quiet));
        project.ways[way].FWDatei = name;
    }
    // clearForNew comes first so the written file holds a fresh document whose only set value is
    // the cost text.
    void addEnclosure(const QString& name, const QString& cost)
    {
        EnclosureDocument document;
        document.clearForNew();
        document.BoxCost = cost;
        ASSERT_TRUE(WriteEnclosureFile(folder.file(name), document));
        project.enclosureFile = name;
    }
    // The name links the way to the price entry; a way whose name has no entry is reported as an
    // unknown driver.
    void addDriver(int way, const QString& name, const QString& price)
    {
        project.ways[way].LSPBezeichnung = name;
        drivers.add(name, price);
    }
    // In these tests the result equals the generated rows below the header, not counting user
    // rows: 7 of 8, 3 of 4, and 7 again when two user rows make ten.
    int calculate() { return Kostenberechnung(project, settings, drivers, articles, dialogs); }
    QStringList messages() const { return dialogs.texts(); }

    // The two-way example: crossovers 23.50 and 18.20, enclosure 60, drivers 45 and 30.
    void buildTwoWayExample()
    {
        // The comma decimal still reads as 23.50 under the English locale, so the table shows
        // "23.50".
        addCrossover(1, QStringLiteral("bass.fwd"), QStringLiteral("23,50")); // typed on a German system
        addCrossover(2, QStringLiteral("hoch.fwd"), QStringLiteral("18.20"));
        addEnclosure(QStringLiteral("box.geh"), QStringLiteral("60"));
        addDriver(1, QStringLiteral("W 170"), QStringLiteral("45"));
        addDriver(2, QStringLiteral("T 25"), QStringLiteral("30"));
    }

    TestFolder folder;
    ProjectDocument project;
    CostSettings settings;
    MemoryDriverPrices drivers;
    InMemoryArticlePrices articles;
    ScriptedDialogs dialogs;
};

TEST_F(CostTest, TwoWayExamplePricesOneBox)
{
    LocaleScope locale(LocaleScope::english());
    buildTwoWayExample();
    EXPECT_EQ(calculate(), 7);
    const std::vector<CostRow> expected = {
        {"Calculation from 2026, 07. Mar", "pcs.", "Total"},
        {"X-Over bass.fwd", "23.50", ""},
        {"X-Over hoch.fwd", "18.20", ""},
        {"X-Over total", "", "41.70"},
        {"Enclosure total", "", "60.00"},
        {"Driver: W 170", "45.00", ""},
        {"Driver: T 25", "30.00", ""},
        {"Driver total", "", "75.00"},
    };
    EXPECT_EQ(project.costTable, expected);
    // The total adds only the three total cells: 41.70 + 60.00 + 75.00 = 176.70.
    EXPECT_DOUBLE_EQ(costTableTotal(project), 176.70);
    EXPECT_EQ(messages(), QStringList());
    // The calculation ends with a progress record, not an error box.
    ASSERT_FALSE(dialogs.records().empty());
    EXPECT_EQ(dialogs.records().back().kind, Kind::Progress);
    EXPECT_EQ(dialogs.records().back().text, "Cost calculation done.");
}

TEST_F(CostTest, GermanLocaleAndLanguage)
{
    // The German locale prints comma decimals and the loaded language file supplies the German
    // texts; unloading before the checks keeps later tests on the English texts.
    LocaleScope locale(LocaleScope::german());
    ScriptedDialogs quiet;
    ASSERT_TRUE(languageTexts().load(sourcePath("data/DE.txt"), true, quiet));
    buildTwoWayExample();
    calculate();
    languageTexts().unload();
    ASSERT_EQ(project.costTable.size(), 8u);
    EXPECT_EQ(project.costTable[0], (CostRow{"Kalkulation vom 2026, 07. März", "Stk.", "Summe"}));
    EXPECT_EQ(project.costTable[3], (CostRow{"Summe Frequenzweichen", "", "41,70"}));
    EXPECT_EQ(project.costTable[5], (CostRow{"Treiber: W 170", "45,00", ""}));
    EXPECT_EQ(project.costTable[7], (CostRow{"Summe Treiber", "", "75,00"}));
    EXPECT_DOUBLE_EQ(costTableTotal(project), 176.70);
}

// The user's rows behind the driver total come back after every recalculation, in their order,
// with the quantity cell emptied; they are part of the box total. Only the first 50 are kept.
TEST_F(CostTest, UserRowsSurviveRecalculation)
{
    LocaleScope locale(LocaleScope::english());
    buildTwoWayExample();
    calculate();
    // These rows are added after the driver total, as a user would add them to the table.
    project.costTable.push_back({"Cables", "2", "12.30"});
    project.costTable.push_back({"Terminal", "", "4.00"});
    drivers.add(QStringLiteral("T 25"), QStringLiteral("31")); // the database changed meanwhile
    // T 25 now costs 31, so the driver total becomes 76.00 and the generated part 41.70 + 60 + 76
    // = 177.70; the user rows add 12.30 + 4.00 = 16.30.
    EXPECT_EQ(calculate(), 7);
    ASSERT_EQ(project.costTable.size(), 10u);
    EXPECT_EQ(project.costTable[7], (CostRow{"Driver total", "", "76.00"}));
    EXPECT_EQ(project.costTable[8], (CostRow{"Cables", "", "12.30"}));
    EXPECT_EQ(project.costTable[9], (CostRow{"Terminal", "", "4.00"}));
    EXPECT_DOUBLE_EQ(costTableTotal(project), 177.70 + 16.30);

    // With 60 more rows there are 62 user rows; keeping the limit of 50 leaves Cables, Terminal
    // and Extra 0 to Extra 47 (2 + 48).
    for (int i = 0; i < 60; ++i)
        project.costTable.push_back({QStringLiteral("Extra %1").arg(i), "", "1"});
    calculate();
    ASSERT_EQ(project.costTable.size(), 8u + maxUserCostRows);
    EXPECT_EQ(project.costTable.back()[0], "Extra 47"); // Cables, Terminal and Extra 0..47
}

TEST_F(CostTest, EmptyProjectHasOnlyTotals)
{
    LocaleScope locale(LocaleScope::english());
    // "?" marks an unassigned file or driver: nothing is looked up and nothing is reported,
    // leaving only the header and the three totals.
    project.ways[1].FWDatei = QStringLiteral("?");
    project.ways[1].LSPBezeichnung = QStringLiteral("?");
    project.enclosureFile = QStringLiteral("?");
    EXPECT_EQ(calculate(), 3);
    ASSERT_EQ(project.costTable.size(), 4u);
    EXPECT_EQ(project.costTable[1], (CostRow{"X-Over total", "", "0.00"}));
    EXPECT_EQ(project.costTable[3], (CostRow{"Driver total", "", "0.00"}));
    EXPECT_EQ(messages(), QStringList());
}

// Every failure is reported on its own, counts 0 and the calculation goes on.
TEST_F(CostTest, FailuresCountZeroAndAreReported)
{
    LocaleScope locale(LocaleScope::english());
    // An empty price and the unconvertible "abc" both get the Realizer message, a missing file
    // gets the not-found message, and all of these count 0.
    addCrossover(1, QStringLiteral("leer.fwd"), QString());
    addCrossover(2, QStringLiteral("ok.fwd"), QStringLiteral("10"));
    addCrossover(3, QStringLiteral("text.fwd"), QStringLiteral("abc"));
    project.ways[4].FWDatei = QStringLiteral("fehlt.fwd");
    project.enclosureFile = QStringLiteral("fehlt.geh");
    addDriver(1, QStringLiteral("Known"), QStringLiteral("5"));
    project.ways[2].LSPBezeichnung = QStringLiteral("Unknown");
    // Messages come in the order crossovers by way, enclosure, then drivers.
    calculate();
    const QStringList expected = {
        "Cost calculation incomplete. Execute the \"Realizer\" function and store the result into: " +
            folder.file("leer.fwd"),
        "Cost calculation incomplete. Execute the \"Realizer\" function and store the result into: " +
            folder.file("text.fwd"),
        "Cost calculation: Crossover file not found: " + folder.file("fehlt.fwd"),
        "Cost calculation: Enclosure file not found! " + folder.file("fehlt.geh"),
        "Database: No driver found: <Unknown>",
    };
    EXPECT_EQ(messages(), expected);
    // No question or other dialog kind may appear, so the run needs no answers.
    for (const ScriptedDialogs::Record& r : dialogs.records())
        EXPECT_TRUE(r.kind == Kind::ErrorBox || r.kind == Kind::Progress) << r.text.toStdString();
    ASSERT_EQ(project.costTable.size(), 10u);
    EXPECT_EQ(project.costTable[1], (CostRow{"X-Over leer.fwd", "0.00", ""}));
    EXPECT_EQ(project.costTable[4], (CostRow{"X-Over fehlt.fwd", "0.00", ""}));
    EXPECT_EQ(project.costTable[5], (CostRow{"X-Over total", "", "10.00"}));
    EXPECT_EQ(project.costTable[6], (CostRow{"Enclosure total", "", "0.00"}));
    // Row 7 is Known at 5.00 and row 9 the driver total, giving 10 + 0 + 5 = 15.
    EXPECT_EQ(project.costTable[8], (CostRow{"Driver: Unknown", "0.00", ""}));
    EXPECT_DOUBLE_EQ(costTableTotal(project), 15.0);
}

// Bare names go to the module's own directory when the project has no folder; a name with a
// folder part stands as it is.
TEST_F(CostTest, FileNamesResolveAgainstTheRightFolder)
{
    LocaleScope locale(LocaleScope::english());
    addCrossover(1, QStringLiteral("a.fwd"), QStringLiteral("7"));
    addEnclosure(QStringLiteral("b.geh"), QStringLiteral("3"));
    // With no project folder, the crossover directory (with a trailing slash) and the enclosure
    // directory (without one) both resolve, so the total is 7 + 3 = 10.
    project.folder.clear();
    settings.crossoverDir = folder.path() + QLatin1Char('/');
    settings.enclosureDir = folder.path();
    calculate();
    EXPECT_EQ(messages(), QStringList());
    EXPECT_DOUBLE_EQ(costTableTotal(project), 10.0);

    // A full path is found even though crossoverDir points nowhere, and its row label shows the
    // path shortened to 30 characters.
    project.ways[1].FWDatei = folder.file("a.fwd");
    settings.crossoverDir = QStringLiteral("/nowhere/");
    calculate();
    EXPECT_EQ(messages(), QStringList());
    EXPECT_EQ(project.costTable[1][0], "X-Over " + ShortenPathForDisplay(folder.file("a.fwd"), 30));
    EXPECT_EQ(project.costTable[1][1], "7.00");
}

// Without priced articles the cost of the enclosure's last save counts; a cost marked faulty
// does not convert and counts 0.
TEST_F(CostTest, EnclosureCostOfTheLastSave)
{
    LocaleScope locale(LocaleScope::english());
    // "12,5" converts to 12.50; the "<Issue>" suffix stops "12.50" from converting.
    addEnclosure(QStringLiteral("box.geh"), QStringLiteral("12,5"));
    calculate();
    EXPECT_EQ(project.costTable[2], (CostRow{"Enclosure total", "", "12.50"}));
    addEnclosure(QStringLiteral("bad.geh"), QStringLiteral("12.50<Issue>"));
    calculate();
    EXPECT_EQ(project.costTable[2], (CostRow{"Enclosure total", "", "0.00"}));
}

// With a priced article table the enclosure is priced afresh: a mitred 50 x 30 x 25 cm box has
// 2·(50·30 + 50·25 + 30·25) = 7000 cm² of panel, 0.7 m² at 10 per m² is 7.00, whatever the file says.
TEST_F(CostTest, EnclosurePricedByArticles)
{
    LocaleScope locale(LocaleScope::english());
    EnclosureDocument document;
    document.clearForNew();
    document.BoxHeight = 50;
    document.BoxWidth = 30;
    document.BoxDepth = 25;
    document.BoxPanelThickness = 2;
    // The material name matches the article added below, which makes the article price replace the
    // stored cost of 99.
    document.BoxMaterial = QStringLiteral("MDF-20");
    document.BoxCost = QStringLiteral("99");
    ASSERT_TRUE(WriteEnclosureFile(folder.file(QStringLiteral("priced.geh")), document));
    project.enclosureFile = QStringLiteral("priced.geh");
    articles.add(
        ArticleMaterial{QStringLiteral("MDF-20"), QStringLiteral("W"), QStringLiteral("MDF"), 10.0, 2.0});
    calculate();
    EXPECT_EQ(project.costTable[2], (CostRow{"Enclosure total", "", "7.00"}));
    EXPECT_EQ(messages(), QStringList());
}

// One review case: a label for failure output, the driver type code, Qes, Vas, box volume,
// crossover file and dimension A, and the expected report lines.
struct ReviewCase {
    const char* label;
    const char* type;
    float qes;
    float vas;
    float volume;
    const char* crossover;
    const char* dimensionA;
    QStringList expected;
};

// One way with a complete driver apart from the fields the case changes; the project has an
// enclosure and is meant for one way.
QStringList reviewOf(const ReviewCase& c)
{
    // The remaining T-S values are fixed and nonzero (fms 30, Qms 3, Qts 0.4, Re 5.6), so only the
    // fields a case sets can raise a finding.
    ProjectDocument project;
    LSPtyp& way = project.ways[1];
    way.LSPBezeichnung = QStringLiteral("Drv");
    way.Wandler.Typ = QString::fromUtf8(c.type);
    way.Wandler.A = QString::fromUtf8(c.dimensionA);
    way.THS.fms = 30;
    way.THS.Qms = 3;
    way.THS.Qes = c.qes;
    way.THS.Qts = 0.4f;
    way.THS.Vas = c.vas;
    way.THS.Re = 5.6f;
    way.Gehaeuse.Volumen = c.volume;
    way.FWDatei = QString::fromUtf8(c.crossover);
    project.enclosureFile = QStringLiteral("box.geh");
    return projectReviewReport(project, 1);
}

TEST(ProjectReview, FindingsPerWay)
{
    // Appended to every T-S finding; VAS is listed before qes when both are missing.
    const QString ts = "-> T-S parameter issue(s). Check T-S values in the driver database.";
    // clang-format off
    const ReviewCase cases[] = {
        {"complete woofer",    "WOOFER300", 0.4f, 50, 20, "a.fwd", "0", {"Project review result: No issues found."}},
        {"woofer without qes", "WOOFER300", 0,    50, 20, "a.fwd", "0", {"Way 1: qes, " + ts}},
        {"tweeter, Vas 0",     "TWEETER",   0.4f, 0,  0,  "a.fwd", "0", {"Project review result: No issues found."}},
        {"woofer, Vas 0",      "WOOFER300", 0.4f, 0,  20, "a.fwd", "0", {"Way 1: VAS, " + ts}},
        {"radiator",           "RADIATOR",  0,    50, 20, "",      "0", {"Project review result: No issues found."}},
        {"no dimension",       "WOOFER300", 0.4f, 50, 20, "a.fwd", "",  {"Way 1: Driver dimension missing (see Driver Database)!"}},
        {"no type code",       "",          0.4f, 50, 20, "a.fwd", "0", {"Way 1: Driver dimension missing (see Driver Database)!"}},
        {"no volume, no xo",   "MI100",     0.4f, 50, 0,  "?",     "0", {"Way 1: Volume calculation missing!, Audio crossover file not assigned!"}},
        {"all at once",        "WOOFER300", 0,    0,  0,  "",      "",
            {"Way 1: VAS, qes, " + ts, "Driver dimension missing (see Driver Database)!, Volume calculation missing!, "
                                       "Audio crossover file not assigned!"}},
    };
    // clang-format on
    for (const ReviewCase& c : cases)
        EXPECT_EQ(reviewOf(c), c.expected) << c.label;
}

// A default project for two ways has no drivers and no enclosure, giving both project-wide
// findings.
TEST(ProjectReview, ProjectWideFindings)
{
    ProjectDocument project;
    EXPECT_EQ(
        projectReviewReport(project, 2),
        (QStringList{"Some driver are not assigned!", "Project: Loudspeaker box enclosure not assigned!"}));
    // "?" still counts as no enclosure, while an unassigned driver in way 3 brings no driver
    // finding when the count argument is 0.
    project.enclosureFile = QStringLiteral("?");
    project.ways[3].LSPBezeichnung = QStringLiteral("?");
    EXPECT_EQ(projectReviewReport(project, 0),
              QStringList{"Project: Loudspeaker box enclosure not assigned!"});
}

// The review puts its report into the notes and keeps the user's notes for the way back; a second
// review backs up the user's notes again, not the first report.
TEST(ProjectReview, NotesAreBackedUpAndRestored)
{
    ProjectDocument project;
    project.enclosureFile = QStringLiteral("box.geh");
    // The empty line ends what is backed up, so "after the gap" is not among the restored notes.
    project.notes = QStringList{"mine 1", "mine 2", "", "after the gap"};
    NotesBackup backup;
    ScriptedDialogs dialogs;
    runProjectReview(project, backup, 0, dialogs);
    EXPECT_EQ(project.notes, QStringList{"Project review result: No issues found."});
    EXPECT_EQ(dialogs.texts(),
              QStringList{"Project check done. Results see here\". Tip: Double click in \"Notes\" "
                          "re-load previous project notes"});
    runProjectReview(project, backup, 0, dialogs);
    ASSERT_TRUE(backup.lines);
    EXPECT_EQ(*backup.lines, (QStringList{"mine 1", "mine 2"}));
    // restore puts the backed-up lines into the notes and empties the backup, so a second restore
    // would have nothing.
    backup.restore(project);
    EXPECT_EQ(project.notes, (QStringList{"mine 1", "mine 2"}));
    EXPECT_FALSE(backup.lines);
}

} // namespace
