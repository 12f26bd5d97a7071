/*
 * Both lookups go through interpolateCurve. A channel reports 99999.0 where it has no value, while
 * the scratch record reports 0 there and gives y[0] only at its exact first x.
 */
#include "diagram/channel_store.h"

#include "diagram/curve_interpolation.h"

double GetyValuexTDATA(const tdata& channel, int mode, double v)
{
    return interpolateCurve(channel.DATAx.data(), channel.DATAy.data(), channel.DATAxCount, mode, v,
                            noCurveValue, false);
}

double GetyValuex(const TMessdatentyp& scratch, int mode, double v)
{
    return interpolateCurve(scratch.x.data(), scratch.y.data(), scratch.eintraege, mode, v, 0.0, true);
}
