#include "eq/eq_best_fit.h"

#include "diagram/diagram_model.h"
#include "eq/eq_refine.h"
#include "eq/equalizer_document.h"
#include "shell/scripted_dialogs.h"
#include "shell/checked_convert.h"

#include <algorithm>
#include <array>
#include <limits>
#include <cmath>
#include <numbers>
#include <numeric>

namespace {

constexpr double kQMin = 0.1; // the band set's limits
constexpr double kQMax = 10.0;
constexpr double kGainLimit = 15.0;
constexpr double kShelfQMin = 0.4; // gentle to slightly overshooting slopes
constexpr double kShelfQMax = 2.0;
constexpr double kShelfQStart = 0.707;
constexpr std::array<double, 5> kPeakWidths = {0.5, 1.0, 2.0, 4.0, 8.0};
constexpr double kPeakSteps = 24; // candidate centres per octave
constexpr double kShelfSteps = 12;
constexpr double kProbeGain = 6.0; // the gain a candidate's shape is computed at, dB
// A filter is kept only when it takes at least this much off the RMS deviation (dB).
constexpr double kWorthwhile = 0.003;
constexpr int kGreedyIterations = 25;
constexpr int kFinalIterations = 100;
constexpr double kGreedyTolerance = 1e-4; // relative cost improvement that ends a search
constexpr double kFinalTolerance = 1e-6;
// The pull of the filters' mean level change towards 0: a mean of 10 dB costs as much as a
// deviation of 0.5 dB RMS.
constexpr double kLevelPull = 0.05;

enum class Kind { Peak, LowShelf, HighShelf };
constexpr int kRateCount = 4; // the three band rates and the shelves' rate
constexpr std::array<double, kRateCount> kRates = {11025, 22050, 44100, eqShelfModelRate};

int rateIndex(int sampleRate)
{
    return sampleRate == 11025 ? 0 : sampleRate == 22050 ? 1 : 2;
}

ShelfKind shelfKind(Kind kind)
{
    return kind == Kind::LowShelf ? ShelfKind::Low : ShelfKind::High;
}

struct Filter {
    Kind kind = Kind::Peak;
    std::array<double, 3> p{}; // ln f, ln Q, gain dB
};

struct Fit {
    std::vector<Filter> filters;
    double target = 0;
};

struct GridPoint {
    double f = 0;
    std::array<double, kRateCount> c1{}, c2{}; // cos ω, cos 2ω at each rate
};

// A measured point read from the grid: weight t on grid point j, 1 - t on j - 1.
struct GridWeight {
    int j = 0;
    double t = 1.0;
};

// A filter's |H|² sums and where it acts: the grid points from `first` on, up to `cutoff` Hz.
struct FilterPower {
    BiquadPower power;
    int rate = 0; // index into kRates
    double cutoff = 0;
    bool active = false;
};

// The measured points in the range and the grid the filters are evaluated on. A measured point
// reads the grid by straight lines (the matrix W), so sums over the points of products of grid
// quantities are sums over the grid with WᵀW, which has three diagonals.
class Model {
public:
    bool build(const EqCurve& measured, int fmin, int fmax)
    {
        m_fmin = fmin;
        m_fmax = fmax;
        const EqCurve onGrid = applyBandResponse(measured, BandResponse{});
        if (onGrid.count() < 2)
            return false;
        std::vector<double> frequencies(onGrid.x.begin(), onGrid.x.end());
        for (double f : frequencies) {
            GridPoint g;
            g.f = f;
            for (int k = 0; k < kRateCount; ++k) {
                const double w = 2.0 * std::numbers::pi * f / kRates[k];
                g.c1[k] = std::cos(w);
                g.c2[k] = std::cos(2 * w);
            }
            m_grid.push_back(g);
        }
        const std::size_t size = m_grid.size();
        m_diagonal.assign(size, 0.0);
        m_offDiagonal.assign(size, 0.0);
        m_columnSum.assign(size, 0.0);
        CurveScanner scanner(onGrid);
        m_first = int(size);
        m_last = 0;
        for (int i = 0; i < measured.count(); ++i) {
            const double x = measured.x[i];
            if (x < fmin || x > fmax)
                continue;
            const std::optional<double> level = scanner.valueAt(x);
            if (!level)
                continue;
            const auto above = std::lower_bound(frequencies.begin(), frequencies.end(), x);
            GridWeight w;
            w.j = static_cast<int>(above - frequencies.begin());
            if (w.j > 0) {
                w.t = (x - frequencies[w.j - 1]) / (frequencies[w.j] - frequencies[w.j - 1]);
                const double u = 1.0 - w.t;
                m_diagonal[w.j - 1] += u * u;
                m_offDiagonal[w.j - 1] += u * w.t;
                m_columnSum[w.j - 1] += u;
            }
            m_diagonal[w.j] += w.t * w.t;
            m_columnSum[w.j] += w.t;
            m_first = std::min(m_first, std::max(w.j - 1, 0));
            m_last = std::max(m_last, w.j);
            m_weights.push_back(w);
            m_base.push_back(*level);
        }
        return m_base.size() >= 2;
    }

