#pragma once

#include <QString>
#include <QStringList>

#include <array>

// The last files a module opened or saved, newest first, as the configuration keeps them.
using RecentFiles = std::array<QString, 8>;

// Puts the file (as an absolute path) first; it appears once, the oldest falls off the end.
void rememberRecentFile(RecentFiles& recent, const QString& fileName);
// The stored names without gaps and repeats, newest first.
QStringList recentFileList(const RecentFiles& recent);
