#pragma once

#include <cstddef>

// Linear interpolation in a curve given by its x and y columns. Mode 0 gives y at x = v, mode 1
// the x at which the curve reaches y = v. The column is searched from the start for the first
// entry not below v, so for a curve whose column is not ascending the first crossing counts.
//
// `beyond` is the result where the curve has no value (mode 0 with v below 0, or v beyond every
// entry). In mode 0 at or below the first x the result is y[0], or with `exactFirstOnly` y[0]
// only for v equal to the first x and 0 below it. Mode 1 at or below the first y gives the first
// x, where the curve starts. Fewer than two points give 0.
template <typename T>
double interpolateCurve(const T* xs, const T* ys, std::size_t count, int mode, double v, double beyond,
                        bool exactFirstOnly)
{
    if (count < 2)
        return 0.0;
    if (mode == 0 && v < 0)
        return beyond;
    const T* column = mode == 0 ? xs : ys;
    std::size_t i = 0;
    while (i < count && !(v <= column[i]))
        ++i;
    if (i == count)
        return beyond;
    if (i == 0) {
        if (mode == 0)
            return !exactFirstOnly || v == xs[0] ? static_cast<double>(ys[0]) : 0.0;
        return xs[0];
    }
    const double x0 = xs[i - 1], y0 = ys[i - 1], x1 = xs[i], y1 = ys[i];
    const double slope = x1 == x0 ? 1e-8 : (y1 - y0) / (x1 - x0);
    const double intercept = y1 - x1 * slope;
    return mode == 0 ? intercept + v * slope : (v - intercept) / slope;
}
