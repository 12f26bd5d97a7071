#pragma once

#include <QString>

// Path helpers. Stored file references may come from Windows installations, so "\" and "/"
// are both accepted as separators; what this program writes uses "/".

// Appends the path separator to a non-empty directory text that does not end with one.
QString IncludeTrailingBackslash(const QString& directory);

// The current directory; with a trailing separator only when its text is longer than 2.
QString currentDirectoryWithSeparator();

// The file name without directory, up to its first ".".
QString FileNameWithoutExtension(const QString& path);

// The file's directory part including the last separator; empty when it has none.
QString directoryPart(const QString& path);
// The file name after the last separator.
QString fileNamePart(const QString& path);

// Modification time of a file in seconds since 1970; 0 when it does not exist or cannot be read.
qint64 fileDate(const QString& path);

// A stored reference to a file: the bare name when it lies in `directory`; an absolute name
// (or one with a drive colon) unchanged; anything else is taken relative to `directory`.
QString relativeFileReference(const QString& name, const QString& directory);
