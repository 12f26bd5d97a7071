/*
 * Prints the one-page project overview. It fills the page legend from the project's file name, the
 * author and the file's date, and starts a print job named after the legend's info line. It then
 * writes, top to bottom, the heading, a driver table with one row per way that has a driver, the
 * cost, the files and the notes. A local helper places each line by moving a running y and drops
 * any line that would reach into the legend block.
 */
#include "project/project_print.h"

#include "print/page_legend.h"
#include "print/print_canvas.h"
#include "print/print_jobs.h"
#include "print/print_texts.h"
#include "project/project_editor.h"
#include "project/project_window_texts.h"
#include "shell/shell_window_texts.h"

#include <QFileInfo>

namespace {

const QString textFont = QStringLiteral("Arial");

} // namespace

bool printProjectOverview(PrintJobs& jobs, const Seitenparameter& page, const ProjectEditor& editor,
                          const QString& author, UserDialogs& dialogs)
{
    const ProjectDocument& project = editor.project();
    TLegendeText legend;
    legend.Info = GetText(texts::ProjectCaption) + QFileInfo(project.fileName).fileName();
    legend.Name = author;
    legend.Seitenname = GetText(texts::PrintProjectOverview);
    legend.Dateiname = legendFileName(project.fileName);
    // Only a file that exists on disk gets a date; an unsaved project leaves dateiDatum untouched.
    if (QFileInfo(project.fileName).isFile())
        legend.dateiDatum = packedFileDate(QFileInfo(project.fileName).lastModified());
    if (!jobs.startJob(legend.Info) || !PrintPageLegend(jobs.canvas(), legend, page)) {
        dialogs.showErrorBox(GetText(texts::PrintCheckPrinter));
        return false;
    }
    PrintCanvas& canvas = jobs.canvas();
    const int x = page.xstart + 5;
    int y = page.ystart + 5;
    const int bottom = page.ystart + page.yende - 40; // above the legend block
    auto line = [&](const QString& text, int height, int style) {
        // A line that does not fit is skipped without moving y, so a later, lower line may still
        // print. Example: with ystart 10 and yende 270, bottom is 240; with y at 236, a 6-high
        // line is dropped but a 4-high one still prints.
        if (y + height > bottom)
            return;
        canvas.PrintText(x, y, height, style, textFont, text);
        y += height + 2;
    };
    line(legend.Info, 6, PrintCanvas::Bold);
    line(GetText(texts::PrintProjectOverview), 5, PrintCanvas::Bold);
    y += 2;
    line(QStringLiteral("Driver | Enclosure | X-Over "), 4, PrintCanvas::Bold);
    canvas.PrintHLine(x, y - 1, page.xende - 10, 2);
    for (int k = 1; k <= ProjectDocument::wayCount; ++k) {
        if (!editor.hasDriver(k))
            continue;
        const LSPtyp& way = project.ways[k];
        QString text = way.LSPBezeichnung + QStringLiteral(" | ") + editor.volumeLine(k);
        if (!way.FWDatei.isEmpty() && way.FWDatei != QLatin1String("?"))
            text += QStringLiteral(" | ") + way.FWDatei;
        line(text, 4, PrintCanvas::Normal);
    }
    y += 3;
    line(QStringLiteral("Project cost: ") + editor.totalText(), 4, PrintCanvas::Bold);
    line(QStringLiteral("Enclosure file: ") + project.enclosureFile, 4, PrintCanvas::Normal);
    line(QStringLiteral("Measuring file: ") + project.measurementFile, 4, PrintCanvas::Normal);
    y += 3;
    line(QStringLiteral("Project notes"), 5, PrintCanvas::Bold);
    for (const QString& note : project.notes)
        line(note, 4, PrintCanvas::Normal);
    jobs.endJob();
    return true;
}
