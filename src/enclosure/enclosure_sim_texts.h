#pragma once

#include "shell/text_catalog.h"

#define CORVANA_ENCLOSURE_SIM_TEXTS(X)                                                                       \
    X(SimuDriver, 1000, "Driver")                                                                            \
    X(SimuVolumeInvalid, 1716, "Volume invalid!)")                                                           \
    X(SimuCalculateFirst, 1717, "Execute first the calculation!")                                            \
    X(SimuStepResponse, 1718, "Step response")                                                               \
    X(SimuExcursion, 1719, "Excursion")                                                                      \
    X(SimuAirSpeed, 1720, "Air speed")                                                                       \
    X(SimuRadiatorData, 1721, "Missing or wrong data for the radiator! Check the T-S values.")               \
    X(SimuExcursionDriver, 1722, "Excursion Drv.")                                                           \
    X(SimuExcursionRadiator, 1723, "Excursion Rad.")                                                         \
    X(SimuRadiatorName, 1724, ", Radiator: ")                                                                \
    X(SimuForRatedPower, 1725, " (for power from T-S parameter)")

namespace texts {
CORVANA_ENCLOSURE_SIM_TEXTS(CORVANA_DEFINE_TEXT)
// The vented and radiator pages name the step view shorter, under the same id.
inline constexpr TextDef SimuStepResponseShort{1718, "Step resp."};
// The box calculations catalogue id 1049 with their own wording; the simulation words it so.
inline constexpr TextDef SimuParameterCheckFatal{1049,
                                                 "Calculation not possible! Check red tagged T-S parameter."};
// Not a translated text: the network solver's one message.
inline constexpr const char* generalCircuitError = "General Circuit Error!";
} // namespace texts
