/*
 * Fits a measured impedance curve to a Thiele-Small model: Re plus a coil term K·(jω)^n plus a
 * motional resonance. fitThieleSmall checks the measurement and reads start values off the
 * resonance peak and its width at the geometric mean of Re and Zmax. It then cuts the curve where
 * the coil takes over, estimates K and n at the cut's top, and refines all six values by
 * Levenberg-Marquardt on relative errors. Le is reported in mH as the coil's reactance at
 * leFrequency, and impedanceModelOf turns it back into K. addedMassParameters and
 * sealedBoxParameters derive mechanical values by comparing a free-air fit with a loaded one.
 */
#include "db/ts_fit.h"

#include "db/driver_parameter_formulas.h"
#include "enclosure/enclosure_simulation_models.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <numbers>

namespace {

using Complex = std::complex<double>;
constexpr double twoPi = 2.0 * std::numbers::pi;
constexpr double radiansPerDegree = std::numbers::pi / 180.0;

// Positive quantities are fitted as logarithms, so no step can make them zero or negative. Only
// the exponent is fitted directly and bounded by project.
constexpr int parameterCount = 6; // ln Re, ln Res, ln fs, ln Qms, ln K, n
using Parameters = std::array<double, parameterCount>;
// With n = 1 the coil term is a pure inductance at 90°; smaller n gives a coil phase of n·90°.
constexpr double minimumExponent = 0.05;
constexpr double maximumExponent = 1.0;

ImpedanceModel modelOf(const Parameters& p)
{
    // The order follows Parameters and the ImpedanceModel aggregate: Re, Res, fs, Qms, K, n.
    return {std::exp(p[0]), std::exp(p[1]), std::exp(p[2]), std::exp(p[3]), std::exp(p[4]), p[5]};
}

Complex modelImpedance(const ImpedanceModel& m, double f)
{
    const auto [re, im] = m.at(f);
    return {re, im};
}

Complex measuredAt(const ImpedanceMeasurement& z, std::size_t i)
{
    // Without a phase column the magnitude stands in as a real value. Phase is given in degrees.
    if (z.phase.empty())
        return {z.magnitude[i], 0.0};
    return std::polar(z.magnitude[i], z.phase[i] * radiansPerDegree);
}

// Relative errors, two per point (real and imaginary) with a phase column, one (magnitude)
// without.
std::vector<double> residuals(const ImpedanceMeasurement& z, const Parameters& p)
{
    const ImpedanceModel m = modelOf(p);
    const bool complex = !z.phase.empty();
    std::vector<double> r;
    r.reserve(z.frequency.size() * (complex ? 2 : 1));
    for (std::size_t i = 0; i < z.frequency.size(); ++i) {
        const Complex model = modelImpedance(m, z.frequency[i]);
        if (complex) {
            // Dividing by the measured magnitude weights points by relative error. For example, 1
            // Ω off at a 50 Ω peak counts 0.02, while 1 Ω off at 6 Ω counts about 0.17.
            const Complex e = (model - measuredAt(z, i)) / z.magnitude[i];
            r.push_back(e.real());
            r.push_back(e.imag());
        } else {
            // Magnitude only: the model's phase is left free and each point gives one equation.
            r.push_back((std::abs(model) - z.magnitude[i]) / z.magnitude[i]);
        }
    }
    return r;
}

double sumOfSquares(const std::vector<double>& r)
{
    double s = 0;
    for (double v : r)
        s += v * v;
    return s;
}

Parameters project(Parameters p)
{
    p[5] = std::clamp(p[5], minimumExponent, maximumExponent);
    return p;
}

// Solves a·x = b (dense, partial pivoting); false when singular.
bool solveDense(std::array<std::array<double, parameterCount>, parameterCount> a, Parameters& b)
{
    constexpr int n = parameterCount;
    for (int c = 0; c < n; ++c) {
        int pivot = c;
        for (int r = c + 1; r < n; ++r) {
            if (std::abs(a[r][c]) > std::abs(a[pivot][c]))
                pivot = r;
        }
        // The negated comparison also rejects a NaN pivot.
        if (!(std::abs(a[pivot][c]) > 1e-300))
            return false;
        std::swap(a[pivot], a[c]);
        std::swap(b[pivot], b[c]);
        for (int r = c + 1; r < n; ++r) {
            const double k = a[r][c] / a[c][c];
            for (int j = c; j < n; ++j)
                a[r][j] -= k * a[c][j];
            b[r] -= k * b[c];
        }
    }
    // Back substitution overwrites b with the solution; a is a copy, so the caller's matrix is
    // untouched.
    for (int r = n - 1; r >= 0; --r) {
        double s = b[r];
        for (int j = r + 1; j < n; ++j)
            s -= a[r][j] * b[j];
        b[r] = s / a[r][r];
    }
    return true;
}

// Levenberg-Marquardt with a central-difference Jacobian; the exponent is kept in its range by
// projection. Returns the iterations run.
int refine(const ImpedanceMeasurement& z, Parameters& p)
{
    constexpr int maxIterations = 300;
    // In log space a step of 1e-6 moves each positive parameter by about one part per million. For
    // n it is an absolute step.
    constexpr double step = 1e-6;
    double lambda = 1e-3;
    std::vector<double> r = residuals(z, p);
    double cost = sumOfSquares(r);
    int iteration = 0;
    for (; iteration < maxIterations; ++iteration) {
        std::array<std::vector<double>, parameterCount> jacobian;
        for (int k = 0; k < parameterCount; ++k) {
            Parameters up = p, down = p;
            up[k] += step;
            down[k] -= step;
            const std::vector<double> ru = residuals(z, up);
            const std::vector<double> rd = residuals(z, down);
            jacobian[k].resize(r.size());
            for (std::size_t i = 0; i < r.size(); ++i)
                jacobian[k][i] = (ru[i] - rd[i]) / (2 * step);
        }
        // Normal matrix JᵀJ, symmetric, so only the upper half is summed and mirrored, and the
        // negated gradient −Jᵀr.
        std::array<std::array<double, parameterCount>, parameterCount> normal{};
        Parameters gradient{};
        for (int a = 0; a < parameterCount; ++a) {
            for (int b = a; b < parameterCount; ++b) {
                double s = 0;
                for (std::size_t i = 0; i < r.size(); ++i)
                    s += jacobian[a][i] * jacobian[b][i];
                normal[a][b] = normal[b][a] = s;
            }
            double g = 0;
            for (std::size_t i = 0; i < r.size(); ++i)
                g += jacobian[a][i] * r[i];
            gradient[a] = -g;
        }
        bool improved = false;
        while (lambda < 1e12) {
            auto damped = normal;
            for (int k = 0; k < parameterCount; ++k)
                damped[k][k] += lambda * std::max(normal[k][k], 1e-12);
            Parameters delta = gradient;
            if (!solveDense(damped, delta)) {
                // A singular system is retried with ten times the damping.
                lambda *= 10;
                continue;
            }
            Parameters trial = p;
            for (int k = 0; k < parameterCount; ++k)
                trial[k] += delta[k];
            // The exponent is clamped after the step, so the trial may move less in n than delta
            // asks.
            trial = project(trial);
            const std::vector<double> rt = residuals(z, trial);
            const double trialCost = sumOfSquares(rt);
            // Accepted steps loosen damping threefold and rejected ones tighten it fourfold. A NaN
            // or infinite cost counts as rejected.
            if (std::isfinite(trialCost) && trialCost < cost) {
                const double gain = cost - trialCost;
                p = trial;
                r = rt;
                cost = trialCost;
                lambda = std::max(lambda / 3, 1e-12);
                // A step gaining less than a billionth of the remaining cost is kept, but then
                // ends the loop.
                improved = gain > 1e-9 * cost;
                break;
            }
            lambda *= 4;
        }
        // Also reached when lambda passes 1e12 without any better trial.
        if (!improved)
            break;
    }
    // Counts the passes before the final one that did not improve enough. That is 0 when the first
    // pass already stopped, and 300 when all passes improved.
    return iteration;
}

struct ClassicalStart {
    double Re = 0, fs = 0, Zmax = 0, Qms = 0, Qes = 0;
};

// The resonance: the downward zero crossing of the phase at the highest magnitude, or without a
// phase column the interior maximum of the magnitude after which it falls furthest. Gives the
// index below the crossing (or of the maximum) and fs.
std::optional<std::pair<std::size_t, double>> findResonance(const ImpedanceMeasurement& z)
{
    const auto& f = z.frequency;
    const auto& m = z.magnitude;
    std::optional<std::pair<std::size_t, double>> best;
    double bestMagnitude = 0;
    // Only interior points are tried, so neither end of the sweep is taken as the resonance.
    for (std::size_t i = 1; i + 1 < f.size(); ++i) {
        if (!z.phase.empty()) {
            const double a = z.phase[i], b = z.phase[i + 1];
            if (!(a > 0 && b <= 0))
                continue;
            // For phases a = 10 and b = −30, t = 0.25; between 40 Hz and 80 Hz that gives
            // 40·2^0.25 ≈ 47.6 Hz.
            const double t = a / (a - b);
            const double fs = std::exp(std::log(f[i]) + t * (std::log(f[i + 1]) - std::log(f[i])));
            const double level = std::max(m[i], m[i + 1]);
            // Among several crossings the highest magnitude wins, so a crossing on a small ripple
            // loses to the resonance.
            if (level > bestMagnitude) {
                bestMagnitude = level;
                best = std::make_pair(i, fs);
            }
        } else if (m[i] >= m[i - 1] && m[i] >= m[i + 1]) {
            // How far the curve falls after this maximum before it climbs above it again: the
            // resonance falls to about Re, a ripple of noise on the voice coil's rise hardly at all.
            double lowest = m[i];
            for (std::size_t j = i + 1; j < f.size() && m[j] <= m[i]; ++j)
                lowest = std::min(lowest, m[j]);
            // bestMagnitude holds this fall ratio here. A 40 Ω peak falling to 6 Ω scores about
            // 6.7, while a 20.1 Ω bump over 20.0 Ω scores about 1.005.
            const double fall = m[i] / lowest;
            if (fall > bestMagnitude) {
                bestMagnitude = fall;
                best = std::make_pair(i, f[i]);
            }
        }
    }
    return best;
}

// The frequency, walking from index `from` in direction `dir`, where the magnitude first falls
// below `level`; interpolated on log f.
std::optional<double> crossing(const ImpedanceMeasurement& z, std::size_t from, int dir, double level)
{
    const auto& f = z.frequency;
    const auto& m = z.magnitude;
    for (std::ptrdiff_t i = std::ptrdiff_t(from); i + dir >= 0 && i + dir < std::ptrdiff_t(f.size());
         i += dir) {
        const std::size_t a = std::size_t(i), b = std::size_t(i + dir);
        // The interpolation is linear in magnitude and logarithmic in frequency. With 20 Ω then 16
        // Ω around a level of 18 Ω, t = 0.5 and the crossing is the geometric mean of the two
        // frequencies.
        if (m[a] >= level && m[b] < level) {
            const double t = (m[a] - level) / (m[a] - m[b]);
            return std::exp(std::log(f[a]) + t * (std::log(f[b]) - std::log(f[a])));
        }
    }
    return std::nullopt;
}

std::optional<ClassicalStart> classicalStart(const ImpedanceMeasurement& z, ThieleSmallFitError& error)
{
    const auto resonance = findResonance(z);
    if (!resonance) {
        error = ThieleSmallFitError::NoResonance;
        return std::nullopt;
    }
    const auto [index, fs] = *resonance;
    ClassicalStart s;
    s.fs = fs;
    // The peak lies between index and index + 1, so the larger of the two magnitudes is taken.
    s.Zmax = std::max(z.magnitude[index], index + 1 < z.magnitude.size() ? z.magnitude[index + 1] : 0.0);
    s.Re = s.Zmax;
    // The smallest magnitude: never below Re by more than the noise, where the smallest real part
    // can be, since noise on a large reactance lands in the real part too.
    for (double m : z.magnitude)
        s.Re = std::min(s.Re, m);
    if (!(s.Re > 0) || !(s.Re < s.Zmax)) {
        error = ThieleSmallFitError::NoResonance;
        return std::nullopt;
    }
    const double r0 = s.Zmax / s.Re;
    // For Re = 6 Ω and Zmax = 54 Ω: r0 = 9 and the level is 18 Ω.
    const double level = s.Re * std::sqrt(r0);
    const auto f1 = crossing(z, index, -1, level);
    // The upper walk starts just past the crossing and the lower walk at index, so each leaves the
    // peak on its own side.
    const auto f2 = crossing(z, index + 1 < z.frequency.size() ? index + 1 : index, +1, level);
    if (!f1 || !f2 || !(*f2 > *f1)) {
        error = ThieleSmallFitError::NoPeakWidth;
        return std::nullopt;
    }
    // With fs = 49 Hz, r0 = 9 and crossings at 40 Hz and 60 Hz: Qms = 49·3/20 = 7.35 and Qes =
    // 7.35/8 ≈ 0.92.
    s.Qms = s.fs * std::sqrt(r0) / (*f2 - *f1);
    s.Qes = s.Qms / (r0 - 1);
    return s;
}

bool usable(const ImpedanceMeasurement& z)
{
    const std::size_t n = z.frequency.size();
    // Phase is optional, but when present it needs one value per frequency.
    if (n < std::size_t(minimumFitPoints) || z.magnitude.size() != n ||
        (!z.phase.empty() && z.phase.size() != n))
        return false;
    for (std::size_t i = 0; i < n; ++i) {
        if (!(z.frequency[i] > 0) || !std::isfinite(z.frequency[i]) || !(z.magnitude[i] > 0) ||
            !std::isfinite(z.magnitude[i]) || (!z.phase.empty() && !std::isfinite(z.phase[i])))
            return false;
        // Strictly rising frequencies are needed for the log interpolations and the walks, which
        // assume sweep order.
        if (i > 0 && !(z.frequency[i] > z.frequency[i - 1]))
            return false;
    }
    return true;
}

// The voice coil's start: what is left at the highest frequency once Re is taken away, read as
// K·(jω)^n.
std::pair<double, double> inductanceStart(const ImpedanceMeasurement& z, double re)
{
    const std::size_t last = z.frequency.size() - 1;
    const double w = twoPi * z.frequency[last];
    const Complex coil = measuredAt(z, last) - re;
    double n = 1.0;
    // Without phase the coil is taken as purely reactive (n = 1). For |Z| = 10 Ω and Re = 6 Ω this
    // gives 8 Ω.
    double magnitude = std::sqrt(std::max(z.magnitude[last] * z.magnitude[last] - re * re, 0.0));
    if (!z.phase.empty()) {
        // The angle of the coil's remainder, in quarter turns, gives n: 45° gives 0.5. Values
        // below 0.3 are raised to 0.3.
        n = std::clamp(std::arg(coil) / (std::numbers::pi / 2), 0.3, maximumExponent);
        magnitude = std::abs(coil);
    }
    // The floor keeps K positive, so its logarithm stays finite even when the remainder is zero.
    return {std::max(magnitude, 1e-6 * re) / std::pow(w, n), n};
}

// The points up to the first one above the resonance where the magnitude passes 2·Re: beyond it
// the voice coil rules the impedance, and a two-parameter coil fitted there would pull Re and the
// Qs towards its own errors instead of the other way round.
ImpedanceMeasurement fitRange(const ImpedanceMeasurement& z, const ClassicalStart& start)
{
    std::size_t end = z.frequency.size();
    for (std::size_t i = 0; i < z.frequency.size(); ++i) {
        // The first point above fs whose magnitude drops below 2·Re is the dip after the peak. For
        // Re = 6 Ω the line is 12 Ω. The cut is the next point back above that line, kept, with at
        // least minimumFitPoints points.
        if (z.frequency[i] > start.fs && z.magnitude[i] < 2 * start.Re) {
            for (std::size_t j = i; j < z.frequency.size(); ++j) {
                if (z.magnitude[j] > 2 * start.Re) {
                    end = std::max(j + 1, std::size_t(minimumFitPoints));
                    break;
                }
            }
            break;
        }
    }
    ImpedanceMeasurement part;
    // When no such rise exists, end stays at the full size and the whole measurement is fitted.
    part.frequency.assign(z.frequency.begin(), z.frequency.begin() + std::ptrdiff_t(end));
    part.magnitude.assign(z.magnitude.begin(), z.magnitude.begin() + std::ptrdiff_t(end));
    if (!z.phase.empty())
        part.phase.assign(z.phase.begin(), z.phase.begin() + std::ptrdiff_t(end));
    return part;
}

} // namespace

