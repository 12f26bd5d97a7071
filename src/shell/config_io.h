#pragma once

#include "shell/app_config.h"
#include "shell/config_store.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>

// What the defaults and fallbacks of the configuration depend on. system() fills it from the
// running program; tests set every field.
struct ConfigContext {
    QString documentsDir;                     // the shared-documents folder, ends with "/"
    QString currentDir;                       // ends with "/" when longer than 2 characters
    QString programDir;                       // the program directory (data folder), ends with "/"
    QString version;                          // written as System/Build
    std::function<QString()> hardwareAddress; // "AA-BB-CC-DD-EE-FF", empty when none answers
    std::function<QDateTime()> now;
    std::function<int(int bound)> random; // a whole number below bound
    bool enterProgramDir = true;          // make ProgramDir the current directory after each read

    static ConfigContext system();
};

// Every default of the tables, the directory defaults from the context included.
AppConfig defaultConfig(const ConfigContext& context);

// Reads every value from the open key, in the order of the tables, applies the fallbacks and
// the directory rules, closes the key and enters ProgramDir. Derived values are set; the
// previous-generation database files are kept as they were.
void readconfig(AppConfig& config, ConfigStore& store, const ConfigContext& context);

// Writes every value back into the open key and closes it. False when the file could not be
// written (the message is in store.lastError()).
bool saveconfig(AppConfig& config, ConfigStore& store, const ConfigContext& context);

// Start-up: reads the previous generation's file first (without ever creating it) and keeps
// its two database files, then reads the current file; its values are the ones in force. With
// `createMissing` off (the command line) the current file is only read, never created or
// completed.
AppConfig loadStartupConfiguration(const ConfigContext& context, bool createMissing = true);
// Exit: writes the configuration into the current file.
bool storeConfiguration(AppConfig& config, const ConfigContext& context, QString* error = nullptr);

// "Section/Key=value" for every value of the tables, in their order ("/path=..." for the key).
QStringList dumpConfiguration(AppConfig& config);

// A new user ID: the 12 hex digits of the hardware address, else the days since 30 December
// 1899 followed by 1000000 plus a random number below 999999.
QString makeUserId(const ConfigContext& context);

// Keeps a stored window position on the screen: "L"/"T" out of range give 5, "W"/"H" out of
// range give half the screen dimension.
int checkscreen(QChar format, int value, int screenWidth, int screenHeight);
