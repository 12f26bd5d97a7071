/*
 * Holds the catalog texts of the Thiele-Small fit action as one X-macro list, each entry a name, a
 * numeric id and an English text whose %1 takes the file name or the RMS value. The "10 points" in
 * TsFitTooFewPoints is written out and matches minimumFitPoints in ts_fit.h, so a change to one
 * needs the same change in the other. The other texts answer the error cases of fitThieleSmall,
 * addedMassParameters and sealedBoxParameters.
 */
#pragma once

#include "shell/text_catalog.h"

// Thiele-Small parameters from impedance files: the driver database's action and its messages.
#define CORVANA_TS_FIT_TEXTS(X)                                                                              \
    X(TsFitAction, 6060, "T/S from impedance file...")                                                       \
    X(TsFitFileFilter, 6061, "Impedance files (*.zma *.txt);;All files (*)")                                 \
    X(TsFitTooFewPoints, 6062, "%1: fewer than 10 points of frequency and impedance to fit.")                \
    X(TsFitNoResonance, 6063, "%1: no resonance peak inside the measured range.")                            \
    X(TsFitNoPeakWidth, 6064,                                                                                \
      "%1: the resonance peak does not fall to Re·sqrt(r0) on both sides inside the measured range.")        \
    X(TsFitAddedMassPrompt, 6065, "Added mass of a second measurement in g (empty: none)")                   \
    X(TsFitLoadedFile, 6066, "Impedance file of the measurement with the added mass")                        \
    X(TsFitMassNotPositive, 6067, "The added mass must be a positive number.")                               \
    X(TsFitNoShift, 6068, "The resonance did not fall with the added mass: no moving mass can be derived.")  \
    X(TsFitDone, 6069, "T/S parameters fitted (RMS deviation %1 ohm). Save the record to keep them.")        \
    X(TsFitBoxNoRise, 6070, "The resonance and Qes did not rise in the box: no Vas can be derived.")         \
    X(TsFitVolumeNotPositive, 6071, "The box volume must be a positive number.")                             \
    X(TsFitSdNotPositive, 6072, "Sd must be a positive number.")

namespace texts {
// Each X(name, id, text) entry goes through CORVANA_DEFINE_TEXT, making one texts:: entry per
// name, of the kind GetText and .id take elsewhere.
CORVANA_TS_FIT_TEXTS(CORVANA_DEFINE_TEXT)
} // namespace texts
