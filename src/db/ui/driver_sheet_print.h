#pragma once

#include "db/driver_sheet.h"

#include <vector>

class PrintCanvas;
struct Seitenparameter;

// Lays the lines of one driver sheet out on a page, top to bottom: the title and the headings
// in a proportional font, the values in a fixed-pitch font. Lines that no longer fit are left off.
void printDriverSheet(PrintCanvas& canvas, const Seitenparameter& page,
                      const std::vector<DriverSheetLine>& lines);
