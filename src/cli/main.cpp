#include "cli/cli_app.h"

#include <QGuiApplication>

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
    // The command line never shows a window; it runs without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    return runCli(QCoreApplication::arguments());
}