    int points() const { return int(m_base.size()); }
    int gridSize() const { return int(m_grid.size()); }
    int first() const { return m_first; }
    int last() const { return m_last; }
    double base(int i) const { return m_base[i]; }

    FilterPower power(const Filter& filter) const
    {
        FilterPower p;
        const double f = std::exp(filter.p[0]);
        const double q = std::exp(filter.p[1]);
        if (filter.kind == Kind::Peak) {
            const BandModel band = bandModel(f, filter.p[2], q);
            p.power = band.power;
            p.rate = rateIndex(band.sampleRate);
            p.active = band.active;
            // The band's own rule of where it acts, found on the grid.
            p.cutoff = 0;
            for (int j = m_first; j <= m_last; ++j) {
                if (band.reaches(m_grid[j].f))
                    p.cutoff = m_grid[j].f;
            }
        } else {
            p.power = BiquadPower::of(shelfCoefficients(shelfKind(filter.kind), f, filter.p[2], q, eqShelfModelRate));
            p.rate = kRateCount - 1;
            p.active = true;
            p.cutoff = std::numeric_limits<double>::infinity();
        }
        return p;
    }

    // The filter's level on the grid points the measured points are read from, added to `sum`.
    void addLevels(const Filter& filter, std::vector<double>& sum) const
    {
        const FilterPower p = power(filter);
        if (!p.active)
            return;
        for (int j = m_first; j <= m_last && m_grid[j].f <= p.cutoff; ++j)
            sum[j] += p.power.levelDb(m_grid[j].c1[p.rate], m_grid[j].c2[p.rate]);
    }

    // The derivatives of the filter's grid levels by its three parameters (zero elsewhere): the
    // six sums of |H|² are differentiated numerically, the level then follows in closed form.
    void derivatives(const Filter& filter, std::array<std::vector<double>, 3>& d) const
    {
        const FilterPower p = power(filter);
        std::array<BiquadPower, 3> dp{};
        for (int k = 0; k < 3; ++k) {
            d[k].assign(m_grid.size(), 0.0);
            const double h = k == 2 ? 1e-4 : 1e-6;
            Filter up = filter, down = filter;
            up.p[k] += h;
            down.p[k] -= h;
            FilterPower pu = power(up), pd = power(down);
            double span = 2 * h;
            // A band whose measuring rate changes with the step is differentiated on one side.
            if (pu.rate != p.rate || pu.active != p.active) {
                pu = p;
                span = h;
            }
            if (pd.rate != p.rate || pd.active != p.active) {
                pd = p;
                span -= h;
            }
            if (span <= 0)
                continue;
            const BiquadPower& a = pu.power;
            const BiquadPower& b = pd.power;
            dp[k] = {(a.n0 - b.n0) / span, (a.n1 - b.n1) / span, (a.n2 - b.n2) / span,
                     (a.d0 - b.d0) / span, (a.d1 - b.d1) / span, (a.d2 - b.d2) / span};
        }
        if (!p.active)
            return;
        const double scale = 10.0 / std::numbers::ln10;
        const BiquadPower& w = p.power;
        for (int j = m_first; j <= m_last && m_grid[j].f <= p.cutoff; ++j) {
            const double c1 = m_grid[j].c1[p.rate], c2 = m_grid[j].c2[p.rate];
            const double n = w.n0 + w.n1 * c1 + w.n2 * c2;
            const double dd = w.d0 + w.d1 * c1 + w.d2 * c2;
            for (int k = 0; k < 3; ++k) {
                const BiquadPower& v = dp[k];
                d[k][j] = scale * ((v.n0 + v.n1 * c1 + v.n2 * c2) / n - (v.d0 + v.d1 * c1 + v.d2 * c2) / dd);
            }
        }
    }

