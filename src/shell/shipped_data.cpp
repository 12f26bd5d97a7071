/*
 * Finds the folder of the shipped databases and returns it with a trailing "/", unless the path is
 * empty.
 */
#include "shell/shipped_data.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

QString withSlash(QString dir)
{
    if (!dir.isEmpty() && !dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    return dir;
}

} // namespace

QString shippedDatabaseDir()
{
    // The variable wins even when its folder lacks the files; a relative value is resolved against
    // the current directory.
    if (const QString env = qEnvironmentVariable("CORVANA_SHIPPED_DB_DIR"); !env.isEmpty())
        return withSlash(QDir(env).absolutePath());
    if (QCoreApplication::instance()) {
        const QDir installed(QCoreApplication::applicationDirPath() + QLatin1String("/../share/corvana/db"));
        if (QFileInfo::exists(installed.filePath(QString::fromLatin1(kShippedDriverDatabase))))
            return withSlash(installed.canonicalPath());
    }
    return withSlash(QStringLiteral(CORVANA_SHIPPED_DB_BUILD_DIR));
}
