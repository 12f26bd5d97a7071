// Curve files (FRD, ZMA, CSV, text): parsing ends for any bytes, and a curve that was read
// writes in each of the three formats and reads back to the same number of points. The
// equalizer's automatic fit on a curve has its own target (curve_fit).

#include "fuzz_support.h"

#include "diagram/curve_file.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::ensureApplication();
    const std::optional<CurveData> curve = parseCurveText(fuzz::bytes(data, size));
    if (!curve)
        return 0;
    for (const CurveFileKind kind : {CurveFileKind::Frd, CurveFileKind::Zma, CurveFileKind::Csv}) {
        const std::optional<CurveData> again = parseCurveText(curveFileText(*curve, kind));
        if (!again || again->size() != curve->size() || again->hasPhase() != curve->hasPhase())
            std::abort();
    }
    return 0;
}
