#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

// Float to whole number, rounded as the program rounds everywhere (halves to even) and clamped
// to the type's range: a converted value outside the range is undefined behaviour, and numbers
// from files can be anything. NaN gives 0.
template <typename Int> Int roundClamped(double x)
{
    if (std::isnan(x))
        return 0;
    const double r = std::nearbyint(x);
    // The limits as doubles: the lowest is exact; the highest + 1 is a power of two, exact too.
    constexpr double lowest = static_cast<double>(std::numeric_limits<Int>::lowest());
    constexpr double aboveHighest = static_cast<double>(std::numeric_limits<Int>::max() / 2 + 1) * 2.0;
    if (r < lowest)
        return std::numeric_limits<Int>::lowest();
    if (r >= aboveHighest)
        return std::numeric_limits<Int>::max();
    return static_cast<Int>(r);
}
