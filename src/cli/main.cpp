#include "cli/cli_app.h"
#include "cli/cli_start.h"

#include <QCoreApplication>

// corvana-cli: starts on a core application without Qt's drawing and network libraries and hands
// the commands that need them to corvana-cli-full.
int main(int argc, char* argv[])
{
    if (commandNeedsFullProgram(argc, argv))
        return execFullProgram(argv);
    installQuietQtMessages();
    QCoreApplication app(argc, argv);
    return runCli(QCoreApplication::arguments());
}
