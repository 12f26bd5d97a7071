/*
 * Collects the equalizer window's messages, captions and control labels in one X-macro table and
 * turns each entry into a named text in namespace texts. Each entry gives three things: a name, a
 * numeric id and the English default text. Code elsewhere passes these names to GetText to get the
 * shown string, and their id to setTextId to tie a widget to its catalog entry. So a text is added
 * or changed in one place, and every user of the name follows.
 */
#pragma once

#include "shell/text_catalog.h"

/* X is called once per entry as X(name, id, default). The expansion below picks X, so the table
   itself holds only data. The ids run in two blocks, 1630..1647 and 5200..5238, and setTextId
   stores them on widgets. Several messages are built from pieces joined around a value, so their
   leading and trailing spaces and punctuation matter. EqImportFailed1 ends in a space and
   EqImportFailed2 begins with a full stop, so channel 3 reads as one sentence with the number
   between them. EqRmsLine and EqRmsAfter frame two numbers. EqExportBiquad ends in a space before
   the sample rate. EqTargetOffset, EqWriteFailed and EqExportFailed are followed by a value or a
   file name. */
#define CORVANA_EQ_TEXTS(X)                                                                                  \
    X(EqImportFailed1, 1630, "Can not read measurement data from Akustra channel ")                          \
    X(EqImportFailed2, 1631, ". Load first a measurement within Akustra or change the source channel.")      \
    X(EqAutoImportFailed1, 1632, "Measurement can not read from Akustra xy channel: ")                       \
    X(EqAutoImportFailed2, 1633, ". Select another xy channel or load a measurement within Akustra.")        \
    X(EqCannotCalculate, 1634,                                                                               \
      "Can not calculate an EQ for the selected frequency range. Check the chart and adjust the frequency "  \
      "range fmin/fmax (disable Auto f range).")                                                             \
    X(EqCursorRange, 1635, "Error: xy Cursor fstart/fstop!")                                                 \
    X(EqSelectChannel, 1636, "Select first an EQ channel.")                                                  \
    X(EqClearAll, 1637, "Clear all EQ settings?")                                                            \
    X(EqNoMeasurement, 1638, "No measurement data found! Import first a frequency response.")                \
    X(EqSelectFromList, 1639, "Select first a EQ from the list")                                             \
    X(EqSetCursors, 1640, "Set first with xy cursor 1 & 2 the range for the EQ calculation")                 \
    X(EqBandFree, 1641, "EQ free: Set fo/Vu/Q value")                                                        \
    X(EqNotSaved, 1642, "EQ parameter not saved! Do you want to save it? ")                                  \
    X(EqOpenCaption, 1643, "EQ Setup")                                                                       \
    X(EqSaveCaption, 1644, "Save EQ setting")                                                                \
    X(EqFileFilter, 1645, "EQ Setup (*.eqs)")                                                                \
    X(EqRangeInvalid, 1646, "fStart/fStop: Enter the frequency range in Hz.")                                \
    X(EqWriteFailed, 1647, "Can not write the EQ file: ")                                                  \
    X(EqMeasureButton, 5200, "Measure")                                                                      \
    X(EqAcousticButton, 5201, "Acoustic")                                                                    \
    X(EqElectricButton, 5202, "Electric")                                                                    \
    X(EqImportButton, 5203, "Import")                                                                        \
    X(EqAutoButton, 5204, "Import + EQ Auto")                                                                \
    X(EqShowButton, 5205, "Show measurement with EQ")                                                        \
    X(EqAutoRange, 5206, "Auto f range")                                                                     \
    X(EqTargetOffset, 5207, "Target offset: ")                                                               \
    X(EqActiveBox, 5208, "EQ active")                                                                        \
    X(EqCursorButton, 5209, "Set EQ via chart + Cursor 1/2")                                                 \
    X(EqOpenButton, 5210, "Open")                                                                            \
    X(EqSaveButton, 5211, "Save")                                                                            \
    X(EqRefineButton, 5212, "Refine")                                                                        \
    X(EqExportButton, 5213, "Export")                                                                        \
    X(EqXyChannel, 5214, "xy channel")                                                                       \
    X(EqExportCaption, 5215, "Export EQ filters")                                                            \
    X(EqExportFilter, 5216, "Filter text (*.txt)")                                                           \
    X(EqExportFailed, 5217, "Can not write the filter file: ")                                               \
    X(EqNothingToExport, 5218, "No active EQ to export.")                                                    \
    X(EqNothingToRefine, 5219, "No active EQ to refine. Run Import + EQ Auto first.")                        \
    X(EqRefineNoGain, 5220, "The refinement found no closer fit; the bands stay as they are.")               \
    X(EqRmsLine, 5221, "RMS from target (dB): before ")                                                      \
    X(EqRmsAfter, 5222, ", after ")                                                                          \
    X(EqUndoAuto, 5223, "Automatic EQ")                                                                      \
    X(EqUndoShow, 5224, "Show measurement with EQ")                                                          \
    X(EqUndoCursor, 5225, "EQ via cursors")                                                                  \
    X(EqUndoClearBand, 5226, "Clear EQ")                                                                     \
    X(EqUndoClearAll, 5227, "Clear all EQ")                                                                  \
    X(EqUndoOpen, 5228, "Open EQ setup")                                                                     \
    X(EqUndoRefine, 5229, "Refine EQ")                                                                       \
    X(EqUndoBand, 5230, "EQ band")                                                                           \
    X(EqUndoAction, 5231, "Undo")                                                                            \
    X(EqRedoAction, 5232, "Redo")                                                                            \
    X(EqAkustraGroup, 5233, "Measurement (Akustra)")                                                         \
    X(EqRangeGroup, 5234, "Frequency range")                                                                 \
    X(EqBandGroup, 5235, "EQ bands")                                                                         \
    X(EqFileGroup, 5236, "EQ file")                                                                          \
    X(EqExportText, 5237, "Filter text")                                                                     \
    X(EqExportBiquad, 5238, "Biquad ")

namespace texts {
/* Expands the table with the catalog's definer, one definition per entry. Each name then becomes
   usable as texts::Name: the window reads texts::Name.id for setTextId and passes texts::Name to
   GetText for the current string. A name used elsewhere but missing from the table fails to
   compile rather than showing an empty text. */
CORVANA_EQ_TEXTS(CORVANA_DEFINE_TEXT)
}
