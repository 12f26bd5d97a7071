#include "cli/cli_app.h"
#include "cli/cli_databases.h"
#include "cli/cli_project.h"

#include "db/driver_database.h"
#include "project/project_document.h"
#include "shell/ini_file.h"
#include "shell/number_text.h"
#include "shell/win1252_codec.h"

#include <QDir>
#include <QFileInfo>

#include <cmath>
#include <optional>

namespace {

// Beyond any loudspeaker, and small enough to be written in fixed point.
constexpr double kMaxVolumeLitres = 1e6;

// "?" and an empty text mean "none" in every name the project file holds.
bool isNone(const QString& text)
{
    return text.isEmpty() || text == QLatin1String("?");
}

std::optional<int> wayNumber(const QString& text)
{
    bool ok = false;
    const int n = text.toInt(&ok);
    if (!ok || n < 1 || n > ProjectDocument::wayCount)
        return std::nullopt;
    return n;
}

// The project file is Windows-1252 text; a character outside it would come back as '?', and the
// name would no longer find its driver or file.
bool storableText(const QString& text, CliContext& cli)
{
    if (decodeWindows1252(encodeWindows1252(text)) == text)
        return true;
    cli.dialogs.showErrorBox(QStringLiteral("the project file holds Windows-1252 text only, not: ") + text);
    return false;
}

// Reads back what was written, so the output shows the file, not the intention.
int printProjectFile(CliContext& cli, const QString& file)
{
    ProjectDocument written;
    if (!readProject(file, written, cli.dialogs))
        return ExitFailed;
    cli.out << projectJson(written).toString() << '\n';
    return ExitDone;
}

// The file holds way 1 and the ways behind it up to the first one without a name; giving the
// ways up to `way` the name "?" (no driver) keeps that way in the file.
void keepWaysUpTo(ProjectDocument& project, int way)
{
    for (int n = 1; n <= way; ++n) {
        if (project.ways[n].LSPBezeichnung.isEmpty())
            project.ways[n].LSPBezeichnung = QStringLiteral("?");
    }
}

int projectNew(CliContext& cli)
{
    const QString file = cli.args[0];
    int ways = 1;
    if (cli.has(QStringLiteral("ways"))) {
        const std::optional<int> n = wayNumber(cli.option(QStringLiteral("ways")));
        if (!n)
            return cli.usage(QStringLiteral("--ways takes a number of ways 1..5: ") +
                             cli.option(QStringLiteral("ways")));
        ways = *n;
    }
    if (QFileInfo::exists(file)) {
        cli.dialogs.showErrorBox(QStringLiteral("project file exists already, not replaced: ") + file);
        return ExitFailed;
    }
    // As the project window's "New" leaves it: no enclosure file, empty notes, a cost table
    // with its header row only.
    ProjectDocument project;
    project.enclosureFile = QStringLiteral("?");
    project.costTable = {CostRow{}};
    keepWaysUpTo(project, ways);
    if (!writeProject(file, project, cli.dialogs))
        return ExitFailed;
    return printProjectFile(cli, file);
}

// What one `project set` changes; an absent value leaves its field as it is.
struct ProjectChanges {
    int way = 0; // 0: no way option
    std::optional<QString> driver;
    std::optional<QString> crossoverFile;
    std::optional<float> volume;
    std::optional<QString> enclosureFile;
    std::optional<QString> measurementFile;
};

// The options as given; a usage text when they do not fit together.
std::optional<QString> parseChanges(const CliContext& cli, ProjectChanges& changes)
{
    const auto take = [&cli](const char* name, std::optional<QString>& value) {
        if (cli.has(QLatin1String(name)))
            value = cli.option(QLatin1String(name));
    };
    take("driver", changes.driver);
    take("xover", changes.crossoverFile);
    take("enclosure", changes.enclosureFile);
    take("measurement", changes.measurementFile);
    if (cli.has(QStringLiteral("volume"))) {
        const QString given = cli.option(QStringLiteral("volume"));
        const std::optional<double> litres = parseNumberText(given);
        if (!litres || !std::isfinite(*litres) || *litres < 0 || *litres > kMaxVolumeLitres)
            return QStringLiteral("--volume takes a net volume in litres, 0 to 1000000: ") + given;
        changes.volume = static_cast<float>(*litres);
    }
    const bool wayOption = changes.driver || changes.crossoverFile || changes.volume;
    if (cli.has(QStringLiteral("way"))) {
        const std::optional<int> way = wayNumber(cli.option(QStringLiteral("way")));
        if (!way)
            return QStringLiteral("--way takes a way number 1..5: ") + cli.option(QStringLiteral("way"));
        changes.way = *way;
    } else if (wayOption) {
        return QStringLiteral("--driver, --xover and --volume need --way K");
    }
    if (!changes.way && !changes.enclosureFile && !changes.measurementFile)
        return QStringLiteral("project set needs --way, --enclosure or --measurement");
    return std::nullopt;
}

// A file option: "?" or empty clears the reference (to `none`); anything else must name an
// existing file and is stored with its full path, which every module finds whatever the project
// folder and the module directories are.
bool resolveFileOption(std::optional<QString>& option, const QString& what, const QString& none,
                       CliContext& cli)
{
    if (!option)
        return true;
    if (isNone(*option)) {
        option = none;
        return true;
    }
    const QFileInfo info(*option);
    if (!info.isFile()) {
        cli.dialogs.showErrorBox(what + QStringLiteral(" file not found: ") + *option);
        return false;
    }
    option = QDir::cleanPath(info.absoluteFilePath());
    return storableText(*option, cli);
}

// The driver database's take-over into a way: the driver's name, Thiele-Small values and frame
// (with its type code) replace the way's; the way's crossover, measurement file and enclosure
// choice stay. "?" or empty removes the driver.
bool takeOverDriver(const QString& name, LSPtyp& way, CliContext& cli)
{
    if (isNone(name)) {
        way.LSPBezeichnung = QStringLiteral("?");
        way.Wandler.Typ.clear();
        return true;
    }
    CliDatabases databases(cli.dialogs);
    if (!databases.drivers.SetDataBaseFile() ||
        !databases.drivers.GeheZumDatensatz(QStringLiteral("BEZ"), name, false, true))
        return false;
    const LSPtyp& driver = databases.drivers.selectedDriver();
    if (!storableText(driver.LSPBezeichnung, cli) || !storableText(driver.Wandler.Typ, cli))
        return false;
    way.LSPBezeichnung = driver.LSPBezeichnung;
    way.THS = driver.THS;
    way.Wandler = driver.Wandler;
    return true;
}

// Nothing is written unless every change can be made.
int projectSet(CliContext& cli)
{
    const QString file = cli.args[0];
    ProjectChanges changes;
    if (const std::optional<QString> wrong = parseChanges(cli, changes))
        return cli.usage(*wrong);

    ProjectDocument project;
    if (!readProject(file, project, cli.dialogs))
        return ExitFailed;
    // Every project file holds way 1; without it this is some other file, which must not be
    // replaced by a project.
    if (!looksLikeProjectFile(file)) {
        cli.dialogs.showErrorBox(QStringLiteral("not a project file (no section LSP1): ") + file);
        return ExitFailed;
    }
    if (!resolveFileOption(changes.crossoverFile, QStringLiteral("crossover"), QString(), cli) ||
        !resolveFileOption(changes.enclosureFile, QStringLiteral("enclosure"), QStringLiteral("?"), cli) ||
        !resolveFileOption(changes.measurementFile, QStringLiteral("measurement"), QString(), cli))
        return ExitFailed;

    if (changes.way) {
        keepWaysUpTo(project, changes.way);
        LSPtyp& way = project.ways[changes.way];
        if (changes.driver && !takeOverDriver(*changes.driver, way, cli))
            return ExitFailed;
        if (changes.crossoverFile)
            way.FWDatei = *changes.crossoverFile;
        if (changes.volume)
            way.Gehaeuse.Volumen = *changes.volume;
    }
    if (changes.enclosureFile)
        project.enclosureFile = *changes.enclosureFile;
    if (changes.measurementFile)
        project.measurementFile = *changes.measurementFile;

    if (!writeProject(file, project, cli.dialogs))
        return ExitFailed;
    return printProjectFile(cli, file);
}

} // namespace

void addProjectEditCommands(std::vector<CliCommand>& commands)
{
    commands.push_back({QStringLiteral("project"),
                        QStringLiteral("new"),
                        QStringLiteral("project new FILE.pr [--ways N]"),
                        1,
                        1,
                        {QStringLiteral("ways")},
                        {},
                        projectNew});
    commands.push_back(
        {QStringLiteral("project"),
         QStringLiteral("set"),
         QStringLiteral("project set FILE.pr [--way K [--driver NAME] [--xover FILE] [--volume L]] "
                        "[--enclosure FILE] [--measurement FILE]"),
         1,
         1,
         {QStringLiteral("way"), QStringLiteral("driver"), QStringLiteral("xover"), QStringLiteral("volume"),
          QStringLiteral("enclosure"), QStringLiteral("measurement")},
         {},
         projectSet});
}
