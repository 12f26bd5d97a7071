/*
 * Produces a documentation picture of the equalizer. It injects a synthetic measurement as the
 * importer and runs the automatic fit and the refinement with all messages collected. It then
 * shows only the three equalizer channels, grabs the equalizer window and the diagram window, and
 * saves them side by side as one PNG.
 */
#include "eq/ui/equalizer_screenshots.h"

#include "diagram/diagram_model.h"
#include "diagram/ui/diagram_window.h"
#include "eq/ui/equalizer_window.h"
#include "shell/scripted_dialogs.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>

#include <cmath>
#include <numbers>

namespace {

// Five rounds of event processing let the layout and repaints queued by the resize and redraw
// finish before the windows are grabbed.
void settle()
{
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

// A resonance of `gain` dB at f0 with quality q, on a logarithmic axis.
double bump(double f, double f0, double gain, double q)
{
    // A Gaussian in octaves. One octave from f0 with q 1 gives gain·e^-2, about 13.5 % of the
    // gain.
    const double octaves = std::log2(f / f0);
    return gain * std::exp(-octaves * octaves * q * q * 2.0);
}

// A small two-way speaker: the bass roll-off, the baffle step, a crossover dip, a tweeter peak and
// a little ripple.
EqCurve sampleMeasurement()
{
    EqCurve curve;
    for (int i = 0; i < 400; ++i) {
        // Gives 400 log-spaced points, from 20 Hz at i 0 to 20 kHz at i 399.
        const double f = 20.0 * std::pow(1000.0, i / 399.0);
        const double r = f / 55.0;
        // A fourth-order high-pass shape at 55 Hz. At f = 55 Hz, r is 1 and the level is
        // 10·log10(1/2), about -3 dB.
        const double highPass = 10.0 * std::log10(std::pow(r, 4) / (1.0 + std::pow(r, 4)));
        const double baffle = 3.0 / (1.0 + std::pow(450.0 / f, 2));
        // An 84 dB base plus the shapes. Above 15 kHz the level falls 1 dB per kHz, so it is 3 dB
        // lower at 18 kHz.
        const double y = 84.0 + highPass + baffle + bump(f, 180, 3.5, 1.6) + bump(f, 2200, -4.5, 1.8) +
                         bump(f, 4800, 5.0, 2.2) + bump(f, 12000, 2.5, 1.0) +
                         0.25 * std::sin(9.0 * std::log(f)) - (f > 15000 ? (f - 15000) / 1000.0 : 0.0);
        curve.append(float(f), float(y));
    }
    return curve;
}

} // namespace

QStringList takeEqualizerScreenshot(EqualizerWindow& window, DiagramWindow& diagramWindow,
                                    const QString& folder, const QString& suffix)
{
    EqualizerDocument& document = window.document();
    // Every channel request returns the same curve, so the fit gives the same result each run.
    document.setImporter([](int) { return std::optional<EqCurve>(sampleMeasurement()); });
    bringWindowUp(&window, true);
    // Messages of the run are collected, not shown.
    ScriptedDialogs quiet;
    document.autoFit(quiet);
    document.refine(quiet);
    document.selected = 0;
    window.refreshAll();
    DiagramModel& diagram = diagramWindow.diagram();
    // Only channels 1, 5 and 6 stay visible, the ones the document draws into.
    for (int k = DiagramModel::firstUserChannel; k <= DiagramModel::lastUserChannel; ++k)
        diagram.channel(k).DATAVISIBLE = k == 1 || k == 5 || k == 6;
    diagram.channel(1).setShortText(QStringLiteral("Result"));
    bringWindowUp(&diagramWindow, false);
    diagramWindow.resize(760, 560);
    diagramWindow.selectChannel(1);
    diagramWindow.redraw();
    settle();

    const QPixmap left = window.grab();
    const QPixmap right = diagramWindow.grab();
    // The canvas is as wide as both grabs and as tall as the taller one, with white behind the
    // shorter. The painter is scoped so it ends before the save.
    QPixmap picture(left.width() + right.width(), std::max(left.height(), right.height()));
    picture.fill(Qt::white);
    {
        QPainter painter(&picture);
        painter.drawPixmap(0, 0, left);
        painter.drawPixmap(left.width(), 0, right);
    }
    QStringList written;
    const QString file = folder + QStringLiteral("/equalizer") + suffix + QStringLiteral(".png");
    if (picture.save(file, "PNG"))
        written << file;
    return written;
}