    // Grid levels read at measured point i.
    double read(const std::vector<double>& grid, int i) const
    {
        const GridWeight w = m_weights[i];
        return w.j == 0 ? grid[0] : (1.0 - w.t) * grid[w.j - 1] + w.t * grid[w.j];
    }

    // Wᵀr: the point values r gathered onto the grid.
    std::vector<double> gather(const std::vector<double>& r) const
    {
        std::vector<double> g(m_grid.size(), 0.0);
        for (int i = 0; i < points(); ++i) {
            const GridWeight w = m_weights[i];
            if (w.j > 0)
                g[w.j - 1] += (1.0 - w.t) * r[i];
            g[w.j] += w.t * r[i];
        }
        return g;
    }

    // WᵀW·v.
    void normalProduct(const std::vector<double>& v, std::vector<double>& out) const
    {
        out.assign(m_grid.size(), 0.0);
        for (int j = m_first; j <= m_last; ++j) {
            double s = m_diagonal[j] * v[j];
            if (j > m_first)
                s += m_offDiagonal[j - 1] * v[j - 1];
            if (j < m_last)
                s += m_offDiagonal[j] * v[j + 1];
            out[j] = s;
        }
    }

    // Σ over the points of the grid quantity read there.
    double pointSum(const std::vector<double>& v) const
    {
        double s = 0;
        for (int j = m_first; j <= m_last; ++j)
            s += m_columnSum[j] * v[j];
        return s;
    }

