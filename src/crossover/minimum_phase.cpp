/*
 * Computes the minimum phase of a level curve. For each output frequency it sums the exact kernel
 * integral over every linear piece of the level in ln f, adds the two constant-slope tails, and
 * converts the total to degrees. The anonymous helpers supply the kernel antiderivative through
 * the χ₂ series, the clamped end slopes for measured tails, and the wrap to −180..180 that
 * unwrapping, the excess-delay fit and delay removal all use. excessDelaySeconds takes
 * minimumPhaseDegrees' output on the same frequencies, and its result feeds removeDelay.
 */
#include "crossover/minimum_phase.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double pi = std::numbers::pi;
// This is K's limit at infinity, π²/4 ≈ 2.467, against which both tail terms are measured.
constexpr double quarterPiSquared = pi * pi / 4.0;
constexpr double nepersPerDb = std::numbers::ln10 / 20.0;

// χ₂(x) = Σ x^(2k+1)/(2k+1)² for 0 ≤ x ≤ 0.5, where the series has converged to double
// precision after at most 27 terms.
double chi2Series(double x)
{
    const double x2 = x * x;
    double power = x, sum = 0.0;
    for (int k = 1; k <= 201; k += 2) {
        const double term = power / (double(k) * k);
        sum += term;
        if (term <= 1e-17 * sum)
            break;
        power *= x2;
    }
    return sum;
}

// K(u) = ∫₀ᵘ ln coth(t/2) dt for u ≥ 0, which runs from 0 to π²/4.
double kernelIntegral(double u)
{
    if (u <= 0.0)
        return 0.0;
    // At u = 40, e^−u is about 4e−18, so 2χ₂(e^−u) ≈ 2e^−u lies far below the precision of π²/4.
    if (u > 40.0)
        return quarterPiSquared;
    const double x = std::exp(-u);
    // x ≤ 0.5 means u ≥ ln 2, where the series converges fast. Smaller u takes the relation below,
    // whose argument tanh(u/2) stays at or under tanh(ln 2 / 2).
    if (x <= 0.5)
        return quarterPiSquared - 2.0 * chi2Series(x);
    // Landen's relation χ₂(x) + χ₂((1−x)/(1+x)) = π²/8 − ½·ln x·ln((1−x)/(1+x)) with
    // (1−x)/(1+x) = tanh(u/2) ≤ 1/3 here.
    const double y = std::tanh(u / 2.0);
    // With ln x = −u, the relation's term −½·ln x·ln y becomes ½·u·ln y.
    const double chi = pi * pi / 8.0 + 0.5 * u * std::log(y) - chi2Series(y);
    return quarterPiSquared - 2.0 * chi;
}

// The odd antiderivative of the even kernel.
double signedKernelIntegral(double u)
{
    return u < 0 ? -kernelIntegral(-u) : kernelIntegral(u);
}

double slopeLimit()
{
    // This is 48 dB/octave expressed as nepers per unit of ln f: 48 · 0.1151 / 0.6931 ≈ 7.97.
    return 48.0 * nepersPerDb / std::numbers::ln2;
}

// dA/du of the last third of an octave at one end; `fromTop` chooses the end.
double endSlope(std::span<const double> u, std::span<const double> a, bool fromTop)
{
    const std::size_t n = u.size();
    const double third = std::numbers::ln2 / 3.0;
    std::size_t far = 0;
    if (fromTop) {
        far = n - 2;
        // Moves far down to the lowest point within a third octave (a factor 2^(1/3) ≈ 1.26) of
        // the top point, never past n − 2, so two distinct points are used. With points at 900,
        // 1000, 1100 and 1250 Hz it stops at 1000 Hz, because 1250/900 exceeds 1.26.
        while (far > 0 && u[n - 1] - u[far - 1] <= third)
            --far;
        const double slope = (a[n - 1] - a[far]) / (u[n - 1] - u[far]);
        return std::clamp(slope, -slopeLimit(), slopeLimit());
    }
    far = 1;
    while (far + 1 < n && u[far + 1] - u[0] <= third)
        ++far;
    const double slope = (a[far] - a[0]) / (u[far] - u[0]);
    return std::clamp(slope, -slopeLimit(), slopeLimit());
}

