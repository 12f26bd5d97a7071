/*
 * Refines band parameters by damped least squares. makeProblem reads the measured curve onto the
 * test-frequency grid, caches cosines for each grid frequency at three sample rates, and maps each
 * measured point between fmin and fmax to a straight-line blend of two grid points. residuals adds
 * every band's modelled level, read back through those blends, to the measured-minus-target base,
 * and jacobianColumn differentiates one parameter at a time. refineBands builds the normal
 * equations, raises the damping until a step lowers the cost, clamps each trial to the band-set
 * limits, and writes fo, Q, Vu and the derived edges back.
 */
#include "eq/eq_refine.h"
#include "shell/vector_state.h"

#include "shell/checked_convert.h"

#include "eq/biquad.h"
#include "eq/eq_fitting.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

namespace {

constexpr double kQMin = 0.1; // the band set's Q slider starts at 0.1
constexpr double kQMax = 10.0;
constexpr double kGainLimit = 15.0;
// The parameter vector is laid out per band as [ln fo, ln Q, Vu], so band b starts at index b * 3;
// residuals, jacobianColumn, the limits and the write-back all rely on this layout.
constexpr int kParameters = 3; // ln fo, ln Q, Vu per band
constexpr double kQFactor = 0.82; // a band is broader than a cookbook filter of its Q

// A measured point read from the grid curve: weight t on grid point j, 1 - t on j - 1.
struct GridWeight {
    // j is the first grid point at or above the measured x; when j is 0, t stays 1 and only grid
    // point 0 is read.
    int j = 0;
    double t = 1.0;
};

// cos ω and cos 2ω of one grid frequency at the three sample rates a band may be measured at.
struct GridPoint {
    double f = 0;
    std::array<double, 3> c1{}, c2{};
};

// 11025 maps to 0, 22050 to 1 and any other rate to 2; this must match the order in which
// makeProblem fills c1 and c2.
int rateIndex(int sampleRate)
{
    return sampleRate == 11025 ? 0 : sampleRate == 22050 ? 1 : 2;
}

// weights and base are parallel, with one entry per measured point used. lower and upper are
// filled by refineBands with three entries per band, in the same layout as the parameters.
struct Problem {
    std::vector<double> grid;        // the grid frequencies the equalised curve has
    std::vector<GridPoint> points;   // the same with their cosines
    std::vector<GridWeight> weights; // one per measured point used
    std::vector<double> base;        // the measured curve read on the grid and back, minus target
    std::vector<double> lower, upper;
    int bands = 0;
};

// p points at one band's three parameters, and exp undoes the logarithms. The cached cosines of
// the band's own rate index spare any trigonometry per evaluation.
std::vector<double> bandLevels(const Problem& problem, const double* p)
{
    const BandModel band = bandModel(std::exp(p[0]), p[2], std::exp(p[1]));
    const int k = rateIndex(band.sampleRate);
    std::vector<double> levels(problem.points.size());
    for (std::size_t j = 0; j < levels.size(); ++j) {
        const GridPoint& g = problem.points[j];
        levels[j] = band.levelDb(g.f, g.c1[k], g.c2[k]);
    }
    return levels;
}

double readGrid(const std::vector<double>& levels, GridWeight w)
{
    return w.j == 0 ? levels[0] : (1.0 - w.t) * levels[w.j - 1] + w.t * levels[w.j];
}

// Each residual is the modelled equalised level minus the target at a measured point, so a zero
// residual means that point sits on the target.
std::vector<double> residuals(const Problem& problem, const std::vector<double>& p)
{
    std::vector<double> r = problem.base;
    for (int b = 0; b < problem.bands; ++b) {
        const std::vector<double> levels = bandLevels(problem, &p[b * kParameters]);
        for (std::size_t i = 0; i < r.size(); ++i)
            r[i] += readGrid(levels, problem.weights[i]);
    }
    return r;
}

double sumOfSquares(const std::vector<double>& r)
{
    double s = 0.0;
    for (double v : r)
        s += v * v;
    return s;
}

// Column k of the Jacobian by central differences; only the band that owns k changes.
std::vector<double> jacobianColumn(const Problem& problem, std::vector<double> p, int k)
{
    // The gain, in dB, is stepped by 1e-3; the log parameters are stepped by 1e-4, about a 0.01 %
    // change in fo or Q. Other bands' levels cancel in the difference, so only this band is
    // recomputed. p is taken by value, so the caller's vector is untouched.
    const double h = k % kParameters == 2 ? 1e-3 : 1e-4;
    const int b = k / kParameters;
    p[k] += h;
    const std::vector<double> up = bandLevels(problem, &p[b * kParameters]);
    p[k] -= 2 * h;
    const std::vector<double> down = bandLevels(problem, &p[b * kParameters]);
    std::vector<double> column(problem.weights.size());
    for (std::size_t i = 0; i < column.size(); ++i)
        column[i] = (readGrid(up, problem.weights[i]) - readGrid(down, problem.weights[i])) / (2 * h);
    return column;
}

// Solves a·x = b (n×n, row-major) by elimination with partial pivoting; nullopt when singular.
std::optional<std::vector<double>> solve(std::vector<double> a, std::vector<double> b)
{
    // a and b are copies. Forward elimination reduces a to upper-triangular form, and back
    // substitution follows; a pivot below 1e-300 counts as singular.
    const int n = static_cast<int>(b.size());
    for (int c = 0; c < n; ++c) {
        int pivot = c;
        for (int r = c + 1; r < n; ++r) {
            if (std::abs(a[r * n + c]) > std::abs(a[pivot * n + c]))
                pivot = r;
        }
        if (std::abs(a[pivot * n + c]) < 1e-300)
            return std::nullopt;
        // The row swap must move b together with a, or the system would change.
        if (pivot != c) {
            for (int k = 0; k < n; ++k)
                std::swap(a[c * n + k], a[pivot * n + k]);
            std::swap(b[c], b[pivot]);
        }
        for (int r = c + 1; r < n; ++r) {
            const double f = a[r * n + c] / a[c * n + c];
            for (int k = c; k < n; ++k)
                a[r * n + k] -= f * a[c * n + k];
            b[r] -= f * b[c];
        }
    }
    std::vector<double> x(n);
    for (int r = n - 1; r >= 0; --r) {
        double s = b[r];
        for (int k = r + 1; k < n; ++k)
            s -= a[r * n + k] * x[k];
        x[r] = s / a[r * n + r];
    }
    return x;
}

// Each parameter is clamped into its box, so a step that leaves the limits is cut back to their
// faces.
std::vector<double> project(const Problem& problem, std::vector<double> p)
{
    for (std::size_t k = 0; k < p.size(); ++k)
        p[k] = std::clamp(p[k], problem.lower[k], problem.upper[k]);
    return p;
}

std::optional<Problem> makeProblem(const EqCurve& measured, const TEQSetup& setup, int bands)
{
    Problem problem;
    problem.bands = bands;
    // Applying an empty response gives the measured curve on the same grid the equalised curve
    // uses. Fewer than two points cannot form a blend.
    const EqCurve onGrid = applyBandResponse(measured, BandResponse{});
    if (onGrid.count() < 2)
        return std::nullopt;
    problem.grid.assign(onGrid.x.begin(), onGrid.x.end());
    for (double f : problem.grid) {
        GridPoint g;
        g.f = f;
        // ω = 2π·f/SR for each of the three rates, indexed through rateIndex so bandLevels picks
        // the right pair.
        for (int sampleRate : {11025, 22050, 44100}) {
            const double w = 2.0 * std::numbers::pi * f / sampleRate;
            g.c1[rateIndex(sampleRate)] = std::cos(w);
            g.c2[rateIndex(sampleRate)] = std::cos(2 * w);
        }
        problem.points.push_back(g);
    }
    CurveScanner scanner(onGrid);
    for (int i = 0; i < measured.count(); ++i) {
        const double x = measured.x[i];
        if (x < setup.fmin || x > setup.fmax)
            continue;
        const std::optional<double> level = scanner.valueAt(x);
        if (!level)
            continue;
        // For example, with grid points 1000 and 2000 and x = 1250, j is the index of 2000 and t =
        // 0.25, so the read is 0.75·L(1000) + 0.25·L(2000).
        const auto above = std::lower_bound(problem.grid.begin(), problem.grid.end(), x);
        GridWeight w;
        w.j = static_cast<int>(above - problem.grid.begin());
        if (w.j > 0)
            w.t = (x - problem.grid[w.j - 1]) / (problem.grid[w.j] - problem.grid[w.j - 1]);
        problem.weights.push_back(w);
        problem.base.push_back(*level - setup.Target);
    }
    // There must be more residuals than parameters: two bands need at least seven measured points.
    if (static_cast<int>(problem.base.size()) <= bands * kParameters)
        return std::nullopt;
    return problem;
}

} // namespace

