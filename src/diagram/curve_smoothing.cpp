#include "diagram/curve_smoothing.h"

#include "diagram/curve_interpolation.h"

#include <algorithm>

namespace {

// The value of the curve at v as the diagram reads its scratch copy: 0 outside the curve. For an
// ascending column the first entry not below v is found by bisection, which gives the entry the
// linear search of interpolateCurve finds.
template <typename T> double valueAt(std::span<const T> x, std::span<const T> y, double v, bool ascending)
{
    if (!ascending || x.size() < 2 || v < 0)
        return interpolateCurve(x.data(), y.data(), x.size(), 0, v, 0.0, true);
    const auto it = std::lower_bound(x.begin(), x.end(), v, [](T a, double b) { return a < b; });
    const std::size_t i = static_cast<std::size_t>(it - x.begin());
    if (i == x.size())
        return 0.0;
    // The two points around v, or the first two when v is at or below the first x, which
    // interpolateCurve takes as a curve of its own with the same result.
    const std::size_t from = i == 0 ? 0 : i - 1;
    return interpolateCurve(x.data() + from, y.data() + from, 2, 0, v, 0.0, true);
}

template <typename T>
SmoothedCurve smooth(std::span<const T> x, std::span<const T> y, int n, std::size_t maxPoints)
{
    SmoothedCurve out;
    const std::size_t count = std::min(x.size(), y.size());
    const auto firstPositive = std::find_if(x.begin(), x.begin() + count, [](T v) { return v > 0; });
    if (count < 2 || n < 1 || firstPositive == x.begin() + count || maxPoints < 2) {
        out.x.assign(x.begin(), x.begin() + count);
        out.y.assign(y.begin(), y.begin() + count);
        return out;
    }
    x = x.first(count);
    y = y.first(count);
    const bool ascending = std::is_sorted(x.begin(), x.end());
    const double last = x[count - 1];
    const double end = last - last / n;
    double xs = *firstPositive;
    double sample = xs;
    do {
        sample = xs;
        const double step = xs / n / n;
        double sumX = 0.0;
        double sumY = 0.0;
        for (int k = 0; k < n; ++k) {
            sumX += sample;
            sumY += valueAt(x, y, sample, ascending);
            sample += step;
        }
        out.x.push_back(sumX / n);
        out.y.push_back(sumY / n);
        xs = sample;
    } while (sample < end && out.x.size() + 1 < maxPoints);
    out.x.push_back(last);
    out.y.push_back(y[count - 1]);
    return out;
}

} // namespace

SmoothedCurve smoothCurve(std::span<const double> x, std::span<const double> y, int n, std::size_t maxPoints)
{
    return smooth(x, y, n, maxPoints);
}

SmoothedCurve smoothCurve(std::span<const float> x, std::span<const float> y, int n, std::size_t maxPoints)
{
    return smooth(x, y, n, maxPoints);
}
