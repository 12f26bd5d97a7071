#pragma once

#include "shell/scripted_dialogs.h"

#include <QMap>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTextStream>

#include <functional>
#include <vector>

class DiagramModel;
class FWDocument;
struct FWPhaseStore;
class Json;

// Exit codes of every command.
enum CliExit { ExitDone = 0, ExitFailed = 1, ExitUsage = 2 };

// One run of a command: its positional arguments and options, the dialogs that print every
// message on stderr, and the two output streams.
struct CliContext {
    QStringList args;
    QMap<QString, QString> options; // flags map to an empty value
    ScriptedDialogs& dialogs;
    QTextStream& out;
    QTextStream& err;

    bool has(const QString& option) const { return options.contains(option); }
    QString option(const QString& name, const QString& fallback = QString()) const
    {
        return options.value(name, fallback);
    }
    // Writes "error: TEXT" and returns the usage exit code.
    int usage(const QString& text);
};

struct CliCommand {
    QString group;
    QString name; // empty for one-word commands such as "text"
    QString synopsis;
    int minArgs = 0;
    int maxArgs = 0;          // -1: any number
    QStringList valueOptions; // --name VALUE
    QStringList flags;        // --name
    std::function<int(CliContext&)> run;
};

// The command tables of each subsystem.
void addShellCommands(std::vector<CliCommand>& commands);
void addCrossoverCommands(std::vector<CliCommand>& commands);
void addCrossoverCalcCommands(std::vector<CliCommand>& commands); // called by addCrossoverCommands
void addCrossoverAssistCommands(std::vector<CliCommand>& commands);
void addCrossoverSimulationCommands(std::vector<CliCommand>& commands);
// `project simulate`: every way's crossover (with the way's measured files) and their sum.
int projectSimulate(CliContext& cli);
void addBoxCommands(std::vector<CliCommand>& commands);
void addBoxSimulateCommands(std::vector<CliCommand>& commands);
void addProjectCommands(std::vector<CliCommand>& commands);
void addProjectEditCommands(std::vector<CliCommand>& commands);
void addCrossoverRealizeCommands(std::vector<CliCommand>& commands);
void addProjectCostCommands(std::vector<CliCommand>& commands);
void addEnclosureDocumentCommands(std::vector<CliCommand>& commands);
void addEnclosureEditorCommands(std::vector<CliCommand>& commands);
void addEqCommands(std::vector<CliCommand>& commands);
void addCurveCommands(std::vector<CliCommand>& commands);
void addLinkCommands(std::vector<CliCommand>& commands);
void addRemoteCommands(std::vector<CliCommand>& commands);
void addDatabaseCommands(std::vector<CliCommand>& commands);
void addCrossoverPowerCommands(std::vector<CliCommand>& commands);
// `db drivers fit-ths`, a verb of the `db drivers` command, and its options.
int driversFitThs(CliContext& cli);
extern const QStringList driversFitThsOptions;

// Reads a crossover file whole: one with a cell that could not be read is reported and refused.
bool readWholeCrossover(const QString& file, FWDocument& document, UserDialogs& dialogs);

// A crossover document as `xover show` prints it.
Json documentJson(const FWDocument& document);

// Pictures of the diagram as `curve plot` writes them: the repainted diagram at `size` drawn by
// the diagram window's painter, the title centred on top, as PNG, SVG or PDF by the file's
// extension; the file is replaced only when the whole picture was written. A failure is reported
// on stderr. The commands that draw run in corvana-cli-full on the GUI application (see
// cliCommandDraws in cli_start.h).
bool isPlotFile(const QString& path);
bool writeDiagramPlot(CliContext& cli, DiagramModel& diagram, const QString& out, QSize size,
                      const QString& title);

// --plot FILE of the simulate commands: the file is a picture the plot writer makes. Empty when
// it is (or not given), else the usage error.
QString plotOptionProblem(const CliContext& cli);
// --plot FILE of the simulate commands: the diagram as the simulation left it, with the phases of
// channel `phaseOf` (as printed) in a free channel on the right axis (-180..180°) when one is
// free, drawn as `curve plot` draws, 800 x 500 pixels, titled with the simulated file's name.
int plotSimulation(CliContext& cli, DiagramModel& diagram, const FWPhaseStore& phases, int phaseOf,
                   const QString& title);

int runCli(const QStringList& arguments);

