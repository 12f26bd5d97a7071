/*
 * Prints the crossover's pages: one schematic, the parts list, the simulation diagram and a
 * project sheet holding the schematics of all ways. Each page function builds a legend with
 * legendFor, then calls startPage to open the job and draw frame and legend, then draws its
 * content and closes the job with endJob. The schematic, simulation and project pages first
 * resolve the crossover file with existingCrossoverFile. When startPage fails it has already shown
 * the printer error, and the function returns without calling endJob. Pictures go through
 * printPicture, which fits them into a box without distorting them.
 */
#include "crossover/crossover_print.h"

#include "crossover/crossover_editor_texts.h"
#include "crossover/parts_list.h"
#include "crossover/realizer_texts.h"
#include "print/grid_print.h"
#include "print/page_legend.h"
#include "print/print_canvas.h"
#include "print/print_jobs.h"
#include "print/print_texts.h"
#include "project/project_document.h"
#include "shell/user_dialogs.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Pictures are printed at four device pixels per drawing pixel, sharp on paper.
constexpr qreal printScale = 4.0;

// Fills the legend: info line, author as name, module as page name and the file's display name.
// The file's modification date is added only when asked for and a file is named, so an empty name
// leaves dateiDatum at its default.
TLegendeText legendFor(const QString& info, const QString& module, const QString& file, bool withDate,
                       const QString& author)
{
    TLegendeText legend;
    legend.Info = info;
    legend.Name = author;
    legend.Seitenname = module;
    legend.Dateiname = legendFileName(file);
    if (withDate && !file.isEmpty())
        legend.dateiDatum = packedFileDate(QFileInfo(file).lastModified());
    return legend;
}

// Opens the job titled with the legend's info, then draws frame and legend; either failing shows
// the check-printer message and returns false. The short-circuit means no legend is drawn when the
// job cannot start.
bool startPage(PrintJobs& jobs, const Seitenparameter& page, const TLegendeText& legend, UserDialogs& dialogs)
{
    if (!jobs.startJob(legend.Info) || !PrintPageLegend(jobs.canvas(), legend, page)) {
        dialogs.showErrorBox(GetText(texts::PrintCheckPrinter));
        return false;
    }
    return true;
}

// The picture scaled into the box at (x, y) of at most `width` × `height` mm, proportions kept.
bool printPicture(PrintJobs& jobs, int x, int y, int width, int height, const QImage& picture, UserDialogs& dialogs)
{
    // A null picture skips the proportion arithmetic, which would divide by its zero width, and is
    // handed on with the whole box.
    if (picture.isNull())
        return jobs.canvas().PrintBitmap(x, y, height, picture, width, dialogs);
    // Fit to the width first, then to the height if too tall: 800 × 400 in a 180 × 150 box gives
    // ratio 0.5 and 180 × 90; 400 × 800 gives ratio 2, h = 360 > 150, so 75 × 150.
    const double ratio = double(picture.height()) / picture.width();
    int w = width;
    int h = qRound(w * ratio);
    if (h > height) {
        h = height;
        w = qRound(h / ratio);
    }
    return jobs.canvas().PrintBitmap(x, y, h, picture, w, dialogs);
}

// The file name without its folder, for info lines and the project sheet captions.
QString bareName(const QString& file)
{
    return QFileInfo(file).fileName();
}

} // namespace

QString existingCrossoverFile(const QString& fileName, const QString& crossoverDirectory)
{
    // An empty name and "?" both mean there is no crossover file.
    if (fileName.isEmpty() || fileName == QLatin1String("?"))
        return QString();
    QString name = fileName;
    // Backslashes become '/' so a path written with Windows separators is looked up with the
    // separator Qt expects.
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (QFileInfo::exists(name) && QFileInfo(name).isFile())
        return name;
    // The directory is tried only for a bare name, one whose file name part is the whole name, so
    // a path with a folder that does not exist is not relocated.
    if (QFileInfo(name).fileName() == name && !crossoverDirectory.isEmpty()) {
        const QString inDirectory = QDir(crossoverDirectory).filePath(name);
        if (QFileInfo(inDirectory).isFile())
            return inDirectory;
    }
    return QString();
}

bool PrintSchaltbild(PrintJobs& jobs, const Seitenparameter& page, const CrossoverPrintSource& source,
                     UserDialogs& dialogs)
{
    const QString file = existingCrossoverFile(source.fileName, source.crossoverDirectory);
    QString info = GetText(texts::SchematicInfo);
    if (!file.isEmpty())
        info += QStringLiteral(": ") + bareName(file);
    const TLegendeText legend =
        legendFor(info, GetText(texts::SchematicModule), file.isEmpty() ? source.fileName : file, true, source.author);
    if (!startPage(jobs, page, legend, dialogs))
        return false;
    const QImage picture = schematicImage(*source.document, source.style, printScale);
    const bool printed =
        printPicture(jobs, page.xstart + 10, page.ystart + 10, page.xende - 20, 150, picture, dialogs);
    // The job is closed whether or not the picture printed; the result reports the picture alone.
    jobs.endJob();
    return printed;
}

