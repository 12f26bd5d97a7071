#pragma once

#include "shell/app_config.h"

// The configuration as the desktop program has it after start-up, with the databases it names
// provisioned from the shipped ones when they are not there yet.
AppConfig cliDatabaseConfig();
