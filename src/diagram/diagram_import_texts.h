#pragma once

#include "shell/text_catalog.h"

// Texts of the diagram window's import of a measured curve into a chosen channel.
#define CORVANA_DIAGRAM_IMPORT_TEXTS(X)                                                                      \
    X(DiagramImportMeasured, 6080, "Import measured curve...")                                               \
    X(DiagramImportCaption, 6081, "Import measured curve")                                                   \
    X(DiagramImportChannelPrompt, 6082, "Channel (1..6) for the curve:")                                     \
    X(DiagramImportChannelInvalid, 6083, "The channel must be a whole number from 1 to 6.")

namespace texts {
CORVANA_DIAGRAM_IMPORT_TEXTS(CORVANA_DEFINE_TEXT)
} // namespace texts
