/*
 * Automatic band fitting on a working copy of the curve. runAutomaticFit clears the bands and then
 * repeats passes. Each pass sets a target (the mean, raised until few points lie above it) and
 * optionally narrows the range. detectRegions then marks peak and dip regions into successive
 * bands, and estimateBand derives fo, Vu and Q for each. Newly found bands are measured and added
 * to the working curve before the next pass. Passes stop at nine bands or when a pass finds
 * nothing new; rmsDeviation scores a result against the target.
 */
#include "eq/eq_fitting.h"

#include "shell/checked_convert.h"

#include <algorithm>
#include <cmath>

namespace {

// Round as the program rounds everywhere: halves to even.
std::int32_t roundHz(double x)
{
    return roundClamped<std::int32_t>(x);
}

// An inclusive span of point indices.
struct IndexRange {
    int first = 0;
    int last = -1; // empty when last < first
    int size() const { return std::max(0, last - first + 1); }
};

// An empty curve gives the empty range. Otherwise both ends come from curveIndex, so a span lying
// wholly above the last point collapses to that one point instead of becoming empty.
IndexRange indexRange(const EqCurve& curve, double from, double to)
{
    if (curve.count() == 0)
        return {};
    return {curveIndex(curve, from), curveIndex(curve, to)};
}

double meanOver(const EqCurve& curve, IndexRange range, double minus)
{
    if (range.size() == 0)
        return 0.0;
    double sum = 0.0;
    for (int i = range.first; i <= range.last; ++i)
        sum += curve.y[i] - minus;
    return sum / range.size();
}

TEQBand& bandNumber(TEQSetup& setup, int n)
{
    return setup.Band.at(n - 1);
}

// A band with fo 0 counts as absent both in activeBands and in the fresh-band test of
// runAutomaticFit.
void makeFree(TEQBand& band)
{
    band.fo = 0;
    band.Vu = 0;
}

// The first point of [first, last] (walked in the given direction) whose level reaches v.
std::optional<int> firstReaching(const EqCurve& curve, int from, int to, double v, bool peak)
{
    // Both ends are inclusive and must be valid indices; the walk stops after checking `to`.
    const int step = from <= to ? 1 : -1;
    for (int i = from;; i += step) {
        if (peak ? curve.y[i] >= v : curve.y[i] <= v)
            return i;
        if (i == to)
            return std::nullopt;
    }
}

// How often the curve crosses `level` between two points, upwards or downwards.
int crossings(const EqCurve& curve, IndexRange range, double level)
{
    int count = 0;
    // Counts neighbouring pairs where one point is at or above the level and the other is below
    // it.
    for (int i = range.first; i < range.last; ++i)
        count += (curve.y[i] >= level) != (curve.y[i + 1] >= level) ? 1 : 0;
    return count;
}

} // namespace

float meanLevel(const EqCurve& curve, int fmin, int fmax)
{
    return float(meanOver(curve, indexRange(curve, fmin, fmax), 0.0));
}

// Raises the target in 1 dB steps while more than 34% of the points lie above it. For example,
// with 100 points, 40 above gives 0.40 and a raise, while 30 above gives 0.30 and ends the loop.
// An empty range returns the target unchanged.
float raiseTarget(const EqCurve& curve, int fmin, int fmax, float target)
{
    const IndexRange range = indexRange(curve, fmin, fmax);
    if (range.size() == 0)
        return target;
    double share = 0.0;
    do {
        int above = 0;
        for (int i = range.first; i <= range.last; ++i)
            above += curve.y[i] > target ? 1 : 0;
        share = double(above) / range.size();
        if (share > 0.34) {
            // Far up a single float no longer changes by 1 dB; the target is as high as it gets.
            const float raised = target + 1.0f;
            if (!(raised > target))
                break;
            target = raised;
        }
    } while (!(share < 0.35));
    return target;
}

int autoRangeLimit(const EqCurve& curve, float target, int margin, RangeEnd end)
{
    if (curve.count() == 0)
        return -1;
    // The side the first point lies on decides the test. A curve starting below the target is
    // within once y + margin exceeds it; one starting above is within once y - margin falls under
    // it.
    const bool startsBelow = curve.y[0] < target;
    const auto within = [&](int i) {
        return startsBelow ? curve.y[i] + margin > target : curve.y[i] - margin < target;
    };
    const int top = curveIndex(curve, 20000);
    if (end == RangeEnd::Low) {
        for (int i = 0; i <= top; ++i) {
            if (within(i))
                return roundHz(curve.x[i]);
        }
        return -1;
    }
    // The high end is scanned downwards from the 20 kHz index, skipping points at or above 20 kHz;
    // -1 when no point qualifies.
    for (int i = top; i >= 0; --i) {
        if (curve.x[i] < 20000 && within(i))
            return roundHz(curve.x[i]);
    }
    return -1;
}

