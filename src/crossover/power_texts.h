/*
 * Lists the messages and dialog captions of the power and amplifier-load table as an X-macro, one
 * entry per text with a constant name, a numeric catalogue id and the English text. The list
 * defines nothing by itself: expanding it with CORVANA_DEFINE_TEXT, or any macro taking the same
 * three arguments, yields one definition per entry. The ids run without gaps from 6040 to 6056.
 * Texts with %1, %2 and %3 are templates whose numbered placeholders are filled elsewhere.
 */
#pragma once

#include "shell/text_catalog.h"

// The power and amplifier-load table: its messages and the captions of its dialog.
#define CORVANA_POWER_TEXTS(X)                                                                               \
    X(PowerDriveNotPositive, 6040, "The drive level must be a positive number.")                             \
    X(PowerNominalNotPositive, 6041, "The nominal impedance must be a positive number.")                     \
    X(PowerAction, 6042, "Power and amplifier load...")                                                      \
    X(PowerTitle, 6043, "Power and amplifier load")                                                          \
    X(PowerVolts, 6044, "Volts at the amplifier")                                                            \
    X(PowerWatts, 6045, "Watts into the nominal impedance")                                                  \
    X(PowerCalculate, 6046, "Calculate")                                                                     \
    X(PowerPart, 6047, "Part")                                                                               \
    X(PowerPeakCurrent, 6048, "Peak current (A)")                                                            \
    X(PowerPeakVoltage, 6049, "Peak voltage (V)")                                                            \
    X(PowerPeakPower, 6050, "Peak power (W)")                                                                \
    X(PowerAtFrequency, 6051, "at (Hz)")                                                                     \
    X(PowerDriver, 6052, "Driver")                                                                           \
    X(PowerMinimumImpedance, 6053, "Minimum impedance: %1 ohm, %2° at %3 Hz")                                \
    X(PowerMinimumEpdr, 6054, "Minimum EPDR: %1 ohm at %2 Hz")                                               \
    X(PowerNominalImpedance, 6055, "Nominal impedance (ohm)")                                                \
    X(PowerDriveVolts, 6056, "Drive: %1 V")

namespace texts {
// Expands every entry once inside namespace texts, so each message becomes a constant there under
// its first-column name. What that constant holds is decided by CORVANA_DEFINE_TEXT from the text
// catalogue.
CORVANA_POWER_TEXTS(CORVANA_DEFINE_TEXT)
} // namespace texts
