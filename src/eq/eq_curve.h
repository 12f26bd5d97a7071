#pragma once

#include <cstddef>
#include <optional>
#include <vector>

// A measured or equalised response: x ascending in Hz, y in dB, as single floats like the
// diagram's channels. The equalizer's numeric code works on this plain copy.
struct EqCurve {
    std::vector<float> x;
    std::vector<float> y;

    int count() const { return static_cast<int>(x.size()); }
    void clear()
    {
        x.clear();
        y.clear();
    }
    void append(float fx, float fy)
    {
        x.push_back(fx);
        y.push_back(fy);
    }
};

// idx(f): the first point whose x is at least f, or the last point when none is. Needs at least
// one point.
int curveIndex(const EqCurve& curve, double f);

// The level at f by straight lines between the points, exactly as the diagram reads a channel:
// y[0] at or below the first x, nothing beyond the last x (or for f < 0), 0 with fewer than
// two points.
std::optional<double> curveValue(const EqCurve& curve, double f);

// The same reading for frequencies that come in ascending order, without searching from the
// first point each time.
class CurveScanner {
public:
    explicit CurveScanner(const EqCurve& curve) : m_curve(curve) {}
    std::optional<double> valueAt(double f);

private:
    const EqCurve& m_curve;
    std::size_t m_index = 0;
};
