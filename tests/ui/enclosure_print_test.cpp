// The enclosure editor's printed pages on the "PDF file" printer, read back with pdftotext: the
// drawing with its dimensions and the bill of material with its cost.
#include "enclosure/article_price_source.h"
#include "enclosure/enclosure_cost.h"
#include "enclosure/enclosure_document.h"
#include "enclosure/ui/enclosure_editor_print.h"
#include "print/ui/print_selection_dialog.h"
#include "print/ui/report_output.h"
#include "shell/app_config.h"
#include "shell/scripted_dialogs.h"

#include "test_support.h"
#include "ui_test_app.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QTimer>

namespace {

using namespace EnclosureObjectType;

// A 100 × 25 × 30 cm box at scale 4 with a round driver and a volume limiter, both in the material
// that the price list below carries.
EnclosureDocument twoWayCabinet()
{
    EnclosureDocument d;
    d.BoxHeight = 100;
    d.BoxWidth = 25;
    d.BoxDepth = 30;
    d.BoxPanelThickness = 2.2f;
    d.BoxMaterial = QStringLiteral("MDF22");
    d.DrawScale = 4;
    // takeNewObjectSlot returns the slot number for a new object, which slot() turns into the
    // object to fill.
    Grafiktyp& woofer = d.slot(d.takeNewObjectSlot());
    woofer.Typ = ConeRound;
    woofer.xp = 12.5f;
    woofer.yp = 20;
    woofer.A = 18.5f;
    woofer.B = 21;
    Grafiktyp& limiter = d.slot(d.takeNewObjectSlot());
    limiter.Typ = VolumeLimiter;
    limiter.xp = 12.5f;
    limiter.yp = 40;
    limiter.A = 2.2f;
    limiter.DBTag = QStringLiteral("MDF22");
    return d;
}

InMemoryArticlePrices prices()
{
    // The single article's tag matches the box and limiter material, so every row gets a price at
    // 20 per m²; the unknown-material test breaks that match.
    return InMemoryArticlePrices({{"MDF22", "W", "MDF 22 mm", 20.0, 2.2}});
}

class EnclosurePrintTest : public ::testing::Test {
protected:
    EnclosurePrintTest()
    {
        ensureTestApplication();
        // The print source only points at the fixture's document and prices, which live as long as
        // the test.
        source.document = &document;
        source.prices = &articles;
        source.author = QStringLiteral("Jane Doe");
        source.currency = QStringLiteral("EUR");
    }

    // English locale, so numbers on the pages carry decimal points, as in 100.0 and 10.00.
    LocaleScope english{LocaleScope::english()};
    TestFolder folder;
    ScriptedDialogs dialogs;
    EnclosureDocument document = twoWayCabinet();
    InMemoryArticlePrices articles = prices();
    EnclosurePrintSource source;
};

} // namespace

TEST_F(EnclosurePrintTest, DrawingAndBillOfMaterialInOnePdf)
{
    const QString file = folder.file("cabinet.pdf");
    {
        // The output is closed inside the block, so the PDF is complete before its pages are read
        // back.
        auto out = ReportOutput::openPdf(file, dialogs);
        ASSERT_TRUE(out);
        EXPECT_TRUE(printEnclosureDrawing(out->jobs(), out->page(), source, false, dialogs));
        EXPECT_TRUE(printEnclosureBom(out->jobs(), out->page(), source, dialogs));
        EXPECT_TRUE(out->close());
    }
    // Printing must not have shown a single message or question.
    EXPECT_TRUE(dialogs.records().empty()) << dialogs.texts().join('\n').toStdString();
    ASSERT_EQ(pdfPageCount(file), 2);

    const QString drawing = pdfPageText(file, 1).simplified();
    EXPECT_TRUE(drawing.contains("Enclosure designer, 2D View & Dimension: Front")) << drawing.toStdString();
    EXPECT_TRUE(drawing.contains("Scale 1:4")) << drawing.toStdString();
    EXPECT_TRUE(drawing.contains("Jane Doe"));
    // The outer height among the dimensions.
    EXPECT_TRUE(drawing.contains("100.0")) << drawing.toStdString();

    const QString bom = pdfPageText(file, 2).simplified();
    EXPECT_TRUE(bom.contains("Enclosure designer, Bill of material")) << bom.toStdString();
    // Row 1: 25 × 100 cm, two panels at 20 per m²: 10.00. The cells are cut to their width − 1.
    EXPECT_TRUE(bom.contains("front/rear (sawed on mitre)")) << bom.toStdString();
    EXPECT_TRUE(bom.contains("|Width |Height |")) << bom.toStdString(); // captions not cut short
    EXPECT_TRUE(bom.contains("1 |25.0 |100.0 |2.2 |2 |")) << bom.toStdString();
    EXPECT_TRUE(bom.contains("|MDF22 |10.00 |")) << bom.toStdString();
    EXPECT_TRUE(bom.contains("Vol. limiter")) << bom.toStdString();
    // The total is computed by the cost function from the same document and prices, and the page
    // must show it with two decimals and the currency.
    const EnclosureCost total = CalcHolzkosten(document, articles);
    EXPECT_TRUE(bom.contains("Enclosure cost:")) << bom.toStdString();
    EXPECT_TRUE(bom.contains(QString::number(total.total, 'f', 2) + " EUR")) << bom.toStdString();
}

