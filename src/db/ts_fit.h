#pragma once

#include <optional>
#include <utility>
#include <vector>

// Thiele-Small parameters from impedance measurements of a driver (a ZMA: frequency, magnitude,
// phase). Plain values in the driver database's units: ohm, Hz, mH, g, mm/N, T·m, kg/s, litres.
//
// The fit runs in two steps. The classical reading (Thiele; Small, "Direct-Radiator Loudspeaker
// System Analysis", JAES 20(5), 1972) gives the start: fs where the phase crosses zero downwards
// at the resonance peak (or, without a phase column, at the maximum of the magnitude after which
// it falls furthest), Re from the
// smallest magnitude, r0 = Zmax/Re, the two
// frequencies f1 < fs < f2 where |Z| = Re·√r0, and from them Qms = fs·√r0/(f2 − f1),
// Qes = Qms/(r0 − 1). Then Levenberg-Marquardt refines all of them over the points from the lowest
// up to the first one above the resonance where |Z| passes 2·Re (every point when it never does)
// against
//   Z(f) = Re + K·(jω)^n + Res / (1 + j·Qms·(f/fs − fs/f)),   Res = Re·Qms/Qes,
// the classical model whose voice-coil inductance may be a semi-inductance (0 < n ≤ 1; n = 1 is the
// plain jωLe): real voice coils lose energy in the pole piece, so their impedance rises slower
// than ω, and a plain inductance fitted to such a rise pulls Re and the Qs away. The residual is
// the relative complex error (Zmodel − Zmeasured)/|Zmeasured| at every point, or the relative
// magnitude error without a phase column.

struct ImpedanceMeasurement {
    std::vector<double> frequency; // Hz, strictly increasing
    std::vector<double> magnitude; // ohm
    std::vector<double> phase;     // degrees; empty when the file has no phase
};

struct ThieleSmallFit {
    double Re = 0; // ohm
    double fs = 0; // Hz
    double Qms = 0;
    double Qes = 0;
    double Qts = 0;
    double Le = 0;  // mH: the inductance the voice coil shows at leFrequency, Im(K·(jω)^n)/ω
    double Res = 0; // ohm, the motional resistance at resonance (Zmax − Re)
    double semiInductanceExponent = 1; // n
    double rms = 0;                    // ohm: RMS of |Zmodel − Zmeasured| over the points fitted
    double upperFrequency = 0;         // Hz, the highest point fitted
    int iterations = 0;
    static constexpr double leFrequency = 1000.0; // Hz
};

enum class ThieleSmallFitError {
    TooFewPoints, // fewer than minimumPoints, or a frequency or magnitude that is no positive number
    NoResonance,  // no resonance peak inside the measured range
    NoPeakWidth,  // the peak does not fall to Re·√r0 on both sides inside the range
};
inline constexpr int minimumFitPoints = 10;

// The fit of one measurement; nothing (and *error set) when it cannot be fitted.
std::optional<ThieleSmallFit> fitThieleSmall(const ImpedanceMeasurement& measurement,
                                             ThieleSmallFitError* error = nullptr);

// The model's impedance {real, imaginary} at f for a fit's values (n and K from the fit).
struct ImpedanceModel {
    double Re = 0, Res = 0, fs = 0, Qms = 0, K = 0, n = 1;
    std::pair<double, double> at(double f) const;
};
ImpedanceModel impedanceModelOf(const ThieleSmallFit& fit);

// The mechanical side, from a second measurement.
struct MechanicalParameters {
    double Mms = 0;            // g, moving mass including the air load the measurement saw
    double Cms = 0;            // mm/N
    double BL = 0;             // T·m
    double Rms = 0;            // kg/s
    std::optional<double> Vas; // litres; needs Sd
};

// With a mass added to the cone: the resonance falls from fs to fs', and
//   Mms = m / ((fs/fs')² − 1),  Cms = 1 / ((2π·fs)²·Mms),  BL = √(2π·fs·Mms·Re / Qes),
//   Rms = 2π·fs·Mms / Qms,      Vas = ρ·c²·Sd²·Cms.
// Nothing when the added mass is not positive or the resonance did not fall.
std::optional<MechanicalParameters> addedMassParameters(const ThieleSmallFit& free,
                                                        const ThieleSmallFit& loaded, double addedGrams,
                                                        std::optional<double> sdCm2);
// In a sealed box of net volume Vb the resonance and Qes rise to fc and Qec:
//   Vas = Vb·(fc·Qec / (fs·Qes) − 1),
// and with Sd: Cms = Vas / (ρ·c²·Sd²), Mms = 1 / ((2π·fs)²·Cms), BL and Rms as above. Without Sd
// only Vas is known; Mms, Cms, BL and Rms stay 0. Nothing when the volume is not positive or
// fc·Qec does not exceed fs·Qes.
std::optional<MechanicalParameters> sealedBoxParameters(const ThieleSmallFit& free,
                                                        const ThieleSmallFit& boxed, double boxLitres,
                                                        std::optional<double> sdCm2);
