// The realizer against hand-worked article combinations, the parts list and the pricing.
#include "crossover/article_query.h"
#include "crossover/article_search.h"
#include "crossover/fw_document.h"
#include "crossover/parts_list.h"
#include "crossover/realizer.h"
#include "shell/app_config.h"
#include "shell/scripted_dialogs.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using namespace PartKind;
using Rec = ScriptedDialogs::RecordKind;

constexpr std::optional<double> none = std::nullopt;

// Aggregate initialisation is positional, so the three helpers share one slot order: order, type,
// an empty third field, price, ohm, mH, then µF; each kind leaves the slots it does not use as
// none.
ArticleRecord coil(const char* order, const char* type, double mH, double ohm, std::optional<double> price)
{
    return {order, type, {}, price, ohm, mH, none};
}
ArticleRecord capacitor(const char* order, const char* type, double uF, std::optional<double> price)
{
    return {order, type, {}, price, none, none, uF};
}
ArticleRecord resistor(const char* order, double ohm, std::optional<double> price)
{
    // Every resistor gets the type "R", and its resistance goes in the same ohm slot that a coil's
    // winding resistance uses.
    return {order, "R", {}, price, ohm, none, none};
}

// A small article table in its own order. "l" is written in lower case on purpose: the kind is
// compared after upper-casing.
std::vector<ArticleRecord> shopTable()
{
    // The search scans this table in the order written, and the tests rely on that order. CE22's
    // price of 0.00 and R33's missing price drive the price-issue cases below.
    return {
        coil("L047", "L", 0.47, 0.10, 1.20),  coil("L330", "L", 3.30, 0.50, 2.50),
        coil("LK10", "LK", 10.0, 0.30, 4.00), coil("L100", "l", 1.00, 0.20, 1.50),
        capacitor("C100", "C", 10.0, 0.80),   capacitor("CE22", "CE", 22.0, 0.00),
        resistor("R33", 3.3, none),           resistor("R47", 4.7, 0.30),
    };
}

// The fixture's table and dialogs are shared by all tests in this group. The dialogs are where
// tests read back messages, progress texts and error boxes.
class RealizerTest : public ::testing::Test {
protected:
    // Declared first, so the English locale is in place before the other members and is restored
    // last. This gives decimal points in every expected note.
    LocaleScope locale{LocaleScope::english()};
    ScriptedDialogs dialogs;
    MemoryArticleQuery shop{shopTable()};

    // The unit text is derived from the kind. Depth 3 and 5 % tolerance are the defaults most
    // cases use.
    RealizeResult realize(quint8 kind, quint8 number, double value, int depth = 3, double tolerance = 5.0)
    {
        return RealizePart(kind, number, value, unitTextOf(kind), shop, {depth, tolerance}, dialogs);
    }
};

