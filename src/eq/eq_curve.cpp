#include "eq/eq_curve.h"

#include "diagram/curve_interpolation.h"

#include <cmath>
#include <limits>

namespace {

// Between points i-1 and i, in the form of interpolateCurve (intercept + f·slope).
double between(const EqCurve& c, std::size_t i, double f)
{
    const double x0 = c.x[i - 1], y0 = c.y[i - 1], x1 = c.x[i], y1 = c.y[i];
    const double slope = x1 == x0 ? 1e-8 : (y1 - y0) / (x1 - x0);
    const double intercept = y1 - x1 * slope;
    return intercept + f * slope;
}

} // namespace

int curveIndex(const EqCurve& curve, double f)
{
    const int n = curve.count();
    for (int i = 0; i < n; ++i) {
        if (curve.x[i] >= f)
            return i;
    }
    return n - 1;
}

std::optional<double> curveValue(const EqCurve& curve, double f)
{
    const double value = interpolateCurve(curve.x.data(), curve.y.data(), curve.x.size(), 0, f,
                                          std::numeric_limits<double>::quiet_NaN(), false);
    if (std::isnan(value))
        return std::nullopt;
    return value;
}

std::optional<double> CurveScanner::valueAt(double f)
{
    const std::size_t n = m_curve.x.size();
    if (n < 2)
        return 0.0;
    if (f < 0)
        return std::nullopt;
    // The first point with f <= x. Every point before m_index lies below the last f; when that
    // no longer holds for this f, the search starts again from the first point.
    if (m_index > 0 && !(m_curve.x[m_index - 1] < f))
        m_index = 0;
    while (m_index < n && !(f <= m_curve.x[m_index]))
        ++m_index;
    if (m_index == n)
        return std::nullopt;
    if (m_index == 0)
        return double(m_curve.y[0]);
    return between(m_curve, m_index, f);
}
