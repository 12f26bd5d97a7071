#pragma once

#include "enclosure/acoustic_network.h"

#include <array>
#include <complex>
#include <functional>

// The sweeps of the box simulation over one network: the response, the excursion, the port air
// speed and the step response. Each takes the builder of its network (a model and a probe), builds
// it once, solves it point by point and fills the result arrays.

struct SimulationResults {
    static constexpr int size = 2001;
    std::array<double, size> ResultX{}; // Hz, or ms for the step response
    std::array<double, size> ResultY{};
    // The computed points are first..first + count − 1: frequency sweeps fill from index 1, the
    // step response indices 0..500. A sweep that stopped early keeps only what it computed.
    int first = 1;
    int count = 0;
};

// Every store of a simulation, made once: nothing is allocated per frequency.
struct SimulationWorkspace {
    static constexpr int spectrumSize = 16384;

    Netlist net;
    NetworkMatrix matrix;
    SimulationResults results;
    std::array<std::complex<double>, spectrumSize> spectrum{};
    std::array<double, spectrumSize> step{};
};

using NetlistBuilder = std::function<void(Netlist&)>;

// The sweep grid: 10 Hz upwards by 0.5 Hz, by 1 Hz above 100 Hz, by 10 Hz above 1000 Hz, up to
// 2000 Hz: 10, 10.5, … 100, 100.5, 101.5, … 999.5, 1000.5, 1010.5, … 1990.5 (1181 points).
inline constexpr int sweepPointCount = 1181;
inline constexpr int sweepLastIndex = 1996; // the arrays' guard

// Level re the ideal pass band at rated power: with U the solved volume velocity for a unit
// source, the pressure at 1 m is p = j·f·ρ·A·U (half space), and the point is 20·lg|p/p0| − MaxSPL.
SolveStatus SweepResponse(SimulationWorkspace& w, const NetlistBuilder& build, double A, double maxSpl);
// Peak excursion in mm at rated power through area S (m²): √2·1000·A·|U|/(2πf·S).
SolveStatus SweepExcursion(SimulationWorkspace& w, const NetlistBuilder& build, double A, double area);
// Peak air speed in m/s through area S (m²): √2·A·|U|/S.
SolveStatus SweepAirSpeed(SimulationWorkspace& w, const NetlistBuilder& build, double A, double area);

// The step response, 0 to 100 ms in 501 points, in percent of its largest magnitude. The pressure
// spectrum j·f·U is solved at i·df, df = 20000/16384 Hz, i = 1..8191, completed to a Hermitian
// spectrum of 16384 points (0 at DC and at 10 kHz), transformed back without scaling, summed to
// the step, its late mean (samples N − 1501 … N − 501) taken off and the whole divided by its
// largest magnitude. The samples lie 50 µs apart; every fourth is kept, so point I lies at
// I·0.2 ms. A failed solve leaves no points.
SolveStatus StepResponse(SimulationWorkspace& w, const NetlistBuilder& build);

// In-place radix-2 transform of a power-of-two length with e^(+j2πkn/N) and no scaling (the
// inverse DFT times N): bit-reversed reordering, then butterflies of growing span.
void inverseFftUnscaled(std::complex<double>* data, int n);
