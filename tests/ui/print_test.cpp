// Printing to the "PDF file" printer, read back with pdftotext; the print selection dialog and the
// information box.
#include "print/grid_print.h"
#include "print/page_legend.h"
#include "print/ui/info_box.h"
#include "print/ui/print_selection_dialog.h"
#include "print/ui/report_output.h"
#include "shell/print_activity.h"
#include "shell/scripted_dialogs.h"

#include "test_support.h"
#include "ui_test_app.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QTimer>

namespace {

// The text of one page (1-based) of a PDF file, laid out as printed.
// Collapses runs of blanks, as the layout of pdftotext spaces words freely.
QString simplified(const QString& text)
{
    // QString::simplified also trims both ends and turns newlines into single blanks, so text laid
    // out across lines can match as one line.
    return text.simplified();
}

// The legend shared by several tests. Its file name is printed later in a shortened form, with the
// directory cut and the file name kept.
TLegendeText sampleLegend()
{
    TLegendeText legend;
    legend.Info = QStringLiteral("Parts list: woofer.fwd");
    legend.Name = QStringLiteral("Jane Doe");
    legend.Seitenname = QStringLiteral("Module \"X-Over\"");
    legend.Dateiname = legendFileName(QStringLiteral("/home/jane/crossover/woofer.fwd"));
    return legend;
}

class PdfPrintTest : public ::testing::Test {
protected:
    // The members are constructed before SetUp. `english` fixes the locale for the date and number
    // texts, and `folder` gives each test its own files.
    void SetUp() override { ensureTestApplication(); }
    LocaleScope english{LocaleScope::english()};
    TestFolder folder;
    ScriptedDialogs dialogs;
};

TEST_F(PdfPrintTest, PageGeometryOfTheA4PdfPrinter)
{
    // A4 is 210 × 297 mm, and each end lies 20 mm short of it. 600 dpi / 25.4 mm gives ≈ 23.6
    // pixels per mm.
    auto out = ReportOutput::openPdf(folder.file("page.pdf"), dialogs);
    ASSERT_TRUE(out);
    EXPECT_EQ(out->page().xende, 210 - 20);
    EXPECT_EQ(out->page().yende, 297 - 20);
    EXPECT_NEAR(out->page().pixelsPerMmX, 600 / 25.4, 0.1);
}

TEST_F(PdfPrintTest, LegendTexts)
{
    const QString file = folder.file("legend.pdf");
    {
        // The block ends the output's lifetime before pdftotext reads the file.
        auto out = ReportOutput::openPdf(file, dialogs);
        ASSERT_TRUE(out);
        Seitenparameter page = out->page();
        // Moving the start to 10 mm shifts the legend away from the page corner.
        page.xstart = page.ystart = 10;
        TLegendeText legend = sampleLegend();
        // The file date is a leap day, printed below as "2024, 29. Feb".
        legend.dateiDatum = packedFileDate(QDateTime(QDate(2024, 2, 29), QTime(13, 45, 10)));
        ASSERT_TRUE(out->jobs().startJob(legend.Info));
        // Today's date is passed explicitly, so the printed date line does not depend on when the
        // test runs.
        EXPECT_TRUE(PrintPageLegend(out->jobs().canvas(), legend, page, QDate(2026, 3, 5)));
        EXPECT_TRUE(out->close());
    }
    const QString text = pdfPageText(file, 1);
    EXPECT_TRUE(text.contains("Module \"X-Over\", Parts list: woofer.fwd")) << text.toStdString();
    EXPECT_TRUE(text.contains("Corvana"));
    EXPECT_TRUE(text.contains("www.veltro-engineering.de"));
    // "Author: " + the name as a field of 27 characters + " Date: " + today.
    EXPECT_TRUE(simplified(text).contains("Author: Jane Doe Date: 2026, 05. Mar")) << text.toStdString();
    // The 8-character name plus 19 blanks fills the 27-character field before " Date: ".
    EXPECT_EQ(legendAuthorLine(sampleLegend(), QDate(2026, 3, 5)),
              "Author: Jane Doe" + QString(19, ' ') + " Date: 2026, 05. Mar");
    // The long directory part is cut with "..." while the file name stays whole.
    EXPECT_TRUE(text.contains("File: /home/jane/crosso.../woofer.fwd"));
    EXPECT_TRUE(text.contains("File date: 2024, 29. Feb"));
}

TEST_F(PdfPrintTest, NoFileDatePrintsTheBareLabel)
{
    const QString file = folder.file("nodate.pdf");
    {
        // No close() is called here: the test relies on the output's destruction at the block's
        // end to finish the file.
        auto out = ReportOutput::openPdf(file, dialogs);
        ASSERT_TRUE(out);
        ASSERT_TRUE(out->jobs().startJob("x"));
        PrintPageLegend(out->jobs().canvas(), sampleLegend(), out->page(), QDate(2026, 3, 5));
    }
    // The lines are split so the check can see that nothing follows the label on its own line when
    // the legend's file date is left unset.
    const QStringList lines = pdfPageText(file, 1).split('\n');
    const auto line =
        std::find_if(lines.begin(), lines.end(), [](const QString& l) { return l.contains("File date:"); });
    ASSERT_NE(line, lines.end());
    EXPECT_TRUE(line->trimmed().endsWith("File date:")) << line->toStdString();
}

// 50 data rows, 22 rows per page: rows 1-21, 22-42 and 43-50, each page with legend and header,
// the pages after the first as jobs of their own.
TEST_F(PdfPrintTest, TablePageBreaks)
{
    // The first row is the header. Zero-padding to two digits keeps "R1" from matching inside
    // "R10"–"R19" in the page checks.
    QList<QStringList> rows{{"Part", "Value"}};
    for (int r = 1; r <= 50; ++r)
        rows.push_back(
            {QStringLiteral("R%1").arg(r, 2, 10, QLatin1Char('0')), QStringLiteral("%1 ohm").arg(r)});
    TGridPrint grid;
    grid.Grid = &rows;
    grid.ColWidth[0] = 8;
    grid.ColWidth[1] = 12;
    grid.FontName = "Courier New";
    grid.FontSize = 3;
    // The header counts as one of the 22 rows, so each page holds 21 data rows: 21 + 21 + 8 = 50,
    // which makes 3 pages.
    grid.RowsPerPage = 22;
    const QString file = folder.file("table.pdf");
    TLegendeText legend = sampleLegend();
    QStringList titles;
    {
        auto out = ReportOutput::openPdf(file, dialogs);
        ASSERT_TRUE(out);
        Seitenparameter page = out->page();
        ASSERT_TRUE(out->jobs().startJob(legend.Info));
        // The caller prints the first page's legend. PrintGridPages prints the legend of each
        // later page itself.
        ASSERT_TRUE(PrintPageLegend(out->jobs().canvas(), legend, page));
        EXPECT_EQ(PrintGridPages(out->jobs(), grid, page, legend, dialogs), 3);
        // The titles are read while the output is open. Each page's job is named after the
        // legend's Info text plus " S. " and the page number.
        titles = out->jobs().titles();
        // Print activity is reported while the output is open and cleared once it is closed.
        EXPECT_TRUE(printActivity().isPrinting());
        ASSERT_TRUE(out->close());
    }
    EXPECT_FALSE(printActivity().isPrinting());
    EXPECT_EQ(titles, (QStringList{"Parts list: woofer.fwd S. 1", "Parts list: woofer.fwd S. 2",
                                   "Parts list: woofer.fwd S. 3"}));
    ASSERT_EQ(pdfPageCount(file), 3);
    const int firstRow[] = {1, 22, 43};
    const int lastRow[] = {21, 42, 50};
    for (int p = 0; p < 3; ++p) {
        const QString text = pdfPageText(file, p + 1);
        EXPECT_TRUE(simplified(text).contains("Part |Value |")) << "page " << p + 1;
        EXPECT_TRUE(text.contains("Author: Jane Doe")) << "page " << p + 1;
        for (int r = 1; r <= 50; ++r) {
            const QString cell = QStringLiteral("R%1").arg(r, 2, 10, QLatin1Char('0'));
            // Each row must appear on exactly its own page and on no other.
            EXPECT_EQ(text.contains(cell), r >= firstRow[p] && r <= lastRow[p])
                << "row " << r << " page " << p + 1;
        }
    }
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

TEST_F(PdfPrintTest, BoxedTableCutsCellsToTheirFullWidth)
{
    // Column widths of 5 and 3. "abcdefg" is cut to "abcde", which fills its cell, while "abc"
    // fits and is printed whole.
    QList<QStringList> rows{{"abc", "x"}, {"abcdefg", "y"}};
    TGridPrint grid;
    grid.Grid = &rows;
    grid.ColWidth[0] = 5;
    grid.ColWidth[1] = 3;
    const QString file = folder.file("box.pdf");
    {
        auto out = ReportOutput::openPdf(file, dialogs);
        ASSERT_TRUE(out);
        ASSERT_TRUE(out->jobs().startJob("box"));
        PrintGridBox(out->jobs().canvas(), 20, 20, 100, grid);
    }
    const QString text = pdfPageText(file, 1);
    EXPECT_TRUE(text.contains("abcde|y")) << text.toStdString();
    EXPECT_TRUE(text.contains("abc")) << text.toStdString();
}

TEST_F(PdfPrintTest, AnUnwritableFileIsReportedAndNothingIsLeftBehind)
{
    // The folder does not exist, yet opening and starting a job both succeed. The failure only
    // appears at close(), as one message that starts with the path, and no file is left behind.
    const QString file = folder.file("missing folder/out.pdf");
    auto out = ReportOutput::openPdf(file, dialogs);
    ASSERT_TRUE(out);
    ASSERT_TRUE(out->jobs().startJob("x"));
    EXPECT_FALSE(out->close());
    ASSERT_EQ(dialogs.texts().size(), 1);
    EXPECT_TRUE(dialogs.texts().front().startsWith("Can not write the PDF file " + file));
    EXPECT_FALSE(QFile::exists(file));
}

TEST(PrintSelection, OneCaptionShowsOneOption)
{
    ensureTestApplication();
    TDruck druck;
    druck.WahlString[0] = "Parts list";
    druck.Name = "A name longer than twenty characters";
    // An index past the printer list falls back to the first entry, and readResult writes 0 back.
    druck.DrIndex = 99; // not a printer: the first is selected
    PrintSelectionDialog dialog(druck);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Print");
    EXPECT_TRUE(dialog.option(0)->isVisible());
    EXPECT_FALSE(dialog.option(1)->isVisible());
    EXPECT_FALSE(dialog.option(2)->isVisible());
    EXPECT_FALSE(dialog.option(0)->isChecked());
    // The author field keeps only the first 20 characters.
    EXPECT_EQ(dialog.author()->text(), "A name longer than t");
    EXPECT_EQ(dialog.printers()->currentIndex(), 0);
    // "PDF file" is always the last entry in the printer list.
    EXPECT_EQ(dialog.printers()->itemText(dialog.printers()->count() - 1), "PDF file");

    dialog.option(0)->setChecked(true);
    dialog.accept();
    dialog.readResult(druck);
    EXPECT_FALSE(druck.Abbruch);
    // Wahl is a bit mask, with option i adding 2^i. Option 0 alone gives 1, and options 1 and 2 in
    // the next test give 2 + 4 = 6.
    EXPECT_EQ(druck.Wahl, 1);
    EXPECT_EQ(druck.Name, "A name longer than t");
    EXPECT_EQ(druck.DrIndex, 0);
}

TEST(PrintSelection, CancelAndCaption)
{
    ensureTestApplication();
    TDruck druck;
    druck.Formcaption = "Print project";
    druck.WahlString = {"a", "b", "c"};
    druck.DrIndex = PrintSelectionDialog::printerNames().size() - 1;
    PrintSelectionDialog dialog(druck);
    EXPECT_EQ(dialog.windowTitle(), "Print project");
    dialog.option(1)->setChecked(true);
    dialog.option(2)->setChecked(true);
    dialog.reject();
    dialog.readResult(druck);
    // Cancelling sets Abbruch, but the ticked options are still copied into Wahl.
    EXPECT_TRUE(druck.Abbruch);
    EXPECT_EQ(druck.Wahl, 6);
    // The last printer index is the PDF printer.
    EXPECT_TRUE(isPdfSelection(druck));
}

// "Ok" without a ticked option: the question 421; No ends the selection with nothing to print.
TEST(PrintSelection, NothingTickedAsksToReturn)
{
    ensureTestApplication();
    TDruck druck;
    druck.WahlString[0] = "Schematic";
    ScriptedDialogs dialogs;
    // The question that follows is answered No.
    dialogs.setAnswerYes(false);
    // Presses "Ok" in the dialog once it is up.
    QTimer ok;
    QObject::connect(&ok, &QTimer::timeout, [&ok] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* d = qobject_cast<PrintSelectionDialog*>(w); d && d->isVisible()) {
                ok.stop();
                d->accept();
            }
        }
    });
    ok.start(10);
    // The outcome is neither a cancel nor a selection: the call returns false, Abbruch is false
    // and Wahl is 0.
    EXPECT_FALSE(choosePrintSelection(druck, dialogs));
    EXPECT_EQ(dialogs.texts(),
              QStringList{"No printer or print option selected! Return to the printer screen?"});
    EXPECT_FALSE(druck.Abbruch);
    EXPECT_EQ(druck.Wahl, 0);
}

