#include "diagram/diagram_model.h"
#include "diagram/diagram_painter.h"
#include "enclosure/box_calculator.h"
#include "enclosure/enclosure_simulation.h"
#include "shell/scripted_dialogs.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>

namespace {

// Painting text needs the font database of a GUI application (offscreen platform).
void ensureGuiApplication()
{
    static int argc = 1;
    static char name[] = "corvana_bench";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = QGuiApplication::instance() ? nullptr : new QGuiApplication(argc, argv);
    (void)app;
}

// The calculator's vented page after its first calculation: Qts 0.4, Vas 50 l, fs 30 Hz, a round
// port, the response view in channel 1.
struct PreviewSetup {
    std::unique_ptr<DiagramModel> diagram = DiagramModel::create();
    EnclosureSimulation simulation{*diagram, 20};
    EnclosureCalculatorState state;
    ScriptedDialogs dialogs;
    BoxCalculator calculator{state, dialogs, simulation.runner()};

    PreviewSetup()
    {
        EnclosureCalculatorFields& f = state.fields;
        f.Editlsp = QStringLiteral("Bench woofer");
        f.EditVas = QStringLiteral("50");
        f.Editfms = QStringLiteral("30");
        f.Editqms = QStringLiteral("4");
        f.Editqes = QStringLiteral("0.4444");
        f.Editqts = QStringLiteral("0.4");
        f.editXmax = QStringLiteral("5");
        f.Editsd = QStringLiteral("220");
        f.Editre = QStringLiteral("5.6");
        f.EditPower = QStringLiteral("60");
        f.Editle = QStringLiteral("0.5");
        f.editdurchmesser = QStringLiteral("7");
        f.cbSimulationR = 0;
        f.cbxyKanalRE = 1;
        calculator.CalcBassreflex();
    }
};

} // namespace

// One step of the calculator's live preview on the vented page: a new port diameter, the page's
// calculation, the 1181-point response into the channel, the diagram painted at 900 × 560. The
// aim is one frame at 60 Hz (16.7 ms).
static void BM_EnclosurePreviewStepVented(benchmark::State& state)
{
    ensureGuiApplication();
    PreviewSetup s;
    bool wide = false;
    for (auto _ : state) {
        wide = !wide;
        s.state.fields.editdurchmesser = wide ? QStringLiteral("8") : QStringLiteral("7");
        s.calculator.CalcBassreflex();
        const QImage picture = renderDiagram(*s.diagram, 900, 560);
        benchmark::DoNotOptimize(picture.constBits());
    }
    if (s.diagram->channel(1).DATAxCount != 1161)
        state.SkipWithError("the preview wrote no response");
}
BENCHMARK(BM_EnclosurePreviewStepVented)->Unit(benchmark::kMillisecond);

// The same step with the port-resonance network (the port as a line section).
static void BM_EnclosurePreviewStepVentedPortResonance(benchmark::State& state)
{
    ensureGuiApplication();
    PreviewSetup s;
    s.state.fields.acSimuPortResonanz = true;
    bool wide = false;
    for (auto _ : state) {
        wide = !wide;
        s.state.fields.editdurchmesser = wide ? QStringLiteral("8") : QStringLiteral("7");
        s.calculator.CalcBassreflex();
        const QImage picture = renderDiagram(*s.diagram, 900, 560);
        benchmark::DoNotOptimize(picture.constBits());
    }
}
BENCHMARK(BM_EnclosurePreviewStepVentedPortResonance)->Unit(benchmark::kMillisecond);
