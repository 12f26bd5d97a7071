/*
 * Lists, as an X-macro of name, id and English wording, the texts of the enclosure editor's print
 * output and part-list export and the captions and hint of the 3D view. The list is then expanded
 * inside namespace texts into one TextDef per entry. The print texts sit in the 14xx and 15xx ids,
 * and the view, scale, export-error and cost texts in 5940 to 5948.
 */
#pragma once

#include "shell/text_catalog.h"

// Texts of the enclosure editor's print and part-list export, and of the 3D view's controls.
#define CORVANA_ENCLOSURE_PRINT_TEXTS(X)                                                                     \
    X(EnclosurePrintFront, 1476, "Front")                                                                    \
    X(EnclosurePrintBom, 1477, "Part list (BOM)")                                                            \
    X(EnclosurePrintCaption, 1478, "Print \"loudspeaker box enclousre\"")                                    \
    X(EnclosurePrintRear, 1501, "Rear")                                                                      \
    X(View3DAutoRotate, 5940, "Auto-Rotate")                                                                 \
    X(View3DMoveDown, 5941, "Move down")                                                                     \
    X(View3DMoveRight, 5942, "Move right")                                                                   \
    X(View3DMoveLeft, 5943, "Move left")                                                                     \
    X(View3DMouseHint, 5944, "Drag with the left mouse button to turn, turn the wheel to zoom")              \
    X(EnclosurePrintScale, 5945, "Scale 1:")                                                                 \
    X(BomCsvNotWritten, 5946, "The part list could not be written: ")                                        \
    X(EnclosurePrintCost, 5948, "Cost")

namespace texts {
// Each entry becomes texts::<name>, for example texts::View3DAutoRotate with id 5940.
CORVANA_ENCLOSURE_PRINT_TEXTS(CORVANA_DEFINE_TEXT)
}
