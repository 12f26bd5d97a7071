/*
 * Catalogues the box calculator's user-facing messages by symbolic name, numeric id and English
 * wording in one X-macro list. Passing CORVANA_DEFINE_TEXT to the list turns each entry into a
 * named constant in namespace texts. A few extra TextDef constants written out by hand reuse ids
 * already in the list, so one catalogue line can be shown under two English wordings. The list's
 * ids are not in numeric order; entries are grouped by the calculator's topics.
 */
#pragma once

#include "shell/text_catalog.h"

// Texts of the box calculator. An id that the program shows with two English wordings is
// catalogued once; the second wording is a TextDef of its own below (GetText gives the same
// German line for both).
#define CORVANA_ENCLOSURE_TEXTS(X)                                                                           \
    X(ReductionFactorWrong, 1047, "Reduction factor RF wrong!")                                              \
    X(VortexFactorWrong, 1048, "Vortex factor wrong!")                                                       \
    X(SealedParameterFatal, 1049, "Calculation failed! Correct red tagged T-S parameter!")                   \
    X(QtcBelowQts, 1050, "Enclosure total Q factor less then driver Qts! Adjust total Q factor.")            \
    X(VolumeZero, 1051,                                                                                      \
      "Enclosure volume zero! Please check T-S parameter or selected driver type (e.g. Tweeter is not "      \
      "allowed)")                                                                                            \
    X(VolumeInputWrong, 1052, "Volume input wrong!")                                                         \
    X(ResonanceInputWrong, 1053, "Resonance frequency input wrong")                                          \
    X(WithDamping, 1054, "with damping: ")                                                                   \
    X(WithoutDamping, 1055, "without damping")                                                               \
    X(VentedParameterFatal, 1056,                                                                            \
      "Calculation not possible (T-S data error)! Correct red tagged T-S parameter.")                        \
    X(PortSizeWrong, 1057, "Port size input wrong!")                                                         \
    X(HeightTimesWidth, 1058, "HxW=")                                                                        \
    X(AreaWord, 1059, ", area")                                                                              \
    X(InputAreaHint, 1060, "Input the area and press \"Calculation\".")                                      \
    X(ReloadHint, 1061, "Press \"Reload T-S\" to get the original T-S data from the database")               \
    X(ReInputWrong, 1062, "Re input wrong!")                                                                 \
    X(QtsRestartQuestion, 1063, "Qts correction: Re-start volume calculation with adjusted speaker Qts?")    \
    X(CalculatorCaption, 1064, "Enclosure size calculator")                                                  \
    X(DampingInputWrong, 1065, "Damping input wrong!")                                                       \
    X(RgInputWrong, 1066, "Rg input wrong!")                                                                 \
    X(SelectActiveDriver, 1456, "Select first an \"active\" driver from database!")                          \
    X(RadiatorParameterWrong, 1506, "Check parameter of radiator")                                           \
    X(RgDefaultCaption, 1703, "Rg default in Ohm")                                                           \
    X(RgDefaultPrompt, 1704, "Value")                                                                        \
    X(LineFsMissing, 1705, "Transmission-Line: fs missing! Enter \"fs\" in Hz")                              \
    X(LineWidthWrong, 1706, "Transmission-Line: Enclosure width wrong!")                                     \
    X(LineSdWrong, 1707, "Transmission-Line: Driver Sd wrong!")                                              \
    X(LineAreaExit, 1708, "Line area at exit=")                                                              \
    X(LineAreaDriver, 1709, "Line area behind the driver=")                                                  \
    X(LineDepthDriver, 1710, "Line depth behind the driver=")                                                \
    X(LineDepthExit, 1711, "Line depth at exit=")                                                            \
    X(LineDesignInvalid, 1712,                                                                               \
      "Design invalid. Check line length. Change the parameter or select another driver.")                   \
    X(DriverNotSelected, 1713, "Driver not selected!")                                                       \
    X(DriverWidthWrong, 1714, "Driver width or/and enclosure thickness wrong!")                              \
    X(InputVolumeHint, 1715, "Enter the volume and press \"Calculation\".")                                  \
    X(PlannedVolumeFirst, 1726, "Input at first the planned volume size of your enclosure.")                 \
    X(RemoveEnclosureQuestion, 1727, "Remove enclosure? All not saved data will be lost!")                   \
    X(TransferQuestion, 1729, "Transfer the changed volume into the project driver list?")                   \
    X(NotPossibleForTl, 1735, "Not possible for TL")

namespace texts {
// Each X(name, id, text) entry of the list is handed to CORVANA_DEFINE_TEXT, so every name becomes
// a member of texts; for example, texts::RgInputWrong carries id 1066. Every list line but the
// last (1735) ends in a backslash, so adding an entry after it means adding a backslash to the
// line before. Ids 1047, 1048 and 1056 here are shared with the hand-written constants below.
CORVANA_ENCLOSURE_TEXTS(CORVANA_DEFINE_TEXT)
// Shown on activation when the stored line factors cannot be formatted.
inline constexpr TextDef ReductionFactorInputWrong{1047, "RF factor input wrong"};
// Pairs with ReductionFactorInputWrong just as 1048 follows 1047 in the list. It is written
// outside the macro, so it is not part of what CORVANA_ENCLOSURE_TEXTS expands to.
inline constexpr TextDef VortexFactorInputWrong{1048, "Vortex factor input wrong"};
// The Qts adjustment's report of a fatal parameter check.
inline constexpr TextDef QtsAdjustParameterFatal{
    1056, "Calculation not possible!\nCheck the red tagged T-S parameter"};
} // namespace texts
