#pragma once

#include "crossover/fw_document.h"

#include <initializer_list>

// The sample crossovers of the engine timing and the benchmarks.
namespace engine_timing {

// A part on the schematic grid of a sample crossover.
struct SamplePart {
    int column, row;
    quint8 kind;
    float value, value2;
    quint8 position;
};

// A crossover of these parts in front of the parametric driver model (Re 6.2 Ω, Zres 45 Ω,
// fres 38 Hz, Qms 3.1, SPL 88 dB).
FWDocument sampleCrossover(std::initializer_list<SamplePart> parts);
// A second-order low-pass on that driver.
FWDocument secondOrderWoofer();

} // namespace engine_timing
