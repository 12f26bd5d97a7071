#include "diagram/channel_smoothing.h"
#include "diagram/curve_file.h"
#include "diagram/curve_interpolation.h"
#include "diagram/diagram_model.h"
#include "diagram/diagram_painter.h"
#include "diagram/diagram_scene.h"
#include "shell/scripted_dialogs.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <cmath>

namespace {

// A full channel: 32768 points from 20 Hz to 20 kHz with a ripple.
void fillFullChannel(tdata& c)
{
    for (int i = 0; i < maxCurvePoints; ++i) {
        c.DATAx[i] = static_cast<float>(20 * std::pow(1000.0, i / double(maxCurvePoints - 1)));
        c.DATAy[i] = static_cast<float>(85 + 3 * std::sin(i * 0.01));
    }
    c.DATAxCount = maxCurvePoints;
    c.DATAVISIBLE = true;
}

// Fonts need the application object; the offscreen platform serves it without a display.
void ensureGuiApplication()
{
    if (QCoreApplication::instance())
        return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "corvana_bench";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv); // a widget application, for the window benchmarks of the run
}

} // namespace

// Smoothing of a full channel at 1/32 octave, the finest and slowest list entry.
static void BM_SmoothFullChannel(benchmark::State& state)
{
    auto diagram = DiagramModel::create();
    ScriptedDialogs dialogs;
    tdata original;
    fillFullChannel(original);
    for (auto _ : state) {
        diagram->channel(1) = original;
        benchmark::DoNotOptimize(smoothproc(*diagram, 1, 6, true, dialogs));
    }
}
BENCHMARK(BM_SmoothFullChannel)->Unit(benchmark::kMillisecond);

// The same samples read with the linear search from the start of the curve, for comparison with
// the bisection the smoothing uses.
static void BM_SmoothFullChannelLinearSearch(benchmark::State& state)
{
    tdata c;
    fillFullChannel(c);
    const double last = c.DATAx[maxCurvePoints - 1];
    for (auto _ : state) {
        double xs = c.DATAx[0];
        double sample = xs;
        double sum = 0;
        do {
            sample = xs;
            for (int k = 0; k < 32; ++k, sample += xs / 32 / 32)
                sum += interpolateCurve(c.DATAx.data(), c.DATAy.data(), maxCurvePoints, 0, sample, 0.0, true);
            xs = sample;
        } while (sample < last - last / 32);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_SmoothFullChannelLinearSearch)->Unit(benchmark::kMillisecond);

// Reading a measurement export of a channel's worth of lines with a decimal comma.
static void BM_ParseFrdFullChannel(benchmark::State& state)
{
    QByteArray text = "* exported\r\nFreq(Hz)\tSPL(dB)\tPhase(deg)\r\n";
    for (int i = 0; i < maxCurvePoints; ++i) {
        text += QByteArray::number(20 * std::pow(1000.0, i / double(maxCurvePoints - 1)), 'f', 4)
                    .replace('.', ',') +
                "\t85,25\t-12,5\r\n";
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(parseCurveText(text));
    state.SetBytesProcessed(state.iterations() * text.size());
}
BENCHMARK(BM_ParseFrdFullChannel)->Unit(benchmark::kMillisecond);

// Everything the window paints, with six full channels.
static void BM_FormPaintSixFullChannels(benchmark::State& state)
{
    auto diagram = DiagramModel::create();
    for (int k = 1; k <= 6; ++k)
        fillFullChannel(diagram->channel(k));
    for (auto _ : state)
        benchmark::DoNotOptimize(FormPaint(*diagram, 1200, 800));
}
BENCHMARK(BM_FormPaintSixFullChannels)->Unit(benchmark::kMillisecond);

// The scene of six channels painted as the window paints it, at the device pixel ratio of the
// second argument (1 or 2): full channels of 32768 points with a ripple (first argument 0, the
// worst case, every pixel column with its rise and fall), or the 363 points of a simulation run
// (first argument 1).
static void BM_PaintSixChannels(benchmark::State& state)
{
    ensureGuiApplication();
    auto diagram = DiagramModel::create();
    for (int k = 1; k <= 6; ++k) {
        tdata& c = diagram->channel(k);
        fillFullChannel(c);
        if (state.range(0) == 1) {
            for (int i = 0; i < 363; ++i) {
                c.DATAx[i] = static_cast<float>(20 * std::pow(1000.0, i / 362.0));
                c.DATAy[i] = static_cast<float>(60 + 5 * k + 10 * std::sin(i * 0.02 * k));
            }
            c.DATAxCount = 363;
        }
        c.DATAPENwidth = 2;
    }
    const int ratio = static_cast<int>(state.range(1));
    const DiagramScene scene = FormPaint(*diagram, 1200, 800);
    QImage image(1200 * ratio, 800 * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    for (auto _ : state) {
        QPainter painter(&image);
        paintDiagramScene(painter, scene);
    }
    benchmark::DoNotOptimize(image.constBits());
}
BENCHMARK(BM_PaintSixChannels)->ArgsProduct({{0, 1}, {1, 2}})->Unit(benchmark::kMillisecond);
