#include "crossover/e_series.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <span>
#include <vector>

namespace {

// The members of one decade as three-digit mantissas: 470 stands for 4.70.
constexpr std::array<int, 12> e12 = {100, 120, 150, 180, 220, 270, 330, 390, 470, 560, 680, 820};

constexpr std::array<int, 24> e24 = {100, 110, 120, 130, 150, 160, 180, 200, 220, 240, 270, 300,
                                     330, 360, 390, 430, 470, 510, 560, 620, 680, 750, 820, 910};

constexpr std::array<int, 96> e96 = {
    100, 102, 105, 107, 110, 113, 115, 118, 121, 124, 127, 130, 133, 137, 140, 143, 147, 150, 154, 158,
    162, 165, 169, 174, 178, 182, 187, 191, 196, 200, 205, 210, 215, 221, 226, 232, 237, 243, 249, 255,
    261, 267, 274, 280, 287, 294, 301, 309, 316, 324, 332, 340, 348, 357, 365, 374, 383, 392, 402, 412,
    422, 432, 442, 453, 464, 475, 487, 499, 511, 523, 536, 549, 562, 576, 590, 604, 619, 634, 649, 665,
    681, 698, 715, 732, 750, 768, 787, 806, 825, 845, 866, 887, 909, 931, 953, 976};

constexpr double relativeTolerance = 1e-6;

std::span<const int> mantissas(ESeries series)
{
    switch (series) {
    case ESeries::E12:
        return e12;
    case ESeries::E24:
        return e24;
    case ESeries::E96:
        break;
    }
    return e96;
}

// 10^|k|, exact up to 10^22, the powers of ten a double holds exactly.
double powerOfTen(int k)
{
    const int n = std::abs(k);
    if (n > 22)
        return std::pow(10.0, n);
    double p = 1.0;
    for (int i = 0; i < n; ++i)
        p *= 10.0;
    return p;
}

// mantissa · 10^(exponent - 2), correctly rounded: dividing by an exact power of ten gives the
// double nearest to the decimal member, where multiplying by 10^-k would not.
double memberValue(int mantissa, int exponent)
{
    const int k = exponent - 2;
    return k >= 0 ? mantissa * powerOfTen(k) : mantissa / powerOfTen(-k);
}

// The members of the decades around `value` in rising order, enough to hold the neighbours of
// any positive value even when log10 lands one decade off.
std::vector<double> membersAround(double value, ESeries series)
{
    const int decade = int(std::floor(std::log10(value)));
    std::vector<double> members;
    for (int exponent = decade - 2; exponent <= decade + 2; ++exponent)
        for (int mantissa : mantissas(series))
            members.push_back(memberValue(mantissa, exponent));
    return members;
}

bool outsideSeries(double value)
{
    return !std::isfinite(value) || value < smallestSeriesValue * (1.0 - relativeTolerance);
}

} // namespace

double nextSeriesValue(double value, int direction, ESeries series)
{
    if (direction == 0)
        return nearestSeriesValue(value, series);
    if (outsideSeries(value))
        return smallestSeriesValue;
    const double margin = value * relativeTolerance;
    const std::vector<double> members = membersAround(value, series);
    if (direction > 0) {
        const auto above = std::find_if(members.begin(), members.end(),
                                        [&](double member) { return member > value + margin; });
        return *above; // the last decade around the value always lies above it
    }
    const auto below = std::find_if(members.rbegin(), members.rend(),
                                    [&](double member) { return member < value - margin; });
    return below == members.rend() ? smallestSeriesValue : std::max(*below, smallestSeriesValue);
}

double nearestSeriesValue(double value, ESeries series)
{
    if (outsideSeries(value) || value <= smallestSeriesValue)
        return smallestSeriesValue;
    const double margin = value * relativeTolerance;
    const std::vector<double> members = membersAround(value, series);
    const auto above =
        std::find_if(members.begin(), members.end(), [&](double member) { return member > value + margin; });
    const double upper = *above;
    const double lower = *std::prev(above); // the first decade around the value lies below it
    if (std::abs(lower - value) <= margin)
        return lower;
    return value * value >= lower * upper ? upper : lower;
}
