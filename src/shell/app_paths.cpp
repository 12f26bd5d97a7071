/*
 * Resolves where the program finds its data, configuration and documents. Each directory function
 * tries an environment variable first and then a platform default, and returns a path ending in
 * "/" (unless it is empty). The configuration file names build on configDir. The language choice
 * follows the same pattern: the environment first, then the system locale.
 */
#include "shell/app_paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocale>
#include <QStandardPaths>

namespace {

// An empty directory stays empty rather than becoming "/".
QString withSlash(QString dir)
{
    if (!dir.isEmpty() && !dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    return dir;
}

QString fromEnvironment(const char* name)
{
    return qEnvironmentVariable(name);
}

} // namespace

QString dataDir()
{
    if (const QString env = fromEnvironment("CORVANA_DATA_DIR"); !env.isEmpty())
        return withSlash(QDir(env).absolutePath());
    // applicationDirPath needs an application object; without one, the installed-data check is
    // skipped.
    if (QCoreApplication::instance()) {
        const QDir installed(QCoreApplication::applicationDirPath() + QLatin1String("/../share/corvana"));
        // canonicalPath resolves the ".." and any links in the installed path.
        if (installed.exists())
            return withSlash(installed.canonicalPath());
    }
    // The fallback is a build-time constant.
    return withSlash(QStringLiteral(CORVANA_SOURCE_DATA_DIR));
}

QString configDir()
{
    if (const QString env = fromEnvironment("CORVANA_CONFIG_DIR"); !env.isEmpty())
        return withSlash(QDir(env).absolutePath());
    return withSlash(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                     QLatin1String("/veltro-engineering/Selmo"));
}

QString currentConfigFile()
{
    // configDir already ends with "/", so plain concatenation is enough.
    return configDir() + QLatin1String("Corvana2.ini");
}

QString previousConfigFile()
{
    return configDir() + QLatin1String("Corvana/2.x.ini");
}

QString documentsDir()
{
    if (const QString env = fromEnvironment("CORVANA_DOCUMENTS_DIR"); !env.isEmpty())
        return withSlash(QDir(env).absolutePath());
    return withSlash(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
}

bool userLanguageIsGerman()
{
    // The variable is compared in lower case, so "DE" counts. Any other value, or none, leaves the
    // choice to the system locale.
    const QString lang = fromEnvironment("CORVANA_LANG").toLower();
    if (lang == QLatin1String("de"))
        return true;
    if (lang == QLatin1String("en"))
        return false;
    return QLocale::system().language() == QLocale::German;
}
