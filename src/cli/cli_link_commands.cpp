/*
 * Registers the link meas and link dcx commands, each taking one or two arguments and its own
 * value options plus the shared port option. The handler of each is whatever runInFullProgram
 * builds from the command's name, so nothing here parses the arguments further.
 */
#include "cli/cli_app.h"
#include "cli/cli_start.h"

// The `link` commands talk to the measurement program and the DCX bridge over TCP; their work
// lives in the full program (src/cli/full/cli_links.cpp).

namespace {

// One shared name keeps --port spelled the same in both registrations.
const QString portOption = QStringLiteral("port");

} // namespace

void addLinkCommands(std::vector<CliCommand>& commands)
{
    commands.push_back({QStringLiteral("link"),
                        QStringLiteral("meas"),
                        QStringLiteral("link meas import CHANNEL [--out FILE.frd] [--port N] | link meas ths "
                                       "[--port N]"),
                        1,
                        2,
                        {portOption, QStringLiteral("out")},
                        {},
                        runInFullProgram("link meas")});
    commands.push_back({QStringLiteral("link"),
                        QStringLiteral("dcx"),
                        QStringLiteral("link dcx check | send-eq FILE.eqs --target ITEM [--second ITEM] "
                                       "[--eq-on] | send-xover PROJECT.pr [--port N]"),
                        1,
                        2,
                        {portOption, QStringLiteral("target"), QStringLiteral("second")},
                        {QStringLiteral("eq-on")},
                        runInFullProgram("link dcx")});
}