    // Lower and upper limits of a filter's parameters.
    std::array<double, 3> lower(Kind kind) const
    {
        if (kind == Kind::Peak)
            return {std::log(std::max(20.0, m_fmin)), std::log(kQMin), -kGainLimit};
        return {std::log(std::max(20.0, m_fmin / 4)), std::log(kShelfQMin), -kGainLimit};
    }
    std::array<double, 3> upper(Kind kind) const
    {
        if (kind == Kind::Peak)
            return {std::log(std::max(20.0, std::min(20000.0, m_fmax))), std::log(kQMax), kGainLimit};
        return {std::log(std::min(20000.0, std::max(20.0, m_fmax * 4))), std::log(kShelfQMax), kGainLimit};
    }

private:
    double m_fmin = 0, m_fmax = 0;
    std::vector<GridPoint> m_grid;
    int m_first = 0, m_last = 0; // the grid points read
    std::vector<GridWeight> m_weights;
    std::vector<double> m_base;
    std::vector<double> m_diagonal, m_offDiagonal, m_columnSum; // WᵀW and Wᵀ1
};

// Deviations from the target of the measured points with the filters applied; `mean` gets the
// filters' mean level change over the points.
std::vector<double> residuals(const Model& model, const Fit& fit, double* mean = nullptr)
{
    std::vector<double> sum(model.gridSize(), 0.0);
    for (const Filter& filter : fit.filters)
        model.addLevels(filter, sum);
    std::vector<double> r(model.points());
    for (int i = 0; i < model.points(); ++i)
        r[i] = model.base(i) - fit.target + model.read(sum, i);
    if (mean)
        *mean = model.pointSum(sum) / model.points();
    return r;
}

double sumOfSquares(const std::vector<double>& r)
{
    return std::inner_product(r.begin(), r.end(), r.begin(), 0.0);
}

// The cost the search lowers: the squared deviations and a small pull of the filters' mean
// level change towards 0 dB. Without it the target and broad boosts could climb together
// without end, leaving the same curve with needless gain.
double cost(const Model& model, const Fit& fit, std::vector<double>& r, double& penalty)
{
    double mean = 0;
    r = residuals(model, fit, &mean);
    penalty = kLevelPull * std::sqrt(double(model.points())) * mean;
    return sumOfSquares(r) + penalty * penalty;
}

// Solves a·x = b for a symmetric positive definite a (n×n, row-major); nullopt when it is not.
std::optional<std::vector<double>> solveCholesky(std::vector<double> a, std::vector<double> b)
{
    const int n = int(b.size());
    for (int c = 0; c < n; ++c) {
        double d = a[c * n + c];
        for (int k = 0; k < c; ++k)
            d -= a[c * n + k] * a[c * n + k];
        if (!(d > 0))
            return std::nullopt;
        d = std::sqrt(d);
        a[c * n + c] = d;
        for (int r = c + 1; r < n; ++r) {
            double s = a[r * n + c];
            for (int k = 0; k < c; ++k)
                s -= a[r * n + k] * a[c * n + k];
            a[r * n + c] = s / d;
        }
    }
    for (int r = 0; r < n; ++r) {
        for (int k = 0; k < r; ++k)
            b[r] -= a[r * n + k] * b[k];
        b[r] /= a[r * n + r];
    }
    for (int r = n - 1; r >= 0; --r) {
        for (int k = r + 1; k < n; ++k)
            b[r] -= a[k * n + r] * b[k];
        b[r] /= a[r * n + r];
    }
    return b;
}

// Everything (or, with frozen frequencies, Q, gain and target) fitted jointly by
// Levenberg-Marquardt; the limits are kept by projection. The normal equations are formed on the
// grid. Returns the iterations run.
int levenbergMarquardt(const Model& model, Fit& fit, int maxIterations, double tolerance,
                       bool frozenFrequencies = false)
{
    const int filters = int(fit.filters.size());
    const int n = 3 * filters + 1;
    const int m = model.points();
    if (m <= n)
        return 0;
    const auto project = [&](Fit& f) {
        for (Filter& filter : f.filters) {
            const auto lo = model.lower(filter.kind);
            const auto hi = model.upper(filter.kind);
            for (int k = 0; k < 3; ++k)
                filter.p[k] = std::clamp(filter.p[k], lo[k], hi[k]);
        }
    };
    project(fit);
    std::vector<double> r;
    double penalty = 0;
    double current = cost(model, fit, r, penalty);
    double lambda = 1e-3;
    const int first = model.first(), last = model.last();
    std::vector<std::vector<double>> columns(n - 1), products(n - 1);
    std::array<std::vector<double>, 3> d;
    const double pull = kLevelPull * std::sqrt(double(m)) / m;
    int iteration = 0;
    for (; iteration < maxIterations && lambda < 1e10; ++iteration) {
        for (int b = 0; b < filters; ++b) {
            model.derivatives(fit.filters[b], d);
            if (frozenFrequencies)
                std::fill(d[0].begin(), d[0].end(), 0.0);
            for (int k = 0; k < 3; ++k) {
                columns[3 * b + k] = d[k];
                model.normalProduct(d[k], products[3 * b + k]);
            }
        }
        const std::vector<double> gathered = model.gather(r);
        const double residualSum = std::accumulate(r.begin(), r.end(), 0.0);
        std::vector<double> jtj(std::size_t(n) * n), jtr(n), pullRow(n, 0.0);
        for (int a = 0; a < n - 1; ++a) {
            const std::vector<double>& ca = columns[a];
            for (int b = a; b < n - 1; ++b) {
                const std::vector<double>& pb = products[b];
                double s = 0.0;
                for (int j = first; j <= last; ++j)
                    s += ca[j] * pb[j];
                jtj[a * n + b] = jtj[b * n + a] = s;
            }
            const double columnSum = model.pointSum(ca);
            jtj[a * n + n - 1] = jtj[(n - 1) * n + a] = -columnSum;
            pullRow[a] = pull * columnSum;
            double s = 0.0;
            for (int j = first; j <= last; ++j)
                s += ca[j] * gathered[j];
            jtr[a] = -s;
        }
        jtj[(n - 1) * n + n - 1] = m;
        jtr[n - 1] = residualSum;
        for (int a = 0; a < n; ++a) {
            for (int b = 0; b < n; ++b)
                jtj[a * n + b] += pullRow[a] * pullRow[b];
            jtr[a] -= pullRow[a] * penalty;
        }
        bool improved = false;
        while (lambda < 1e10) {
            std::vector<double> damped = jtj;
            for (int k = 0; k < n; ++k)
                damped[k * n + k] += lambda * std::max(jtj[k * n + k], 1e-9) + 1e-12;
            const std::optional<std::vector<double>> step = solveCholesky(std::move(damped), jtr);
            if (!step) {
                lambda *= 4;
                continue;
            }
            Fit trial = fit;
            for (int b = 0; b < filters; ++b) {
                for (int k = 0; k < 3; ++k)
                    trial.filters[b].p[k] += (*step)[3 * b + k];
            }
            trial.target += (*step)[n - 1];
            project(trial);
            std::vector<double> trialR;
            double trialPenalty = 0;
            const double trialCost = cost(model, trial, trialR, trialPenalty);
            if (trialCost < current) {
                improved = current - trialCost > tolerance * current;
                fit = std::move(trial);
                r = std::move(trialR);
                penalty = trialPenalty;
                current = trialCost;
                lambda = std::max(lambda / 3, 1e-9);
                break;
            }
            lambda *= 4;
        }
        if (!improved)
            break;
    }
    return iteration + 1;
}

double rmsOf(const Model& model, const Fit& fit)
{
    return std::sqrt(sumOfSquares(residuals(model, fit)) / model.points());
}

// A filter that may be placed: its shape at unit gain read at the measured points, less its mean
// (the target moves with every filter, so only the shape about the mean counts).
struct Candidate {
    Filter filter;
    std::vector<double> shape;
    double mean = 0;
    double norm = 0; // Σ shape²
};

std::vector<Candidate> candidates(const Model& model)
{
    std::vector<Candidate> list;
    std::vector<double> grid;
    const auto add = [&](Kind kind, double f, double q) {
        Candidate c;
        c.filter.kind = kind;
        c.filter.p = {std::log(f), std::log(q), kProbeGain};
        grid.assign(model.gridSize(), 0.0);
        model.addLevels(c.filter, grid);
        c.shape.resize(model.points());
        for (int i = 0; i < model.points(); ++i)
            c.shape[i] = model.read(grid, i) / kProbeGain;
        c.mean = std::accumulate(c.shape.begin(), c.shape.end(), 0.0) / model.points();
        for (double& v : c.shape)
            v -= c.mean;
        c.norm = sumOfSquares(c.shape);
        if (c.norm > 1e-9)
            list.push_back(std::move(c));
    };
    for (Kind kind : {Kind::Peak, Kind::LowShelf, Kind::HighShelf}) {
        const auto lo = model.lower(kind);
        const auto hi = model.upper(kind);
        const double steps = kind == Kind::Peak ? kPeakSteps : kShelfSteps;
        const int count = int(std::floor((hi[0] - lo[0]) / std::numbers::ln2 * steps));
        for (int s = 0; s <= count; ++s) {
            const double f = std::exp(lo[0] + s * std::numbers::ln2 / steps);
            if (kind == Kind::Peak) {
                for (double q : kPeakWidths)
                    add(kind, f, q);
            } else {
                add(kind, f, kShelfQStart);
            }
        }
    }
    return list;
}

// Places the filter that takes most off the residual, with its gain and the target moved.
bool placeFilter(const Model& model, const std::vector<Candidate>& list, Fit& fit)
{
    const std::vector<double> r = residuals(model, fit);
    bool hasLow = false, hasHigh = false;
    for (const Filter& f : fit.filters) {
        hasLow |= f.kind == Kind::LowShelf;
        hasHigh |= f.kind == Kind::HighShelf;
    }
    const Candidate* best = nullptr;
    double bestGain = 0, bestGainOff = 0;
    for (const Candidate& c : list) {
        if ((c.filter.kind == Kind::LowShelf && hasLow) || (c.filter.kind == Kind::HighShelf && hasHigh))
            continue;
        const double dot = std::inner_product(c.shape.begin(), c.shape.end(), r.begin(), 0.0);
        const double gain = std::clamp(-dot / c.norm, -kGainLimit, kGainLimit);
        const double off = -(2 * gain * dot + gain * gain * c.norm);
        if (off > bestGainOff) {
            best = &c;
            bestGain = gain;
            bestGainOff = off;
        }
    }
    if (!best)
        return false;
    Filter filter = best->filter;
    filter.p[2] = bestGain;
    fit.filters.push_back(filter);
    fit.target += bestGain * best->mean;
    return true;
}

// Frequencies to whole hertz (as the band set and the filter text keep them), then Q, gains and
// target fitted again around them.
int roundFrequencies(const Model& model, Fit& fit)
{
    for (Filter& f : fit.filters) {
        const auto lo = model.lower(f.kind);
        const auto hi = model.upper(f.kind);
        const double hz = std::clamp(std::nearbyint(std::exp(f.p[0])), std::ceil(std::exp(lo[0]) - 1e-9),
                                     std::floor(std::exp(hi[0]) + 1e-9));
        f.p[0] = std::log(hz);
    }
    // The limits would move a whole number a hair; keep it as it is.
    Fit rounded = fit;
    const int iterations = levenbergMarquardt(model, rounded, kFinalIterations, kFinalTolerance, true);
    for (std::size_t b = 0; b < fit.filters.size(); ++b)
        rounded.filters[b].p[0] = fit.filters[b].p[0];
    fit = std::move(rounded);
    return iterations;
}

struct Result {
    TEQSetup setup;
    std::vector<EqShelf> shelves;
};

Result toResult(const Fit& fit, const TEQSetup& like, const EqCurve& measured, int fmin, int fmax)
{
    Result result;
    result.setup = like;
    result.setup.fmin = fmin;
    result.setup.fmax = fmax;
    result.setup.Target = float(fit.target);
    result.setup.Band = {};
    std::vector<Filter> peaks;
    for (const Filter& f : fit.filters) {
        if (f.kind == Kind::Peak) {
            peaks.push_back(f);
        } else {
            EqShelf shelf;
            shelf.kind = shelfKind(f.kind);
            shelf.fc = std::nearbyint(std::exp(f.p[0]));
            shelf.q = std::exp(f.p[1]);
            shelf.gainDb = f.p[2];
            result.shelves.push_back(shelf);
        }
    }
    std::sort(peaks.begin(), peaks.end(), [](const Filter& a, const Filter& b) { return a.p[0] < b.p[0]; });
    std::sort(result.shelves.begin(), result.shelves.end(),
              [](const EqShelf& a, const EqShelf& b) { return a.kind == ShelfKind::Low && b.kind != ShelfKind::Low; });
    for (std::size_t b = 0; b < peaks.size() && b < result.setup.Band.size(); ++b) {
        TEQBand& band = result.setup.Band[b];
        band.fo = static_cast<std::int32_t>(std::nearbyint(std::exp(peaks[b].p[0])));
        band.Q = float(std::clamp(std::exp(peaks[b].p[1]), kQMin, kQMax));
        band.Vu = float(std::clamp(peaks[b].p[2], -kGainLimit, kGainLimit));
        band.On = 1;
        // The edges fo/Q wide and geometric about fo, as the refinement records them; the band's
        // region is the same.
        const double half = 1.0 / (2.0 * band.Q);
        const double low = band.fo * (std::sqrt(1.0 + half * half) - half);
        band.fLow = band.fStart = roundClamped<std::int32_t>(low);
        band.fHigh = band.fStop = roundClamped<std::int32_t>(low + band.fo / double(band.Q));
        band.Extreme = float(curveValue(measured, band.fo).value_or(0.0));
    }
    return result;
}

Fit fromBands(const TEQSetup& setup)
{
    Fit fit;
    fit.target = setup.Target;
    for (const TEQBand& band : setup.Band) {
        if (band.On && !band.isFree() && band.Q > 0 && std::isfinite(band.Q) && std::isfinite(band.Vu))
            fit.filters.push_back({Kind::Peak, {std::log(double(band.fo)), std::log(double(band.Q)), band.Vu}});
    }
    return fit;
}

} // namespace

