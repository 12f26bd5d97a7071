/*
 * Drives the diagram window through a fixed scene for documentation pictures. The user channels
 * are cleared, the crossover files are simulated into them, and the window is sized, shown and
 * grabbed. Cursors are then placed through the canvas and the measurement window, and two more
 * pictures are grabbed. Every grab goes through the local save lambda, which first lets pending
 * events run and collects the names of files written. Only the first failure is recorded in error,
 * and only when the caller passes one.
 */
#include "diagram/ui/diagram_screenshots.h"

#include "crossover/fw_file.h"
#include "crossover/simulation_run.h"
#include "diagram/diagram_axes.h"
#include "diagram/diagram_model.h"
#include "diagram/diagram_scaling.h"
#include "diagram/ui/diagram_canvas.h"
#include "diagram/ui/diagram_window.h"
#include "diagram/ui/measurement_window.h"
#include "shell/app_paths.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPixmap>

namespace {

// Five fixed rounds of event processing let resizes, repaints and posted events from the previous
// steps take effect before a widget is grabbed.
void settle()
{
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

bool simulate(DiagramModel& diagram, const QStringList& files, UserDialogs& dialogs)
{
    CrossoverSimulation simulation(diagram);
    SimulationChoice choice;
    choice.autoY = false;
    FWDocument document;
    // At most five files are read: file k goes into channel k, so only channels 1 to 5 ever take a
    // file.
    for (int k = 1; k <= std::min<int>(int(files.size()), 5); ++k) {
        // The document is reset before each read; after the loop it holds the last file read, and
        // that is what the sum call receives.
        document = FWDocument();
        if (readCrossoverFile(files[k - 1], document, dialogs) == FWReadResult::Refused)
            return false;
        choice.channel = k;
        if (!simulation.StartSimu(document, choice, dialogs))
            return false;
        // The channel name is the file's base name cut to 18 characters, e.g.
        // "woofer_lr2_lowpass_2500hz_zobel" becomes "woofer_lr2_lowpass".
        diagram.Data[k].DATASHORTTXT = QFileInfo(files[k - 1]).completeBaseName().left(18);
    }
    return simulation.ZeigeSummenFrequenzganz(document, choice, dialogs);
}

} // namespace

QStringList sampleCrossoverFiles()
{
    const QString folder = dataDir() + QStringLiteral("/samples/crossover/");
    return {folder + QStringLiteral("woofer_lr2_lowpass_2500hz_zobel.fwd"),
            folder + QStringLiteral("tweeter_lr2_highpass_2500hz_lpad.fwd")};
}

QStringList takeDiagramScreenshots(DiagramWindow& window, const QStringList& crossoverFiles,
                                   const QString& folder, const QString& suffix, UserDialogs& dialogs,
                                   QString* error)
{
    QStringList written;
    QDir().mkpath(folder);
    auto save = [&](QWidget* w, const QString& name) {
        settle();
        const QString file = folder + QLatin1Char('/') + name + suffix + QStringLiteral(".png");
        // A failed grab or save keeps the file out of written; only the first such file name is
        // stored in error.
        if (w->grab().save(file, "PNG"))
            written << file;
        else if (error && error->isEmpty())
            *error = file;
    };

    DiagramModel& diagram = window.diagram();
    // Every user channel is emptied and given pen width 2, so the pictures do not depend on what
    // the session held before.
    for (int k = DiagramModel::firstUserChannel; k <= DiagramModel::lastUserChannel; ++k) {
        diagram.del(k);
        diagram.Data[k].DATAPENwidth = 2;
    }
    // If the simulation fails, no picture has been taken yet, so the returned list is empty.
    if (!simulate(diagram, crossoverFiles, dialogs)) {
        if (error && error->isEmpty())
            *error = QStringLiteral("simulation of ") + crossoverFiles.join(QStringLiteral(", "));
        return written;
    }
    diagram.Longtxt = QStringLiteral("Two-way crossover: woofer, tweeter and sum");
    diagram.YAchse[0].INFO = QStringLiteral("dB");
    diagram.xykanal = 6;
    autoClick(diagram);
    defaultXAxis(diagram);
    window.resize(980, 620);
    window.show();
    window.selectChannel(1);
    save(&window, QStringLiteral("response_diagram"));

    DiagramCanvas* canvas = window.canvas();
    MeasurementWindow* values = window.measurementWindow();
    // The plot rectangle is read after the 980 x 620 resize and show, so the columns computed from
    // it match the grabbed layout.
    const PlotRect plot = canvas->plot();
    auto column = [&](double f) { return xColumn(diagram.xAchse, plot, f); };
    const int row = (plot.starty + plot.stoppy) / 2;
    // Emitting the canvas signal follows the same path as a mouse click. Because the measurement
    // window is hidden here, the window's handler opens it in mode 1 and places no cursor; the two
    // placeCursorAt calls then set the cursors.
    Q_EMIT canvas->plotClicked(column(200), row); // opens the window in x-cursor mode
    settle();
    values->placeCursorAt(column(1000), row);
    values->placeCursorAt(column(5000), row);
    canvas->moveCursorTo(column(2500), row);
    values->ZeigeInfo();
    values->checkZoomButton();
    save(&window, QStringLiteral("response_diagram_cursors"));
    save(values, QStringLiteral("measurement_values"));
    // The measurement window is hidden again so that it does not stay on screen after the
    // pictures.
    values->hide();
    return written;
}
