/*
 * Turns a band set, and optionally shelving filters, into what other equalizer programs read: a
 * parametric filter list headed by a preamp, and biquad coefficients per sample rate. Every output
 * goes through exportedBands for its band numbers and exportedQ for the effective Q. The preamp
 * sums the magnitude responses of all exported filters at 48 kHz on a logarithmic grid and negates
 * the highest sum.
 */
#include "eq/eq_export.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

namespace {

constexpr double kQFactor = 0.82; // the equalizer's bands are broader than a cookbook filter of that Q
constexpr double kPreampRate = 48000.0;
constexpr int kPreampPoints = 2000;

QString number(double value, int decimals)
{
    // No "-0.00" for a value that shows as zero.
    const double scale = std::pow(10.0, decimals);
    if (std::round(std::abs(value) * scale) == 0)
        value = 0;
    return QString::number(value, 'f', decimals);
}

// Evaluates H(z) = (b0 + b1 z⁻¹ + b2 z⁻²) / (1 + a1 z⁻¹ + a2 z⁻²) at z = e^{jw}, with w = 2πf/fs,
// and returns the magnitude in dB.
double levelDb(const BiquadCoefficients& c, double f, double sampleRate)
{
    const double w = 2.0 * std::numbers::pi * f / sampleRate;
    const std::complex<double> z1 = std::polar(1.0, -w);
    const std::complex<double> z2 = z1 * z1;
    const std::complex<double> h = (c.b0 + c.b1 * z1 + c.b2 * z2) / (1.0 + c.a1 * z1 + c.a2 * z2);
    return 20.0 * std::log10(std::abs(h));
}

} // namespace

double exportedQ(const TEQBand& band)
{
    return double(band.Q) * kQFactor;
}

std::vector<int> exportedBands(const TEQSetup& setup)
{
    std::vector<int> bands;
    for (int n = 1; n <= eqBandCount; ++n) {
        const TEQBand& b = setup.Band[n - 1];
        if (b.On && !b.isFree() && b.fo > 0 && b.Q > 0 && std::isfinite(b.Q) && std::isfinite(b.Vu))
            bands.push_back(n);
    }
    return bands;
}

double exportPreamp(const TEQSetup& setup, std::span<const EqShelf> shelves)
{
    std::vector<BiquadCoefficients> filters;
    for (int n : exportedBands(setup)) {
        const TEQBand& b = setup.Band[n - 1];
        filters.push_back(peakingCoefficients(b.fo, b.Vu, exportedQ(b), kPreampRate));
    }
    for (const EqShelf& shelf : shelves)
        filters.push_back(shelfCoefficients(shelf.kind, shelf.fc, shelf.gainDb, shelf.q, kPreampRate));
    // Starting from 0 makes a set that only cuts give a preamp of 0 rather than a positive one.
    double peak = 0;
    for (int i = 0; i <= kPreampPoints; ++i) {
        // 2001 points spaced logarithmically: i = 0 gives 20 Hz, i = 1000 gives about 632 Hz, i =
        // 2000 gives 20 kHz.
        const double f = 20.0 * std::pow(1000.0, double(i) / kPreampPoints);
        double sum = 0;
        for (const BiquadCoefficients& c : filters)
            sum += levelDb(c, f, kPreampRate);
        peak = std::max(peak, sum);
    }
    // Rounds the magnitude up to a tenth: a peak of 3.42 gives ceil(34.2) = 35 and so -3.5 dB. The
    // 1e-9 keeps a peak that is 3.4 plus a rounding error at -3.4.
    return peak > 0 ? -std::ceil(peak * 10.0 - 1e-9) / 10.0 : 0.0;
}

QStringList exportFilterText(const TEQSetup& setup)
{
    return exportFilterText(setup, {});
}

QString shelfTypeName(ShelfKind kind)
{
    return kind == ShelfKind::Low ? QStringLiteral("LS") : QStringLiteral("HS");
}

QStringList exportFilterText(const TEQSetup& setup, std::span<const EqShelf> shelves)
{
    QStringList lines;
    lines << QStringLiteral("Preamp: %1 dB").arg(number(exportPreamp(setup, shelves), 1));
    const std::vector<int> bands = exportedBands(setup);
    for (int n : bands) {
        const TEQBand& b = setup.Band[n - 1];
        lines << QStringLiteral("Filter %1: ON PK Fc %2 Hz Gain %3 dB Q %4")
                     .arg(n)
                     .arg(b.fo)
                     .arg(number(b.Vu, 2), number(exportedQ(b), 3));
    }
    // Shelves are numbered on from the highest exported band number, not from the count: bands 1,
    // 3 and 7 put the first shelf at 8.
    int n = bands.empty() ? 0 : bands.back();
    for (const EqShelf& shelf : shelves) {
        lines << QStringLiteral("Filter %1: ON %2 Fc %3 Hz Gain %4 dB Q %5")
                     .arg(++n)
                     .arg(shelfTypeName(shelf.kind))
                     .arg(std::lround(shelf.fc))
                     .arg(number(shelf.gainDb, 2), number(shelf.q, 3));
    }
    return lines;
}

const std::vector<int>& biquadExportRates()
{
    static const std::vector<int> rates = {44100, 48000, 96000};
    return rates;
}

bool isBiquadExportRate(int rate)
{
    const std::vector<int>& rates = biquadExportRates();
    return std::find(rates.begin(), rates.end(), rate) != rates.end();
}

QStringList exportBiquadText(const TEQSetup& setup, std::optional<int> rate)
{
    QStringList lines;
    // A given rate is used as it is, without a check against biquadExportRates; no rate gives all
    // three.
    const std::vector<int> rates = rate ? std::vector<int>{*rate} : biquadExportRates();
    for (int r : rates) {
        lines << QStringLiteral("# %1 Hz: b0 b1 b2 a1 a2 (a0 = 1)").arg(r);
        for (int n : exportedBands(setup)) {
            const TEQBand& b = setup.Band[n - 1];
            const BiquadCoefficients c = peakingCoefficients(b.fo, b.Vu, exportedQ(b), r);
            QStringList fields;
            for (double v : {c.b0, c.b1, c.b2, c.a1, c.a2})
                fields << QString::number(v, 'g', 12);
            lines << QStringLiteral("Filter %1: ").arg(n) + fields.join(QLatin1Char(' '));
        }
    }
    return lines;
}
