#pragma once

#include "crossover/fw_document.h"
#include "project/engine_timing_crossover.h"

#include <initializer_list>

// The crossovers the benchmarks run: parts on the schematic grid in front of the parametric
// driver model (Re 6.2 Ω, Zres 45 Ω, fres 38 Hz, Qms 3.1, SPL 88 dB).
namespace bench {

using Part = engine_timing::SamplePart;

inline FWDocument crossover(std::initializer_list<Part> parts)
{
    return engine_timing::sampleCrossover(parts);
}

// A fourth-order low-pass with level divider and Zobel: the heaviest network the simulation runs.
inline FWDocument fourthOrderWoofer()
{
    return crossover({{2, 1, PartKind::AirCoreInductor, 0.77f, 210.0f, 1},
                      {3, 2, PartKind::FilmCapacitor, 9.9f, 0, 2},
                      {4, 1, PartKind::AirCoreInductor, 0.54f, 180.0f, 3},
                      {5, 2, PartKind::FilmCapacitor, 2.4f, 0, 4},
                      {6, 1, PartKind::Resistor, 1.8f, 0, 5},
                      {7, 2, PartKind::Resistor, 12.0f, 0, 6},
                      {8, 2, PartKind::Resistor, 6.2f, 0, 7},
                      {8, 3, PartKind::FilmCapacitor, 12.5f, 0, 8}});
}

// A second-order low-pass.
inline FWDocument secondOrderWoofer()
{
    return engine_timing::secondOrderWoofer();
}

// A third-order high-pass.
inline FWDocument thirdOrderTweeter()
{
    return crossover({{2, 1, PartKind::FilmCapacitor, 6.8f, 0, 1},
                      {3, 2, PartKind::AirCoreInductor, 0.47f, 250.0f, 2},
                      {4, 1, PartKind::FilmCapacitor, 15.0f, 0, 3}});
}

} // namespace bench
