#pragma once

#include <cstddef>
#include <span>
#include <vector>

// Fractional-octave smoothing of a curve with ascending x: from the first positive x on, each
// output point is the mean of n samples (linear interpolation, 0 outside the curve) spread
// evenly over a window [x, x·(1 + 1/n)), and each window starts where the one before ended, so
// the output spacing grows with x. The windows stop once they reach xlast·(1 − 1/n), which keeps
// every sample inside the curve; the last input point is appended unchanged.
//
// A curve of fewer than two points, or without a positive x, is returned as it is: a window
// starting at 0 or below would never move on. At most `maxPoints` points are produced.
struct SmoothedCurve {
    std::vector<double> x;
    std::vector<double> y;
};
SmoothedCurve smoothCurve(std::span<const double> x, std::span<const double> y, int n,
                          std::size_t maxPoints = 32768);
SmoothedCurve smoothCurve(std::span<const float> x, std::span<const float> y, int n,
                          std::size_t maxPoints = 32768);
