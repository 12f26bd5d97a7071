/*
 * Holds the print module's user texts as one list of entries, each with a name, a catalog number
 * and an English default. Expanding the list with CORVANA_DEFINE_TEXT inside namespace texts makes
 * each name usable with GetText.
 */
#pragma once

#include "shell/text_catalog.h"

#define CORVANA_PRINT_TEXTS(X)                                                                               \
    X(PrintAuthor, 1800, "Author: ")                                                                         \
    X(PrintDate, 214, " Date: ")                                                                             \
    X(PrintFile, 1801, "File: ")                                                                             \
    X(PrintFileDate, 1802, "File date: ")                                                                    \
    X(PrintCheckPrinter, 796, "Error: Check printer")                                                        \
    X(PrintOngoing, 261, "Print ongoing! Please wait...")                                                    \
    X(PrintNothingSelected, 421, "No printer or print option selected! Return to the printer screen?")

namespace texts {
/* Each entry becomes texts::<name>, as in GetText(texts::PrintAuthor). */
CORVANA_PRINT_TEXTS(CORVANA_DEFINE_TEXT)
}
