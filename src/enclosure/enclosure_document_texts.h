/*
 * Lists the enclosure document's user texts as an X-macro. Each entry gives an identifier, its
 * catalog number and a default text. Expanding the list with CORVANA_DEFINE_TEXT inside namespace
 * texts defines the entries that GetText(texts::…) looks up.
 */
#pragma once

#include "shell/text_catalog.h"

/* A new text only needs a line here; the expansion below picks it up. */
#define CORVANA_ENCLOSURE_DOCUMENT_TEXTS(X)                                                                  \
    X(EnclosureFileMissing, 1427, "Can not find enclosure file")                                             \
    X(EnclosureFileOld, 1428, "Enclosure file version not supported (old version)")                          \
    X(EnclosureFileFaulty, 1429, "Error read enclosure file")                                                \
    X(EnclosureCaption, 1469, "Enclousre: ")                                                                 \
    X(EnclosureDeleteObject, 1471, "Delete object <")                                                        \
    X(EnclosureMaterialUnknown, 1472, "Enclosure article type not in database!")                             \
    X(EnclosureNotSaved, 1494, "Enclosure file not saved! Do you want to store the file? ")

namespace texts {
CORVANA_ENCLOSURE_DOCUMENT_TEXTS(CORVANA_DEFINE_TEXT)
}