RegionScan detectRegions(const EqCurve& curve, TEQSetup& setup, int startBand, bool autoRange)
{
    // Fewer than two points, or an fmax not above the first x (as with the -1 of a failed high
    // range limit), is a range error that finds nothing.
    if (curve.count() < 2 || !(setup.fmax > curve.x[0]))
        return {0, true};
    // From the second pass on, with automatic range over more than a decade, the scan starts at
    // 5·fmin.
    const int first = startBand >= 2 && autoRange && 10.0 * setup.fmin < setup.fmax
                          ? curveIndex(curve, 5.0 * setup.fmin)
                          : curveIndex(curve, setup.fmin);
    // The scan reads pairs (p, p+1), so p+1 stays at most one point below idx(fmax).
    const int last = curveIndex(curve, setup.fmax) - 2;
    const double target = setup.Target;
    const double upper = target + setup.Tolerance;
    const double lower = target - setup.Tolerance;

    enum class State { None, Peak, Dip } state = State::None;
    int n = startBand - 1;
    const auto start = [&](float x) {
        // Band numbers are capped at nine, so any region beyond the ninth overwrites band 9's
        // start.
        n = std::min(n + 1, eqBandCount);
        bandNumber(setup, n).fStart = roundHz(x);
    };
    const auto stop = [&](float x) { bandNumber(setup, n).fStop = roundHz(x); };
    // The four tests follow one another for each pair, so a peak may end and a dip begin on it.
    for (int p = first; p <= last; ++p) {
        const double y0 = curve.y[p];
        const double y1 = curve.y[p + 1];
        // A peak opens on a rising pair that starts above the target and ends above target +
        // tolerance. It closes once a pair falls from below the upper limit to below the target,
        // with fStop at the pair's second point.
        if (state == State::None && y0 > target && y1 > y0 && y1 > upper) {
            state = State::Peak;
            start(curve.x[p]);
        }
        if (state == State::Peak && y0 < upper && y1 < target) {
            state = State::None;
            stop(curve.x[p + 1]);
        }
        if (state == State::None && y0 < target && y1 < y0 && y1 < lower) {
            state = State::Dip;
            start(curve.x[p]);
        }
        if (state == State::Dip && y0 > lower && y1 > target) {
            state = State::None;
            stop(curve.x[p + 1]);
        }
    }
    if (state != State::None)
        --n;
    // n is the highest band number with a closed region, counted from startBand - 1, not the
    // number found in this pass.
    return {n, false};
}

