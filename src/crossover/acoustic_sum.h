#pragma once

#include <complex>
#include <span>
#include <vector>

// The acoustic summation of a loudspeaker's ways: each way's response with its polarity, level
// and acoustic offset, and the complex sum of the ways.

// Sound travels 343 mm in a millisecond (c = 343 m/s, as in the box simulation).
inline constexpr double soundMillimetresPerSecond = 343000.0;

// How one way enters the sum. A positive offset places the way's acoustic centre that far behind
// the reference plane, so its sound arrives offset/c later: e^(−jωτ).
struct WayAcoustics {
    bool inverted = false;
    double levelDb = 0.0;
    double offsetMm = 0.0;

    double delaySeconds() const { return offsetMm / soundMillimetresPerSecond; }
    // The response at f with polarity, level and delay applied.
    std::complex<double> apply(std::complex<double> response, double f) const;
};

// A complex response over frequency (Hz, ascending).
struct ComplexResponse {
    std::vector<double> f;
    std::vector<std::complex<double>> value;
};

// The complex sum of the ways at the frequencies every non-empty way has (a frequency missing from
// one way, where its measurement ends, is missing from the sum too, rather than summed without
// it). Frequencies match exactly, as every run uses the same grid. Empty ways are skipped.
ComplexResponse sumResponses(std::span<const ComplexResponse> ways);

// The group delay −dφ/dω in seconds at each frequency, from the phase in degrees (unwrapped
// first): central differences inside, one-sided at both ends. Empty below two points.
std::vector<double> groupDelaySeconds(std::span<const double> frequencies, std::span<const double> phaseDeg);
