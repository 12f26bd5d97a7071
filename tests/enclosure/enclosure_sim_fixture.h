#pragma once

#include "enclosure/enclosure_simulation_models.h"

#include <cmath>
#include <complex>
#include <numbers>

// Drivers of the simulation tests, in the units of the calculator's fields.
struct TestDriver {
    double fs, Qes, Qms, Vas, Re, Sd, P, Xmax; // Hz, –, –, l, ohm, cm², W, mm
    double Rg = 1e-6;
};

// A 10-inch woofer (Qts = 0.4) and a 6-inch one (Qts = 0.35).
inline constexpr TestDriver kWoofer{30, 0.45, 3.6, 50, 6, 220, 100, 4};
inline constexpr TestDriver kMidWoofer{45, 0.38, 5.2, 22, 3.3, 133, 60, 3};

inline DriverModel driverModel(const TestDriver& t)
{
    DriverModel d;
    d.fs = float(t.fs);
    d.Qes = float(t.Qes);
    d.Qms = float(t.Qms);
    d.Vas = float(t.Vas * 1e-3);
    d.Re = float(t.Re);
    d.Sd = float(t.Sd * 1e-4);
    d.P = float(t.P);
    d.Xmax = float(t.Xmax * 1e-3);
    d.Rg = float(t.Rg);
    deriveDriverModel(d);
    return d;
}

inline double qts(const TestDriver& t)
{
    const double qes = t.Qes * (t.Re + t.Rg) / t.Re;
    return qes * t.Qms / (qes + t.Qms);
}

// Level in dB of a rational high-pass response at f.
inline double levelDb(std::complex<double> h)
{
    return 20.0 * std::log10(std::abs(h));
}

// The frequency at which a rising curve, given as a function of f, crosses `level` (bisection
// between lo and hi).
template <typename Curve> double crossing(Curve curve, double level, double lo, double hi)
{
    for (int i = 0; i < 200; ++i) {
        const double mid = std::sqrt(lo * hi);
        (curve(mid) < level ? lo : hi) = mid;
    }
    return std::sqrt(lo * hi);
}
