#pragma once

#include "crossover/schematic_painter.h"
#include "print/print_records.h"

#include <QImage>

#include <functional>

class PrintJobs;
struct ProjectDocument;
class UserDialogs;

// The crossover's printed pages. Each starts its own print job on `jobs` (a printer prints it as
// a document of its own, a PDF file continues on a new page), draws the page frame and legend and
// then its content. Pictures keep their proportions inside the box the page gives them.
struct CrossoverPrintSource {
    const FWDocument* document = nullptr;
    QString fileName;           // the crossover file; empty when there is none
    QString crossoverDirectory; // where a file name without folder is looked for
    QString author;
    SchematicStyle style;
};

// The crossover file as the page names it: the name itself when it exists, else the name in the
// crossover directory; empty when neither exists.
QString existingCrossoverFile(const QString& fileName, const QString& crossoverDirectory);

// The schematic page ("Crossover schematic: " + file name). False when the printer failed
// ("Error: Check printer" shown).
bool PrintSchaltbild(PrintJobs& jobs, const Seitenparameter& page, const CrossoverPrintSource& source,
                     UserDialogs& dialogs);

// The parts list ("X-Over BOM"), continued on further pages as it grows.
bool printPartsList(PrintJobs& jobs, const Seitenparameter& page, FWDocument& document,
                    const CrossoverPrintSource& source, UserDialogs& dialogs);

// The simulation page: the response diagram's picture under the legend.
bool PrintSimulation(PrintJobs& jobs, const Seitenparameter& page, const QImage& diagram,
                     const CrossoverPrintSource& source, UserDialogs& dialogs);

// The project's schematics: the drawing of each way 1..5 whose crossover file exists, five to a
// page. `showFile` loads a way's file into the document the pictures are painted from (the
// editor shows it); `progress` names each file. Returns the number of drawings printed; 0 with
// "X-Over does not contains crossover data!" when no way has a file.
int PrintSchaltbilder(PrintJobs& jobs, const Seitenparameter& page, const ProjectDocument& project,
                      const CrossoverPrintSource& source, const std::function<bool(const QString&)>& showFile,
                      UserDialogs& dialogs);