bool printPartsList(PrintJobs& jobs, const Seitenparameter& page, FWDocument& document,
                    const CrossoverPrintSource& source, UserDialogs& dialogs)
{
    QList<QStringList> rows;
    // The header row goes into the grid first, ahead of the numbered parts.
    rows << partsListHeaders();
    for (const PartsListRow& row : buildPartsList(document))
        rows << QStringList{QString::number(row.position), row.component, row.value, QString::number(row.quantity),
                            row.note};
    TGridPrint grid;
    grid.Grid = &rows;
    // One width per column: position, component, value, quantity, note.
    grid.ColWidth = {4, 16, 14, 6, 44};
    grid.RowsPerPage = 22;
    const TLegendeText legend = legendFor(GetText(texts::PartsListPrintTitle), GetText(texts::PartsListPrintModule),
                                          source.fileName, true, source.author);
    if (!startPage(jobs, page, legend, dialogs))
        return false;
    const int pages = PrintGridPages(jobs, grid, page, legend, dialogs);
    jobs.endJob();
    // Success means at least one grid page was printed.
    return pages > 0;
}

bool PrintSimulation(PrintJobs& jobs, const Seitenparameter& page, const QImage& diagram,
                     const CrossoverPrintSource& source, UserDialogs& dialogs)
{
    const QString file = existingCrossoverFile(source.fileName, source.crossoverDirectory);
    QString info = QStringLiteral("Simulation: ");
    if (!file.isEmpty())
        info += bareName(file);
    const TLegendeText legend = legendFor(info, GetText(texts::PartsListPrintModule),
                                          file.isEmpty() ? source.fileName : file, true, source.author);
    if (!startPage(jobs, page, legend, dialogs))
        return false;
    const bool printed = printPicture(jobs, page.xstart + 5, page.ystart + 5, page.xende - 10, 180, diagram, dialogs);
    jobs.endJob();
    return printed;
}

int PrintSchaltbilder(PrintJobs& jobs, const Seitenparameter& page, const ProjectDocument& project,
                      const CrossoverPrintSource& source, const std::function<bool(const QString&)>& showFile,
                      UserDialogs& dialogs)
{
    // Indexed 1..wayCount like project.ways; element 0 stays unused.
    std::array<QString, ProjectDocument::wayCount + 1> files;
    int count = 0;
    for (int k = 1; k <= ProjectDocument::wayCount; ++k) {
        files[k] = existingCrossoverFile(project.ways[k].FWDatei, source.crossoverDirectory);
        count += files[k].isEmpty() ? 0 : 1;
    }
    // With no file at all, no job is started and no progress text is shown.
    if (count == 0) {
        dialogs.showErrorBox(GetText(texts::NoCrossoverData));
        return 0;
    }
    // The progress caption set here is cleared with an empty string on each return that follows.
    dialogs.progress(GetText(texts::PrintingCrossover));
    const TLegendeText legend = legendFor(GetText(texts::ProjectSchematicInfo),
                                          GetText(texts::ProjectSchematicModule), source.fileName, false, source.author);
    if (!startPage(jobs, page, legend, dialogs)) {
        dialogs.progress(QString());
        return 0;
    }
    int printed = 0;
    for (int k = 1; k <= ProjectDocument::wayCount; ++k) {
        // showFile loads the way's file into source.document; when it refuses, the way is skipped
        // and its band stays blank.
        if (files[k].isEmpty() || !showFile(files[k]))
            continue;
        dialogs.progress(files[k]);
        // Painted from source.document, which now holds the file showFile just loaded.
        const QImage picture = schematicImage(*source.document, source.style, printScale);
        // Way k has a 46-high band: caption at ystart + 46k − 44, picture 6 below it in a box of
        // at most 140 × 38. Way 1 puts its caption at ystart + 2 and way 5 at ystart + 186, and
        // each way keeps its band by number.
        jobs.canvas().PrintText(page.xstart + 10, page.ystart + 46 * k - 44, 4, PrintCanvas::Bold,
                                QStringLiteral("Arial"), QString::number(k) + QStringLiteral(": ") + bareName(files[k]));
        if (printPicture(jobs, page.xstart + 10, page.ystart + 46 * k - 38, 140, 38, picture, dialogs))
            ++printed;
    }
    // All ways share one job and so one page.
    jobs.endJob();
    dialogs.progress(QString());
    return printed;
}
