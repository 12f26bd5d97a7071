/*
 * Serves the simulation commands. "xover simulate" runs one crossover into a DiagramModel channel
 * and prints frequency, level and phase as CSV, with an optional plot. "xover sum" runs up to five
 * crossovers into channels 1 to 5 and prints their sum from channel 6. CrossoverSimulation writes
 * curves into the diagram and keeps phases in an FWPhaseStore indexed by channel and point, which
 * printCurve and plotSimulation both read. readWholeCrossover, plotOptionProblem and
 * plotSimulation are shared with other commands, and the project simulate command is registered
 * here too.
 */
#include "cli/cli_app.h"
#include "cli/json_writer.h"

#include "crossover/acoustic_sum.h"
#include "crossover/fw_file.h"
#include "crossover/simulation_run.h"
#include "diagram/diagram_model.h"
#include "shell/input_texts.h"

#include <QFileInfo>

#include <cmath>

namespace {

// With --group-delay a fourth column, the group delay in ms from the phases.
void printCurve(CliContext& cli, const char* header, const tdata& channel, const FWPhaseStore& phases,
                int index)
{
    // The delay is computed only when the flag is set, from the frequency and phase pairs of the
    // printed channel.
    const bool withDelay = cli.has(QStringLiteral("group-delay"));
    std::vector<double> delay;
    if (withDelay) {
        std::vector<double> f, phase;
        for (std::uint32_t i = 0; i < channel.DATAxCount; ++i) {
            f.push_back(channel.DATAx[i]);
            phase.push_back(phases.at(index, static_cast<int>(i)));
        }
        delay = groupDelaySeconds(f, phase);
        // Resized to the point count so every row below can be indexed, whatever length
        // groupDelaySeconds returns.
        delay.resize(channel.DATAxCount);
    }
    cli.out << header << (withDelay ? ",group_delay_ms" : "") << '\n';
    for (std::uint32_t i = 0; i < channel.DATAxCount; ++i) {
        cli.out << Json::number(channel.DATAx[i]).toString() << ','
                << Json::number(channel.DATAy[i]).toString() << ','
                << Json::number(phases.at(index, static_cast<int>(i))).toString();
        if (withDelay)
            cli.out << ',' << Json::number(delay[i] * 1000.0).toString();
        cli.out << '\n';
    }
}

// Defaults are response and rc; any other value of either option gives no choice, and the caller
// turns that into a usage error.
std::optional<SimulationChoice> choiceFromOptions(CliContext& cli)
{
    SimulationChoice choice;
    choice.autoY = false;
    const QString display = cli.option(QStringLiteral("display"), QStringLiteral("response"));
    const QString zOption = cli.option(QStringLiteral("z-option"), QStringLiteral("rc"));
    if (display != QLatin1String("response") && display != QLatin1String("impedance"))
        return std::nullopt;
    if (zOption != QLatin1String("rc") && zOption != QLatin1String("driver"))
        return std::nullopt;
    choice.display = display == QLatin1String("impedance") ? SimuDisplay::Impedance : SimuDisplay::Response;
    choice.impedanceOption =
        zOption == QLatin1String("driver") ? ImpedanceOption::DriverOnly : ImpedanceOption::WithEqualizers;
    return choice;
}

} // namespace

// A crossover with a cell that could not be read is another circuit than the file describes:
// simulating what remains would print a curve of a circuit nobody drew.
bool readWholeCrossover(const QString& file, FWDocument& document, UserDialogs& dialogs)
{
    // A read with cell issues is reported here; only a fully read file returns true.
    const FWReadResult result = readCrossoverFile(file, document, dialogs);
    if (result == FWReadResult::ReadWithCellIssues)
        dialogs.error(GetText(texts::InputCrossoverCellsUnread).arg(file));
    return result == FWReadResult::Read;
}

