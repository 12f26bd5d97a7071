#include "enclosure/enclosure_simulation_sweeps.h"
#include "shell/vector_state.h"

#include "enclosure/enclosure_simulation_models.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace {

using Complex = std::complex<double>;
constexpr double pi = std::numbers::pi;

// The step of the sweep grid after point f.
double nextStep(double f, double step)
{
    if (f > 1000.0)
        return 10.0;
    if (f > 100.0)
        return 1.0;
    return step;
}

// Builds the network, then solves it at every frequency of the grid and lets `point` turn the
// frequency and the solution into the point's y value.
template <typename PointFunction>
SolveStatus sweep(SimulationWorkspace& w, const NetlistBuilder& build, PointFunction point)
{
    build(w.net);
    clearUpperVectorState();
    SimulationResults& r = w.results;
    r.first = 1;
    r.count = 0;
    double f = 10.0;
    double step = 0.5;
    for (int index = 1; index <= sweepLastIndex && f <= 2000.0; ++index) {
        w.net.Frequency = f;
        const SolveStatus status = SolveNetwork(w.net, w.matrix);
        if (status != SolveStatus::Ok)
            return status;
        r.ResultX[index] = f;
        r.ResultY[index] = point(f, w.net.Out);
        r.count = index;
        step = nextStep(f, step);
        f += step;
    }
    return SolveStatus::Ok;
}

} // namespace

SolveStatus SweepResponse(SimulationWorkspace& w, const NetlistBuilder& build, double A, double maxSpl)
{
    const double scale = air::density * A / air::referencePressure;
    return sweep(w, build,
                 [&](double f, Complex U) { return 20.0 * std::log10(f * scale * std::abs(U)) - maxSpl; });
}

SolveStatus SweepExcursion(SimulationWorkspace& w, const NetlistBuilder& build, double A, double area)
{
    return sweep(w, build, [&](double f, Complex U) {
        return std::sqrt(2.0) * 1000.0 * A * std::abs(U) / (2.0 * pi * f * area);
    });
}

SolveStatus SweepAirSpeed(SimulationWorkspace& w, const NetlistBuilder& build, double A, double area)
{
    return sweep(w, build, [&](double, Complex U) { return std::sqrt(2.0) * A * std::abs(U) / area; });
}

void inverseFftUnscaled(Complex* data, int n)
{
    for (int i = 1, j = 0; i < n; ++i) {
        int bit = n >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j ^= bit;
        if (i < j)
            std::swap(data[i], data[j]);
    }
    for (int half = 1; half < n; half *= 2) {
        // The twiddle turns by +π/half per butterfly, kept by the recurrence
        // w += w·(cos θ − 1 + j·sin θ) with cos θ − 1 = −2·sin²(θ/2), exact to rounding. Groups run
        // outermost so that every pass walks the array once, in order.
        const double theta = pi / half;
        const double s = std::sin(theta / 2.0);
        const double dRe = -2.0 * s * s, dIm = std::sin(theta);
        for (int group = 0; group < n; group += 2 * half) {
            double wRe = 1.0, wIm = 0.0;
            Complex* upper = data + group;
            Complex* lower = upper + half;
            for (int k = 0; k < half; ++k) {
                const double tRe = wRe * lower[k].real() - wIm * lower[k].imag();
                const double tIm = wRe * lower[k].imag() + wIm * lower[k].real();
                const Complex u = upper[k];
                lower[k] = {u.real() - tRe, u.imag() - tIm};
                upper[k] = {u.real() + tRe, u.imag() + tIm};
                const double next = wRe + (wRe * dRe - wIm * dIm);
                wIm += wIm * dRe + wRe * dIm;
                wRe = next;
            }
        }
    }
}

SolveStatus StepResponse(SimulationWorkspace& w, const NetlistBuilder& build)
{
    constexpr int n = SimulationWorkspace::spectrumSize;
    constexpr double df = 20000.0 / n;
    clearUpperVectorState();
    SimulationResults& r = w.results;
    r.first = 0;
    r.count = 0;
    build(w.net);

    std::array<Complex, n>& H = w.spectrum;
    H[0] = Complex();
    H[n / 2] = Complex();
    for (int i = 1; i < n / 2; ++i) {
        const double f = i * df;
        w.net.Frequency = f;
        const SolveStatus status = SolveNetwork(w.net, w.matrix);
        if (status != SolveStatus::Ok)
            return status;
        const Complex U = w.net.Out;
        H[i] = Complex(-f * U.imag(), f * U.real());
        H[n - i] = std::conj(H[i]);
    }
    inverseFftUnscaled(H.data(), n);

    std::array<double, n>& s = w.step;
    double sum = 0.0;
    for (int k = 0; k < n; ++k) {
        sum += H[k].real();
        s[k] = sum;
    }
    double mean = 0.0;
    for (int k = n - 1501; k <= n - 501; ++k)
        mean += s[k];
    mean /= 1001.0;
    double peak = 0.0;
    for (double& v : s) {
        v -= mean;
        peak = std::max(peak, std::abs(v));
    }
    // Dividing first keeps the peak at exactly 100 %. A network that lets nothing through has no
    // shape to scale; it stays at zero.
    constexpr int points = 501;
    for (int I = 0; I < points; ++I) {
        r.ResultX[I] = I * 0.2;
        r.ResultY[I] = peak > 0.0 ? 100.0 * (s[4 * I] / peak) : 0.0;
    }
    r.count = points;
    return SolveStatus::Ok;
}
