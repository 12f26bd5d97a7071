#pragma once

#include "eq/eq_setup.h"

#include <QStringList>

#include <optional>
#include <vector>

// The band set as other equalizer programs take it: parametric filter text and biquad
// coefficients. A band is exported when it is on and not free, with a Q above 0 and finite
// figures. The equalizer computes its bands as cookbook peaking filters whose Q is the band's Q
// taken ×0.82; the export writes that effective Q, so a program using the cookbook formulas
// draws the band the equalizer computed with.

// The normalised coefficients of one peaking filter (a0 = 1).
struct BiquadCoefficients {
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
};

// The cookbook peaking filter for centre fo, gain and effective Q at a sample rate; a filter that
// passes everything unchanged when fo is not below half the rate (it could not be realised).
BiquadCoefficients peakingCoefficients(double fo, double gainDb, double effectiveQ, double sampleRate);

// The Q another program is given for a band: the band's Q ×0.82.
double exportedQ(const TEQBand& band);

// The band numbers (1..9) exported, in order.
std::vector<int> exportedBands(const TEQSetup& setup);

// The level that keeps the equalised signal below full scale: minus the highest level of the
// exported bands together (summed cookbook responses at 48 kHz on a fine logarithmic grid from 20
// Hz to 20 kHz), rounded up to a tenth of a dB; 0 when no band lifts.
double exportPreamp(const TEQSetup& setup);

// "Preamp: -3.5 dB", then "Filter N: ON PK Fc 1000 Hz Gain -6.00 dB Q 1.640" for every exported
// band N. Numbers with a decimal point.
QStringList exportFilterText(const TEQSetup& setup);

// The sample rates the biquad export is made for.
const std::vector<int>& biquadExportRates();
bool isBiquadExportRate(int rate);

// For each rate (all three when none is given): "# R Hz: b0 b1 b2 a1 a2 (a0 = 1)", then
// "Filter N: b0 b1 b2 a1 a2" for every exported band, twelve significant digits.
QStringList exportBiquadText(const TEQSetup& setup, std::optional<int> rate = std::nullopt);