TEST_F(RealizerTest, SplitsAnInductorIntoTwoArticles)
{
    // 3.3 is the largest coil not above 3.76; the remaining 0.46 is closed by 0.47 because
    // 3.77 lies 0.27 % from the target.
    const RealizeResult r = realize(AirCoreInductor, 1, 3.76f);
    // A note starts with "*", lists each pick as kind letter, part number and pick index,
    // separates picks with " | ", and ends with the sum, its deviation and the target. The
    // deviation is 0.266 %, and it prints here as 0.30%.
    EXPECT_EQ(r.text, "*L1.1=3.30 | L1.2=0.47 |  =3.77mH (0.30% / 3.76mH)");
    EXPECT_EQ(r.status, RealizeStatus::Matched);
    EXPECT_NEAR(r.sum, 3.77, 1e-9);
    EXPECT_NEAR(r.money, 2.50 + 1.20, 1e-9);
    EXPECT_NEAR(r.secondValue, (0.50 + 0.10) * 1000.0, 1e-9); // milliohm of both coils in series
    // A full match with every price known raises no dialog text.
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

TEST_F(RealizerTest, WritesTheNoteInTheUsersLocale)
{
    // The nested scope switches to German for this test only, so every number in the note takes a
    // decimal comma.
    LocaleScope german(LocaleScope::german());
    EXPECT_EQ(realize(AirCoreInductor, 1, 3.76).text, "*L1.1=3,30 | L1.2=0,47 |  =3,77mH (0,30% / 3,76mH)");
}

// One row of the hand-worked table below. The name is streamed with each failed expectation so the
// failing row can be found.
struct PartCase {
    const char* name;
    quint8 kind;
    quint8 number;
    double value;
    int depth;
    double tolerance;
    const char* text;
    // Compared as a plain int against RealizeStatus. The table expects 1 exactly where the note
    // carries <PRICE?> and 0 elsewhere.
    int status;
    double money;
};

// Worked by hand over shopTable(), scanning it in its order each pass.
// clang-format off
const PartCase kPartCases[] = {
    // below every coil: pass 1 falls back to the closest (0.47), remaining turns negative
    {"SmallerThanEveryArticle", AirCoreInductor,     2, 0.2,  3, 5,  "*L2.1=0.47 |  =0.47mH (135.00% / 0.20mH)",                    0, 1.20},
    // depth 1 between 1.0 and 3.3: the one not above wins
    {"Depth1TakesTheLowerOne",  AirCoreInductor,     1, 2.0,  1, 5,  "*L1.1=1.00 |  =1.00mH (-50.00% / 2.00mH)",                    0, 1.50},
    // ... unless the one above is within tolerance (3.3 is 3.1 % above 3.2)
    {"Depth1TakesUpperInTol",   AirCoreInductor,     1, 3.2,  1, 5,  "*L1.1=3.30 |  =3.30mH (3.10% / 3.20mH)",                      0, 2.50},
    // 4.8: 3.3, then 1.0 (remaining 0.5), then 0.47 (remaining 0.03)
    {"ThreePasses",             FerriteCoreInductor, 3, 4.8,  3, 1,  "*L3.1=3.30 | L3.2=1.00 | L3.3=0.47 |  =4.77mH (-0.60% / 4.80mH)", 0, 5.20},
    {"DepthCutsTheSearch",      FerriteCoreInductor, 3, 4.8,  2, 1,  "*L3.1=3.30 | L3.2=1.00 |  =4.30mH (-10.40% / 4.80mH)",       0, 4.00},
    // a remaining 0.5 mH is within 11 % of 4.8 mH: the search stops after two articles
    {"ToleranceStopsEarly",     FerriteCoreInductor, 3, 4.8,  3, 11, "*L3.1=3.30 | L3.2=1.00 |  =4.30mH (-10.40% / 4.80mH)",       0, 4.00},
    {"MissingPrice",            Resistor,            2, 3.3,  3, 5,  "*R2.1=3.3 | <PRICE?> =3.3R (0.0% / 3.30R)",                   1, 0.00},
    // below every capacitor: the closest one
    {"FallbackToClosest",       FilmCapacitor,       1, 5.0,  3, 5,  "*C1.1=10.0 |  =10.0µF (100.0% / 5.00µF)",                     0, 0.80},
    // 22 (price 0) leaves 8; 10 closes within 7 % ("C" articles serve electrolytic parts too)
    {"Price0OnARegularPick",    ElectrolyticCapacitor, 4, 30.0, 3, 7, "*CE4.1=22.0 | <PRICE?>C4.2=10.0 |  =32.0µF (6.7% / 30.00µF)", 1, 0.80},
};
// clang-format on

TEST_F(RealizerTest, TableOfParts)
{
    // In MissingPrice, R33 has no price, so "<PRICE?>" stands before the sum, money stays 0 and
    // the status is 1. In FallbackToClosest, 10 µF sits 100 % above the 5 µF target, yet it is
    // taken as the closest article.
    for (const PartCase& c : kPartCases) {
        const RealizeResult r = realize(c.kind, c.number, c.value, c.depth, c.tolerance);
        EXPECT_EQ(r.text, QString::fromUtf8(c.text)) << c.name;
        EXPECT_EQ(r.status, c.status) << c.name;
        EXPECT_NEAR(r.money, c.money, 1e-9) << c.name;
    }
}

TEST_F(RealizerTest, LastArticleWithinToleranceWins)
{
    // 3.7 and 3.8 both lie within 5 % of 3.76: whichever comes later in the table is taken.
    for (const bool lowFirst : {true, false}) {
        // Both coils have zero resistance and the same price, so only their position in the table
        // can decide the pick.
        std::vector<ArticleRecord> table = {coil("A", "L", 3.7, 0, 1), coil("B", "L", 3.8, 0, 1)};
        // The second pass puts 3.8 first, so the later-wins rule must now pick 3.7.
        if (!lowFirst)
            std::swap(table[0], table[1]);
        MemoryArticleQuery query(table);
        const RealizeResult r = RealizePart(AirCoreInductor, 1, 3.76, "mH", query, {3, 5}, dialogs);
        // The scan does not stop at the first article within tolerance. The later one replaces it,
        // whichever of the two that is.
        EXPECT_NEAR(r.sum, lowFirst ? 3.8 : 3.7, 1e-9) << lowFirst;
    }
}

TEST_F(RealizerTest, Price0OnTheFallbackIsNoMissingPrice)
{
    // The closest article is taken for want of a better one; its price of 0 is taken as it is.
    MemoryArticleQuery onlyElectrolytic({capacitor("CE22", "CE", 22.0, 0.0)});
    const RealizeResult r = RealizePart(FilmCapacitor, 1, 5.0, "µF", onlyElectrolytic, {3, 5}, dialogs);
    // 22 µF against 5 µF is (22 - 5) / 5 = 340 % over. Unlike Price0OnARegularPick in the table,
    // no <PRICE?> appears and the status stays Matched.
    EXPECT_EQ(r.text, QString::fromUtf8("*CE1.1=22.0 |  =22.0µF (340.0% / 5.00µF)"));
    EXPECT_EQ(r.status, RealizeStatus::Matched);
}

TEST_F(RealizerTest, NoArticleOfTheKind)
{
    MemoryArticleQuery onlyResistors({resistor("R47", 4.7, 0.3)});
    // No article has a capacitor kind, so nothing is picked. The sum stays 0, which prints as
    // -100.0 % of the 10 µF target.
    const RealizeResult r = RealizePart(FilmCapacitor, 1, 10.0, "µF", onlyResistors, {3, 5}, dialogs);
    EXPECT_EQ(r.text, QString::fromUtf8(
                          "* No matching article found for the replacement: C =0.0µF (-100.0% / 10.00µF)"));
    EXPECT_EQ(r.status, RealizeStatus::NotFound);
    EXPECT_FALSE(r.matched);
}

TEST_F(RealizerTest, InvalidInputAndUnreadableTable)
{
    // A zero or negative value is rejected, and so are the kinds Line and Driver, which are not
    // articles. All four give the same text and status.
    for (const auto& [kind, value] : {std::pair<quint8, double>{AirCoreInductor, 0.0},
                                      {AirCoreInductor, -1.0},
                                      {Line, 3.0},
                                      {Driver, 3.0}}) {
        const RealizeResult r = realize(kind, 1, value);
        EXPECT_EQ(r.text, "Parameter issue!");
        EXPECT_EQ(r.status, RealizeStatus::InvalidInput);
    }
    // Invalid input is answered with a text only and opens no dialog.
    EXPECT_TRUE(dialogs.records().empty());

    // With the query failing, a valid resistor still ends as NotFound, and its text is shown once
    // in an error box.
    shop.setFailing(true);
    const RealizeResult r = realize(Resistor, 1, 4.7);
    EXPECT_EQ(r.status, RealizeStatus::NotFound);
    EXPECT_EQ(r.text, "REALIZER: Issue component replacement!");
    ASSERT_EQ(dialogs.records().size(), 1u);
    EXPECT_EQ(dialogs.records()[0].kind, Rec::ErrorBox);
    EXPECT_EQ(dialogs.records()[0].text, r.text);
}

TEST(ArticleSearch, ValuesOnly)
{
    // 10 from 4.7 + 4.7 + 0.47 with a 1 % tolerance: pass 3 takes 0.47 (9.87 is 1.3 % short,
    // so the closer fit below wins over nothing within tolerance).
    const std::vector<SearchArticle> articles = {{4.7, 0, 1.0}, {0.47, 0, none}, {2.2, 0, 0.5}};
    // The settings are depth 3 and 1 % tolerance. Each pick names an index into articles, and the
    // same index may appear more than once (article 0 twice here).
    const SearchResult r = searchCombination(10.0, articles, {3, 1.0});
    ASSERT_EQ(r.picks.size(), 3u);
    EXPECT_EQ(r.picks[0].article, 0u);
    EXPECT_EQ(r.picks[1].article, 0u);
    EXPECT_EQ(r.picks[2].article, 1u);
    // Only article 1 lacks a price, so money is 1.0 + 1.0 = 2.0 and the missing price adds nothing
    // to it.
    EXPECT_TRUE(r.picks[2].priceMissing);
    EXPECT_NEAR(r.sum, 9.87, 1e-9);
    EXPECT_NEAR(r.money, 2.0, 1e-9);
    // An empty list yields no picks at all, even with depth 3.
    EXPECT_TRUE(searchCombination(1.0, {}, {3, 5}).picks.empty());
    // A depth of 0 still takes one article.
    EXPECT_EQ(searchCombination(10.0, articles, {0, 1.0}).picks.size(), 1u);
}

// ---------------------------------------------------------------------------------------------

struct Placed {
    // A grid cell and the part placed in it. The value is float because the document cell stores
    // it that way.
    int column, row;
    quint8 kind, number;
    float value;
};

// Extends the realizer fixture with a document grid and a default configuration, so document-level
// calls can use the same article table.
class RealizerDocumentTest : public RealizerTest {
protected:
    FWDocument document;
    AppConfig config;

    // Every placed part gets the note "hand note", so a test can tell whether the realizer rewrote
    // that cell's note or left it alone.
    void place(const std::vector<Placed>& parts)
    {
        for (const Placed& p : parts) {
            TFWBauteil& cell = document.grid.at(p.column, p.row);
            cell.kind = p.kind;
            cell.number = p.number;
            cell.value = p.value;
            cell.unit = unitTextOf(p.kind);
            cell.note = QStringLiteral("hand note");
        }
    }
    TFWBauteil& at(int column, int row) { return document.grid.at(column, row); }
};

TEST_F(RealizerDocumentTest, SetdbDeviceWritesNotesAndReplacesValues)
{
    place({{2, 1, AirCoreInductor, 1, 3.76f},
           {3, 2, FilmCapacitor, 1, 10.0f},
           {4, 1, Resistor, 1, 4.7f},
           {5, 1, Line, 1, 0.0f}});
    // The fourth argument false and the fifth true mean notes are written and the realized values
    // replace the calculated ones (compare OnlyCalculateAndNoReplaceLeaveTheDocument).
    const RealizeRun run = SetdbDevice(document, shop, {3, 5}, false, true, dialogs);
    EXPECT_TRUE(run.allPriced);
    // 3.70 for the two coils, 0.80 for C100, and 0.30 for R47. The wire adds nothing.
    EXPECT_NEAR(run.money, 3.70 + 0.80 + 0.30, 1e-9);
    EXPECT_EQ(at(2, 1).note, "*L1.1=3.30 | L1.2=0.47 |  =3.77mH (0.30% / 3.76mH)");
    // The coil's value becomes the realized sum 3.77, and value2 becomes the series resistance of
    // both coils in milliohm, 600.
    EXPECT_FLOAT_EQ(at(2, 1).value, 3.77f);
    EXPECT_FLOAT_EQ(at(2, 1).value2, 600.0f);
    // C100 matches 10 µF exactly, so the value stays put. value2 is 0 because a capacitor article
    // carries no ohm value.
    EXPECT_FLOAT_EQ(at(3, 2).value, 10.0f);
    EXPECT_FLOAT_EQ(at(3, 2).value2, 0.0f);
    EXPECT_EQ(at(5, 1).note, "hand note"); // wires are no articles
    EXPECT_TRUE(dialogs.texts().isEmpty());
    // Progress texts come in the order the parts are visited, and the wire gets none. The list
    // ends with a single done text.
    QStringList progress;
    for (const auto& r : dialogs.records())
        progress << r.text;
    EXPECT_EQ(progress, QStringList({"REALIZER ongoing: L1", "REALIZER ongoing: C1", "REALIZER ongoing: R1",
                                     "REALIZER done"}));
}

TEST_F(RealizerDocumentTest, FailuresDoNotStopTheOtherParts)
{
    // The L2 cell has value 0 and is therefore invalid. No article exists for the capacitor, and
    // the only resistor article has no price.
    place({{1, 1, AirCoreInductor, 2, 0.0f}, {1, 2, FilmCapacitor, 1, 10.0f}, {2, 1, Resistor, 1, 3.3f}});
    MemoryArticleQuery noCapacitors({resistor("R33", 3.3, none)});
    const RealizeRun run = SetdbDevice(document, noCapacitors, {3, 5}, false, true, dialogs);
    // The priceless R33 alone is enough to make allPriced false.
    EXPECT_FALSE(run.allPriced);
    // Each part that fails adds one message, in visiting order. The priceless resistor adds none
    // here, even though allPriced is false.
    EXPECT_EQ(dialogs.texts(),
              QStringList(
                  {"Realizer error!\nL 2 Component with invalid value= 0.00\nPlease set a valid value in DB "
                   "and repeat the action.\n",
                   "C1: Replacement not possible. Add new the parts to the component database! Repeat the "
                   "action afterwards"}));
    // A capacitor without any article keeps its calculated value rather than becoming 0.
    EXPECT_FLOAT_EQ(at(1, 2).value, 10.0f);
    EXPECT_TRUE(at(1, 2).note.startsWith("* No matching article found"));
    // An invalid part keeps the hand note untouched.
    EXPECT_EQ(at(1, 1).note, "hand note");
    EXPECT_EQ(at(2, 1).note, "*R1.1=3.3 | <PRICE?> =3.3R (0.0% / 3.30R)");
}

TEST_F(RealizerDocumentTest, OnlyCalculateAndNoReplaceLeaveTheDocument)
{
    place({{2, 1, AirCoreInductor, 1, 3.76f}});
    // With the fourth argument true, the note is not written at all.
    SetdbDevice(document, shop, {3, 5}, true, false, dialogs);
    EXPECT_EQ(at(2, 1).note, "hand note");
    // With both flags false, the note is written but the value and value2 stay as calculated.
    SetdbDevice(document, shop, {3, 5}, false, false, dialogs);
    EXPECT_FLOAT_EQ(at(2, 1).value, 3.76f);
    EXPECT_FLOAT_EQ(at(2, 1).value2, 0.0f);
    EXPECT_TRUE(at(2, 1).note.startsWith("*L1.1=3.30"));
}

TEST_F(RealizerDocumentTest, NoteIsCutTo80Characters)
{
    // Eight coils of 0.01 mH cannot approach 5 mH, so with depth 8 and 1 % tolerance every pass
    // adds a pick. Each pick adds about a dozen characters, which pushes the note past the limit
    // before the sum is written.
    std::vector<ArticleRecord> many;
    for (int i = 0; i < 8; ++i)
        many.push_back(coil("X", "LK", 0.01, 0, 1));
    MemoryArticleQuery smallCoils(many);
    place({{1, 1, FerriteCoreInductor, 1, 5.0f}});
    SetdbDevice(document, smallCoils, {8, 1}, false, false, dialogs);
    EXPECT_EQ(at(1, 1).note.size(), TFWBauteil::maxNoteLength);
}

struct ThresholdCase {
    quint8 kind;
    float value;
    quint8 expected;
};

// The cases show the defaults: 3.3 mH for LSchwelle and 15 µF for CSchwelle. A value at or above
// the threshold takes the ferrite or electrolytic kind, and a value below takes the air-core or
// film kind.
TEST(KindThresholds, DefaultThresholds)
{
    // clang-format off
    const ThresholdCase cases[] = {
        {FilmCapacitor,         15.0f,  ElectrolyticCapacitor}, // at the threshold: electrolytic
        {FilmCapacitor,         14.99f, FilmCapacitor},
        {ElectrolyticCapacitor, 10.0f,  FilmCapacitor},
        {ElectrolyticCapacitor, 47.0f,  ElectrolyticCapacitor},
        {AirCoreInductor,       3.3f,   FerriteCoreInductor},
        {AirCoreInductor,       3.29f,  AirCoreInductor},
        {FerriteCoreInductor,   1.0f,   AirCoreInductor},
        {FerriteCoreInductor,   3.3f,   FerriteCoreInductor},
        {Resistor,              100.0f, Resistor},
        {Line,                  100.0f, Line},
    };
    // clang-format on
    const AppConfig config;
    // Each case gets its own column in row 3, so one grid pass covers all of them.
    FWArray grid;
    int column = 1;
    for (const ThresholdCase& c : cases) {
        grid.at(column, 3).kind = c.kind;
        grid.at(column++, 3).value = c.value;
    }
    // 4 counts the cells whose kind changed: film 15 to electrolytic, electrolytic 10 to film, air
    // 3.3 to ferrite, and ferrite 1.0 to air-core.
    EXPECT_EQ(ApplyKindThresholds(grid, config.fwEditor.LSchwelle, config.fwEditor.CSchwelle), 4);
    column = 1;
    for (const ThresholdCase& c : cases)
        EXPECT_EQ(grid.at(column++, 3).kind, c.expected) << int(c.kind) << " " << c.value;
}

TEST_F(RealizerDocumentTest, RealizerCommand)
{
    place({{1, 1, FilmCapacitor, 1, 15.0f}, {2, 1, Resistor, 1, 3.3f}});
    // No answer is queued, and the command then stops before touching any kind or the price.
    EXPECT_FALSE(RunRealizer(document, shop, config, dialogs)); // the question is answered No
    EXPECT_EQ(at(1, 1).kind, FilmCapacitor);
    EXPECT_EQ(document.basis.Preis, "0");

    dialogs.clear();
    dialogs.queueAnswer(UserDialogs::Button::Yes);
    // After Yes, the thresholds run first, so the 15 µF film capacitor becomes electrolytic before
    // its article is searched.
    EXPECT_TRUE(RunRealizer(document, shop, config, dialogs));
    EXPECT_EQ(at(1, 1).kind, ElectrolyticCapacitor);
    // 15 µF from the C/CE articles: 10 first; then neither 10 (20 is 33 % over) nor 22 fits.
    EXPECT_EQ(at(1, 1).note, QString::fromUtf8("*C1.1=10.0 |  =10.0µF (-33.3% / 15.00µF)"));
    // Only C100's 0.80 is counted. R33 has no price, and that adds "<issue>".
    EXPECT_EQ(document.basis.Preis, "0.80<issue>");
    // The resistor's article has no price: warning, "<issue>" after the price.
    EXPECT_TRUE(document.basis.Preis.endsWith("<issue>"));
    const QStringList texts = dialogs.texts();
    // The first text is not checked here. The next two are the price warning and the closing
    // message.
    ASSERT_EQ(texts.size(), 3);
    EXPECT_TRUE(texts[1].startsWith("Warning, please check: 1) Audio crossover part without a price"));
    EXPECT_EQ(texts[2], "Realizer finished. View the BOM for more details.");
}

TEST_F(RealizerDocumentTest, PricingOnSaveAndCostMessage)
{
    place({{1, 1, AirCoreInductor, 1, 3.76f}, {1, 2, Resistor, 2, 4.7f}});
    // RealizerSave is off by default and the flag is false, so nothing is priced and the price
    // stays "0".
    EXPECT_FALSE(PriceOnSave(document, shop, config, false, dialogs));
    EXPECT_EQ(document.basis.Preis, "0");

    EXPECT_TRUE(PriceOnSave(document, shop, config, true, dialogs)); // a way of the open project
    // 4.00 is 3.70 for the two coils plus 0.30 for R47. Pricing writes the note but keeps the
    // calculated coil value.
    EXPECT_EQ(document.basis.Preis, "4.00");
    EXPECT_FLOAT_EQ(at(1, 1).value, 3.76f);
    EXPECT_TRUE(at(1, 1).note.startsWith("*L1.1=3.30"));

    config.fwEditor.RealizerSave = true;
    at(1, 2).value = 3.3f; // its article has no price
    EXPECT_TRUE(PriceOnSave(document, shop, config, false, dialogs));
    // At 3.3 Ω the resistor maps to R33, which has no price, so only 3.70 is summed and "<Issue>"
    // is appended.
    EXPECT_EQ(document.basis.Preis, "3.70<Issue>");

    config.system.Waehrung = "CHF";
    dialogs.clear();
    // The cost message quotes the stored price text as it is and appends the configured currency.
    showCost(document, config, dialogs);
    EXPECT_EQ(dialogs.texts(),
              QStringList({"X-Over cost calculated via parts from the article database: 3.70<Issue> CHF"}));
}

TEST(RealizerSettings, FromTheConfiguration)
{
    AppConfig config;
    // The defaults are depth 3 and 5 %. Suchtiefe and SuchgenauigkeitProzent feed searchDepth and
    // tolerancePercent.
    EXPECT_EQ(realizeSettingsOf(config).searchDepth, 3);
    EXPECT_EQ(realizeSettingsOf(config).tolerancePercent, 5.0);
    config.fwEditor.Suchtiefe = 1;
    config.fwEditor.SuchgenauigkeitProzent = 0;
    MemoryArticleQuery shop(shopTable());
    ScriptedDialogs dialogs;
    // one article only, no tolerance: 3.76 becomes 3.3
    const RealizeResult r =
        RealizePart(AirCoreInductor, 1, 3.76, "mH", shop, realizeSettingsOf(config), dialogs);
    EXPECT_NEAR(r.sum, 3.3, 1e-9);
}

TEST(Thresholds, DialogsChangeOnlyOnANewNumber)
{
    LocaleScope english(LocaleScope::english());
    AppConfig config;
    ScriptedDialogs dialogs;
    dialogs.queueInput("4,7"); // either decimal mark
    // The comma input is read as 4.7 even under the English locale. The recorded prompt is the
    // only dialog record.
    EXPECT_TRUE(editLThreshold(config, dialogs));
    EXPECT_FLOAT_EQ(config.fwEditor.LSchwelle, 4.7f);
    ASSERT_EQ(dialogs.records().size(), 1u);
    EXPECT_EQ(dialogs.records()[0].text,
              "Threshold component switch L air <> L ferrite core at value: Threshold in mH");

    // The input equals the current value, so it is not counted as a change.
    dialogs.queueInput("15.00"); // the preset as shown
    dialogs.queueInput("lots");
    dialogs.queueCancelledInput();
    // An unchanged value, an unreadable one and a cancelled prompt each return false and leave
    // CSchwelle at 15.
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(editCThreshold(config, dialogs));
    EXPECT_FLOAT_EQ(config.fwEditor.CSchwelle, 15.0f);
    dialogs.queueInput("22");
    EXPECT_TRUE(editCThreshold(config, dialogs));
    EXPECT_FLOAT_EQ(config.fwEditor.CSchwelle, 22.0f);
}

// ---------------------------------------------------------------------------------------------

TEST_F(RealizerDocumentTest, PartsListCountsEqualParts)
{
    // Rows group equal kind and value. They come in the order of each group's first cell, taken
    // column by column. Names and notes within a group are joined with "/", and the wire gets no
    // row.
    place({{2, 3, FilmCapacitor, 1, 10.0f},
           {3, 1, AirCoreInductor, 1, 3.76f},
           {5, 1, FilmCapacitor, 3, 10.0f},
           {5, 2, ElectrolyticCapacitor, 2, 10.0f}, // same value, other kind: a row of its own
           {6, 4, Resistor, 1, 4.7f},
           {7, 4, Line, 1, 0.0f}});
    at(5, 1).note = "C3 note";
    // Building the list must not change any marking, whether a cell was marked or not.
    at(2, 3).marking = 1; // marked for deletion; must survive the list
    const std::vector<PartsListRow> rows = buildPartsList(document);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].position, 1);
    EXPECT_EQ(rows[0].component, "C1/C3");
    EXPECT_EQ(rows[0].value, QString::fromUtf8("10.00µF"));
    EXPECT_EQ(rows[0].quantity, 2);
    EXPECT_EQ(rows[0].note, "hand note/C3 note");
    EXPECT_EQ(rows[1].component, "L1");
    EXPECT_EQ(rows[1].value, "3.76mH");
    EXPECT_EQ(rows[2].component, "C2");
    EXPECT_EQ(rows[3].component, "R1");
    // Positions count from 1 and follow the row order.
    EXPECT_EQ(rows[3].position, 4);
    EXPECT_EQ(at(2, 3).marking, 1);
    EXPECT_EQ(at(5, 1).marking, 0);

    // A realizer note stands for the whole row.
    at(2, 3).note = "*C1.1=10.0 |  =10.0µF";
    EXPECT_EQ(buildPartsList(document)[0].note, QString::fromUtf8("*C1.1=10.0 |  =10.0µF"));
    EXPECT_EQ(partsListHeaders(), QStringList({"#", "Component", "Value", "Qty.", "Note"}));
}

} // namespace
