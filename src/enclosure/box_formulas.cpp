/*
 * Implements the enclosure calculator's box relations as separate stateless functions on doubles.
 * Only the vented-box fits, the vented tuning for a given volume and the ripple take their
 * fractional exponents through power, so a zero base there gives a small finite value instead of 0
 * or inf.
 */
#include "enclosure/box_formulas.h"

#include <cmath>

namespace boxformula {

double power(double x, double y)
{
    // Swapping zero for 0.01 keeps log from giving -inf; power(0, 2.87) yields 0.01^2.87 ≈ 1.8e-6.
    if (x == 0.0)
        x = 0.01;
    return std::exp(y * std::log(x));
}

double sealedVolume(double vas, double qts, double qtc)
{
    const double ratio = qtc / qts;
    // Example: Vas 50, Qts 0.35, Qtc 0.707 gives ratio 2.02 and 50 / 3.08 ≈ 16.2 l; Qtc equal to
    // Qts divides by zero.
    return vas / (ratio * ratio - 1.0);
}

double sealedResonance(double fs, double qts, double qtc)
{
    return qtc / qts * fs;
}

double sealedQtcForVolume(double qts, double vas, double vb)
{
    return qts * std::sqrt(vas / vb + 1.0);
}

double sealedResonanceForVolume(double fs, double vas, double vb)
{
    return fs * std::sqrt(vas / vb + 1.0);
}

double netVolume(double gross, double percent)
{
    return gross / (1.0 + percent / 100.0);
}

double grossVolume(double net, double percent)
{
    return net * (1.0 + percent / 100.0);
}

double ventedVolume(double vas, double qts)
{
    return 15.0 * vas * power(qts, 2.87);
}

double ventedF3(double fs, double qts)
{
    return 0.26 * fs / power(qts, 1.4);
}

double ventedFb(double fs, double qts)
{
    return 0.42 * fs / power(qts, 0.9);
}

double ventedF3ForVolume(double fs, double vas, double vb)
{
    return fs * std::sqrt(vas / vb);
}

double ventedFbForVolume(double fs, double vas, double vb)
{
    return fs * power(vas / vb, 0.32);
}

double ventedRipple(double qts, double vas, double vb)
{
    const double argument = 2.6 * qts * power(vas / (1.02 * vb), 0.28);
    // Example: Qts 0.4, Vas 50, Vb 50 gives argument ≈ 1.034, so about 0.29 dB.
    const double decades = argument > 0.0 ? std::log10(argument) : -10.0;
    return 20.0 * decades;
}

double roundPortArea(double diameter)
{
    return M_PI * (diameter / 2.0) * (diameter / 2.0);
}

double portLength(double fs, double fb, double vb, double area)
{
    // The negated test also sends a NaN fs here.
    if (!(fs > 0.0))
        return 0.0;
    // Example: A 78.5 cm², fb 40 Hz, Vb 50 l gives 29.3 − 8.9 ≈ 20.4 cm.
    return 29830.0 * area / (fb * fb * vb) - std::sqrt(area);
}

double adjustedQes(double qes, double re, double rg)
{
    return (rg + re) * qes / re;
}

double totalQ(double qes, double qms)
{
    return qes * qms / (qes + qms);
}

double lineLength(double speedOfSound, double reductionFactor, double lineResonance, double vortexFactor)
{
    return speedOfSound * reductionFactor / (4.0 * lineResonance) - vortexFactor;
}

} // namespace boxformula
