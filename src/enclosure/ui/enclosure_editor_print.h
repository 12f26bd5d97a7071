#pragma once

#include <QString>

class ArticlePriceSource;
struct AppConfig;
class PrintJobs;
class UserDialogs;
class QWidget;
struct EnclosureDocument;
struct Seitenparameter;

// The enclosure editor's printed pages. Each starts its own job on `jobs`, draws the page frame
// and legend and then its content. False when the printer failed ("Error: Check printer" shown).
struct EnclosurePrintSource {
    const EnclosureDocument* document = nullptr;
    const ArticlePriceSource* prices = nullptr; // the cost page; may be null (no cost page)
    QString author;
    QString currency;
    // The print selection's author and printer (read and kept) and the print scale divisor
    // `PrintFaktor`; without it the selection starts empty and the drawing is printed at 1:4.
    AppConfig* config = nullptr;
};

// The front or rear drawing with its dimensions ("2D View & Dimension"), at 1 : PrintFaktor, or
// smaller where the cabinet would not fit on the page (the scale is printed above it).
bool printEnclosureDrawing(PrintJobs& jobs, const Seitenparameter& page, const EnclosurePrintSource& source,
                           bool rear, UserDialogs& dialogs);
// The bill of material ("Bill of material "), with the cost of each row and the total
// (CalcHolzkosten) in its last row; without prices the cost columns are left out.
bool printEnclosureBom(PrintJobs& jobs, const Seitenparameter& page, const EnclosurePrintSource& source,
                       UserDialogs& dialogs);

// The whole "Print" command of the editor: waits while the printer is busy, the selection dialog
// with "Front", "Rear" and "Part list (BOM)", then the chosen pages to the printer or the PDF
// printer. `parent` centres the dialogs.
void printEnclosureEditor(QWidget* parent, const EnclosurePrintSource& source, UserDialogs& dialogs);
