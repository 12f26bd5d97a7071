#include "crossover/crossover_editor.h"
#include "crossover/schematic_painter.h"
#include "crossover/simulation_run.h"
#include "diagram/diagram_model.h"
#include "diagram/diagram_painter.h"
#include "shell/app_config.h"
#include "shell/scripted_dialogs.h"

#include <benchmark/benchmark.h>

#include <QApplication>

namespace {

// Painting text needs the font database of a GUI application (offscreen platform).
void ensureGuiApplication()
{
    static int argc = 1;
    static char name[] = "corvana_bench";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = QGuiApplication::instance()
                                      ? nullptr
                                      : new QApplication(argc, argv); // windows of other benchmarks too
    (void)app;
}

// A second-order low-pass (0.82 mH in series, 10 µF across) in front of an 8-ohm driver.
struct TuningSetup {
    AppConfig config;
    ScriptedDialogs dialogs;
    FWDocument document;
    CrossoverEditor editor{document, config, dialogs};
    std::unique_ptr<DiagramModel> diagram = DiagramModel::create();
    CrossoverSimulation simulation{*diagram};
    SimulationChoice choice;

    TuningSetup()
    {
        editor.edit(QStringLiteral("low-pass"), [this](FWDocument& d) {
            editor.SetzeBauteil({3, 1}, PartKind::AirCoreInductor, 0);
            d.grid.at(3, 1).value = 0.82f;
            d.grid.at(3, 1).networkPosition = 1;
            editor.SetzeBauteil({4, 2}, PartKind::FilmCapacitor, 1);
            d.grid.at(4, 2).value = 10.0f;
            d.grid.at(4, 2).networkPosition = 2;
            editor.SetzeBauteil({7, 3}, PartKind::Driver, 1);
            d.simu.R = QStringLiteral("8");
        });
        editor.setSelectedCell({3, 1});
        simulation.StartSimu(document, choice, dialogs);
    }
};

} // namespace

// One wheel step of live tuning, as the editor window handles it: the value steps along E24 (an
// undoable edit), the 363-point run writes the channel, the diagram is painted at the window's
// usual size. The aim is one frame at 60 Hz (16.7 ms).
static void BM_CrossoverTuningStepToDiagram(benchmark::State& state)
{
    ensureGuiApplication();
    TuningSetup s;
    int direction = 1;
    for (auto _ : state) {
        s.editor.stepValue(direction, ESeries::E24);
        direction = -direction;
        s.simulation.StartSimu(s.document, s.choice, s.dialogs);
        const QImage picture = renderDiagram(*s.diagram, 980, 620);
        benchmark::DoNotOptimize(picture.constBits());
    }
}
BENCHMARK(BM_CrossoverTuningStepToDiagram)->Unit(benchmark::kMillisecond);

// The same step with the schematic repainted too (both windows side by side, at 2× scale).
static void BM_CrossoverTuningStepToBothPictures(benchmark::State& state)
{
    ensureGuiApplication();
    TuningSetup s;
    SchematicStyle style;
    int direction = 1;
    for (auto _ : state) {
        s.editor.stepValue(direction, ESeries::E24);
        direction = -direction;
        s.simulation.StartSimu(s.document, s.choice, s.dialogs);
        const QImage diagram = renderDiagram(*s.diagram, 980, 620);
        const QImage schematic = schematicImage(s.document, style, 2.0);
        benchmark::DoNotOptimize(diagram.constBits());
        benchmark::DoNotOptimize(schematic.constBits());
    }
}
BENCHMARK(BM_CrossoverTuningStepToBothPictures)->Unit(benchmark::kMillisecond);
