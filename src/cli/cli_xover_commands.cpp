#include "cli/cli_app.h"

void addCrossoverCommands(std::vector<CliCommand>&)
{
}
