/*
 * Declares the crossover module's catalog texts, the object limit, the phase-correct summing
 * question and the impedance simulation errors, as an X-macro list expanded by CORVANA_DEFINE_TEXT
 * inside namespace texts.
 */
#pragma once

#include "shell/text_catalog.h"

// Each entry is X(name, id, English text). Ids 1141 to 1145 are the five lines of the summing
// question in order. Texts such as "Type:  " and "Check row " end open, so a value written after
// them reads on.
#define CORVANA_CROSSOVER_TEXTS(X)                                                                           \
    X(MaxObjectsReached, 1115, "Max. qty. of objects achieved! Type:  ")                                     \
    X(SumQuestion1, 1141, "Phase correct addition from the frequency response, channel 1.. 5.")              \
    X(SumQuestion2, 1142, "Important: Simulate first each way in a seperate xy channel!")                    \
    X(SumQuestion3, 1143,                                                                                    \
      "Note: Driver phase location  (\"+\" sign  at the speaker) is relevant for simulation.")               \
    X(SumQuestion4, 1144, "The result is diaplayed in channel 6. Existing data will be overwritten.")        \
    X(SumQuestion5, 1145, "Continue?")                                                                       \
    X(SimuZNotPositive, 1200,                                                                                \
      "Error Z value: Z simulation not possible. Check driver T-S parameter or use the \"R\" model!")        \
    X(SimuZUnreadable, 1201, "Abort:Missing or faulty Z value.")                                             \
    X(SimuNotPossibleDriver, 1202,                                                                           \
      " Simulation not possible. Check driver T-S parameter or use the \"R\" model!")                        \
    X(SimuReFaulty, 1203, "Error \"Re\" value.")                                                             \
    X(SimuZresFaulty, 1204, "Error \"Zres\" value.")                                                         \
    X(SimuFresFaulty, 1205, "Error \"fres\" value.")                                                         \
    X(SimuQmsFaulty, 1206, "Error \"Qms\" value.")                                                           \
    X(SimuDriverDataFaulty, 1207,                                                                            \
      "Abort:Error in data Re, Zres, fres or Qms. Check the values/T-S data in the loudspeaker database or " \
      "use the \"R\" Z model.")                                                                              \
    X(SimuTableEmpty, 1208, "Abort:Z value table empty. Check row ")

namespace texts {
// One definition per list entry.
CORVANA_CROSSOVER_TEXTS(CORVANA_DEFINE_TEXT)
// The same id closes the fres and Qms messages with "loudspeaker" in place of "driver".
inline constexpr TextDef SimuNotPossibleLoudspeaker{
    // Kept outside the macro list so that the list holds one entry per id while this second
    // wording of 1202 still has a name of its own.
    1202, " Simulation not possible. Check loudspeaker T-S parameter or use the \"R\" model!"};
} // namespace texts
