/*
 * Declares the import window's two texts as an X-macro table of entry name, numeric id and English
 * text, which CORVANA_DEFINE_TEXT expands into definitions in the texts namespace.
 */
#pragma once

#include "shell/text_catalog.h"

#define CORVANA_DB_IMPORT_TEXTS(X)                                                                           \
    X(ImportDriverCaption, 618, "Import driver")                                                             \
    X(ImportCompleteDriver, 638,                                                                             \
      "Complete import: Set driver type from list. And add mandatory missed parameter manually, tagged "     \
      "with \"*\". Save driver")

namespace texts {
CORVANA_DB_IMPORT_TEXTS(CORVANA_DEFINE_TEXT)
} // namespace texts
