#include "app/corvana_startup.h"

#include "remote/reachability.h"
#include "remote/remote_connection.h"
#include "shell/app_paths.h"
#include "shell/ui/desktop_shell.h"
#include "shell/ui/screenshots.h"

#include <QApplication>
#include <QTextStream>

namespace {

int saveScreenshots(DesktopShell& shell, const QString& folder)
{
    QString error;
    const QStringList files =
        takeScreenshots(shell, folder, qEnvironmentVariable("CORVANA_SCREENSHOT_SUFFIX"), &error);
    QTextStream out(stdout);
    for (const QString& file : files)
        out << file << '\n';
    if (!error.isEmpty()) {
        QTextStream(stderr) << "corvana: could not write " << error << '\n';
        return 1;
    }
    return 0;
}

} // namespace

int runCorvana(QApplication& app)
{
    DesktopShell shell;
    StartupEnvironment environment;
    environment.german = userLanguageIsGerman();
    environment.remote = loadRemoteConnectionValues();
    if (environment.remote.isConfigured()) {
        environment.reachability = [remote = environment.remote]() -> std::optional<bool> {
            return remoteServerReachable(remote);
        };
    }
    shell.start(environment);

    const QString screenshots = qEnvironmentVariable("CORVANA_SCREENSHOTS");
    if (!screenshots.isEmpty())
        return saveScreenshots(shell, screenshots);

    // Files named on the command line (as a file manager passes them) open in their windows.
    shell.openStartFiles(app.arguments().mid(1));
    return shell.run(app);
}
