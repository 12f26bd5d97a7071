#pragma once

#include "enclosure/enclosure_simulation.h"

// The sample box of the engine timing and the benchmarks.
namespace engine_timing {

// A 10-inch woofer (Qts 0.4, Vas 50 l, fs 30 Hz) as the box calculator's fields give it.
DriverModel sampleBoxDriver();
// A vented box of 54.1 l tuned to 28.7 Hz for it, the port optionally as a line section.
VentedModel sampleVentedBox(bool portAsLine);

} // namespace engine_timing
