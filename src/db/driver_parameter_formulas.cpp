/*
 * Evaluates each Thiele-Small relation as a single expression without checking its inputs, scaling
 * by 100 or 1000 where the record's unit differs from the formula's.
 */
#include "db/driver_parameter_formulas.h"

#include <algorithm>
#include <cmath>
#include <numbers>

double qtsFromQmsQes(double qms, double qes)
{
    return qes * qms / (qes + qms);
}

double nrefPercent(double fs, double vasLitres, double qes)
{
    return nrefPerLitre * fs * fs * fs * vasLitres / qes * 100.0;
}

double ebpFromFsQes(double fs, double qes)
{
    return fs / qes;
}

double sdFromInnerDiameter(double diameterCm, bool midrange)
{
    // A 10 cm inner diameter of a midrange gives radius 5 + 0.5 = 5.5 cm and π·5.5² ≈ 95.0 cm².
    const double radius = diameterCm / 2.0 + (midrange ? 0.5 : 1.0);
    return std::numbers::pi * radius * radius;
}

double splFromNrefPercent(double nrefPercent)
{
    // The percentage is divided back to a fraction first: 1 % gives 10·log10(0.01) + 112 = 92 dB.
    return 10.0 * std::log10(nrefPercent / 100.0) + 112.0;
}

double cmsFromMmsFs(double mmsKg, double fs)
{
    const double omega = twoPiCms * fs;
    // The formula yields m/N, scaled by 1000 to mm/N: Mms 0.02 kg at 50 Hz gives ω ≈ 314.2,
    // 1/(0.02·98690) ≈ 0.000507 m/N, about 0.507 mm/N.
    return 1.0 / (mmsKg * omega * omega) * 1000.0;
}

double leFromImpedance(double frequency, double impedance, double re)
{
    return std::sqrt(impedance * impedance - re * re) / (frequency * twoPiLe) * 1000.0;
}

double qmsFromQesQts(double qes, double qts)
{
    return qes * qts / (qes - qts);
}

double impedanceCurveLevel(double re, double zres)
{
    return re * std::sqrt(zres / re);
}

double qmsFromImpedanceCurve(double fres, double re, double zres, double f1, double f2)
{
    return fres * std::sqrt(zres / re) / (std::max(f1, f2) - std::min(f1, f2));
}
