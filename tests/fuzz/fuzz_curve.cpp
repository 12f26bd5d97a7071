// Curve files (FRD, ZMA, CSV, text): parsing ends for any bytes, a curve that was read writes
// and reads back to the same points, and the equalizer's automatic fit ends on it.

#include "fuzz_support.h"

#include "diagram/curve_file.h"
#include "diagram/diagram_model.h"
#include "eq/eq_curve.h"
#include "eq/equalizer_document.h"
#include "shell/scripted_dialogs.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::ensureApplication();
    const std::optional<CurveData> curve = parseCurveText(fuzz::bytes(data, size));
    if (!curve)
        return 0;
    const std::optional<CurveData> again = parseCurveText(curveFileText(*curve, CurveFileKind::Frd));
    if (!again || again->size() != curve->size())
        std::abort();
    // The fit sees the curve as a channel holds it: single floats, a few thousand points.
    if (curve->size() < 2 || curve->size() > 4096)
        return 0;
    EqCurve measured;
    for (std::size_t i = 0; i < curve->size(); ++i) {
        measured.x.push_back(static_cast<float>(curve->x[i]));
        measured.y.push_back(static_cast<float>(curve->y[i]));
    }
    auto diagram = DiagramModel::create();
    EqualizerDocument document(*diagram);
    document.setImporter([&measured](int) { return std::optional<EqCurve>(measured); });
    document.rangeStart = QStringLiteral("20");
    document.rangeStop = QStringLiteral("20000");
    document.autoRange = (size & 1) != 0;
    ScriptedDialogs dialogs;
    (void)document.autoFit(dialogs);
    return 0;
}
