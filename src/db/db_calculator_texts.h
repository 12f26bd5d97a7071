/*
 * The driver parameter calculator's user-facing texts, as an X-macro list of name, number and
 * English text entries, expanded into namespace texts. The entries are prompts asking the user to
 * accept or enter values (EBP, Nref, Qts, Sd, SPL, Qms, Le, and two frequencies read at a
 * displayed impedance). The rest are messages for missing parameters or wrong input.
 */
#pragma once

#include "shell/text_catalog.h"

// Every line but the last ends in a backslash to stay inside the one macro. Several prompts end in
// a space or a question mark as part of their text, so that spacing is kept exactly as written. A
// new entry needs a name not already used in namespace texts.
#define CORVANA_DB_CALCULATOR_TEXTS(X)                                                                       \
    X(AcceptEbp, 747, "Accept EBP(Hz) ")                                                                     \
    X(AcceptNref, 748, "Accept Nref(%) ")                                                                    \
    X(UseCalculatedQts, 749, "Use calculated Qts? ")                                                         \
    X(AcceptSd, 750, "Accept Sd(cm2) ")                                                                      \
    X(InnerDiaphragmDiameter, 751, "Inner effective diaph. diameter in cm without bead !")                   \
    X(AcceptSpl, 752, "Accept SPL(dB) ")                                                                     \
    X(NrefParametersMissing, 753, "Parameter fs, Qes or Vas missing")                                        \
    X(NrefMissing, 754, "Parameter \"Nref\" missing")                                                        \
    X(EbpParametersMissing, 779, "Parameter Qes or fs missing.")                                             \
    X(ValueFaulty, 780, "Value faulty")                                                                      \
    X(MmsOrFsWrong, 788, "Mms or fs wrong!")                                                                 \
    X(InputQms, 789, "Input Qms? ")                                                                          \
    X(ReadImpedanceAt10k, 790, "Read from Z chart impedance at 10kHz")                                       \
    X(InputLe, 791, "Input Le(mH)? ")                                                                        \
    X(ZAboveReExpected, 792, "Error: Z > Re expected!")                                                      \
    X(QtsNotBelowQes, 793, "Qts must be smaller than Qes.")                                                  \
    X(Frequency1Caption, 1209, "Frequency 1 at displayed impedance")                                         \
    X(Frequency1Prompt, 1210, "Frequency 1 at Z= ")                                                          \
    X(Frequency2Caption, 1211, "Frequency 2 at displayed impedance")                                         \
    X(Frequency2Prompt, 1212, "Frequency 2 at Z=")                                                           \
    X(QmsInputWrong, 1229, "Abort Qms calculation: Wrong Zres, fres or Re input.")

namespace texts {
// The single expansion point: CORVANA_DEFINE_TEXT is applied to each entry here, inside namespace
// texts.
CORVANA_DB_CALCULATOR_TEXTS(CORVANA_DEFINE_TEXT)
} // namespace texts
