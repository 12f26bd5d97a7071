#pragma once

#include "db/ui/driver_database_window.h"
#include "shell/app_config.h"
#include "shell/scripted_dialogs.h"

#include "shell_fixture.h"
#include "ui_test_app.h"

#include <gtest/gtest.h>

#include <memory>

// The driver database window on a copy of the shipped driver database, in English, for one test.
class DriverWindowFixture : public ::testing::Test {
protected:
    // Opens the window on the copy; call from SetUp (the assertions end SetUp on failure).
    void openWindow()
    {
        config = defaultConfig(env.context());
        config.system.UserId = QStringLiteral("001A2B3C4D5E");
        config.datenbank.Datei =
            copyShippedDatabase(QStringLiteral("lsp_db.db"), env.folder.file(QStringLiteral("lsp_db.db")));
        ASSERT_FALSE(config.datenbank.Datei.isEmpty());
        window = std::make_unique<DriverDatabaseWindow>(config, dialogs, selected);
        ASSERT_TRUE(window->SetDataBaseFile(config.datenbank.Datei));
    }

    struct Application {
        Application() { ensureTestApplication(); }
    } application;
    LocaleScope english{LocaleScope::english()};
    ShellEnvironment env;
    AppConfig config;
    ScriptedDialogs dialogs;
    LSPtyp selected;
    std::unique_ptr<DriverDatabaseWindow> window;
};