double shelfModelLevel(const EqShelf& shelf, double f)
{
    const BiquadPower power =
        BiquadPower::of(shelfCoefficients(shelf.kind, shelf.fc, shelf.gainDb, shelf.q, eqShelfModelRate));
    const double w = 2.0 * std::numbers::pi * f / eqShelfModelRate;
    return power.levelDb(std::cos(w), std::cos(2 * w));
}

EqCurve equalisedCurve(const EqCurve& measured, const TEQSetup& setup, std::span<const EqShelf> shelves)
{
    std::vector<EqBandSetting> settings;
    for (int n : activeBands(setup))
        settings.push_back(bandSetting(setup.Band[n - 1]));
    EqCurve working = applyBandResponse(measured, BandResponse{});
    for (const BandResponse& response : measureBandResponses(settings))
        working = applyBandResponse(working, response);
    for (const EqShelf& shelf : shelves) {
        BandResponse response;
        response.measuredCount = bandTestPointCount;
        for (int i = 0; i < bandTestPointCount; ++i)
            response.level[i] = float(shelfModelLevel(shelf, bandTestFrequencies()[i]));
        working = applyBandResponse(working, response);
    }
    return working;
}

int EqBestFitOutcome::filterCount() const
{
    return int(activeBands(setup).size() + shelves.size());
}

