/*
 * Lists the messages about refused input as an X-macro: each row gives a name, a number from 5400
 * to 5407 and the English text, whose %1 and %2 are filled through QString::arg. readInputFile
 * looks these texts up through GetText.
 */
#pragma once

#include "shell/text_catalog.h"

// Messages about files and values the program refuses to take in.
#define CORVANA_INPUT_TEXTS(X)                                                                               \
    X(InputNotRegularFile, 5400, "%1 is not a regular file (a folder, device or pipe) and is not read.")     \
    X(InputFileTooLarge, 5401, "%1 is larger than the %2 bytes allowed for this kind of file.")              \
    X(InputFileUnreadable, 5402, "%1 can not be read: %2")                                                   \
    X(InputOverwriteRefused, 5403,                                                                           \
      "%1 was not read whole and is not overwritten; write the result to another file.")                     \
    X(InputDatabaseWriteFailed, 5404, "The database refused the change: %1")                                 \
    X(InputCurveFrequencyRange, 5405, "the frequency %1 Hz lies outside 0 to %2 Hz")                         \
    X(InputCurveValueRange, 5406, "the value %1 lies outside -%2 to %2")                                     \
    X(InputCrossoverCellsUnread, 5407, "%1 was not read whole; nothing is simulated.")

namespace texts {
// The list is expanded here inside namespace texts, so each message is referred to as texts::
// followed by its name.
CORVANA_INPUT_TEXTS(CORVANA_DEFINE_TEXT)
}
