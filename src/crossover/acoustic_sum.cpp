/*
 * Complex-response helpers for crossover ways. They apply a way's level, polarity and delay, sum
 * ways over the frequencies they all share, and derive group delay from a phase curve.
 */
#include "crossover/acoustic_sum.h"

#include "crossover/minimum_phase.h"

#include <cmath>
#include <map>
#include <numbers>

std::complex<double> WayAcoustics::apply(std::complex<double> response, double f) const
{
    // A levelDb of -6 gives a gain of about 0.501; inversion flips the sign, a 180° turn.
    const double gain = std::pow(10.0, levelDb / 20.0) * (inverted ? -1.0 : 1.0);
    // The delay is a linear phase lag of −2πfτ; 1 ms at 1 kHz gives −2π, one full turn.
    const double phase = -2.0 * std::numbers::pi * f * delaySeconds();
    return response * std::polar(gain, phase);
}

ComplexResponse sumResponses(std::span<const ComplexResponse> ways)
{
    // Keyed by exact frequency value, so ways are summed only where their frequency values are
    // identical.
    std::map<double, std::pair<std::complex<double>, int>> points;
    int present = 0;
    for (const ComplexResponse& way : ways) {
        if (way.f.empty())
            continue;
        ++present;
        for (std::size_t i = 0; i < way.f.size() && i < way.value.size(); ++i) {
            auto& [sum, count] = points[way.f[i]];
            sum += way.value[i];
            ++count;
        }
    }
    ComplexResponse total;
    for (const auto& [f, entry] : points) {
        // Only frequencies found in every non-empty way are kept, in ascending order from the map.
        // Empty ways are ignored entirely.
        if (entry.second != present)
            continue;
        total.f.push_back(f);
        total.value.push_back(entry.first);
    }
    return total;
}

std::vector<double> groupDelaySeconds(std::span<const double> frequencies, std::span<const double> phaseDeg)
{
    const std::size_t n = std::min(frequencies.size(), phaseDeg.size());
    // With fewer than two usable points, no slope exists and the result is empty.
    if (n < 2)
        return {};
    const std::vector<double> phase = unwrapDegrees(phaseDeg.first(n));
    std::vector<double> delay(n);
    for (std::size_t i = 0; i < n; ++i) {
        // Interior points use a central difference; the two ends use a one-sided difference.
        const std::size_t a = i == 0 ? 0 : i - 1;
        const std::size_t b = i + 1 == n ? i : i + 1;
        const double dPhase = (phase[b] - phase[a]) * std::numbers::pi / 180.0;
        const double dOmega = 2.0 * std::numbers::pi * (frequencies[b] - frequencies[a]);
        // A phase falling 36° over 100 Hz gives 0.628 rad over 628.3 rad/s, which is a delay of 1
        // ms.
        delay[i] = -dPhase / dOmega;
    }
    return delay;
}
