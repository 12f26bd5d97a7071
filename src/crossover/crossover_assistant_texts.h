/*
 * Declares the assistant's catalog texts as one X-macro list of name, numeric id and English
 * wording, which is expanded into definitions inside namespace texts. Three further TextDef
 * constants reuse ids that are already in the list (1329, 1339, 1325), each with another English
 * wording for another place where that id is shown.
 */
#pragma once

#include "shell/text_catalog.h"

// Texts of the crossover assistant: page checks, the build, driver values and Read Z.
#define CORVANA_CROSSOVER_ASSISTANT_TEXTS(X)                                                                 \
    X(AssistImpedanceCurve, 1316, "Lin. impedance curve")                                                    \
    X(AssistTemplateMissing, 1319, "Crossover template missing")                                             \
    X(AssistParameterIssue, 1321, "Parameter issue! Please check the inputs.")                               \
    X(AssistFreeAirNote, 1322,                                                                               \
      "Note: For sealed design calculation inaccurate with free air data. Sealed: Input for fmc the "        \
      "resonance frequency of the driver in the enclosure!")                                                 \
    X(AssistAssembledDriverValues, 1323, "Input Qec, Qmc and fmc for the assembled driver")                  \
    X(AssistInvalid, 1324, "invalid,")                                                                       \
    X(AssistMissingImpedanceValues, 1325, "Missing impedance values!")                                       \
    X(AssistChooseModelZ, 1326, "a) Choose the impedance model \"Z\" in X-Over module ")                     \
    X(AssistRestartSimulation, 1327, "b) Re-start the simulation")                                           \
    X(AssistFrequencyOutOfRange, 1328, "Frequency out of range")                                             \
    X(AssistLinkwitzRileySlope, 1329,                                                                        \
      "With a Linkwitz-Riley filter only slope 12dB/Oct and 24db/Oct are allowed")                           \
    X(AssistLcrValuesMissing, 1330, "Qec,Qmc and/or fmc missed. Add the values manually?")                   \
    X(AssistRcValuesMissing, 1331, "Le and/or Re missing. Add the value manually?")                          \
    X(AssistTransferDone, 1332, "Transfer done :")                                                           \
    X(AssistLower, 1338, "Lower(Hz)")                                                                        \
    X(AssistUpperField, 1339, "f Upper(Hz)")                                                                 \
    X(AssistOnTab3, 1343, "on tab 3")                                                                        \
    X(AssistOnTab1, 1344, "on tab 1")                                                                        \
    X(AssistInputMissed, 1345, "Input missed data:")

namespace texts {
// Each X line of the list becomes one definition here, through CORVANA_DEFINE_TEXT, under the name
// in its first column.
CORVANA_CROSSOVER_ASSISTANT_TEXTS(CORVANA_DEFINE_TEXT)
// Ids whose English wording differs by where they are shown; each has one German line.
inline constexpr TextDef AssistLinkwitzRileyFamily{
    1329, "Only slope 2. and 4. allowed with a Linkwitz-Riley filter"};
// Same id as AssistUpperField, without the leading "f ".
inline constexpr TextDef AssistUpper{1339, "Upper(Hz)"};
// Same id as AssistMissingImpedanceValues; that one opens the three no-points lines of 1325..1327,
// while this wording belongs to a missing value at one frequency.
inline constexpr TextDef AssistMissingImpedanceAtFrequency{1325,
                                                           "Missing impedance values to the frequency!"};
} // namespace texts