double wrapDegrees(double phase)
{
    return std::remainder(phase, 360.0);
}

} // namespace

std::vector<double> minimumPhaseDegrees(std::span<const double> frequencies, std::span<const double> levelDb,
                                        const MinimumPhaseTails& tails)
{
    const std::size_t n = std::min(frequencies.size(), levelDb.size());
    if (n < 2)
        return {};
    std::vector<double> u(n), a(n), slope(n - 1);
    for (std::size_t i = 0; i < n; ++i) {
        u[i] = std::log(frequencies[i]);
        a[i] = levelDb[i] * nepersPerDb;
    }
    for (std::size_t i = 0; i + 1 < n; ++i)
        slope[i] = (a[i + 1] - a[i]) / (u[i + 1] - u[i]);

    double below = 0.0, above = 0.0;
    switch (tails.kind) {
    case TailKind::MeasuredSlope:
        below = endSlope(u, a, false);
        above = endSlope(u, a, true);
        break;
    case TailKind::Flat:
        break;
    case TailKind::FixedSlope:
        below = tails.slopeBelowDbPerOctave * nepersPerDb / std::numbers::ln2;
        above = tails.slopeAboveDbPerOctave * nepersPerDb / std::numbers::ln2;
        break;
    }

    std::vector<double> phase(n);
    std::vector<double> k(n);
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = 0; j < n; ++j)
            k[j] = signedKernelIntegral(u[j] - u[i]);
        // Each tail contributes its slope times K, from −∞ (where K is −π²/4) up to the first
        // point, and from the last point to +∞ (where K is π²/4). Example: a curve rising 6.02
        // dB/octave throughout, with FixedSlope tails of the same slope, has slope 1 and gives a
        // sum of π²/2, i.e. exactly 90°.
        double sum = below * (k[0] + quarterPiSquared) + above * (quarterPiSquared - k[n - 1]);
        for (std::size_t j = 0; j + 1 < n; ++j)
            sum += slope[j] * (k[j + 1] - k[j]);
        // Dividing by π gives radians; the remaining factor converts radians to degrees.
        phase[i] = sum / pi * 180.0 / pi;
    }
    return phase;
}

std::vector<double> unwrapDegrees(std::span<const double> phaseDeg)
{
    std::vector<double> out(phaseDeg.begin(), phaseDeg.end());
    for (std::size_t i = 1; i < out.size(); ++i)
        out[i] = out[i - 1] + wrapDegrees(phaseDeg[i] - phaseDeg[i - 1]);
    return out;
}

double excessDelaySeconds(std::span<const double> frequencies, std::span<const double> measuredPhaseDeg,
                          std::span<const double> minimumPhaseDeg, double fLow, double fHigh)
{
    const std::size_t n = std::min({frequencies.size(), measuredPhaseDeg.size(), minimumPhaseDeg.size()});
    std::vector<double> difference(n);
    for (std::size_t i = 0; i < n; ++i)
        difference[i] = wrapDegrees(minimumPhaseDeg[i] - measuredPhaseDeg[i]);
    difference = unwrapDegrees(difference);
    double sw = 0, sd = 0, sww = 0, swd = 0;
    int count = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (frequencies[i] < fLow || frequencies[i] > fHigh)
            continue;
        const double w = 2 * pi * frequencies[i];
        const double d = difference[i] * pi / 180.0;
        sw += w;
        sd += d;
        sww += w * w;
        swd += w * d;
        ++count;
    }
    const double denominator = count * sww - sw * sw;
    // A band whose points all sit at one frequency leaves the denominator at 0.
    if (count < 2 || denominator <= 0)
        return 0.0;
    return (count * swd - sw * sd) / denominator;
}

std::vector<double> removeDelay(std::span<const double> frequencies, std::span<const double> phaseDeg,
                                double delaySeconds)
{
    std::vector<double> phase = unwrapDegrees(phaseDeg);
    for (std::size_t i = 0; i < phase.size() && i < frequencies.size(); ++i)
        phase[i] = wrapDegrees(phase[i] + 360.0 * frequencies[i] * delaySeconds);
    return phase;
}
