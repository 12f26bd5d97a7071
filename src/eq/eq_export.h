#pragma once

#include "eq/biquad.h"
#include "eq/eq_best_fit.h"
#include "eq/eq_setup.h"

#include <QStringList>

#include <optional>
#include <vector>

// The band set as other equalizer programs take it: parametric filter text and biquad
// coefficients. A band is exported when it is on and not free, with a Q above 0 and finite
// figures. The equalizer computes its bands as cookbook peaking filters whose Q is the band's Q
// taken ×0.82; the export writes that effective Q, so a program using the cookbook formulas
// draws the band the equalizer computed with.

// The Q another program is given for a band: the band's Q ×0.82.
double exportedQ(const TEQBand& band);

// The band numbers (1..9) exported, in order.
std::vector<int> exportedBands(const TEQSetup& setup);

// The level that keeps the equalised signal below full scale: minus the highest level of the
// exported bands together (summed cookbook responses at 48 kHz on a fine logarithmic grid from 20
// Hz to 20 kHz), rounded up to a tenth of a dB; 0 when no band lifts.
// Shelving filters the band set cannot hold (those of the best fit) count as well.
double exportPreamp(const TEQSetup& setup, std::span<const EqShelf> shelves = {});

// "Preamp: -3.5 dB", then "Filter N: ON PK Fc 1000 Hz Gain -6.00 dB Q 1.640" for every exported
// band N. Numbers with a decimal point.
QStringList exportFilterText(const TEQSetup& setup);
// The same followed by the shelves, numbered on from the last band: "Filter N: ON LS Fc 80 Hz
// Gain 3.00 dB Q 0.707" (HS for a high shelf), Q the cookbook shelf's.
QStringList exportFilterText(const TEQSetup& setup, std::span<const EqShelf> shelves);
// "LS" or "HS".
QString shelfTypeName(ShelfKind kind);

// The sample rates the biquad export is made for.
const std::vector<int>& biquadExportRates();
bool isBiquadExportRate(int rate);

// For each rate (all three when none is given): "# R Hz: b0 b1 b2 a1 a2 (a0 = 1)", then
// "Filter N: b0 b1 b2 a1 a2" for every exported band, twelve significant digits.
QStringList exportBiquadText(const TEQSetup& setup, std::optional<int> rate = std::nullopt);