std::pair<double, double> ImpedanceModel::at(double f) const
{
    const double w = twoPi * f;
    const Complex coil = K * std::pow(w, n) * std::polar(1.0, n * std::numbers::pi / 2);
    // At f = fs the motional term is exactly Res, so the peak of the model is about Re + Res.
    const Complex motional = Res / Complex(1.0, Qms * (f / fs - fs / f));
    const Complex z = Re + coil + motional;
    return {z.real(), z.imag()};
}

ImpedanceModel impedanceModelOf(const ThieleSmallFit& fit)
{
    const double w = twoPi * ThieleSmallFit::leFrequency;
    const double n = fit.semiInductanceExponent;
    // Le was read as Im(K·(jω)^n)/ω at leFrequency.
    const double K = fit.Le / 1000.0 * w / (std::pow(w, n) * std::sin(n * std::numbers::pi / 2));
    return {fit.Re, fit.Res, fit.fs, fit.Qms, K, n};
}

std::optional<ThieleSmallFit> fitThieleSmall(const ImpedanceMeasurement& z, ThieleSmallFitError* error)
{
    // TooFewPoints covers a failed check; classicalStart overwrites the value when it fails for
    // its own reason.
    ThieleSmallFitError why = ThieleSmallFitError::TooFewPoints;
    if (!usable(z)) {
        if (error)
            *error = why;
        return std::nullopt;
    }
    const auto start = classicalStart(z, why);
    if (!start) {
        if (error)
            *error = why;
        return std::nullopt;
    }
    const ImpedanceMeasurement fitted = fitRange(z, *start);
    const auto [K, n] = inductanceStart(fitted, start->Re);
    // Res starts at Zmax − Re, which is positive because classicalStart requires Re < Zmax.
    Parameters p = {std::log(start->Re), std::log(start->Zmax - start->Re),
                    std::log(start->fs), std::log(start->Qms),
                    std::log(K),         n};
    ThieleSmallFit fit;
    fit.iterations = refine(fitted, p);
    // The fit covers only frequencies up to the cut, and upperFrequency records that limit.
    fit.upperFrequency = fitted.frequency.back();
    const ImpedanceModel m = modelOf(p);
    fit.Re = m.Re;
    fit.Res = m.Res;
    fit.fs = m.fs;
    fit.Qms = m.Qms;
    // Qes follows from the model, since Res = Re·Qms/Qes.
    fit.Qes = m.Qms * m.Re / m.Res;
    fit.Qts = qtsFromQmsQes(fit.Qms, fit.Qes);
    fit.semiInductanceExponent = m.n;
    const double w = twoPi * ThieleSmallFit::leFrequency;
    // Le is the imaginary part of the coil term at leFrequency, divided by ω, in mH.
    fit.Le = m.K * std::pow(w, m.n) * std::sin(m.n * std::numbers::pi / 2) / w * 1000.0;
    double sum = 0;
    // Unlike the relative residuals, rms is in ohms, taken over the fitted range only.
    for (std::size_t i = 0; i < fitted.frequency.size(); ++i) {
        const Complex model = modelImpedance(m, fitted.frequency[i]);
        const double d = fitted.phase.empty() ? std::abs(model) - fitted.magnitude[i]
                                              : std::abs(model - measuredAt(fitted, i));
        sum += d * d;
    }
    fit.rms = std::sqrt(sum / double(fitted.frequency.size()));
    return fit;
}

