// The cut list as CSV: header, one row per line of the bill of material, prices, quoting, and the
// atomic write.
#include "enclosure/article_price_source.h"
#include "enclosure/enclosure_bom_csv.h"
#include "enclosure/enclosure_cost.h"
#include "enclosure/enclosure_document.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

namespace {

using namespace EnclosureObjectType;

// Builds the fixture every test here uses: a 100 × 25 × 30 box with 2.2 panels and one
// VolumeLimiter in the first free slot. The two material arguments let a case give the box and the
// limiter different materials, including one missing from the price table or an empty one.
EnclosureDocument boxWithLimiter(const QString& boxMaterial, const QString& limiterMaterial)
{
    EnclosureDocument d;
    d.BoxHeight = 100;
    d.BoxWidth = 25;
    d.BoxDepth = 30;
    d.BoxPanelThickness = 2.2f;
    d.BoxMaterial = boxMaterial;
    // takeNewObjectSlot hands back a slot number that slot() resolves; the limiter is written
    // through this reference, so the document itself holds it.
    Grafiktyp& limiter = d.slot(d.takeNewObjectSlot());
    limiter.Typ = VolumeLimiter;
    limiter.yp = 40;
    limiter.A = 1.9f;
    limiter.DBTag = limiterMaterial;
    return d;
}

// Two entries only: MDF22 priced at 20.0 per m² and NOPRICE with no price. Any other name, such as
// MISSING, is therefore a material the table does not have, so one table reaches the priced,
// unpriced and unknown cases.
InMemoryArticlePrices prices()
{
    return InMemoryArticlePrices({
        {"MDF22", "W", "MDF 22 mm", 20.0, 2.2},
        {"NOPRICE", "W", "Price field empty", std::nullopt, 1.9},
    });
}

QStringList lines(const QByteArray& csv)
{
    // Each row ends in CR LF, so the split always yields one trailing empty string. It is taken
    // off and checked here, so a missing final terminator fails at this point instead of shifting
    // the row indexes the tests use.
    QStringList result = QString::fromUtf8(csv).split(QStringLiteral("\r\n"));
    EXPECT_EQ(result.takeLast(), QString()) << "every row ends with CR LF";
    return result;
}

} // namespace

TEST(BomCsv, RowsWithoutPrices)
{
    LocaleScope german{LocaleScope::german()}; // numbers keep their decimal point
    // A null price source gives the seven-column form without price columns. Row 4 is the limiter
    // board cut to the inner section: 30 − 2·2.2 = 25.6 by 25 − 2·2.2 = 20.6, with thickness 1.9
    // from the limiter.
    const QStringList rows = lines(bomCsvText(boxWithLimiter("MDF22", "MDF22"), nullptr));
    const QStringList expected = {
        "n,width_cm,height_cm,thick_cm,qty,note,material",
        "1,25,100,2.2,2,front/rear (sawed on mitre),MDF22",
        "2,30,100,2.2,2,left/right (sawed on mitre),MDF22",
        "3,30,25,2.2,2,top/bottom (sawed on mitre),MDF22",
        "4,25.6,20.6,1.9,1,Vol. limiter,MDF22",
    };
    EXPECT_EQ(rows, expected);
}

