#include "shell/ui/screenshots.h"

#include "crossover/ui/crossover_assistant_window.h"
#include "crossover/ui/crossover_screenshots.h"
#include "crossover/ui/crossover_window.h"
#include "crossover/ui/power_dialog.h"
#include "db/ui/article_database_screenshot.h"
#include "project/ui/project_screenshots.h"
#include "project/ui/project_window.h"
#include "db/ui/article_database_window.h"
#include "db/ui/driver_database_screenshot.h"
#include "db/ui/driver_database_window.h"
#include "enclosure/ui/enclosure_calculator_window.h"
#include "enclosure/ui/enclosure_screenshots.h"
#include "enclosure/ui/view_3d_screenshots.h"
#include "enclosure/ui/enclosure_editor_screenshots.h"
#include "enclosure/ui/enclosure_editor_window.h"
#include "diagram/ui/diagram_screenshots.h"
#include "diagram/ui/diagram_window.h"
#include "eq/ui/equalizer_screenshots.h"
#include "eq/ui/equalizer_window.h"
#include "shell/app_paths.h"
#include "shell/info_box_texts.h"
#include "shell/scripted_dialogs.h"
#include "shell/ui/desktop_shell.h"
#include "shell/ui/main_window.h"
#include "shell/ui/settings_dialog.h"
#include "shell/ui/version_info_box.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QPixmap>
#include <QWidget>

namespace {

void settle()
{
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

struct Shots {
    QString folder;
    QString suffix;
    QStringList written;
    QString* error;

    void save(QWidget* window, const QString& name)
    {
        settle();
        const QString file = folder + QLatin1Char('/') + name + suffix + QStringLiteral(".png");
        if (window->grab().save(file, "PNG"))
            written << file;
        else if (error && error->isEmpty())
            *error = file;
    }
};

} // namespace

QStringList takeScreenshots(DesktopShell& shell, const QString& folder, const QString& suffix, QString* error)
{
    QDir().mkpath(folder);
    Shots shots{folder, suffix, {}, error};

    shots.save(&shell.mainWindow(), QStringLiteral("main_window"));

    SettingsDialog* setup = shell.windows().setup;
    setup->show();
    setup->adjustSize();
    shots.save(setup, QStringLiteral("settings_dialog"));
    setup->hide();

    const auto info =
        makeVersionInfoBox(&shell.mainWindow(),
                           ZeigeLaudesVersionTexts(programFileVersion(), dataDir(), shell.config().web.home),
                           QColor(QRgb(infoBoxColor)));
    info->show();
    shots.save(info.get(), QStringLiteral("info_box"));
    info->hide();

    // The response diagram with a simulated two-way crossover and its sum, and with two cursors
    // placed beside the measurement-values window. Messages of the run are collected, not shown.
    ScriptedDialogs quiet;
    QString diagramError;
    shots.written += takeDiagramScreenshots(*shell.windows().diagram, sampleCrossoverFiles(), folder, suffix,
                                            quiet, &diagramError);
    if (error && error->isEmpty())
        *error = diagramError;

    // The catalogues as a fresh start has them.
    const QString drivers = folder + QStringLiteral("/driver_database") + suffix + QStringLiteral(".png");
    takeDriverDatabaseScreenshot(*shell.windows().driverDatabase, drivers);
    if (QFileInfo::exists(drivers))
        shots.written << drivers;
    shell.windows().driverDatabase->hide();
    const QString articles = folder + QStringLiteral("/article_database") + suffix + QStringLiteral(".png");
    takeArticleDatabaseScreenshot(*shell.windows().articleDatabase, articles);
    if (QFileInfo::exists(articles))
        shots.written << articles;
    shell.windows().articleDatabase->hide();

    // A two-way project with its drivers, crossovers, box and cost table.
    shots.written += takeProjectScreenshots(*shell.windows().project, shell.windows().driverDatabase->database(),
                                            shell.windows().articleDatabase->database(), shell.config(),
                                            sampleCrossoverFiles(), folder, suffix);

    // The crossover editor with a second-order low-pass drawn and simulated, and its curve.
    shots.written += takeCrossoverScreenshots(*shell.windows().crossoverEditor, *shell.windows().diagram, folder, suffix);
    shots.written += takeAssistantScreenshot(*shell.windows().crossoverAssistant, folder, suffix);
    shots.written += takePowerDialogScreenshot(shell.windows().crossoverEditor->document(), quiet, folder, suffix);

    // The equalizer with a fitted and refined measurement: before, target and result.
    shots.written += takeEqualizerScreenshot(*shell.windows().equalizer, *shell.windows().diagram, folder, suffix);

    // The enclosure calculator's vented page for a woofer, and its response and excursion.
    shots.written += takeEnclosureCalculatorScreenshots(*shell.windows().enclosureCalculator, *shell.windows().diagram,
                                                        &shell.windows().driverDatabase->database(), folder, suffix);

    // The enclosure editor with a two-way cabinet, its dimensions and its bill of material.
    shots.written += takeEnclosureEditorScreenshots(*shell.windows().enclosureEditor, folder, suffix);
    shell.windows().enclosureEditor->hide();

    // The 3D view of a two-way cabinet, and the enclosure assistant's presets for a two-way project.
    shots.written += takeView3DScreenshots(*shell.windows().view3d, *shell.windows().enclosureEditor, folder, suffix);

    return shots.written;
}
