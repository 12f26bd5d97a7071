/*
 * Lists the texts of the Akustra T-S import as an X-macro whose entries give a name, a catalog
 * number and the default English text.
 */
#pragma once

#include "shell/text_catalog.h"

// "Get T-S data (Akustra)" of the driver database.
#define CORVANA_DRIVER_THS_IMPORT_TEXTS(X)                                                                   \
    X(ThsImportQuestion, 762, "Import T-S paramter to the selected driver?")                                 \
    X(ThsAkustraNotFound, 763,                                                                               \
      "Audio Analyzer Akustra not found. Note: Start the analyzer manually to import the measurement.")      \
    X(ThsNoData, 764, "No T-S data. Check the T-S measurement results in Akustra.")                          \
    X(ThsImportDone, 765, "T-S data import done.")                                                           \
    X(ThsImportAction, 5240, "Get T-S data (Akustra)")

namespace texts {
// Each entry expands through CORVANA_DEFINE_TEXT inside namespace texts, giving the names the
// import passes to GetText.
CORVANA_DRIVER_THS_IMPORT_TEXTS(CORVANA_DEFINE_TEXT)
}
