#pragma once

#include "shell/text_catalog.h"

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
    X(EqWriteFailed, 1647, "Can not write the EQ file: ")

namespace texts {
CORVANA_EQ_TEXTS(CORVANA_DEFINE_TEXT)
}
