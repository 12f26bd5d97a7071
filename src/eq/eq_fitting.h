#pragma once

#include "eq/biquad.h"
#include "eq/eq_curve.h"
#include "eq/eq_setup.h"

#include <functional>
#include <span>

// The building blocks of the automatic fitting, on a working curve (x ascending, y in dB) with
// at least two points. Bands are addressed by their number 1..9, as the band counter counts.

// The mean of the levels of the points idx(fmin)..idx(fmax); 0 when that range is empty
// (fmin above fmax), where there is nothing to average.
float meanLevel(const EqCurve& curve, int fmin, int fmax);

// The 35 % rule: raises the target in 1 dB steps while more than 34 % of the points
// idx(fmin)..idx(fmax) lie above it, finishing once fewer than 35 % do.
float raiseTarget(const EqCurve& curve, int fmin, int fmax, float target);

// The automatic range limit: the rounded x of the first point, scanned from the low end up to
// idx(20000) or from idx(20000) down (points at or above 20 kHz skipped), that comes within
// `margin` dB of the target from the side the curve's first point lies on; -1 when none does.
enum class RangeEnd { Low, High };
int autoRangeLimit(const EqCurve& curve, float target, int margin, RangeEnd end);

// Region detection from band number `startBand`: finds peaks and dips around the target between
// the setup's fmin and fmax and writes their limits into fStart/fStop of the bands from
// startBand on (a tenth and later region overwrite the ninth band). count is the number of the
// last band given a region (startBand - 1 when nothing was found); a region still open at the
// end is not counted. rangeError: fmax does not lie above the curve's first x (nothing was
// scanned, result 0).
struct RegionScan {
    int count = 0;
    bool rangeError = false;
};
RegionScan detectRegions(const EqCurve& curve, TEQSetup& setup, int startBand, bool autoRange);

// Band estimation from the band's region: extreme level and centre, wide or narrow, the edges
// 3 dB from the extreme, gain and Q (gain limited to ±15 dB, Q to at most 10). A region that is
// not closed (fStop below fStart), has no curve value or gives no width makes the band free.
void estimateBand(const EqCurve& curve, TEQSetup& setup, int band);

// The band applied to the working curve: a new curve on the test-frequency grid, each point the
// working curve's level there plus the band's level change. Grid frequencies beyond the last
// point of the working curve get no point, as the curve has no value there.
EqCurve applyBandResponse(const EqCurve& working, const BandResponse& response);

EqBandSetting bandSetting(const TEQBand& band);

struct EqFitOptions {
    int lo = 100; // the user's range, Hz
    int hi = 20000;
    bool autoRange = true;
    float offset = 0; // target offset, dB
};

// One pass of the fitting from band number `bandCounter`: target, range, regions and the
// estimation of the bands found. count is the pass result: the number of the last band found
// (bandCounter - 1 when nothing new was found, 0 on a range error).
RegionScan runFitPass(const EqCurve& working, TEQSetup& setup, int bandCounter, const EqFitOptions& options);

// Turns on the given bands and applies them in order to the working curve; the band responses
// are measured all at once. Returns the response of the last band applied.
BandResponse applyBands(EqCurve& working, TEQSetup& setup, std::span<const int> bands,
                        const std::function<void()>& tick);

// The whole automatic fitting on the working curve: resets the nine bands and the target, runs
// passes until one finds nothing new or nine bands are used, applying the new bands of each pass.
struct EqFitOutcome {
    int result = 0; // the last pass result; 0 = no EQ could be calculated
    int passes = 0;
    int rangeErrors = 0; // passes that stopped at the range check
    BandResponse lastResponse;
};
// tick: called on the calling thread during long work (to let window messages run);
// afterPass: after each pass, with whether it applied bands to the working curve.
struct EqFitHooks {
    std::function<void()> tick;
    std::function<void(const TEQSetup& setup, const EqCurve& working, bool bandsApplied)> afterPass;
};
EqFitOutcome runAutomaticFit(EqCurve& working, TEQSetup& setup, const EqFitOptions& options,
                             const EqFitHooks& hooks = {});

// The target and range of a manual show: 20..20000 Hz, tolerance 1 dB, margin 5 dB, the mean
// level raised by the 35 % rule.
void setManualTarget(const EqCurve& working, TEQSetup& setup);

// The bands to apply in a manual show: 1..9 in order with fo > 0, Q above 0, a finite gain and On.
std::vector<int> activeBands(const TEQSetup& setup);

// Clearing one band keeps fo and Q; clearing all also frees every fo.
void clearBand(TEQBand& band);
void clearAllBands(TEQSetup& setup);

// The RMS deviation from the target over the points of `measured` with fmin <= x <= fmax, of
// `measured` itself or of `equalised` read at those points (straight lines). Points where the
// equalised curve has no value are left out of both, so before and after compare like with like.
struct RmsPair {
    double before = 0;
    double after = 0;
    int points = 0;
};
RmsPair rmsDeviation(const EqCurve& measured, const EqCurve& equalised, double target, int fmin, int fmax);
