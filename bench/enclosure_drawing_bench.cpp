#include "enclosure/enclosure_3d_model.h"
#include "enclosure/enclosure_document.h"
#include "enclosure/ui/enclosure_drawing_painter.h"
#include "enclosure/ui/view_3d_window.h"
#include "shell/scripted_dialogs.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

namespace {

// Fonts need the application object; the offscreen platform serves it without a display.
void ensureGuiApplication()
{
    if (QGuiApplication::instance())
        return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "corvana_bench";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
}

// A full drawing: a tall box with all 50 slots used, every object type among them.
EnclosureDocument fullDocument()
{
    EnclosureDocument d;
    d.BoxHeight = 120;
    d.BoxWidth = 40;
    d.BoxDepth = 45;
    d.BoxPanelThickness = 2.2f;
    d.DrawScale = 6;
    const std::uint8_t types[] = {3, 4, 5, 6, 10, 11, 12, 13, 14};
    for (int i = 1; i <= EnclosureDocument::slotCount; ++i) {
        Grafiktyp g = defaultEnclosureObject(types[(i - 1) % 9]);
        g.xp = 5 + (i * 7) % 30;
        g.yp = 2 + i * 2.3f;
        g.activ = i == 7;
        d.slot(i) = g;
    }
    d.ElementCount = EnclosureDocument::slotCount;
    return d;
}

void paintFull(benchmark::State& state, qreal ratio, bool dimensions)
{
    ensureGuiApplication();
    const EnclosureDocument document = fullDocument();
    QImage image(QSize(900, 800) * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    EnclosureDrawingOptions options;
    options.scale = document.DrawScale;
    options.dimensions = dimensions;
    options.dimensionFont = QFont(QStringLiteral("tahoma"), 8);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        paintEnclosureDrawing(painter, document, options);
        painter.end();
        benchmark::ClobberMemory();
    }
}

} // namespace

// The editor's paint area with a full document (50 objects), at 1× and 2×, with and without the
// dimensioning.
static void BM_EnclosureDrawingFull(benchmark::State& state)
{
    paintFull(state, 1.0, false);
}
BENCHMARK(BM_EnclosureDrawingFull)->Unit(benchmark::kMillisecond);

static void BM_EnclosureDrawingFull2x(benchmark::State& state)
{
    paintFull(state, 2.0, false);
}
BENCHMARK(BM_EnclosureDrawingFull2x)->Unit(benchmark::kMillisecond);

static void BM_EnclosureDrawingFullDimensions(benchmark::State& state)
{
    paintFull(state, 1.0, true);
}
BENCHMARK(BM_EnclosureDrawingFullDimensions)->Unit(benchmark::kMillisecond);

// One tick of the 3D view's rotation as the window runs it: a 2° turn, the projection of every
// line, and the anti-aliased painting of the strokes into a 1169 × 529 picture.
static void BM_View3DRotationTickPainted(benchmark::State& state)
{
    ensureGuiApplication();
    ScriptedDialogs dialogs;
    LineStore3D store;
    (void)View3D(store, fullDocument(), 1169, 529, dialogs);
    QImage picture(1169, 529, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        store.applyStep(Step3D::RotateYPlus);
        const std::vector<PaintStroke3D> strokes = store.DrawLines();
        picture.fill(Qt::white);
        QPainter painter(&picture);
        paintStrokes3D(painter, strokes, QPoint(0, 0));
    }
    state.counters["lines"] = store.LineCount();
}
BENCHMARK(BM_View3DRotationTickPainted)->Unit(benchmark::kMicrosecond);
