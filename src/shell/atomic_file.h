#pragma once

#include <QByteArray>
#include <QFileDevice>
#include <QString>

// Writes a whole file through a temporary file in the same folder that is renamed over the old
// one, so a failed or interrupted write leaves the previous file intact.
struct AtomicWriteResult {
    bool ok = false;
    bool replaceFailed = false; // the data was written but the old file could not be replaced
    QString error;
};

AtomicWriteResult writeFileAtomically(const QString& path, const QByteArray& data,
                                      QFileDevice::Permissions permissions = {});