namespace {

// The measured model and the way's acoustics from the options, over what the file holds. An empty
// text when they are fine, else what is wrong with them.
QString applyMeasuredOptions(CliContext& cli, FWDocument& document)
{
    // --frd and --zma must be given together or not at all.
    if (cli.has(QStringLiteral("frd")) != cli.has(QStringLiteral("zma")))
        return QStringLiteral("--frd and --zma go together");
    if (cli.has(QStringLiteral("frd"))) {
        document.simu.model = DriverModel::Measured;
        document.simu.frdFile = cli.option(QStringLiteral("frd"));
        document.simu.zmaFile = cli.option(QStringLiteral("zma"));
    }
    if (cli.has(QStringLiteral("min-phase")))
        document.simu.minimumPhase = true;
    if (cli.has(QStringLiteral("offset-mm")))
        document.simu.offsetMm = cli.option(QStringLiteral("offset-mm"));
    if (cli.has(QStringLiteral("level-db")))
        document.simu.levelDb = cli.option(QStringLiteral("level-db"));
    // inverted sets 1, normal sets 0, no option keeps the file's value, and anything else is an
    // error.
    const QString polarity = cli.option(QStringLiteral("polarity"));
    if (polarity == QLatin1String("inverted"))
        document.basis.Polung = 1;
    else if (polarity == QLatin1String("normal"))
        document.basis.Polung = 0;
    else if (!polarity.isEmpty())
        return QStringLiteral("--polarity takes normal or inverted");
    return QString();
}

int simulate(CliContext& cli)
{
    // Options are checked before the file is read, so usage errors come without file errors.
    const auto choice = choiceFromOptions(cli);
    if (!choice)
        return cli.usage(QStringLiteral("--display takes response or impedance, --z-option rc or driver"));
    if (const QString wrong = plotOptionProblem(cli); !wrong.isEmpty())
        return cli.usage(wrong);
    FWDocument document;
    if (!readWholeCrossover(cli.args[0], document, cli.dialogs))
        return ExitFailed;
    // Applied after reading, so command-line values override what the file holds.
    if (const QString wrong = applyMeasuredOptions(cli, document); !wrong.isEmpty())
        return cli.usage(wrong);
    auto diagram = DiagramModel::create();
    CrossoverSimulation simulation(*diagram);
    if (!simulation.StartSimu(document, *choice, cli.dialogs))
        return ExitFailed;
    printCurve(cli, "f_hz,y,phase_deg", diagram->channel(choice->channel), simulation.FWPhase(),
               choice->channel);
    if (cli.has(QStringLiteral("plot")))
        return plotSimulation(cli, *diagram, simulation.FWPhase(), choice->channel,
                              QFileInfo(cli.args[0]).fileName());
    return ExitDone;
}

// Way k into channel k, then the sum into channel 6. The desktop asks before it overwrites
// channel 6; here nothing is overwritten, so the command does not ask.
int sum(CliContext& cli)
{
    // More than five files is a usage error.
    if (cli.args.size() > 5)
        return cli.usage(QStringLiteral("at most five crossover files"));
    auto diagram = DiagramModel::create();
    CrossoverSimulation simulation(*diagram);
    SimulationChoice choice;
    choice.autoY = false;
    FWDocument document;
    for (int k = 1; k <= cli.args.size(); ++k) {
        // Each file starts from a fresh document, so nothing carries over from the previous way.
        document = FWDocument();
        if (!readWholeCrossover(cli.args[k - 1], document, cli.dialogs))
            return ExitFailed;
        choice.channel = k;
        if (!simulation.StartSimu(document, choice, cli.dialogs))
            return ExitFailed;
    }
    // The sum call gets the last file's document and the choice whose channel is the last k.
    if (!simulation.ZeigeSummenFrequenzganz(document, choice, cli.dialogs))
        return ExitFailed;
    printCurve(cli, "f_hz,db,phase_deg", diagram->channel(6), simulation.FWPhase(), 6);
    return ExitDone;
}

} // namespace

QString plotOptionProblem(const CliContext& cli)
{
    // Empty text when there is no --plot or the name has an accepted extension.
    if (!cli.has(QStringLiteral("plot")) || isPlotFile(cli.option(QStringLiteral("plot"))))
        return QString();
    return QStringLiteral("--plot names a .png, .svg or .pdf file");
}

int plotSimulation(CliContext& cli, DiagramModel& diagram, const FWPhaseStore& phases, int phaseOf,
                   const QString& title)
{
    int free = 0;
    // Scanning from the last user channel down leaves free at the lowest-numbered empty channel
    // other than phaseOf; with channels 3 and 5 empty, free ends as 3.
    for (int k = DiagramModel::lastUserChannel; k >= DiagramModel::firstUserChannel; --k)
        free = diagram.channel(k).DATAxCount == 0 && k != phaseOf ? k : free;
    // With no free channel the plot is drawn without a phase curve.
    if (free != 0) {
        const tdata& level = diagram.channel(phaseOf);
        tdata& phase = diagram.channel(free);
        phase.DATAx = level.DATAx;
        for (std::uint32_t i = 0; i < level.DATAxCount; ++i)
            phase.DATAy[i] = static_cast<float>(std::remainder(phases.at(phaseOf, int(i)), 360.0));
        phase.DATAxCount = level.DATAxCount;
        phase.DATAMODE = 2;
        phase.DATAVISIBLE = true;
        phase.DATAPENwidth = 1;
        phase.setShortText(QStringLiteral("Phase"));
        // The second y axis is fixed to ±180 degrees to match the folded phase.
        tachse& y2 = diagram.YAchse[1];
        y2.MIN = -180.0f;
        y2.MAX = 180.0f;
        y2.INFO = QStringLiteral("Phase/deg");
        y2.ACHSEOFF = false;
    }
    // Drawn at 800 by 500; the exit code follows whether the plot was written.
    return writeDiagramPlot(cli, diagram, cli.option(QStringLiteral("plot")), QSize(800, 500), title)
               ? ExitDone
               : ExitFailed;
}

void addCrossoverSimulationCommands(std::vector<CliCommand>& commands)
{
    commands.push_back(
        {QStringLiteral("xover"),
         QStringLiteral("simulate"),
         QStringLiteral("xover simulate FILE [--display response|impedance] [--z-option rc|driver] "
                        "[--frd F --zma Z] [--min-phase] [--polarity normal|inverted] [--level-db A] "
                        "[--offset-mm D] [--group-delay] [--plot FILE.png|.svg|.pdf]"),
         1,
         1,
         {QStringLiteral("display"), QStringLiteral("z-option"), QStringLiteral("frd"), QStringLiteral("zma"),
          QStringLiteral("polarity"), QStringLiteral("level-db"), QStringLiteral("offset-mm"),
          QStringLiteral("plot")},
         {QStringLiteral("min-phase"), QStringLiteral("group-delay")},
         simulate});
    // One to five files and a group-delay flag.
    commands.push_back({QStringLiteral("xover"),
                        QStringLiteral("sum"),
                        QStringLiteral("xover sum FILE1 [FILE2 ...] [--group-delay]"),
                        1,
                        5,
                        {},
                        {QStringLiteral("group-delay")},
                        sum});
    // The project form takes one file and a plot option, and its handler is projectSimulate.
    commands.push_back({QStringLiteral("project"),
                        QStringLiteral("simulate"),
                        QStringLiteral("project simulate FILE.pr [--group-delay] [--plot FILE.png|.svg|.pdf]"),
                        1,
                        1,
                        {QStringLiteral("plot")},
                        {QStringLiteral("group-delay")},
                        projectSimulate});
}
