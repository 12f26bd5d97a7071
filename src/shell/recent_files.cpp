/*
 * Keeps the eight-slot recent-file array ordered newest first, as absolute paths, with gaps and
 * repeats removed.
 */
#include "shell/recent_files.h"

#include <QFileInfo>

void rememberRecentFile(RecentFiles& recent, const QString& fileName)
{
    QStringList list = recentFileList(recent);
    const QString full = QFileInfo(fileName).absoluteFilePath();
    // Removing the name first keeps it unique before it is put at the front.
    list.removeAll(full);
    list.prepend(full);
    // Only eight slots are written back, so a ninth entry falls off and unused slots are cleared.
    for (std::size_t i = 0; i < recent.size(); ++i)
        recent[i] = static_cast<int>(i) < list.size() ? list[static_cast<int>(i)] : QString();
}

QStringList recentFileList(const RecentFiles& recent)
{
    QStringList list;
    for (const QString& name : recent) {
        if (!name.isEmpty() && !list.contains(name))
            list << name;
    }
    return list;
}