void estimateBand(const EqCurve& curve, TEQSetup& setup, int number)
{
    TEQBand& band = bandNumber(setup, number);
    // A band whose region never started is left exactly as it is.
    if (band.fStart < 1)
        return;
    // A region that never closed keeps fStop below fStart; there is nothing to estimate.
    if (band.fStop < band.fStart || curve.count() < 2) {
        makeFree(band);
        return;
    }
    const double target = setup.Target;
    const IndexRange region = indexRange(curve, band.fStart, band.fStop);
    // Peak or dip is decided by the region's mean against the target.
    const bool peak = meanOver(curve, region, 0.0) > target;

    double extreme = peak ? -999.0 : 999.0;
    bool found = false;
    CurveScanner scanner(curve);
    // Every whole hertz from fStart to fStop is read by interpolation; the strict comparison keeps
    // the first hertz at the extreme as fo.
    for (std::int32_t m = band.fStart; m <= band.fStop; ++m) {
        const std::optional<double> level = scanner.valueAt(m);
        if (level && (peak ? *level > extreme : *level < extreme)) {
            extreme = *level;
            band.fo = m;
            found = true;
        }
    }
    if (!found) {
        makeFree(band);
        return;
    }
    band.Extreme = float(extreme);

    const double centre = band.fStart + (band.fStop - band.fStart) / 2.0;
    // The band is wide when the extreme lies more than 10% off the region's centre. For fStart 100
    // and fStop 300 the centre is 200: fo 150 is wide, since 200 ≥ 165, while fo 190 is not, since
    // 200 < 209.
    bool wide = band.fo > centre ? centre < 0.9 * band.fo : centre >= 1.1 * band.fo;
    if (!wide) {
        const double half =
            peak ? target + (band.Extreme - target) / 2 : target - (target - band.Extreme) / 2;
        wide = crossings(curve, region, half) >= 4;
    }
    band.Wide = wide ? 1 : 0;

    // The edges are taken 3 dB in from the extreme, and only when that level still lies beyond the
    // target; otherwise fLow and fHigh stay at the region bounds.
    const double edge = peak ? band.Extreme - 3.0 : band.Extreme + 3.0;
    band.fLow = band.fStart;
    band.fHigh = band.fStop;
    if (peak ? target < edge : edge < target) {
        // Within the region only: the extreme lies there, so the edge level is reached there.
        if (const auto low = firstReaching(curve, region.first, region.last, edge, peak))
            band.fLow = roundHz(curve.x[*low]);
        if (const auto high = firstReaching(curve, region.last, region.first, edge, peak))
            band.fHigh = roundHz(curve.x[*high]);
    }

    if (wide) {
        band.Vu = float(-meanOver(curve, indexRange(curve, band.fLow, band.fHigh), target));
        // Wide bands use the mean deviation over fLow..fHigh and the geometric centre: fLow 100
        // and fHigh 400 give fo 200.
        band.fo = roundHz(std::sqrt(double(band.fLow) * band.fHigh));
    } else {
        band.Vu = float(-(band.Extreme - target));
    }
    // Edges that coincide or cross leave no width to take a Q from.
    if (band.fHigh <= band.fLow) {
        makeFree(band);
        return;
    }
    // Q is fo over the bandwidth: fo 1000, fLow 800 and fHigh 1250 give 2.22. Only an upper cap of
    // 10 applies to it.
    band.Q = float(double(band.fo) / (band.fHigh - band.fLow));
    band.Vu = std::clamp(band.Vu, -15.0f, 15.0f);
    band.Q = std::min(band.Q, 10.0f);
}

EqCurve applyBandResponse(const EqCurve& working, const BandResponse& response)
{
    EqCurve result;
    result.x.reserve(bandTestPointCount);
    result.y.reserve(bandTestPointCount);
    CurveScanner scanner(working);
    const auto& grid = bandTestFrequencies();
    // The test grid is read up to 20 kHz and stops at the first grid point beyond the working
    // curve; grid points past measuredCount get no change.
    for (int i = 0; i < bandTestPointCount && grid[i] <= 20000; ++i) {
        const std::optional<double> level = scanner.valueAt(grid[i]);
        if (!level)
            break;
        const double change = i < response.measuredCount ? response.level[i] : 0.0;
        result.append(float(grid[i]), float(*level + change));
    }
    return result;
}

EqBandSetting bandSetting(const TEQBand& band)
{
    return {double(band.fo), double(band.Vu), double(band.Q)};
}

RegionScan runFitPass(const EqCurve& working, TEQSetup& setup, int bandCounter, const EqFitOptions& options)
{
    setup.fmin = options.lo;
    setup.fmax = options.hi;
    setup.Tolerance = 1.0f;
    setup.RangeMargin = 5;
    // The target is the raised mean plus the caller's offset; tolerance and margin are set fresh
    // on every pass.
    setup.Target = raiseTarget(working, setup.fmin, setup.fmax, meanLevel(working, setup.fmin, setup.fmax)) +
                   options.offset;
    if (options.autoRange) {
        setup.fmin =
            std::max(options.lo, autoRangeLimit(working, setup.Target, setup.RangeMargin, RangeEnd::Low));
        setup.fmax = autoRangeLimit(working, setup.Target, setup.RangeMargin, RangeEnd::High);
    }
    const RegionScan scan = detectRegions(working, setup, bandCounter, options.autoRange);
    // Bands from bandCounter through nine are estimated only when the scan closed some region.
    if (scan.count != 0) {
        for (int n = bandCounter; n <= eqBandCount; ++n)
            estimateBand(working, setup, n);
    }
    return scan;
}

