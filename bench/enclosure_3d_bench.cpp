#include "enclosure/enclosure_3d_model.h"
#include "enclosure/enclosure_document.h"
#include "shell/scripted_dialogs.h"

#include <benchmark/benchmark.h>

// A nearly full store: the axes, the box and 30 sub-enclosures make 499 of the 500 lines.
static EnclosureDocument fullDocument()
{
    EnclosureDocument d;
    d.BoxHeight = 100;
    d.BoxWidth = 25;
    d.BoxDepth = 30;
    d.BoxPanelThickness = 1.9f;
    for (int i = 1; i <= 30; ++i) {
        Grafiktyp& g = d.slot(i);
        g.Typ = EnclosureObjectType::MidrangeVolume;
        g.xp = 12.5f;
        g.yp = 3.0f * i;
        g.A = 10;
        g.B = 2;
    }
    d.ElementCount = 30;
    return d;
}

// One tick of the automatic rotation: a 2° step and a complete redraw (erase and draw) of 499 lines.
static void BM_View3DRotateAndDrawFull(benchmark::State& state)
{
    ScriptedDialogs dialogs;
    LineStore3D store;
    View3D(store, fullDocument(), 1169, 529, dialogs);
    for (auto _ : state) {
        store.applyStep(Step3D::RotateYPlus);
        benchmark::DoNotOptimize(store.DrawLines());
    }
    state.SetItemsProcessed(state.iterations() * store.LineCount());
}
BENCHMARK(BM_View3DRotateAndDrawFull);

// Building the view from the document: reset, model, move and first drawing.
static void BM_View3DBuildFull(benchmark::State& state)
{
    ScriptedDialogs dialogs;
    const EnclosureDocument d = fullDocument();
    LineStore3D store;
    for (auto _ : state)
        benchmark::DoNotOptimize(View3D(store, d, 1169, 529, dialogs));
}
BENCHMARK(BM_View3DBuildFull);
