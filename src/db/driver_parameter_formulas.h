#pragma once

// Thiele-Small relations with which the driver database completes a record from the values it
// already has. Plain values in the record's units (Hz, litres, g, cm, cm², ohm, mH, mm/N, %).
// Every function gives a non-finite value where its formula divides by zero or takes the root or
// logarithm of a negative number; the callers check their inputs first.

// 4π²/c³ per litre of Vas, the constant of the reference efficiency (c ≈ 344.7 m/s).
inline constexpr double nrefPerLitre = 9.64e-10;
// The values of 2π the compliance and inductance calculators have always used; kept so that a
// record completed today gets the same digits as one completed earlier.
inline constexpr double twoPiCms = 6.283;
inline constexpr double twoPiLe = 6.28;

// Total Q of the mechanical and electrical Q in parallel: Qes·Qms / (Qes + Qms).
double qtsFromQmsQes(double qms, double qes);
// Reference efficiency in percent: η0 = 4π²/c³ · fs³ · Vas / Qes.
double nrefPercent(double fs, double vasLitres, double qes);
// Efficiency bandwidth product fs / Qes in Hz.
double ebpFromFsQes(double fs, double qes);
// Effective diaphragm area in cm² from the inner diaphragm diameter in cm: the surround adds
// half a centimetre to the radius of a midrange driver and a whole centimetre to any other.
double sdFromInnerDiameter(double diameterCm, bool midrange);
// Sensitivity in dB at 1 W / 1 m from the reference efficiency: 112 + 10·log10(η0).
double splFromNrefPercent(double nrefPercent);
// Compliance in mm/N from fs = 1 / (2π·√(Mms·Cms)); Mms in kg.
double cmsFromMmsFs(double mmsKg, double fs);
// Inductance in mH from the impedance magnitude Z at frequency f: Z² = Re² + (2π·f·Le)².
double leFromImpedance(double frequency, double impedance, double re);
// Mechanical Q from the electrical and total Q: Qes·Qts / (Qes − Qts).
double qmsFromQesQts(double qes, double qts);
// The impedance at which the resonance peak is read for its width: √(Re·Zres), the geometric
// mean of Re and Zres.
double impedanceCurveLevel(double re, double zres);
// Mechanical Q from the width of the resonance peak at impedanceCurveLevel:
// fres·√(Zres/Re) / (f_high − f_low); the two frequencies in either order.
double qmsFromImpedanceCurve(double fres, double re, double zres, double f1, double f2);
