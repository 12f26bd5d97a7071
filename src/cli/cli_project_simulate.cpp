/*
 * Implements `project simulate`. It reads a project, runs each named way's crossover through one
 * shared simulation into its own diagram channel, then forms the sum in channel 6 and prints a
 * comma-separated table. The diagram and the simulation object are shared by all ways, so each
 * StartSimu adds one channel, and ZeigeSummenFrequenzganz has to come after every way has run.
 * Project file names are resolved through projectFilePath. The table joins each way's points to
 * the sum's points by exact frequency.
 */
#include "cli/cli_app.h"
#include "cli/json_writer.h"

#include "crossover/acoustic_sum.h"
#include "crossover/fw_document.h"
#include "crossover/measured_driver.h"
#include "crossover/simulation_run.h"
#include "diagram/diagram_model.h"
#include "project/project_document.h"
#include "project/project_window_texts.h"

#include <QDir>
#include <QFileInfo>

#include <map>

namespace {

// A name counts as given when it has at least two characters after trimming; for example, "" and
// "A" count as unnamed, and such ways are skipped.
bool named(const QString& name)
{
    return name.trimmed().size() >= 2 && name.trimmed() != QLatin1String("?");
}

// A file of the project: as written when absolute, else beside the project file, else in the
// project's folder.
QString projectFilePath(const QString& projectFile, const ProjectDocument& project, const QString& name)
{
    // Unnamed and absolute names come back unchanged.
    if (!named(name) || QFileInfo(name).isAbsolute())
        return name;
    const QString beside = QFileInfo(projectFile).dir().filePath(name);
    // The path beside the project file is used when that file exists, and also when the project
    // records no folder; in that second case a missing file is reported under that path.
    if (QFileInfo(beside).isFile() || project.folder.isEmpty())
        return beside;
    return QDir(project.folder).filePath(name);
}

} // namespace

// Way k into channel k with its measured files where the way has them, then the sum into channel
// 6, printed as one table: per row the sum's frequency, each way's level and phase there, and the
// sum's level and phase (and group delay when asked).
int projectSimulate(CliContext& cli)
{
    if (const QString wrong = plotOptionProblem(cli); !wrong.isEmpty())
        return cli.usage(wrong);
    ProjectDocument project;
    if (!readProject(cli.args[0], project, cli.dialogs))
        return ExitFailed;
    auto diagram = DiagramModel::create();
    CrossoverSimulation simulation(*diagram);
    SimulationChoice choice;
    choice.autoY = false;
    FWDocument document;
    std::vector<int> ways;
    for (int k = 1; k <= ProjectDocument::wayCount; ++k) {
        const LSPtyp& way = project.ways[k];
        if (!named(way.FWDatei))
            continue;
        // The document is reset before each read so that no parts of the previous way carry over.
        // After the loop it still holds the last way's crossover, and that is what the sum step
        // receives.
        document = FWDocument();
        if (!readWholeCrossover(projectFilePath(cli.args[0], project, way.FWDatei), document, cli.dialogs))
            return ExitFailed;
        useWayMeasurements(document, projectFilePath(cli.args[0], project, way.Dateiname));
        // Way k is written to diagram channel k and phase slot k, and the table reads both back
        // later by that number.
        choice.channel = k;
        if (!simulation.StartSimu(document, choice, cli.dialogs))
            return ExitFailed;
        ways.push_back(k);
    }
    if (ways.empty()) {
        cli.dialogs.error(GetText(texts::NoCrossoverInProject));
        return ExitFailed;
    }
    // This runs only after every named way has been simulated, and it writes the sum into channel
    // 6.
    if (!simulation.ZeigeSummenFrequenzganz(document, choice, cli.dialogs))
        return ExitFailed;

    const tdata& sum = diagram->channel(6);
    const FWPhaseStore& phases = simulation.FWPhase();
    std::vector<double> f, sumPhase;
    // The sum's points decide the table's rows; frequency and phase are copied into vectors so
    // that groupDelaySeconds can work on them.
    for (std::uint32_t i = 0; i < sum.DATAxCount; ++i) {
        f.push_back(sum.DATAx[i]);
        sumPhase.push_back(phases.at(6, int(i)));
    }
    const bool withDelay = cli.has(QStringLiteral("group-delay"));
    const std::vector<double> delay = withDelay ? groupDelaySeconds(f, sumPhase) : std::vector<double>();
    // Each way's point index by frequency.
    std::vector<std::map<float, int>> index(ways.size());
    // Keys are exact float frequencies; if a frequency repeats within a channel, its last index
    // wins.
    for (std::size_t w = 0; w < ways.size(); ++w) {
        const tdata& channel = diagram->channel(ways[w]);
        for (std::uint32_t i = 0; i < channel.DATAxCount; ++i)
            index[w][channel.DATAx[i]] = int(i);
    }

    cli.out << "f_hz";
    for (int k : ways)
        cli.out << ",db_" << k << ",phase_deg_" << k;
    cli.out << ",db,phase_deg" << (withDelay ? ",group_delay_ms" : "") << '\n';
    for (std::uint32_t i = 0; i < sum.DATAxCount; ++i) {
        cli.out << Json::number(sum.DATAx[i]).toString();
        for (std::size_t w = 0; w < ways.size(); ++w) {
            // std::map::at throws when a sum frequency has no exactly equal point in this way's
            // channel, so every sum frequency must appear in every way.
            const int j = index[w].at(sum.DATAx[i]);
            cli.out << ',' << Json::number(diagram->channel(ways[w]).DATAy[j]).toString() << ','
                    << Json::number(phases.at(ways[w], j)).toString();
        }
        cli.out << ',' << Json::number(sum.DATAy[i]).toString() << ',' << Json::number(sumPhase[i]).toString();
        if (withDelay)
            cli.out << ',' << Json::number(delay[i] * 1000.0).toString();
        cli.out << '\n';
    }
    if (cli.has(QStringLiteral("plot")))
        return plotSimulation(cli, *diagram, phases, 6, QFileInfo(cli.args[0]).fileName());
    return ExitDone;
}
