#pragma once

#include <span>
#include <vector>

// The minimum phase of a response known only by its level, and the removal of a measured excess
// delay.
//
// Method: the Bode gain-phase relation, the Hilbert transform of ln|H| written on a logarithmic
// frequency axis u = ln(f/f0):
//
//   φ(f0) = (1/π) ∫ dA/du · ln coth(|u|/2) du,   A = ln|H|.
//
// The level is taken as piecewise linear in ln f between the given points (which is how the
// program interpolates every curve), so dA/du is constant on each interval and the integral over
// an interval is exact through the antiderivative of the kernel, K(u) = π²/4 − 2χ₂(e^−u) (χ₂ the
// Legendre chi function, by its series or, near u = 0, its inversion formula). Beyond the given
// points the level goes on with a constant slope to 0 and to infinity (the tails below); their
// contribution is exact as well. No grid, no FFT, no wrap-around: what remains is the error of the
// input (its sampling and the tails), which README's crossover notes quantify.
//
// Cost: one kernel evaluation per output point and input point, O(n²); 1,000 points take about
// 50 ms (bench/RESULTS.md), once per file read.

// How the level goes on beyond the first and the last point.
enum class TailKind {
    MeasuredSlope, // the slope of the last third of an octave at each end, within ±48 dB/octave
    Flat,          // 0 dB/octave
    FixedSlope,    // the slopes given below (e.g. a 2nd-order high-pass, a 4th-order low-pass)
};

struct MinimumPhaseTails {
    TailKind kind = TailKind::MeasuredSlope;
    double slopeBelowDbPerOctave = 12.0;  // FixedSlope: the level's slope below the first point
    double slopeAboveDbPerOctave = -12.0; // FixedSlope: and above the last
};

// The minimum phase in degrees at each frequency of the curve (Hz, strictly increasing, > 0; at
// least two points) from its level in dB. Empty for fewer than two points.
std::vector<double> minimumPhaseDegrees(std::span<const double> frequencies, std::span<const double> levelDb,
                                        const MinimumPhaseTails& tails = {});

// The excess delay of a measured phase over the minimum phase of the same level: the slope τ of a
// least-squares line through (2πf, φmin − φmeasured) in radians over [fLow, fHigh], the measured
// phase unwrapped first. Seconds; positive for a response that arrives late. 0 when fewer than
// two points lie in the band.
double excessDelaySeconds(std::span<const double> frequencies, std::span<const double> measuredPhaseDeg,
                          std::span<const double> minimumPhaseDeg, double fLow, double fHigh);

// The phase in degrees with a delay taken out: φ + 360·f·τ, unwrapped, then wrapped to −180..180.
std::vector<double> removeDelay(std::span<const double> frequencies, std::span<const double> phaseDeg,
                                double delaySeconds);

// The phase in degrees unwrapped: jumps of more than 180° between neighbours are taken as a turn.
std::vector<double> unwrapDegrees(std::span<const double> phaseDeg);
