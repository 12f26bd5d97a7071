#pragma once

#include "shell/app_config.h"
#include "shell/config_io.h"
#include "shell/scripted_dialogs.h"

#include "test_support.h"
#include "ui_test_app.h"

#include <QByteArray>

// A fresh configuration folder and documents folder for one test, handed to the program through
// CORVANA_CONFIG_DIR; the context reads the data folder of the source tree and never changes the
// current directory.
class ShellEnvironment {
public:
    ShellEnvironment();
    ~ShellEnvironment();

    ConfigContext context() const;
    // Writes the current configuration file before the start.
    void writeConfiguration(const QByteArray& ini) const;
    QString configurationText() const;

    TestFolder folder;

private:
    QByteArray m_previousConfigDir;
};

// What a window test starts from: the test application, an English locale, a fresh shell
// environment with its default configuration, and scripted dialogs. Fixtures derive from it
// before their own members, which may then use `config` and `dialogs`.
struct WindowTestEnvironment {
    struct Application {
        Application() { ensureTestApplication(); }
    } application;
    LocaleScope locale{LocaleScope::english()};
    ShellEnvironment env;
    AppConfig config = defaultConfig(env.context());
    ScriptedDialogs dialogs;
};
