#pragma once

#include "print/print_records.h"

class PrintCanvas;
class PrintJobs;
class UserDialogs;

// The text of one table row: each of the first 16 cells (an empty one as " ") cut to its column
// width - 1 (or, for the boxed table, to the full width), padded to the width and followed by "|".
QString gridRowText(const QStringList& cells, const TGridPrint& grid, bool cutToFullWidth = false);

// Row r of the table on line n: text at (xstart + 5, ystart + 3 + 10·n), rule at ystart + 10·n.
void PrintGridRow(PrintCanvas& canvas, int r, int n, const TGridPrint& grid, const Seitenparameter& page);

// The whole table from the running job on (its legend already printed): the header on line 0,
// then the data rows; at every RowsPerPage-th line the job ends and a new one, titled
// Info + " S. " + page number, starts with the legend and the header. The caller ends the last
// job. Returns the number of pages, 0 when a job could not be started (reported with
// "Error: Check printer").
int PrintGridPages(PrintJobs& jobs, const TGridPrint& grid, const Seitenparameter& page,
                   const TLegendeText& legend, UserDialogs& dialogs);

// The whole table in a framed box at (x, y) mm of the given width, on the current page.
void PrintGridBox(PrintCanvas& canvas, int x, int y, int width, const TGridPrint& grid);
