#include "shell/atomic_file.h"

#include <QFileInfo>
#include <QSaveFile>

AtomicWriteResult writeFileAtomically(const QString& path, const QByteArray& data,
                                      QFileDevice::Permissions permissions)
{
    AtomicWriteResult result;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        result.error = file.errorString();
        return result;
    }
    if (permissions != QFileDevice::Permissions{})
        file.setPermissions(permissions);
    // commit() does not notice a failed flush of QSaveFile's buffer (a full disk, a file size
    // limit) and would rename the short file over the old one, so flush and check first.
    if (file.write(data) != data.size() || !file.flush()) {
        result.error = file.errorString();
        file.cancelWriting();
        return result;
    }
    if (!file.commit()) {
        result.error = file.errorString();
        // QSaveFile reports a failed rename as a rename error; the old file is untouched then.
        result.replaceFailed = file.error() == QFileDevice::RenameError;
        return result;
    }
    result.ok = true;
    return result;
}
