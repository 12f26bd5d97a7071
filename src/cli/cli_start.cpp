/*
 * Handles the hand-over between the lean command-line program and the full one. It keeps a
 * registry of runners and a plot writer that the full program fills while it starts, plus the
 * argument scan that decides whether a command line must be passed on. commandWords feeds both
 * cliCommandDraws and commandNeedsFullProgram, and execFullProgram replaces the process when they
 * say so. runInFullProgram looks up its key only when the command runs, so registration must
 * happen before dispatch.
 */
#include "cli/cli_start.h"

#include <QString>
#include <QStringList>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include <unistd.h>

namespace {

DiagramPlotWriter g_plotWriter = nullptr;

std::map<std::string, CliRunner>& registry()
{
    // A function-local static, so registrations made during other files' start-up find the map
    // already built, whatever the initialisation order.
    static std::map<std::string, CliRunner> runners;
    return runners;
}

// The group and command words of the command line (the first two arguments that are no options;
// the global options' values skipped), and whether --plot was given.
struct CommandWords {
    QStringList words;
    bool plot = false;
};

CommandWords commandWords(int argc, char** argv)
{
    CommandWords c;
    for (int i = 1; i < argc; ++i) {
        const QString word = QString::fromLocal8Bit(argv[i]);
        if (word == QLatin1String("--lang") || word == QLatin1String("--config-dir") ||
            word == QLatin1String("--documents-dir")) {
            // These global options take their value from the next argument, which is skipped so
            // that it is not taken for a command word.
            ++i; // its value
            continue;
        }
        if (word == QLatin1String("--plot") || word.startsWith(QLatin1String("--plot="))) {
            c.plot = true;
            // "--plot" takes its value from the next argument, while "--plot=FILE" carries it; for
            // example, "project simulate --plot a.png" yields the words project and simulate.
            i += word == QLatin1String("--plot") ? 1 : 0; // its value
        } else if (!word.startsWith(QLatin1String("--")) && c.words.size() < 2) {
            c.words << word;
        }
    }
    return c;
}

bool draws(const CommandWords& c)
{
    // `curve plot` always draws; the two simulate commands draw only when --plot is given.
    if (c.words == QStringList{QStringLiteral("curve"), QStringLiteral("plot")})
        return true;
    return c.plot && (c.words == QStringList{QStringLiteral("xover"), QStringLiteral("simulate")} ||
                      c.words == QStringList{QStringLiteral("project"), QStringLiteral("simulate")});
}

void quietMessages(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    // Critical and fatal messages always print; all others are dropped unless CORVANA_DEBUG is
    // set.
    if (type == QtCriticalMsg || type == QtFatalMsg || qEnvironmentVariableIsSet("CORVANA_DEBUG"))
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

} // namespace

void installQuietQtMessages()
{
    qInstallMessageHandler(quietMessages);
}

bool registerFullProgramCommand(const char* key, CliRunner run)
{
    registry()[key] = run;
    return true;
}

bool registerDiagramPlotWriter(DiagramPlotWriter writer)
{
    g_plotWriter = writer;
    return true;
}

bool writeDiagramPlot(CliContext& cli, DiagramModel& diagram, const QString& out, QSize size, const QString& title)
{
    if (!g_plotWriter) {
        // Only reached when the program was started in a way that skipped the hand-over.
        cli.err << "error: " << out << ": pictures are drawn by corvana-cli-full" << Qt::endl;
        return false;
    }
    return g_plotWriter(cli, diagram, out, size, title);
}

std::function<int(CliContext&)> runInFullProgram(const char* key)
{
    // The key is copied into a std::string so the runner does not depend on the caller's pointer
    // staying valid.
    return [key = std::string(key)](CliContext& cli) {
        const auto it = registry().find(key);
        if (it == registry().end()) {
            // Only reached when the program was started in a way that skipped the hand-over.
            cli.err << "error: " << QString::fromStdString(key) << " runs in corvana-cli-full" << Qt::endl;
            return int(ExitFailed);
        }
        return it->second(cli);
    };
}

bool cliCommandDraws(int argc, char** argv)
{
    return draws(commandWords(argc, argv));
}

bool commandNeedsFullProgram(int argc, char** argv)
{
    const CommandWords c = commandWords(argc, argv);
    return (!c.words.isEmpty() && c.words[0] == QLatin1String("link")) || draws(c);
}

int execFullProgram(char** argv)
{
    char self[4096];
    // One byte is left spare and the returned length marks the end. If readlink fails, the path
    // stays empty and the bare name is tried, which execv resolves against the working directory.
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    std::string path;
    if (length > 0) {
        path.assign(self, std::size_t(length));
        // Keeps everything up to and including the last slash; for example, /opt/x/bin/corvana-cli
        // becomes /opt/x/bin/.
        path = path.substr(0, path.rfind('/') + 1);
    }
    path += "corvana-cli-full";
    execv(path.c_str(), argv);
    // execv returns only on failure, so reaching this line means the full program did not start.
    std::fprintf(stderr, "error: this command needs %s, which could not be started: %s\n", path.c_str(),
                 std::strerror(errno));
    return ExitFailed;
}
