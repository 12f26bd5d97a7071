#pragma once

#include "shell/scripted_dialogs.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <QTextStream>

#include <functional>
#include <vector>

class FWDocument;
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

int runCli(const QStringList& arguments);

// Whether the command named by the program's arguments draws (fonts, pictures) and so needs
// the GUI side of Qt. Only `curve plot` does; every other command runs on a core application.
bool cliCommandDraws(int argc, char** argv);
