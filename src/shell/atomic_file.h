#pragma once

#include <QByteArray>
#include <QFileDevice>
#include <QString>

// Writes a whole file through a temporary file in the same folder that is renamed over the old
// one, so a failed or interrupted write leaves the previous file intact. The temporary file has no
// name until its data are on the disk; a process killed in the moment between naming and renaming
// leaves a hidden ".<file>.tmp-<pid>-<n>" that the next write into the folder removes. A link is
// followed; the permissions of an existing file are kept unless others are given.
struct AtomicWriteResult {
    bool ok = false;
    bool replaceFailed = false; // the data was written but the old file could not be replaced
    QString error;
};

AtomicWriteResult writeFileAtomically(const QString& path, const QByteArray& data,
                                      QFileDevice::Permissions permissions = {});