namespace {

constexpr double airStiffness = air::density * air::speedOfSound * air::speedOfSound; // ρc², Pa

void completeMechanics(MechanicalParameters& m, const ThieleSmallFit& free)
{
    // Mms arrives in grams and is turned into kilograms for the SI formulas.
    const double mmsKg = m.Mms / 1000.0;
    // BL = √(2π·fs·Mms·Re/Qes) and Rms = 2π·fs·Mms/Qms, both from the free-air fit.
    m.BL = std::sqrt(twoPi * free.fs * mmsKg * free.Re / free.Qes);
    m.Rms = twoPi * free.fs * mmsKg / free.Qms;
}

} // namespace

std::optional<MechanicalParameters> addedMassParameters(const ThieleSmallFit& free,
                                                        const ThieleSmallFit& loaded, double addedGrams,
                                                        std::optional<double> sdCm2)
{
    // Added mass must lower the resonance; otherwise no mass follows.
    if (!(addedGrams > 0) || !(loaded.fs > 0) || !(free.fs > loaded.fs))
        return std::nullopt;
    const double ratio = free.fs / loaded.fs;
    MechanicalParameters m;
    // Since fs ∝ 1/√M, Mms = added/(ratio² − 1). For 50 Hz free, 40 Hz loaded and 10 g added:
    // 10/0.5625 ≈ 17.8 g.
    m.Mms = addedGrams / (ratio * ratio - 1);
    // From fs = 1/(2π√(Mms·Cms)). Cms is stored in mm/N, hence the factor 1000.
    const double cmsMetresPerNewton = 1.0 / (std::pow(twoPi * free.fs, 2) * m.Mms / 1000.0);
    m.Cms = cmsMetresPerNewton * 1000.0;
    completeMechanics(m, free);
    if (sdCm2 && *sdCm2 > 0) {
        const double sd = *sdCm2 * 1e-4;
        // Vas = ρc²·Sd²·Cms in m³, times 1000 for litres. Sd is turned from cm² into m².
        m.Vas = airStiffness * sd * sd * cmsMetresPerNewton * 1000.0;
    }
    return m;
}

