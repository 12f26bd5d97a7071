#pragma once

#include <array>

// Part values of passive crossovers in plain numbers: the normalised ladder coefficients of the
// filter families and the formulas that scale them, the level divider (L-pad), the RC impedance
// equalizer (Zobel) and the LCR resonance equalizer. Inductances are in mH, capacitances in µF,
// resistances in ohm, frequencies in Hz. The functions do not check their inputs; a result that
// is not finite tells the caller that the inputs were out of reach.

inline constexpr int maxFilterOrder = 4;
inline constexpr int filterFamilyCount = 6;

// coefficients[N - 1][h - 1] is the normalised value of ladder position h for order N (0 for
// h > N). Position 1 is the series element next to the source: the ladders are driven from a
// zero-impedance source into the driver's resistance, so Butterworth N = 3 gives
// 1 / (s³ + 2s² + 2s + 1). Single precision, as the crossover files store their values.
using LadderCoefficients = std::array<std::array<float, maxFilterOrder>, maxFilterOrder>;

struct FilterFamily {
    const char* name; // as offered to the user
    LadderCoefficients coefficients;
};

// Indexed by the document's Filterart: Butterworth, Bessel, three Chebyshev ripples,
// Linkwitz-Riley. The Chebyshev and Linkwitz-Riley rows for orders 1 and 3 are kept as the
// tables have always had them, whatever response they give.
extern const std::array<FilterFamily, filterFamilyCount> filterFamilies;

double angularFrequency(double hz); // 2π f

// Ladder elements of coefficient k for the corner ω0 = 2π f and the impedance z.
double lowPassInductorMh(double k, double omega, double z);   // series: z k / ω0
double lowPassCapacitorUf(double k, double omega, double z);  // shunt: k / (z ω0)
double highPassCapacitorUf(double k, double omega, double z); // series: 1 / (z ω0 k)
double highPassInductorMh(double k, double omega, double z);  // shunt: z / (ω0 k)

// L-pad for an attenuation in dB (negative) at the impedance z: with g = 10^(|a| / 20), the
// series resistor z (g - 1) / g and the shunt resistor z / (g - 1), so the driver still sees z.
struct LevelDividerValues {
    double seriesOhm;
    double shuntOhm;
};
LevelDividerValues levelDividerValues(double z, double attenuationDb);

// Zobel network that cancels the voice-coil inductance: R = Re in series with C = Le / Re².
double zobelCapacitorUf(double leMh, double re);

// Series L-C-R across the driver that cancels the impedance peak of its resonance, from the
// driver's values in its enclosure (fmc, Qmc, Qec). The motional branch is a parallel circuit of
// Lces = Re / (ωm Qec), Cmes = Qec / (ωm Re) and Res = Re Qmc / Qec; the branch whose impedance
// is Re + Re² / Zm keeps the whole at Re, which is L = Re Qec / ωm, C = 1 / (Qec Re ωm) and
// R = Re + Re Qec / Qmc.
struct ResonanceEqualizerValues {
    double inductorMh;
    double capacitorUf;
    double resistorOhm;
};
ResonanceEqualizerValues resonanceEqualizerValues(double re, double fmc, double qmc, double qec);

// True when the value can be stored in a single-precision part value.
bool fitsSingle(double value);
