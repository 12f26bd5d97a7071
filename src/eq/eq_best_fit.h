#pragma once

#include "eq/biquad.h"
#include "eq/eq_curve.h"
#include "eq/eq_fitting.h"
#include "eq/eq_setup.h"

#include <optional>
#include <span>
#include <vector>

// The best fit: peaking bands and shelving filters, at most nine in all, placed and fitted
// together with the target level so that the equalised curve comes as close as possible to a
// straight target over fmin..fmax.
//
// The bands are the equalizer's own (the band model of the refinement, whole-number fo within
// fmin..fmax, Q 0.1..10, Vu -15..+15 dB); the shelves are cookbook shelving filters computed at
// 48 kHz. The equalised curve is formed as the equalizer forms it: the measurement read on the
// test-frequency grid plus each filter's level there, read back at the measured points.
//
// The search: filters are placed one at a time where they take away most of what is left
// (peaks on a 1/24-octave grid at five widths, shelves on a 1/12-octave grid; the target moves
// with each one), and after each placement every filter and the target are fitted together by
// Levenberg-Marquardt on (ln f, ln Q, gain). The baseline band set (the refined automatic fit)
// is fitted the same way with the target free; whichever ends closest is kept, and the baseline
// as it is when nothing comes closer.

struct EqShelf {
    ShelfKind kind = ShelfKind::Low;
    double fc = 0; // corner frequency, Hz (a whole number)
    double gainDb = 0;
    double q = 0.707;
};

inline constexpr double eqShelfModelRate = 48000.0;
inline constexpr int eqBestFitMaxFilters = 9;

// The level change of a shelf at f, as the best fit computes it.
double shelfModelLevel(const EqShelf& shelf, double f);

// The measurement with the active bands of `setup` (measured as the equalizer measures them)
// and the shelves applied, on the test-frequency grid.
EqCurve equalisedCurve(const EqCurve& measured, const TEQSetup& setup, std::span<const EqShelf> shelves);

// A band set to compare with, with the equalised curve it gives (nothing measured again).
struct EqBestFitBaseline {
    TEQSetup setup;
    EqCurve equalised;
};

struct EqBestFitOutcome {
    TEQSetup setup; // fmin/fmax the range, the target, bands 1..k in ascending fo
    std::vector<EqShelf> shelves;
    EqCurve equalised;
    RmsPair rms;                // from the target over fmin..fmax
    double baselineRms = -1;    // the baseline's RMS over the same range, from its own target
    bool baselineKept = false;  // nothing came closer than the baseline
    int iterations = 0;         // Levenberg-Marquardt iterations in all
    int filterCount() const;
};

// The refined automatic fit of the equalizer over fmin..fmax (with or without its automatic range):
// the baseline the best fit must beat. Nothing when the automatic fit finds no band. Its messages
// are not the user's concern and are dropped.
std::optional<EqBestFitBaseline> refinedBaseline(const EqCurve& measured, int fmin, int fmax, bool autoRange);

// fmin < fmax; a measurement with fewer than two points in the range gives the baseline back
// (or an empty set).
EqBestFitOutcome bestFit(const EqCurve& measured, int fmin, int fmax,
                         const std::optional<EqBestFitBaseline>& baseline = std::nullopt);