TEST(BomCsv, PricedRowsCarryPriceAndCostAndAddUpToTheWoodCost)
{
    // Each case names the box material, the limiter material, and the expected first box row and
    // limiter row. Worked: front/rear 25 × 100 cm × 2 = 0.5 m² at 20.00 gives 10.00; limiter 25.6
    // × 20.6 = 527.36 cm² at 20.00 gives 1.05472, written as 1.05. An unpriced material leaves
    // both price cells empty; an empty material name leaves its cell empty too.
    struct Case {
        const char* box;
        const char* limiter;
        const char* firstRow;
        const char* limiterRow;
    } const cases[] = {
        {"MDF22",   "MDF22",   "1,25,100,2.2,2,front/rear (sawed on mitre),MDF22,20.00,10.00", "4,25.6,20.6,1.9,1,Vol. limiter,MDF22,20.00,1.05"},
        {"MDF22",   "NOPRICE", "1,25,100,2.2,2,front/rear (sawed on mitre),MDF22,20.00,10.00", "4,25.6,20.6,1.9,1,Vol. limiter,NOPRICE,,"},
        {"MISSING", "",        "1,25,100,2.2,2,front/rear (sawed on mitre),MISSING,,",          "4,25.6,20.6,1.9,1,Vol. limiter,,,"},
    };
    const InMemoryArticlePrices source = prices();
    for (const Case& c : cases) {
        const EnclosureDocument d = boxWithLimiter(c.box, c.limiter);
        const QStringList rows = lines(bomCsvText(d, &source));
        // ASSERT ends this case before rows[4] is indexed on a short result.
        ASSERT_EQ(rows.size(), 5) << c.box;
        EXPECT_EQ(rows[0], "n,width_cm,height_cm,thick_cm,qty,note,material,price_per_m2,cost_total");
        EXPECT_EQ(rows[1], c.firstRow);
        EXPECT_EQ(rows[4], c.limiterRow);
        double sum = 0;
        // Starts at 1 to skip the header. The last cell is cost_total; an empty cell converts to
        // 0, so unpriced rows add nothing, and the sum must match CalcHolzkosten within a cent.
        for (int i = 1; i < rows.size(); ++i)
            sum += rows[i].section(QLatin1Char(','), -1).toDouble();
        EXPECT_NEAR(sum, CalcHolzkosten(d, source).total, 0.01) << c.box;
    }
}

// Covers both rules: a comma or a quote puts the cell in quotes, with inner quotes doubled. A
// leading =, +, - or @ gets an apostrophe prefix. "=1,2" needs both, so the apostrophe ends up
// inside the quotes. Non-ASCII text passes unchanged.
TEST(BomCsv, TextCellsAreQuotedAndNeverFormulas)
{
    struct Case {
        const char* material;
        const char* cell;
    } const cases[] = {
        {"MDF, 22 mm",      "\"MDF, 22 mm\""},
        {"MDF \"fine\"",    "\"MDF \"\"fine\"\"\""},
        {"=HYPERLINK(1)",   "'=HYPERLINK(1)"},
        {"+1",              "'+1"},
        {"-2",              "'-2"},
        {"@SUM(A1)",        "'@SUM(A1)"},
        {"=1,2",            "\"'=1,2\""},
        {"Birke 18 ÄÖÜ",    "Birke 18 ÄÖÜ"},
    };
    for (const Case& c : cases) {
        const QStringList rows = lines(bomCsvText(boxWithLimiter(QString::fromUtf8(c.material), {}), nullptr));
        // With no price source, material is the last column, so row 1, the first box panel, ends
        // with the encoded box material.
        EXPECT_TRUE(rows[1].endsWith(QLatin1Char(',') + QString::fromUtf8(c.cell))) << rows[1].toStdString();
    }
}

TEST(BomCsv, WrittenAtomically)
{
    // The file name contains ü, so writing also goes through a non-ASCII path. The bytes on disk
    // must equal bomCsvText for the same document and prices.
    TestFolder folder;
    const EnclosureDocument d = boxWithLimiter("MDF22", "MDF22");
    const InMemoryArticlePrices source = prices();
    const QString file = folder.file("Stückliste.csv");
    QString error;
    ASSERT_TRUE(writeBomCsv(file, d, &source, &error)) << error.toStdString();
    EXPECT_EQ(folder.read("Stückliste.csv"), bomCsvText(d, &source));

    // A folder that does not exist: reported, nothing written.
    const QString missing = folder.file("no such folder/bom.csv");
    // A failed write returns false, fills the error text and leaves no file at the target path.
    EXPECT_FALSE(writeBomCsv(missing, d, &source, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(missing));
}
