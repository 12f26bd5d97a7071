#include "app/corvana_startup.h"

#include "shell/app_paths.h"
#include "shell/config_io.h"
#include "shell/language_texts.h"
#include "shell/provisioning.h"
#include "shell/shipped_data.h"
#include "shell/ui/main_window.h"
#include "shell/ui/qt_user_dialogs.h"
#include "shell/ui/startup_splash.h"
#include "shell/ui/widget_translation.h"

#include <QApplication>
#include <QScreen>

namespace {

void placeMainWindow(MainWindow& window, const AppConfig& config)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    window.move(checkscreen(QLatin1Char('L'), config.system.FormL[0], screen.width(), screen.height()),
                checkscreen(QLatin1Char('T'), config.system.FormT[0], screen.width(), screen.height()));
}

void rememberWindowPositions(AppConfig& config, const MainWindow& window)
{
    config.system.FormL[0] = window.x();
    config.system.FormT[0] = window.y();
}

} // namespace

int runCorvana(QApplication& app)
{
    StartupSplash splash;
    splash.show();
    splash.setInfoText(QStringLiteral("Please wait..."));

    MainWindow mainWindow;
    QtUserDialogs dialogs(&mainWindow);
    if (userLanguageIsGerman())
        LoadLanguageFile(QStringLiteral("DE.txt"), false, dialogs);

    const ConfigContext context = ConfigContext::system();
    AppConfig config = loadStartupConfiguration(context);
    mainWindow.setUserId(config.system.Spkey[1]);
    placeMainWindow(mainWindow, config);

    QString provisionError;
    provisionDocuments(documentsDir(), dataDir(), &provisionError);
    provisionDatabases(config, shippedDatabaseDir(), &provisionError);
    if (!provisionError.isEmpty())
        dialogs.showErrorBox(QStringLiteral("Folder or file can not be created: ") + provisionError);

    TranslateForm(&mainWindow);
    splash.finish(&mainWindow);
    mainWindow.show();

    QObject::connect(&mainWindow, &MainWindow::closing, &mainWindow, [&] {
        rememberWindowPositions(config, mainWindow);
        QString error;
        if (!storeConfiguration(config, context, &error))
            dialogs.showErrorBox(QStringLiteral("Configuration not saved: ") + currentConfigFile() +
                                 QLatin1Char('\n') + error);
    });
    return app.exec();
}
