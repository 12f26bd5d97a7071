/*
 * Splits and joins file paths that may use either '/' or '\' as separator. It also reads a file's
 * modification time and shortens a stored file reference to a bare name when the file lies in a
 * given directory. The unnamed-namespace helpers find the last separator, which the public
 * functions use to cut a path into its directory part and its name.
 */
#include "shell/path_helpers.h"

#include <QDir>
#include <QFileInfo>

namespace {

bool isSeparator(QChar c)
{
    return c == QLatin1Char('/') || c == QLatin1Char('\\');
}

qsizetype lastSeparator(const QString& path)
{
    return std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
}

QString withoutTrailingSeparator(QString dir)
{
    // Stops at one character so a lone "/" survives.
    while (dir.size() > 1 && isSeparator(dir.back()))
        dir.chop(1);
    return dir;
}

} // namespace

QString IncludeTrailingBackslash(const QString& directory)
{
    if (directory.isEmpty() || isSeparator(directory.back()))
        return directory;
    return directory + QLatin1Char('/');
}

QString currentDirectoryWithSeparator()
{
    const QString dir = QDir::currentPath();
    // Texts of two characters or fewer are returned unchanged.
    return dir.size() > 2 ? IncludeTrailingBackslash(dir) : dir;
}

QString directoryPart(const QString& path)
{
    const qsizetype cut = lastSeparator(path);
    // "a/b.txt" gives "a/", and "b.txt" gives an empty text.
    return cut < 0 ? QString() : path.left(cut + 1);
}

QString fileNamePart(const QString& path)
{
    return path.mid(lastSeparator(path) + 1);
}

QString FileNameWithoutExtension(const QString& path)
{
    const QString name = fileNamePart(path);
    // The first dot counts, so "x.tar.gz" gives "x".
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    return dot < 0 ? name : name.left(dot);
}

qint64 fileDate(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile() || !info.isReadable())
        return 0;
    return info.lastModified().toSecsSinceEpoch();
}

QString relativeFileReference(const QString& name, const QString& directory)
{
    const QString nameDir = withoutTrailingSeparator(directoryPart(name));
    // Both sides lose trailing separators first, so "d/f" and "d/" match and give "f".
    if (!nameDir.isEmpty() && nameDir == withoutTrailingSeparator(directory))
        return fileNamePart(name);
    // A colon or leading '/' marks the name as already absolute.
    if (name.contains(QLatin1Char(':')) || name.startsWith(QLatin1Char('/')))
        return name;
    return IncludeTrailingBackslash(directory) + name;
}
