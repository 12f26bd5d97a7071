#pragma once

#include "eq/biquad.h"
#include "eq/eq_curve.h"
#include "eq/eq_setup.h"

#include <functional>
#include <span>

// Least-squares refinement of bands the automatic fitting found: fo, Q and Vu of each band move
// so that the equalised curve comes as close as possible to the setup's target over the
// measured points between fmin and fmax. The band count stays; the limits are those of the band
// set: fo a whole number within fmin..fmax (and 20..20000 Hz), Q 0.1..10, Vu -15..+15 dB.
//
// The model is the one the equalizer computes with: the measured curve read on the
// test-frequency grid plus each band's level on that grid, read back at the measured points by
// straight lines. A band's level is the steady-state magnitude of its peaking biquad (Q taken
// ×0.82, the band's own sample rate, 0 dB above the highest measured test frequency), which the
// one-second measurement matches to within its transient. The search is Levenberg-Marquardt on
// (ln fo, ln Q, Vu), with the limits enforced by projection.
struct RefineOutcome {
    int iterations = 0;
    double modelRmsBefore = 0; // the model's RMS deviation at the start and at the end
    double modelRmsAfter = 0;
};
// `tick` is called once per iteration (to let window messages run).
RefineOutcome refineBands(const EqCurve& measured, TEQSetup& setup, std::span<const int> bands,
                          const std::function<void()>& tick = {});

// A band as refineBands models it: its peaking biquad (Q taken ×0.82) at the band's own sample
// rate, no change where the band is not realised (fo not below half the rate) and above the
// highest frequency the band is measured at, min(SR/2, 20000) Hz.
struct BandModel {
    BiquadPower power;
    int sampleRate = 0;
    bool active = false;
    // Whether the band changes the level at f at all.
    bool reaches(double f) const;
    // The level change at f, given cos ω and cos 2ω of ω = 2π·f/sampleRate.
    double levelDb(double f, double cosW, double cos2W) const;
};
BandModel bandModel(double fo, double gainDb, double q);

// The steady-state level change in dB of a band at frequency f, as refineBands models it.
double bandModelLevel(double fo, double gainDb, double q, double f);