TEST_F(EnclosurePrintTest, RowsWithoutPriceAreMarked)
{
    // With a material the price list lacks, the row and the total show <Issue> instead of a price.
    document.BoxMaterial = QStringLiteral("UNKNOWN");
    const QString file = folder.file("issue.pdf");
    {
        auto out = ReportOutput::openPdf(file, dialogs);
        ASSERT_TRUE(out);
        EXPECT_TRUE(printEnclosureBom(out->jobs(), out->page(), source, dialogs));
        EXPECT_TRUE(out->close());
    }
    const QString bom = pdfPageText(file, 1).simplified();
    EXPECT_TRUE(bom.contains("|UNKNOWN |<Issue> |")) << bom.toStdString();
    EXPECT_TRUE(bom.contains("Enclosure cost: <Issue>")) << bom.toStdString();
}

TEST_F(EnclosurePrintTest, ThePrintCommandOffersFrontRearAndBom)
{
    AppConfig config;
    config.system.User = QStringLiteral("Jane Doe");
    source.config = &config;
    // The queued text answers the file name asked for the PDF printer; the output lands in
    // chosen.pdf.
    dialogs.queueInput(folder.file("chosen"));
    QString caption;
    QStringList options;
    QTimer ok;
    // printEnclosureEditor does not return while its selection dialog is open, so a timer polling
    // every 10 ms finds the visible dialog, reads its caption and three options, ticks all three,
    // picks the last printer and accepts. Stopping the timer first keeps it from acting twice.
    QObject::connect(&ok, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* d = qobject_cast<PrintSelectionDialog*>(w); d && d->isVisible()) {
                ok.stop();
                caption = d->windowTitle();
                for (int k = 0; k < 3; ++k) {
                    options << d->option(k)->text();
                    d->option(k)->setChecked(true);
                }
                d->printers()->setCurrentIndex(d->printers()->count() - 1); // the PDF file
                d->accept();
            }
        }
    });
    ok.start(10);
    printEnclosureEditor(nullptr, source, dialogs);
    EXPECT_EQ(caption, "Print \"loudspeaker box enclousre\"");
    EXPECT_EQ(options, (QStringList{"Front", "Rear", "Part list (BOM)"}));
    const QString file = folder.file("chosen.pdf");
    // With all three options ticked there are three pages: front, rear and bill of material.
    ASSERT_EQ(pdfPageCount(file), 3);
    EXPECT_TRUE(pdfPageText(file, 1).contains("2D View & Dimension: Front"));
    EXPECT_TRUE(pdfPageText(file, 2).contains("2D View & Dimension: Rear"));
    EXPECT_TRUE(pdfPageText(file, 3).contains("Bill of material"));
    // The chosen printer's index is kept in the configuration.
    EXPECT_EQ(config.system.Drucker, PrintSelectionDialog::printerNames().size() - 1);
}
