/*
 * Turns the normalised ladder tables into part values: a family's row for order N gives one
 * coefficient per ladder position, and the four scaling functions divide by ω0 = 2π f and multiply
 * or divide by the impedance to give mH or µF. The L-pad, Zobel and resonance-equalizer formulas
 * use the same units. Nothing here checks its inputs: a zero frequency, impedance or coefficient
 * gives an infinite or NaN result, which fitsSingle then rejects before a value goes into a float
 * part value.
 */
#include "crossover/filter_design.h"

#include <cfloat>
#include <cmath>
#include <numbers>

const std::array<FilterFamily, filterFamilyCount> filterFamilies = {{
    {"Butterworth",
     {{{1.0f, 0.0f, 0.0f, 0.0f},
       {1.414f, 0.7071f, 0.0f, 0.0f},
       {1.5f, 1.3333f, 0.5f, 0.0f},
       {1.5307f, 1.5772f, 1.0824f, 0.3827f}}}},
    {"Bessel",
     {{{1.0f, 0.0f, 0.0f, 0.0f},
       {1.3617f, 0.4539f, 0.0f, 0.0f},
       {1.4631f, 0.8427f, 0.2926f, 0.0f},
       {1.5012f, 0.9781f, 0.6127f, 0.2114f}}}},
    {"Tschebyscheff 0,1dB",
     {{{0.1526f, 0.0f, 0.0f, 0.0f},
       {1.3911f, 0.8191f, 0.0f, 0.0f},
       {1.5133f, 1.509f, 0.7164f, 0.0f},
       {1.5107f, 1.7682f, 1.455f, 0.6725f}}}},
    {"Tschebyscheff 0,5dB",
     {{{0.3493f, 0.0f, 0.0f, 0.0f},
       {1.3067f, 0.9748f, 0.0f, 0.0f},
       {1.572f, 1.5179f, 0.9318f, 0.0f},
       {1.4361f, 1.888f, 1.5211f, 0.9129f}}}},
    {"Tschebyscheff 1dB",
     {{{0.5088f, 0.0f, 0.0f, 0.0f},
       {0.911f, 0.9957f, 0.0f, 0.0f},
       {1.0118f, 1.3332f, 1.5088f, 0.0f},
       {1.0495f, 1.4126f, 1.9093f, 1.2817f}}}},
    {"Linkwitz-Riley (2/4)",
     {{{1.0f, 0.0f, 0.0f, 0.0f},
       {2.0f, 0.5f, 0.0f, 0.0f},
       {1.0f, 1.0f, 1.0f, 0.0f},
       {1.885f, 1.5909f, 0.9425f, 0.3537f}}}},
}};

namespace {

constexpr double millihenryPerHenry = 1e3;
constexpr double microfaradPerFarad = 1e6;

} // namespace

double angularFrequency(double hz)
{
    return 2.0 * std::numbers::pi * hz;
}

double lowPassInductorMh(double k, double omega, double z)
{
    // Henry times millihenryPerHenry gives mH; the capacitor functions likewise multiply farad by
    // microfaradPerFarad to give µF.
    return z * k / omega * millihenryPerHenry;
}

double lowPassCapacitorUf(double k, double omega, double z)
{
    return k / (z * omega) * microfaradPerFarad;
}

double highPassCapacitorUf(double k, double omega, double z)
{
    return 1.0 / (z * omega * k) * microfaradPerFarad;
}

double highPassInductorMh(double k, double omega, double z)
{
    return z / (omega * k) * millihenryPerHenry;
}

LevelDividerValues levelDividerValues(double z, double attenuationDb)
{
    // fabs makes the sign of the attenuation irrelevant. For -6 dB at 8 ohm, g = 1.995, giving a
    // series resistor of 8 × 0.995 / 1.995 = 3.99 ohm and a shunt resistor of 8 / 0.995 = 8.04
    // ohm. At 0 dB, g = 1, so the shunt value divides by zero.
    const double g = std::pow(10.0, std::fabs(attenuationDb) / 20.0);
    return {z * (g - 1.0) / g, z / (g - 1.0)};
}

double zobelCapacitorUf(double leMh, double re)
{
    // mH / 1000 gives henry, dividing by Re² gives farad, and × 1e6 gives µF. For example, 0.5 mH
    // with Re 6 ohm gives 0.0005 / 36 = 13.9 µF.
    return leMh / millihenryPerHenry / (re * re) * microfaradPerFarad;
}

ResonanceEqualizerValues resonanceEqualizerValues(double re, double fmc, double qmc, double qec)
{
    const double omega = angularFrequency(fmc);
    return {re * qec / omega * millihenryPerHenry, 1.0 / (qec * re * omega) * microfaradPerFarad,
            re * qec / qmc};
}

bool fitsSingle(double value)
{
    // isfinite rejects infinity and NaN; the FLT_MAX bound rejects finite doubles that would
    // overflow when narrowed to float.
    return std::isfinite(value) && std::fabs(value) <= FLT_MAX;
}
