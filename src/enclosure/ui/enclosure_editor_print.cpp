/*
 * Prints the enclosure editor's pages: the front and rear drawings and the bill of material.
 * printEnclosureEditor asks for the selection, opens one ReportOutput and calls the page printers
 * for each chosen page. Each page printer starts a job with its legend, draws, and ends the job.
 * The drawing is laid out at 10 px per cm, measured, and scaled onto the page at 1 : PrintFaktor,
 * or smaller when the cabinet does not fit; the bill of material is a grid with a cost column when
 * prices are given.
 */
#include "enclosure/ui/enclosure_editor_print.h"

#include "enclosure/enclosure_calculator_window_texts.h"
#include "enclosure/enclosure_cost.h"
#include "enclosure/enclosure_document.h"
#include "enclosure/enclosure_editor_texts.h"
#include "enclosure/enclosure_print_texts.h"
#include "enclosure/ui/enclosure_drawing_painter.h"
#include "print/grid_print.h"
#include "print/page_legend.h"
#include "print/print_canvas.h"
#include "print/print_jobs.h"
#include "print/print_texts.h"
#include "print/ui/print_selection_dialog.h"
#include "print/ui/report_output.h"
#include "shell/app_config.h"
#include "shell/number_text.h"
#include "shell/user_dialogs.h"

#include <QFileInfo>
#include <QPicture>

#include <algorithm>
#include <cmath>

namespace {

const QString kModule = QStringLiteral("Enclosure designer");
const QString kDrawingTitle = QStringLiteral("2D View & Dimension");
const QString kBomTitle = QStringLiteral("Bill of material ");

// The drawing is laid out at this many pixels per cm before it is scaled onto the paper, fine
// enough that the whole-pixel mapping of the drawing loses nothing on paper.
constexpr double kLayoutScale = 10.0;
// Height of the dimension texts on paper, mm.
constexpr double kDimensionTextMm = 2.2;
constexpr double kDefaultPrintFactor = 4.0;

// The file date goes into the legend only when a named file exists.
TLegendeText legendFor(const QString& info, const EnclosurePrintSource& source)
{
    TLegendeText legend;
    legend.Info = info;
    legend.Name = source.author;
    legend.Seitenname = kModule;
    const QString file = source.document->EnclosureFileName;
    legend.Dateiname = legendFileName(file);
    if (!file.isEmpty() && QFileInfo::exists(file))
        legend.dateiDatum = packedFileDate(QFileInfo(file).lastModified());
    return legend;
}

bool startPage(PrintJobs& jobs, const Seitenparameter& page, const TLegendeText& legend, UserDialogs& dialogs)
{
    // Either a failed job start or a failed legend ends the page with the printer error box.
    if (!jobs.startJob(legend.Info) || !PrintPageLegend(jobs.canvas(), legend, page)) {
        dialogs.showErrorBox(GetText(texts::PrintCheckPrinter));
        return false;
    }
    return true;
}

EnclosureDrawingOptions drawingOptions(bool rear, int fontPixels)
{
    EnclosureDrawingOptions options;
    options.scale = kLayoutScale;
    options.rear = rear;
    options.dimensions = true;
    options.dimensionFont = QFont(QStringLiteral("tahoma"));
    // At least 1 pixel, as a very small scale rounds the text height to 0.
    options.dimensionFont.setPixelSize(std::max(fontPixels, 1));
    return options;
}

// The extent of the drawing in its own pixels.
QRectF drawingBounds(const EnclosureDocument& document, const EnclosureDrawingOptions& options)
{
    // Painted into a QPicture only to measure: its bounding rectangle is the area actually drawn,
    // which the print later moves onto the box's corner.
    QPicture picture;
    QPainter painter(&picture);
    paintEnclosureDrawing(painter, document, options);
    painter.end();
    return QRectF(picture.boundingRect());
}

double printFactor(const EnclosurePrintSource& source)
{
    // No config, or a factor of 0 or below, gives 4.
    const double factor = source.config ? source.config->gehaeuse.PrintFaktor : kDefaultPrintFactor;
    return factor > 0 ? factor : kDefaultPrintFactor;
}

QString oneDecimal(double value)
{
    return formatFixed(value, 15, 1);
}

QString twoDecimals(double value)
{
    return formatFixed(value, 15, 2);
}

} // namespace

