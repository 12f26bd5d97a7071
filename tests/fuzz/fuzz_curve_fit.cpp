// The equalizer's automatic fit on a curve read from the bytes: it ends for every curve. The
// fit's work grows with the points, so only small curves are fitted (the parser has its own
// target, curve); the faults the fit had (levels too high for single floats, frequencies beyond
// the integer range) show on a few points as well as on thousands.

#include "fuzz_support.h"

#include "diagram/curve_file.h"
#include "diagram/diagram_model.h"
#include "eq/eq_curve.h"
#include "eq/equalizer_document.h"
#include "shell/scripted_dialogs.h"

namespace {
constexpr std::size_t kMostPoints = 64;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::ensureApplication();
    const std::optional<CurveData> curve = parseCurveText(fuzz::bytes(data, size));
    if (!curve || curve->size() < 2 || curve->size() > kMostPoints)
        return 0;
    // The fit sees the curve as a channel holds it: single floats.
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