// With the "PDF file" printer and an option ticked, the file name is asked for after "Ok".
TEST(PrintSelection, PdfPrinterAsksForTheFile)
{
    ensureTestApplication();
    TDruck druck;
    druck.WahlString[0] = "Schematic";
    druck.DrIndex = PrintSelectionDialog::printerNames().size() - 1;
    ScriptedDialogs dialogs;
    // The queued input answers the file-name prompt. The name has no extension, and ".pdf" is
    // added to it.
    dialogs.queueInput("/tmp/report");
    QTimer ok;
    QObject::connect(&ok, &QTimer::timeout, [&ok] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* d = qobject_cast<PrintSelectionDialog*>(w); d && d->isVisible()) {
                ok.stop();
                d->option(0)->setChecked(true);
                d->accept();
            }
        }
    });
    ok.start(10);
    EXPECT_TRUE(choosePrintSelection(druck, dialogs));
    EXPECT_EQ(druck.Wahl, 1);
    EXPECT_EQ(druck.pdfDatei, "/tmp/report.pdf");
}

TEST(InformationBox, ASecondBoxLeavesTheFirst)
{
    ensureTestApplication();
    InfoBox::InitBox(nullptr, "Import", 300);
    ASSERT_TRUE(InfoBox::current());
    // A second InitBox while a box is up changes nothing: the first box's title and width remain.
    InfoBox::InitBox(nullptr, "Other", 500);
    EXPECT_EQ(InfoBox::current()->windowTitle(), "Import");
    EXPECT_EQ(InfoBox::current()->width(), 300);
    InfoBox::SetText("Driver 1", "");
    InfoBox::DelBox();
    EXPECT_EQ(InfoBox::current(), nullptr);
    // With no box up, SetText has no effect, and a later InitBox creates a new box.
    InfoBox::SetText("nothing", "happens");
    InfoBox::InitBox(nullptr, "Again", 200);
    EXPECT_EQ(InfoBox::current()->windowTitle(), "Again");
    InfoBox::DelBox();
}

} // namespace