EqBestFitOutcome bestFit(const EqCurve& measured, int fmin, int fmax, const std::optional<EqBestFitBaseline>& baseline)
{
    EqBestFitOutcome outcome;
    const auto keepBaseline = [&] {
        if (baseline) {
            outcome.setup = baseline->setup;
            outcome.equalised = baseline->equalised;
        } else {
            outcome.equalised = applyBandResponse(measured, BandResponse{});
        }
        outcome.setup.fmin = fmin;
        outcome.setup.fmax = fmax;
        outcome.shelves.clear();
        outcome.rms = rmsDeviation(measured, outcome.equalised, outcome.setup.Target, fmin, fmax);
        outcome.baselineKept = baseline.has_value();
        return outcome;
    };
    if (baseline)
        outcome.baselineRms =
            rmsDeviation(measured, baseline->equalised, baseline->setup.Target, fmin, fmax).after;

    Model model;
    if (measured.count() < 2 || !model.build(measured, fmin, fmax))
        return keepBaseline();
    // Room for the parameters: three per filter and the target, with some to spare.
    const int maxFilters = std::min(eqBestFitMaxFilters, (model.points() - 2) / 4);

    // Filters placed one by one, all fitted again after each.
    Fit fit;
    fit.target = 0;
    for (int i = 0; i < model.points(); ++i)
        fit.target += model.base(i) / model.points();
    const std::vector<Candidate> list = candidates(model);
    double rms = rmsOf(model, fit);
    while (int(fit.filters.size()) < maxFilters) {
        Fit next = fit;
        if (!placeFilter(model, list, next))
            break;
        outcome.iterations += levenbergMarquardt(model, next, kGreedyIterations, kGreedyTolerance);
        const double nextRms = rmsOf(model, next);
        if (!(nextRms < rms - kWorthwhile))
            break;
        fit = std::move(next);
        rms = nextRms;
    }
    outcome.iterations += levenbergMarquardt(model, fit, kFinalIterations, kFinalTolerance);
    outcome.iterations += roundFrequencies(model, fit);
    rms = rmsOf(model, fit);

    // The baseline's bands with the target free.
    if (baseline) {
        Fit refined = fromBands(baseline->setup);
        if (!refined.filters.empty() && int(refined.filters.size()) <= maxFilters) {
            outcome.iterations += levenbergMarquardt(model, refined, kFinalIterations, kFinalTolerance);
            outcome.iterations += roundFrequencies(model, refined);
            const double refinedRms = rmsOf(model, refined);
            if (refinedRms < rms) {
                fit = std::move(refined);
                rms = refinedRms;
            }
        }
    }

    const TEQSetup like = baseline ? baseline->setup : TEQSetup{};
    Result result = toResult(fit, like, measured, fmin, fmax);
    outcome.setup = result.setup;
    outcome.shelves = result.shelves;
    outcome.equalised = equalisedCurve(measured, outcome.setup, outcome.shelves);
    outcome.rms = rmsDeviation(measured, outcome.equalised, outcome.setup.Target, fmin, fmax);
    if (baseline && !(outcome.rms.after < outcome.baselineRms)) {
        const int iterations = outcome.iterations;
        keepBaseline();
        outcome.iterations = iterations;
    }
    return outcome;
}

std::optional<EqBestFitBaseline> refinedBaseline(const EqCurve& measured, int fmin, int fmax, bool autoRange)
{
    auto diagram = DiagramModel::create();
    EqualizerDocument document(*diagram);
    document.setImporter([&measured](int) { return std::optional<EqCurve>(measured); });
    document.rangeStart = QString::number(fmin);
    document.rangeStop = QString::number(fmax);
    document.autoRange = autoRange;
    ScriptedDialogs quiet;
    if (document.autoFit(quiet) == 0)
        return std::nullopt;
    document.refine(quiet);
    return EqBestFitBaseline{document.setup(), document.workingCurve()};
}
