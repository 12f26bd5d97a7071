/*
 * Prints a table of string rows as fixed-width text. Every row is rendered by gridRowText into one
 * string of padded cells separated by "|". PrintGridPages spreads the rows over jobs, and the
 * header is repeated on each new page. PrintGridBox draws every row inside one frame on the
 * current page.
 */
#include "print/grid_print.h"

#include "print/page_legend.h"
#include "print/print_canvas.h"
#include "print/print_jobs.h"
#include "print/print_texts.h"
#include "shell/text_helpers.h"
#include "shell/user_dialogs.h"

#include <algorithm>

namespace {

// With no table the count is 0, and it never exceeds 256 rows.
int rowCount(const TGridPrint& grid)
{
    return grid.Grid ? std::min<int>(int(grid.Grid->size()), maxPrintedGridRows) : 0;
}

// There is no bounds check here; callers stay below rowCount.
const QStringList& rowOf(const TGridPrint& grid, int r)
{
    return grid.Grid->at(r);
}

} // namespace

QString gridRowText(const QStringList& cells, const TGridPrint& grid, bool cutToFullWidth)
{
    QString text;
    // At most 16 columns are printed, matching the 16 entries of ColWidth.
    const int columns = std::min<int>(int(cells.size()), maxPrintedGridColumns);
    for (int c = 0; c < columns; ++c) {
        const int width = grid.ColWidth[c];
        QString cell = cells[c].isEmpty() ? QStringLiteral(" ") : cells[c];
        // Width - 1 keeps a space before the "|": with width 5, "abcdefg" becomes "abcd" padded to
        // 5, then "|"; the full-width cut gives "abcde|". A width of 0 cuts the cell to nothing.
        const int limit = cutToFullWidth ? width : width - 1;
        if (cell.size() > limit)
            cell = cell.left(std::max(limit, 0));
        text += fixedWidthField(cell, width) + QLatin1Char('|');
    }
    return text;
}

void PrintGridRow(PrintCanvas& canvas, int r, int n, const TGridPrint& grid, const Seitenparameter& page)
{
    // A row outside the table prints nothing.
    if (r < 0 || r >= rowCount(grid))
        return;
    // Lines lie 10 mm apart; the text sits 3 mm below its line's rule.
    canvas.PrintText(page.xstart + 5, page.ystart + 3 + 10 * n, grid.FontSize, PrintCanvas::Normal,
                     grid.FontName, gridRowText(rowOf(grid, r), grid));
    canvas.PrintHLine(page.xstart + 5, page.ystart + 10 * n, page.xende - page.xstart, 1);
}

int PrintGridPages(PrintJobs& jobs, const TGridPrint& grid, const Seitenparameter& page,
                   const TLegendeText& legend, UserDialogs& dialogs)
{
    const int rows = rowCount(grid);
    // A zero interval would divide by zero; it counts as a break after every row.
    const int perPage = std::max<int>(grid.RowsPerPage, 1);
    int pages = 1;
    PrintGridRow(jobs.canvas(), 0, 0, grid, page);
    jobs.setTitle(legend.Info + QStringLiteral(" S. ") + QString::number(pages));
    int line = 0;
    for (int r = 1; r < rows; ++r) {
        ++line;
        if (line % perPage == 0) {
            jobs.endJob();
            ++pages;
            if (!jobs.startJob(legend.Info + QStringLiteral(" S. ") + QString::number(pages)) ||
                !PrintPageLegend(jobs.canvas(), legend, page)) {
                dialogs.showErrorBox(GetText(texts::PrintCheckPrinter));
                // The failed job is not ended here.
                return 0;
            }
            PrintGridRow(jobs.canvas(), 0, 0, grid, page);
            line = 1;
        }
        PrintGridRow(jobs.canvas(), r, line, grid, page);
    }
    return pages;
}

// Rows are FontSize + 1 mm apart; the frame is that many times the row count, plus 1 mm, high and
// 2 mm wider than width.
void PrintGridBox(PrintCanvas& canvas, int x, int y, int width, const TGridPrint& grid)
{
    const int rows = rowCount(grid);
    const int step = grid.FontSize + 1;
    canvas.PrintRect(x, y, rows * step + 1, 1, width + 2);
    for (int r = 0; r < rows; ++r) {
        canvas.PrintText(x + 1, y + 1 + r * step, grid.FontSize, PrintCanvas::Normal, grid.FontName,
                         gridRowText(rowOf(grid, r), grid, true));
        // Each row's rule lies on the top edge of its text.
        canvas.PrintHLine(x + 1, y + 1 + r * step, width, 1);
    }
}
