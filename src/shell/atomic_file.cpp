#include "shell/atomic_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Temporary files are named ".<file>.tmp-<pid>-<n>" beside their target, so that one left by a
// process that was killed between naming and renaming it is recognised and removed by the next
// write into the folder.
QString temporaryPrefix(const QString& fileName)
{
    return QLatin1Char('.') + fileName + QLatin1String(".tmp-");
}

void removeStaleTemporaries(const QDir& dir, const QString& fileName)
{
    const QString prefix = temporaryPrefix(fileName);
    const QStringList names =
        dir.entryList({prefix + QLatin1Char('*')}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        bool ok = false;
        const pid_t pid =
            static_cast<pid_t>(name.mid(prefix.size()).section(QLatin1Char('-'), 0, 0).toLongLong(&ok));
        if (ok && pid > 0 && pid != ::getpid() && ::kill(pid, 0) != 0 && errno == ESRCH)
            QFile::remove(dir.filePath(name));
    }
}

QString errorText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

bool writeAll(int fd, const QByteArray& data)
{
    const char* p = data.constData();
    qsizetype left = data.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, static_cast<size_t>(left));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        p += n;
        left -= n;
    }
    return true;
}

} // namespace

AtomicWriteResult writeFileAtomically(const QString& path, const QByteArray& data,
                                      QFileDevice::Permissions permissions)
{
    AtomicWriteResult result;
    // A link is followed: the file it names is replaced, the link stays.
    QFileInfo info(path);
    QString target = info.absoluteFilePath();
    if (info.isSymLink() && !info.symLinkTarget().isEmpty())
        target = info.symLinkTarget();
    const QFileInfo targetInfo(target);
    const QDir dir = targetInfo.absoluteDir();
    const QString fileName = targetInfo.fileName();
    removeStaleTemporaries(dir, fileName);

    mode_t mode = 0666 & ~[] {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        return mask;
    }();
    struct stat existing {};
    if (::stat(QFile::encodeName(target).constData(), &existing) == 0 && S_ISREG(existing.st_mode))
        mode = existing.st_mode & 07777;
    if (permissions != QFileDevice::Permissions{}) {
        mode = 0;
        mode |= permissions & QFileDevice::ReadOwner ? S_IRUSR : 0;
        mode |= permissions & QFileDevice::WriteOwner ? S_IWUSR : 0;
        mode |= permissions & QFileDevice::ExeOwner ? S_IXUSR : 0;
        mode |= permissions & QFileDevice::ReadGroup ? S_IRGRP : 0;
        mode |= permissions & QFileDevice::WriteGroup ? S_IWGRP : 0;
        mode |= permissions & QFileDevice::ExeGroup ? S_IXGRP : 0;
        mode |= permissions & QFileDevice::ReadOther ? S_IROTH : 0;
        mode |= permissions & QFileDevice::WriteOther ? S_IWOTH : 0;
        mode |= permissions & QFileDevice::ExeOther ? S_IXOTH : 0;
    }

    static std::atomic<int> counter{0};
    const QString temporary = dir.filePath(temporaryPrefix(fileName) + QString::number(::getpid()) +
                                           QLatin1Char('-') + QString::number(counter.fetch_add(1)));
    const QByteArray temporaryName = QFile::encodeName(temporary);

    // The data go into a file without a name first (O_TMPFILE): a process killed while writing
    // leaves nothing behind. Where the file system cannot do that, a named temporary is used.
    bool named = false;
    int fd =
        ::open(QFile::encodeName(dir.absolutePath()).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
    if (fd < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
        fd = ::open(temporaryName.constData(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, mode);
        named = true;
    }
    if (fd < 0) {
        result.error = errorText(errno);
        return result;
    }
    const auto fail = [&](int error) {
        ::close(fd);
        if (named)
            ::unlink(temporaryName.constData());
        result.error = errorText(error);
        return result;
    };
    ::fchmod(fd, mode);
    if (!writeAll(fd, data) || ::fsync(fd) != 0)
        return fail(errno);
    if (!named) {
        const QByteArray procPath = "/proc/self/fd/" + QByteArray::number(fd);
        if (::linkat(AT_FDCWD, procPath.constData(), AT_FDCWD, temporaryName.constData(),
                     AT_SYMLINK_FOLLOW) != 0)
            return fail(errno);
        named = true;
    }
    ::close(fd);
    if (::rename(temporaryName.constData(), QFile::encodeName(target).constData()) != 0) {
        const int error = errno;
        ::unlink(temporaryName.constData());
        result.error = errorText(error);
        result.replaceFailed = true; // the data was written; the old file is untouched
        return result;
    }
    // The rename itself reaches the disk with the folder.
    const int dirFd =
        ::open(QFile::encodeName(dir.absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    result.ok = true;
    return result;
}
