#pragma once

#include "print/print_records.h"

class PrintCanvas;

// The page frame with the legend block at its foot: module name and title, program name and
// subtitle on the left; author, today's date, file name and file date on the right. False when
// drawing failed; the caller then reports "Error: Check printer".
bool PrintPageLegend(PrintCanvas& canvas, const TLegendeText& legend, const Seitenparameter& page,
                     const QDate& today = QDate::currentDate());

// The three text lines of the right part, as printed.
QString legendAuthorLine(const TLegendeText& legend, const QDate& today);
QString legendFileLine(const TLegendeText& legend);
QString legendFileDateLine(const TLegendeText& legend);
