#include "cli/cli_app.h"
#include "cli/cli_start.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <memory>

// corvana-cli-full: every command, those that draw or use the network included.
int main(int argc, char* argv[])
{
    installQuietQtMessages();
    // Commands that draw (fonts, pictures) need the GUI side of Qt; the others start on a plain
    // core application: no platform plug-in, no font configuration, a faster start.
    std::unique_ptr<QCoreApplication> app;
    if (cliCommandDraws(argc, argv)) {
        // The command line never shows a window; it runs without a display.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    return runCli(QCoreApplication::arguments());
}
