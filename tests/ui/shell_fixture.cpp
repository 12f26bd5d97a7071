/*
 * Gives each test its own configuration and documents folders inside a TestFolder and points the
 * program's configuration lookup there through CORVANA_CONFIG_DIR, putting the earlier value back
 * on destruction. The ConfigContext it builds returns fixed values for time, random numbers,
 * hardware address and version, so written configurations are the same on every run.
 */
#include "shell_fixture.h"

#include "shell/app_paths.h"

#include <QDir>
#include <QFile>

// The earlier value is captured in the initialiser, before the constructor body overwrites the
// variable.
ShellEnvironment::ShellEnvironment() : m_previousConfigDir(qgetenv("CORVANA_CONFIG_DIR"))
{
    QDir().mkpath(folder.file("config"));
    QDir().mkpath(folder.file("documents"));
    qputenv("CORVANA_CONFIG_DIR", folder.file("config").toUtf8());
}

ShellEnvironment::~ShellEnvironment()
{
    // An empty saved value counts as unset, so the variable is removed rather than set back to an
    // empty string.
    if (m_previousConfigDir.isEmpty())
        qunsetenv("CORVANA_CONFIG_DIR");
    else
        qputenv("CORVANA_CONFIG_DIR", m_previousConfigDir);
}

ConfigContext ShellEnvironment::context() const
{
    ConfigContext ctx;
    ctx.documentsDir = folder.file("documents") + '/';
    ctx.currentDir = folder.path() + '/';
    ctx.programDir = sourcePath("data") + '/';
    // Run tests look for this version as "Build=25.0.0" to tell a written configuration from the
    // one start-up creates.
    ctx.version = "25.0.0";
    ctx.hardwareAddress = [] { return QStringLiteral("00-1A-2B-3C-4D-5E"); };
    ctx.now = [] { return QDateTime(QDate(2026, 12, 12), QTime(12, 0)); };
    ctx.random = [](int) { return 4711; };
    ctx.enterProgramDir = false;
    return ctx;
}

void ShellEnvironment::writeConfiguration(const QByteArray& ini) const
{
    folder.write("config/Corvana2.ini", ini);
}

QString ShellEnvironment::configurationText() const
{
    QFile file(currentConfigFile());
    // A missing or unreadable file gives an empty string.
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}
