#include "app/corvana_startup.h"

#include "project/engine_timing.h"
#include "remote/reachability.h"
#include "remote/remote_connection.h"
#include "shell/app_paths.h"
#include "shell/ui/desktop_shell.h"
#include "shell/ui/screenshots.h"

#include <QApplication>
#include <QFile>
#include <QTextStream>

#include <algorithm>
#include <vector>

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

// The hot engines timed inside the program after its normal start-up (databases open, fonts
// loaded, main window shown): on the window thread, where the program runs them, and in a fresh
// thread for comparison; the median of five measurements each. Written to `target` ("-": stdout).
int measureEngines(const QString& target)
{
    struct Plan {
        int runs;
        double unit; // seconds per printed unit
        const char* unitName;
    };
    const Plan plans[] = {{200, 1e-6, "us"}, {100, 1e-6, "us"}, {20, 1e-3, "ms"}, {3, 1e-3, "ms"}};
    const auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    QString table = QStringLiteral("engine\twindow thread\tfresh thread\tunit\n");
    const std::vector<engine_timing::Workload> workloads = engine_timing::hotWorkloads();
    for (std::size_t i = 0; i < workloads.size(); ++i) {
        const Plan& plan = plans[i];
        std::vector<double> onWindowThread, inFreshThread;
        for (int k = 0; k < 5; ++k) {
            onWindowThread.push_back(workloads[i].measure(plan.runs));
            inFreshThread.push_back(engine_timing::timeInFreshThread(workloads[i], plan.runs, false));
        }
        table += QStringLiteral("%1\t%2\t%3\t%4\n")
                     .arg(workloads[i].name)
                     .arg(median(onWindowThread) / plan.unit, 0, 'f', 2)
                     .arg(median(inFreshThread) / plan.unit, 0, 'f', 2)
                     .arg(QLatin1String(plan.unitName));
    }
    QFile out;
    const bool opened = target == QLatin1String("-") ? out.open(stdout, QIODevice::WriteOnly)
                                                     : (out.setFileName(target), out.open(QIODevice::WriteOnly));
    if (!opened || out.write(table.toUtf8()) < 0) {
        QTextStream(stderr) << "corvana: could not write " << target << '\n';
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

    const QString measure = qEnvironmentVariable("CORVANA_MEASURE_ENGINES");
    if (!measure.isEmpty()) {
        app.processEvents(); // the first paint of the main window, as a user's start has it
        return measureEngines(measure);
    }

    // Files named on the command line (as a file manager passes them) open in their windows.
    shell.openStartFiles(app.arguments().mid(1));
    return shell.run(app);
}
