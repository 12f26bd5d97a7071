#include "diagram/channel_store.h"

namespace {

// The shared interpolation; `beyond` is what each reader gives where the curve has no value,
// `belowFirst` what mode 0 gives for v below the first x.
double interpolate(const float* xs, const float* ys, std::uint32_t count, int mode, double v, double beyond,
                   bool exactFirstOnly)
{
    if (count < 2)
        return 0.0;
    if (mode == 0 && v < 0)
        return beyond;
    const float* column = mode == 0 ? xs : ys;
    std::uint32_t i = 0;
    while (i < count && !(v <= column[i]))
        ++i;
    if (i == count)
        return beyond;
    if (i == 0) {
        if (mode == 0)
            return !exactFirstOnly || v == xs[0] ? ys[0] : 0.0;
        // Mode 1 at or below the first y: the first x, where the curve starts.
        return xs[0];
    }
    const double x0 = xs[i - 1], y0 = ys[i - 1], x1 = xs[i], y1 = ys[i];
    const double slope = x1 == x0 ? 1e-8 : (y1 - y0) / (x1 - x0);
    const double intercept = y1 - x1 * slope;
    return mode == 0 ? intercept + v * slope : (v - intercept) / slope;
}

} // namespace

double GetyValuexTDATA(const tdata& channel, int mode, double v)
{
    return interpolate(channel.DATAx.data(), channel.DATAy.data(), channel.DATAxCount, mode, v, noCurveValue,
                       false);
}

double GetyValuex(const TMessdatentyp& scratch, int mode, double v)
{
    return interpolate(scratch.x.data(), scratch.y.data(), scratch.eintraege, mode, v, 0.0, true);
}
