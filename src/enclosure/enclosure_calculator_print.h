#pragma once

#include "enclosure/box_calculator.h"
#include "print/print_records.h"

#include <QImage>

class PrintJobs;
class UserDialogs;

// The calculator's printed page: the head with the driver's name, the T-S parameters in Courier New,
// the block of the page `boxPage` (its inputs and results as the fields show them) beside them and,
// below, `diagram` scaled into the rest of the page (the transmission line has none; pass an empty
// picture). One job on `jobs`. False, with "Error: Check printer" or the empty-picture message shown,
// when the page could not be printed.
bool printCalculatorPage(PrintJobs& jobs, const Seitenparameter& page, const EnclosureCalculatorState& state,
                         BoxPage boxPage, const QImage& diagram, const QString& author, UserDialogs& dialogs);