BandModel bandModel(double fo, double gainDb, double q)
{
    BandModel band;
    band.sampleRate = bandSampleRate(fo);
    // A band is realised only when fo lies below half its sample rate. Otherwise power keeps its
    // default and levelDb returns 0.
    band.active = band.sampleRate > 2 * fo;
    if (band.active)
        band.power = BiquadPower::of(peakingCoefficients(fo, gainDb, kQFactor * q, band.sampleRate));
    return band;
}

bool BandModel::reaches(double f) const
{
    // The cutoff uses integer halving capped at 20 kHz; for example, a rate of 11025 reaches up to
    // 5512 Hz.
    return active && f <= std::min(sampleRate / 2, 20000);
}

double BandModel::levelDb(double f, double cosW, double cos2W) const
{
    if (!reaches(f))
        return 0.0;
    return power.levelDb(cosW, cos2W);
}

double bandModelLevel(double fo, double gainDb, double q, double f)
{
    const BandModel band = bandModel(fo, gainDb, q);
    const double w = 2.0 * std::numbers::pi * f / band.sampleRate;
    return band.levelDb(f, std::cos(w), std::cos(2 * w));
}

RefineOutcome refineBands(const EqCurve& measured, TEQSetup& setup, std::span<const int> bands,
                          const std::function<void()>& tick)
{
    RefineOutcome outcome;
    const int count = static_cast<int>(bands.size());
    std::optional<Problem> problem = makeProblem(measured, setup, count);
    // With no bands or no usable problem, the outcome keeps zero iterations and zero RMS values,
    // and the setup is not changed.
    if (count == 0 || !problem)
        return outcome;
    clearUpperVectorState();

    // fmin is raised to 20 Hz and fmax capped at 20 kHz, never below foLow, so the box is never
    // inverted; for example, 10..30000 becomes 20..20000.
    const double foLow = std::max(20, setup.fmin);
    const double foHigh = std::max(foLow, double(std::min(20000, setup.fmax)));
    std::vector<double> p;
    for (int n : bands) {
        const TEQBand& band = setup.Band.at(n - 1);
        problem->lower.insert(problem->lower.end(), {std::log(foLow), std::log(kQMin), -kGainLimit});
        problem->upper.insert(problem->upper.end(), {std::log(foHigh), std::log(kQMax), kGainLimit});
        // fo and Q are floored at 1 and kQMin so their logarithms stay finite; project then pulls
        // the start into the limits.
        p.insert(p.end(), {std::log(std::max<double>(band.fo, 1)), std::log(std::max<double>(band.Q, kQMin)),
                           double(band.Vu)});
    }
    p = project(*problem, p);
    const int n = static_cast<int>(p.size());
    const int m = static_cast<int>(problem->base.size());

    std::vector<double> r = residuals(*problem, p);
    double cost = sumOfSquares(r);
    outcome.modelRmsBefore = std::sqrt(cost / m);
    // Small initial damping starts the search close to Gauss-Newton.
    double lambda = 1e-3;
    for (int iteration = 0; iteration < 200 && lambda < 1e12; ++iteration) {
        outcome.iterations = iteration + 1;
        if (tick)
            tick();
        std::vector<std::vector<double>> columns(n);
        for (int k = 0; k < n; ++k)
            columns[k] = jacobianColumn(*problem, p, k);
        // JᵀJ is symmetric, so only the upper half is summed and then mirrored. jtr holds −Jᵀr, so
        // the step solves (JᵀJ + λ·D)·δ = −Jᵀr.
        std::vector<double> jtj(n * n), jtr(n);
        for (int a = 0; a < n; ++a) {
            for (int b = a; b < n; ++b) {
                double s = 0.0;
                for (int i = 0; i < m; ++i)
                    s += columns[a][i] * columns[b][i];
                jtj[a * n + b] = jtj[b * n + a] = s;
            }
            double s = 0.0;
            for (int i = 0; i < m; ++i)
                s += columns[a][i] * r[i];
            jtr[a] = -s;
        }
        bool improved = false;
        while (lambda < 1e12) {
            std::vector<double> damped = jtj;
            for (int k = 0; k < n; ++k)
                damped[k * n + k] += lambda * std::max(jtj[k * n + k], 1e-9);
            const std::optional<std::vector<double>> step = solve(damped, jtr);
            if (!step) {
                lambda *= 4;
                continue;
            }
            std::vector<double> trial = p;
            for (int k = 0; k < n; ++k)
                trial[k] += (*step)[k];
            trial = project(*problem, trial);
            std::vector<double> trialR = residuals(*problem, trial);
            const double trialCost = sumOfSquares(trialR);
            // Only a strict decrease is accepted, and it divides λ by 3 (floored at 1e-9); each
            // rejection multiplies λ by 4. A relative gain below 1e-8 keeps the step but ends the
            // search.
            if (trialCost < cost) {
                const bool converged = cost - trialCost < 1e-8 * cost;
                p = trial;
                r = std::move(trialR);
                cost = trialCost;
                lambda = std::max(lambda / 3, 1e-9);
                improved = !converged;
                break;
            }
            lambda *= 4;
        }
        // Convergence, or λ reaching 1e12 without an improving step, ends the outer loop.
        if (!improved)
            break;
    }
    outcome.modelRmsAfter = std::sqrt(cost / m);

    for (int b = 0; b < count; ++b) {
        TEQBand& band = setup.Band.at(bands[b] - 1);
        const double* q = &p[b * kParameters];
        // fo is rounded to whole hertz within foLow..foHigh; Q and Vu come back from their
        // parameters clamped to the band-set limits.
        band.fo = static_cast<std::int32_t>(std::clamp(std::nearbyint(std::exp(q[0])), foLow, foHigh));
        band.Q = float(std::clamp(std::exp(q[1]), kQMin, kQMax));
        band.Vu = float(std::clamp(q[2], -kGainLimit, kGainLimit));
        // The edges follow the new width, fo/Q wide and geometric about fo, so Q = fo/(fHigh - fLow)
        // still holds for the record.
        const double half = 1.0 / (2.0 * band.Q);
        // low = fo·(√(1+h²) − h) with h = 1/(2Q), which makes fLow·fHigh = fo². For example, fo
        // 1000 and Q 1 give h 0.5, low ≈ 618 and high ≈ 1618.
        const double low = band.fo * (std::sqrt(1.0 + half * half) - half);
        band.fLow = roundClamped<std::int32_t>(low);
        band.fHigh = roundClamped<std::int32_t>(low + band.fo / double(band.Q));
    }
    return outcome;
}