BandResponse applyBands(EqCurve& working, TEQSetup& setup, std::span<const int> bands,
                        const std::function<void()>& tick)
{
    std::vector<EqBandSetting> settings;
    for (int n : bands) {
        // Switching the band on here is what keeps the next pass's fresh-band test from applying
        // it twice.
        bandNumber(setup, n).On = 1;
        settings.push_back(bandSetting(bandNumber(setup, n)));
    }
    const std::vector<BandResponse> responses = measureBandResponses(settings, tick);
    for (const BandResponse& response : responses)
        working = applyBandResponse(working, response);
    // Each response is added in turn to the result of the one before; the last response is
    // returned, or an empty one when nothing was measured.
    return responses.empty() ? BandResponse{} : responses.back();
}

EqFitOutcome runAutomaticFit(EqCurve& working, TEQSetup& setup, const EqFitOptions& options,
                             const EqFitHooks& hooks)
{
    // Q, Extreme and Wide are kept; everything that marks a band as found is cleared.
    for (TEQBand& band : setup.Band) {
        band.fStart = band.fStop = band.fo = band.fLow = band.fHigh = 0;
        band.Vu = 0;
        band.On = 0;
    }
    setup.Target = 0;
    EqFitOutcome outcome;
    int counter = 1;
    int previous = 0;
    do {
        previous = outcome.result;
        const RegionScan scan = runFitPass(working, setup, counter, options);
        ++outcome.passes;
        outcome.rangeErrors += scan.rangeError ? 1 : 0;
        outcome.result = scan.count;
        // The next pass numbers its regions on from the last band found.
        counter = scan.count + 1;
        bool applied = false;
        if (scan.count != 0) {
            std::vector<int> fresh;
            for (int n = 1; n <= eqBandCount; ++n) {
                if (bandNumber(setup, n).fo > 0 && !bandNumber(setup, n).On)
                    fresh.push_back(n);
            }
            if (!fresh.empty())
                outcome.lastResponse = applyBands(working, setup, fresh, hooks.tick);
            applied = !fresh.empty();
        }
        if (hooks.afterPass)
            hooks.afterPass(setup, working, applied);
        if (hooks.tick)
            hooks.tick();
    } while (!(outcome.result >= eqBandCount || outcome.result == previous));
    return outcome;
}

void setManualTarget(const EqCurve& working, TEQSetup& setup)
{
    setup.fmin = 20;
    setup.fmax = 20000;
    setup.Tolerance = 1.0f;
    setup.RangeMargin = 5;
    setup.Target = raiseTarget(working, setup.fmin, setup.fmax, meanLevel(working, setup.fmin, setup.fmax));
}

std::vector<int> activeBands(const TEQSetup& setup)
{
    std::vector<int> numbers;
    for (int n = 1; n <= eqBandCount; ++n) {
        const TEQBand& band = setup.Band[n - 1];
        // A file is read without checks: a negative Q would make the filter unstable and a gain
        // that is not a number would spoil the curve, so such bands are left out like free ones.
        if (band.fo > 0 && band.Q > 0 && std::isfinite(band.Q) && std::isfinite(band.Vu) && band.On)
            numbers.push_back(n);
    }
    return numbers;
}

// fo is kept, so the band still counts for activeBands if it is switched on again; clearAllBands
// also zeroes fo.
void clearBand(TEQBand& band)
{
    band.fStart = band.fStop = band.fLow = band.fHigh = 0;
    band.Vu = 0;
    band.On = 0;
}

void clearAllBands(TEQSetup& setup)
{
    for (TEQBand& band : setup.Band) {
        clearBand(band);
        band.fo = 0;
    }
}

// Only measured points inside fmin..fmax where the equalised curve has a value count. "Before"
// uses the measured level and "after" the equalised level read at the same x. Both stay 0 when no
// point counts.
RmsPair rmsDeviation(const EqCurve& measured, const EqCurve& equalised, double target, int fmin, int fmax)
{
    RmsPair rms;
    // The measured x values ascend, so a scanner reads the equalised curve without searching from
    // its start each time.
    CurveScanner scanner(equalised);
    double before = 0.0;
    double after = 0.0;
    for (int i = 0; i < measured.count(); ++i) {
        if (measured.x[i] < fmin || measured.x[i] > fmax)
            continue;
        const std::optional<double> level = scanner.valueAt(measured.x[i]);
        if (!level)
            continue;
        before += std::pow(measured.y[i] - target, 2);
        after += std::pow(*level - target, 2);
        ++rms.points;
    }
    if (rms.points > 0) {
        rms.before = std::sqrt(before / rms.points);
        rms.after = std::sqrt(after / rms.points);
    }
    return rms;
}