bool printEnclosureDrawing(PrintJobs& jobs, const Seitenparameter& page, const EnclosurePrintSource& source,
                           bool rear, UserDialogs& dialogs)
{
    const EnclosureDocument& document = *source.document;
    const QString view = GetText(rear ? texts::EnclosurePrintRear : texts::EnclosurePrintFront);
    QString info = kDrawingTitle + QStringLiteral(": ") + view;
    const TLegendeText legend = legendFor(info, source);
    if (!startPage(jobs, page, legend, dialogs))
        return false;

    // The box on the page that the drawing may fill, mm.
    const double boxX = page.xstart + 5;
    const double boxY = page.ystart + 12;
    const double boxWidth = page.xende - 10;
    const double boxHeight = page.yende - 20 - boxY;

    // 1 : PrintFaktor, made smaller when the cabinet does not fit. The dimension texts keep their
    // height on paper, so the layout is measured again with the font of the chosen scale.
    double mmPerPixel = 10.0 / (printFactor(source) * kLayoutScale);
    // At factor 4, 10 / (4 · 10) = 0.25 mm per layout pixel, so 1 cm of cabinet is 2.5 mm on
    // paper, and the 2.2 mm texts need round(8.8) = 9 pixels.
    EnclosureDrawingOptions options = drawingOptions(rear, int(std::lround(kDimensionTextMm / mmPerPixel)));
    QRectF bounds;
    // A new font changes the measured size, so the fit is measured again, at most three times; an
    // empty drawing or one that fits stops the loop. Bounds 1000 px wide in a 180 mm box give 0.18
    // mm per pixel and 12-pixel texts.
    for (int pass = 0; pass < 3; ++pass) {
        bounds = drawingBounds(document, options);
        if (bounds.isEmpty())
            break;
        const double fit = std::min(boxWidth / bounds.width(), boxHeight / bounds.height());
        if (mmPerPixel <= fit)
            break;
        mmPerPixel = fit;
        options = drawingOptions(rear, int(std::lround(kDimensionTextMm / mmPerPixel)));
    }
    // The scale shown as 1 : N: 0.18 mm per pixel gives 10 / 1.8, printed as 5.56.
    const double scaleDivisor = 10.0 / (mmPerPixel * kLayoutScale);
    jobs.canvas().PrintText(page.xstart + 5, page.ystart + 4, 4, PrintCanvas::Bold, QStringLiteral("tahoma"),
                            view + QStringLiteral("    ") + GetText(texts::EnclosurePrintScale) +
                                QString::number(scaleDivisor, 'g', 3));

    QPainter& painter = jobs.painter();
    painter.save();
    // Read from the last call back: the drawing's top-left is moved to 0,0, pixels become mm, the
    // mm are offset into the box, and then they become page pixels.
    painter.scale(page.pixelsPerMmX, page.pixelsPerMmY);
    painter.translate(boxX, boxY);
    painter.scale(mmPerPixel, mmPerPixel);
    if (!bounds.isEmpty())
        painter.translate(-bounds.topLeft());
    paintEnclosureDrawing(painter, document, options);
    painter.restore();
    // Whether the painter is still active before the job ends decides the page's success.
    const bool printed = painter.isActive();
    jobs.endJob();
    if (!printed)
        dialogs.showErrorBox(GetText(texts::PrintCheckPrinter));
    return printed;
}

