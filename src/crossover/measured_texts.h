/*
 * Lists the texts of the measured driver model, the acoustic summation and their panel fields as
 * one X-macro. Each entry gives a name, a number from 6000 to 6017 and an English text. Some texts
 * hold %1 and %2 placeholders that callers fill with arg, as power_load.cpp does with a file path
 * and the problem found in it. Expanding the list with another macro gives other uses of the same
 * entries, so a new text needs only one more line here.
 */
#pragma once

#include "shell/text_catalog.h"

// Texts of the measured driver model, the acoustic summation and their panel fields.
#define CORVANA_MEASURED_TEXTS(X)                                                                         \
    X(MeasuredImpedanceNotPositive, 6000, "The impedance file has a value of 0 ohm or less at %1 Hz.")   \
    X(MeasuredTooFewPoints, 6001, "The file holds fewer than two points above 0 Hz.")                    \
    X(MeasuredFileProblem, 6002, "Measured driver model, file %1: %2")                                    \
    X(MeasuredFilesMissing, 6003, "The measured model needs a response file (FRD) and an impedance file (ZMA).") \
    X(MeasuredNoOverlap, 6004, "The response and impedance files have no frequency of the simulation in common.") \
    X(MeasuredModelItem, 6005, "Measured")                                                                \
    X(MeasuredResponseFile, 6006, "Response (FRD)")                                                       \
    X(MeasuredImpedanceFile, 6007, "Impedance (ZMA)")                                                     \
    X(MeasuredMinimumPhase, 6008, "Minimum phase")                                                        \
    X(MeasuredLevel, 6009, "Level (dB)")                                                                  \
    X(MeasuredOffset, 6010, "Offset (mm)")                                                                \
    X(MeasuredPolarity, 6011, "Inverted")                                                                 \
    X(MeasuredChooseFrd, 6012, "Choose the response measurement")                                         \
    X(MeasuredChooseZma, 6013, "Choose the impedance measurement")                                        \
    X(MeasuredPhaseItem, 6014, "Phase")                                                                   \
    X(MeasuredGroupDelayItem, 6015, "Group delay")                                                        \
    X(MeasuredAcoustics, 6016, "Way in the sum")                                                          \
    X(MeasuredOffsetFaulty, 6017, "The level or the offset of the way is no number.")

namespace texts {
// Each entry is expanded by CORVANA_DEFINE_TEXT inside namespace texts, so callers name a text as
// texts::MeasuredNoOverlap and pass it to GetText to get the string.
CORVANA_MEASURED_TEXTS(CORVANA_DEFINE_TEXT)
} // namespace texts
