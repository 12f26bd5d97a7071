#pragma once

#include "cli/cli_app.h"

#include <functional>

// The command line comes as two programs. corvana-cli starts without Qt's drawing and network
// libraries, so the commands that need neither start fast; the few commands that draw pictures
// or talk to other programs over the network run in corvana-cli-full, which is built from the
// same command tables plus the files of src/cli/full/. corvana-cli hands such a command line on
// to corvana-cli-full unchanged (same arguments, same streams, its exit code).

// Qt's own start-up notes (a missing runtime folder and the like) would mix into the stderr
// contract of the commands; only serious ones are shown, or all with CORVANA_DEBUG set.
void installQuietQtMessages();

using CliRunner = int (*)(CliContext&);

// Registers a command's work under "GROUP COMMAND"; the files of src/cli/full/ do so while the
// full program starts.
bool registerFullProgramCommand(const char* key, CliRunner run);
// The run function of a command-table entry whose work lives in the full program.
std::function<int(CliContext&)> runInFullProgram(const char* key);

// The picture writer behind writeDiagramPlot; the full program registers it while it starts.
using DiagramPlotWriter = bool (*)(CliContext& cli, DiagramModel& diagram, const QString& out, QSize size,
                                   const QString& title);
bool registerDiagramPlotWriter(DiagramPlotWriter writer);

// Whether the command named by the program's arguments draws (fonts, pictures) and so needs
// the GUI side of Qt: `curve plot`, and `xover simulate` and `project simulate` when they are
// given --plot; every other command runs on a core application.
bool cliCommandDraws(int argc, char** argv);
// Whether the program's arguments name a command that needs the full program: the `link`
// commands and every command that draws (cliCommandDraws).
bool commandNeedsFullProgram(int argc, char** argv);
// Replaces this process by corvana-cli-full (next to this program) with the same arguments.
// Returns only when that failed, after saying so on stderr, with the exit code to end with.
int execFullProgram(char** argv);