bool printEnclosureBom(PrintJobs& jobs, const Seitenparameter& page, const EnclosurePrintSource& source,
                       UserDialogs& dialogs)
{
    const EnclosureDocument& document = *source.document;
    // With prices given, a cost column and a total row are added.
    const bool priced = source.prices != nullptr;
    QList<QStringList> rows;
    QStringList header = {QStringLiteral("#"),       GetText(texts::BomWidth), GetText(texts::BomHeight),
                          GetText(texts::BomThick),  GetText(texts::BomQty),   GetText(texts::BomNote),
                          QStringLiteral("Material")};
    if (priced)
        header << GetText(texts::EnclosurePrintCost);
    rows << header;
    for (const BillOfMaterialRow& row : billOfMaterial(document)) {
        QStringList cells = {QString::number(row.n),
                             oneDecimal(row.width),
                             oneDecimal(row.height),
                             oneDecimal(row.thick),
                             QString::number(row.qty),
                             row.note,
                             row.material};
        if (priced) {
            const BomRowCost cost = bomRowCost(row, *source.prices);
            // Rows without material get an empty cost; a missing material or an unreadable price
            // shows the issue text.
            if (row.material.isEmpty())
                cells << QString();
            else if (cost.status == CostStatus::MaterialMissing || cost.status == CostStatus::PriceUnreadable)
                cells << GetText(texts::CostIssue);
            else
                cells << twoDecimals(cost.cost);
        }
        rows << cells;
    }
    if (priced) {
        const EnclosureCost total = CalcHolzkosten(document, *source.prices);
        QString note = GetText(texts::EnclosureCost).trimmed();
        if (total.status != CostStatus::Ok)
            note += QLatin1Char(' ') + GetText(texts::CostIssue);
        // The total sits under the cost column and its note under the note column.
        rows << QStringList{
            QString(), QString(), QString(), QString(),
            QString(), note,      QString(), twoDecimals(total.total) + QLatin1Char(' ') + source.currency};
    }

    TGridPrint grid;
    grid.Grid = &rows;
    // Eight widths for the priced header and seven otherwise, one per column.
    if (priced)
        grid.ColWidth = {3, 7, 7, 10, 5, 36, 11, 11}; // "Height" and "Breite" whole
    else
        grid.ColWidth = {3, 7, 7, 10, 5, 36, 14};
    grid.RowsPerPage = 22;
    const TLegendeText legend = legendFor(kBomTitle, source);
    if (!startPage(jobs, page, legend, dialogs))
        return false;
    const int pages = PrintGridPages(jobs, grid, page, legend, dialogs);
    jobs.endJob();
    // True when the grid printer reports at least one page.
    return pages > 0;
}

void printEnclosureEditor(QWidget* parent, const EnclosurePrintSource& source, UserDialogs& dialogs)
{
    waitWhilePrinting(parent);
    // Without a config, the printer and user chosen here go into a local one and are not kept.
    AppConfig unconfigured;
    AppConfig& config = source.config ? *source.config : unconfigured;
    TDruck druck;
    druck.WahlString = {GetText(texts::EnclosurePrintFront), GetText(texts::EnclosurePrintRear),
                        GetText(texts::EnclosurePrintBom)};
    druck.Formcaption = GetText(texts::EnclosurePrintCaption);
    // The legend name defaults to the configured user.
    druck.Name = source.author.isEmpty() ? config.system.User : source.author;
    druck.DrIndex = config.system.Drucker;
    if (!choosePrintSelection(druck, dialogs, config.datenbank.PdfPfad, parent))
        return;
    config.system.Drucker = druck.DrIndex;
    config.system.User = druck.Name;
    auto out = ReportOutput::open(druck, dialogs);
    if (!out) {
        dialogs.showErrorBox(GetText(texts::PrintEnclosurePrinterError));
        return;
    }
    // A copy, so the pages' legends carry the name entered in the dialog.
    EnclosurePrintSource chosen = source;
    chosen.author = druck.Name;
    // The choice is a bit set: 1 front, 2 rear, 4 bill of material, printed in that order into one
    // output.
    if (druck.Wahl & 1)
        printEnclosureDrawing(out->jobs(), out->page(), chosen, false, dialogs);
    if (druck.Wahl & 2)
        printEnclosureDrawing(out->jobs(), out->page(), chosen, true, dialogs);
    if (druck.Wahl & 4)
        printEnclosureBom(out->jobs(), out->page(), chosen, dialogs);
    out->close();
}
