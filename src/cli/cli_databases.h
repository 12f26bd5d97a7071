#pragma once

#include "db/article_database.h"
#include "db/driver_database.h"
#include "project/project_types.h"
#include "shell/app_config.h"

class UserDialogs;

// The configuration as the desktop program has it after start-up, with the databases it names
// provisioned from the shipped ones when they are not there yet.
AppConfig cliDatabaseConfig();

// The two databases of that configuration, not yet opened: a command opens what it needs.
struct CliDatabases {
    explicit CliDatabases(UserDialogs& dialogs)
        : config(cliDatabaseConfig()), drivers(config, dialogs, selected), articles(config, dialogs)
    {
    }
    AppConfig config;
    LSPtyp selected;
    DriverDatabase drivers;
    ArticleDatabase articles;
};
