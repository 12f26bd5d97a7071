/*
 * Lists the texts of the link features as one X-macro and expands it with CORVANA_DEFINE_TEXT
 * inside namespace texts. Each entry gives a name, a catalog number and the English default text.
 * Adding an entry means one new X(...) line here and nothing else in this file.
 */
#pragma once

#include "shell/text_catalog.h"

/* Each entry is X(name, number, text). The numbers are not consecutive, so a number cannot be
   derived from an entry's position and must be written as it stands. Several texts are fragments
   that callers join with their own values: "Way ", " Filter type=", ", fg=" and the ", Error: ..."
   texts carry their spaces and punctuation at the ends. "unknown" keeps its trailing spaces as
   part of the text. Quotes inside a text are escaped, and every line of the list except the last
   must end with a backslash. */
#define CORVANA_LINKS_TEXTS(X)                                                                               \
    X(MeasSoftwareNotFound, 489, "Measuring software not found! Check input from setup.")                    \
    X(MeasFileNotFound, 490, "Measuring file not found! File: ")                                             \
    X(DcxWay, 1189, "Way ")                                                                                  \
    X(DcxFilterType, 1190, " Filter type=")                                                                  \
    X(DcxFamilyUnknown, 1191, "unknown      ")                                                               \
    X(DcxFilterTypeUnknown, 1192, ", Error: Filter type unknown. Renew the crossover file.")                 \
    X(DcxSlopeUndefined, 1195, ", Error: Slope (dB) undefined. Renew the crossover file.")                   \
    X(DcxCutOff, 1196, ", fg=")                                                                              \
    X(DcxFileNotFound, 1197, "X-Over file not found: ")                                                      \
    X(DcxOpenProjectFirst, 1198, "Open first a project file with audio crossover data")                      \
    X(DcxNoChebyshev, 1199, "DCX2496 can not support Tschebyscheff filter!")                                 \
    X(DcxSeeSetupMessages, 1213, "See messages from the textbox \"DCX2496 X-OVER Setup\".")                  \
    X(DcxStereoUsed, 1220, "Stereo setup used")                                                              \
    X(DcxStereoInputA, 1221, "DCX2496 Input A = channel LEFT, used for Out 1,2,3")                           \
    X(DcxStereoInputB, 1222, "DCX2496 Input B = channel RIGHT, used for Out 4,5,6")                          \
    X(DcxStereoWay1, 1223, "Way 1: DCX2496 \"Out1\"(LEFT) and \"Out4\"(RIGHT)")                              \
    X(DcxStereoWay2, 1224, "Way 2: DCX2496 \"Out2\"(LEFT) and \"Out5\"(RIGHT)")                              \
    X(DcxStereoWay3, 1225, "Way 3: DCX2496 \"Out3\"(LEFT) and \"Out6\"(RIGHT)")                              \
    X(DcxMonoOnly, 1226, "4- or 5-way only in \"DCX2496 MONO\" setup possible")                              \
    X(DcxMonoSecondDevice, 1227, "For \"Stereo\" use a 2nd DCX2496 device")                                  \
    X(DcxMonoInputA, 1228, "For both DCX2496: Input A used for Out 1,2,3,4,5")                               \
    X(DcxAmplifierOff, 1616, "Have you turned off the to DCX2496 connected audio power amplifier?")          \
    X(DcxBridgeNotFound, 1657,                                                                               \
      "Tarvik.Client (MS-Windows) and/or Tarvik.Server not found. Start both apps. Then connect the "        \
      "Tarvik.Client to the DCX2496.")                                                                       \
    X(DcxClientNotConnected, 1658, "Tarvik.Client not connected to the DCX2496. Please check")               \
    X(DcxVersionUnsupported, 1659,                                                                           \
      "Tarvik.Client version not supported! The adjustment can not transmitted correctly. Please update "    \
      "to the latest Tarvik.Client software version.")                                                       \
    X(DcxNoteNone, 1668, "none")                                                                             \
    X(DcxNoFilterData, 1669, "No project audio filter data. Please check")                                   \
    X(DcxNoCrossoverData, 1670, "No audio crossover data")                                                   \
    X(DcxSetupChange1, 1671, "Attention: DCX2496 device setup must be changed.")                             \
    X(DcxSetupChange2, 1672,                                                                                 \
      "Corvana set \"Out Configuration\" and \"In Stereo-Link\" to OFF (see DCX2496 device setup).")         \
    X(DcxSetupChange3, 1673, "Proceed?")                                                                     \
    X(DcxNoEqData, 1677, "No EQ data to transmit to the DCX2496.")                                           \
    X(DcxAllowDifferentEq, 1678,                                                                             \
      "Allow different EQ settings for the selected DCX inputs. Therefore DCX2496 <In Stereo Link> must "    \
      "switch OFF. Proceed?")                                                                                \
    X(DcxClientBusy, 1679, "Tarvik.Client busy! Restart the Tarvik.Client software.")

namespace texts {
/* Expanding the list here gives one definition per entry in namespace texts, all made by
   CORVANA_DEFINE_TEXT from the same three arguments. */
CORVANA_LINKS_TEXTS(CORVANA_DEFINE_TEXT)
}
