#pragma once

// The box formulas of the enclosure calculator, on plain values. Units: volumes in litres,
// frequencies in Hz, areas in cm², lengths in cm unless a name says otherwise. Nothing here
// checks its inputs; the calculator checks them before it calls in, and a caller that passes
// values outside the stated ranges gets the IEEE result (inf, NaN).
namespace boxformula {

// x^y computed as e^(y·ln x), with x = 0 taken as 0.01 (so a zero base gives a small finite
// value instead of 0 or inf). x < 0 gives NaN.
double power(double x, double y);

// Sealed box (Small's closed-box relations): with α = Vas/Vb the system Q and resonance
// are Qtc = Qts·√(α + 1) and fc = fs·√(α + 1). Solved for Vb: Vb = Vas / ((Qtc/Qts)² − 1).
// Needs qtc > qts > 0 for a positive volume.
double sealedVolume(double vas, double qts, double qtc);
double sealedResonance(double fs, double qts, double qtc);         // fs·Qtc/Qts
double sealedQtcForVolume(double qts, double vas, double vb);      // Qts·√(Vas/Vb + 1)
double sealedResonanceForVolume(double fs, double vas, double vb); // fs·√(Vas/Vb + 1)

// Damping material makes the air act as a larger volume: the gross volume is the net volume
// plus `percent` per cent.
double netVolume(double gross, double percent); // V / (1 + d/100)
double grossVolume(double net, double percent); // Vn · (1 + d/100)

// Vented box, the automatic alignment from Qts alone (Keele's approximations):
// Vb = 15·Vas·Qts^2.87, f3 = 0.26·fs/Qts^1.4, fb = 0.42·fs/Qts^0.9.
double ventedVolume(double vas, double qts);
double ventedF3(double fs, double qts);
double ventedFb(double fs, double qts);

// Vented box of a given volume: f3 = fs·√(Vas/Vb), fb = fs·(Vas/Vb)^0.32 and the pass-band
// ripple 20·log10(2.6·Qts·(Vas/(1.02·Vb))^0.28) dB; a non-positive argument of the logarithm
// counts as log10 = −10 (−200 dB).
double ventedF3ForVolume(double fs, double vas, double vb);
double ventedFbForVolume(double fs, double vas, double vb);
double ventedRipple(double qts, double vas, double vb);

// Port cross-section of a round port of diameter d (cm): π·(d/2)².
double roundPortArea(double diameter);

// Length in cm of a port of area A (cm²) that tunes Vb (l) to fb (Hz): the Helmholtz relation
// fb = c/(2π)·√(A/(Vb·Leff)) solved for Leff, where 29830 = 10·c²/(4π²) in these units
// (c ≈ 343.2 m/s), less one √A of end correction: L = 29830·A/(fb²·Vb) − √A.
// 0 when fs ≤ 0 (no driver data).
double portLength(double fs, double fb, double vb, double area);

// Series resistance Rg between amplifier and driver raises the electrical Q:
// Qes' = (Rg + Re)·Qes/Re, and the total Q follows as Qes'·Qms/(Qes' + Qms).
double adjustedQes(double qes, double re, double rg);
double totalQ(double qes, double qms);

// Transmission line: a quarter-wave line for fl shortened by the reduction factor RF and the
// vortex factor vf (m): L = c·RF/(4·fl) − vf, in metres, c in m/s.
double lineLength(double speedOfSound, double reductionFactor, double lineResonance, double vortexFactor);

} // namespace boxformula