std::optional<MechanicalParameters> sealedBoxParameters(const ThieleSmallFit& free,
                                                        const ThieleSmallFit& boxed, double boxLitres,
                                                        std::optional<double> sdCm2)
{
    // The box stiffens the suspension, raising fs·Qes by the same factor. For 50 Hz, Qes 0.5 free
    // and 70 Hz, Qes 0.7 boxed: 49/25 = 1.96.
    const double rise = boxed.fs * boxed.Qes / (free.fs * free.Qes);
    if (!(boxLitres > 0) || !(rise > 1) || !std::isfinite(rise))
        return std::nullopt;
    MechanicalParameters m;
    // With that rise and a 10 L box, Vas = 10·0.96 = 9.6 L.
    m.Vas = boxLitres * (rise - 1);
    // Without Sd only Vas is known; Cms, Mms, BL and Rms need it.
    if (sdCm2 && *sdCm2 > 0) {
        const double sd = *sdCm2 * 1e-4;
        const double cmsMetresPerNewton = *m.Vas / 1000.0 / (airStiffness * sd * sd);
        m.Cms = cmsMetresPerNewton * 1000.0;
        // Mms follows from the free-air fs and Cms, then in grams.
        m.Mms = 1.0 / (std::pow(twoPi * free.fs, 2) * cmsMetresPerNewton) * 1000.0;
        completeMechanics(m, free);
    }
    return m;
}
