#include "cli/cli_app.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <memory>

#include <cstdio>

namespace {

// Qt's own start-up notes (a missing runtime folder and the like) would mix into the stderr
// contract of the commands; only serious ones are shown, or all with CORVANA_DEBUG set.
void quietMessages(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg || qEnvironmentVariableIsSet("CORVANA_DEBUG"))
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

} // namespace

int main(int argc, char* argv[])
{
    qInstallMessageHandler(quietMessages);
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
