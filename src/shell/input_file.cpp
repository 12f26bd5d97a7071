/*
 * Reads files named by users or documents within a size limit. Both functions stat the path first
 * and refuse anything that is not a regular file. readInputFile then opens the file without
 * blocking and checks the opened descriptor again. It reads until end of file or one byte past the
 * limit, which catches a file that grows during the read. Messages come from the input text
 * catalog and show the path in native form.
 */
#include "shell/input_file.h"

#include "shell/input_texts.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString shownName(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

QString notRegular(const QString& path)
{
    return GetText(texts::InputNotRegularFile).arg(shownName(path));
}

QString tooLarge(const QString& path, qint64 maxBytes)
{
    return GetText(texts::InputFileTooLarge).arg(shownName(path)).arg(maxBytes);
}

QString unreadable(const QString& path, int error)
{
    return GetText(texts::InputFileUnreadable)
        .arg(shownName(path), QString::fromLocal8Bit(std::strerror(error)));
}

} // namespace

QString inputFileProblem(const QString& path, qint64 maxBytes)
{
    // Any stat failure, a missing file included, gives no problem text.
    struct stat st {};
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &st) != 0)
        return QString();
    if (!S_ISREG(st.st_mode))
        return notRegular(path);
    if (st.st_size > maxBytes)
        return tooLarge(path, maxBytes);
    return QString();
}

InputFileRead readInputFile(const QString& path, qint64 maxBytes)
{
    InputFileRead result;
    if (path.isEmpty())
        return result;
    const QByteArray name = QFile::encodeName(path);
    // Checked before opening: opening some devices has effects of its own.
    struct stat st {};
    if (::stat(name.constData(), &st) != 0) {
        // ENOENT and ENOTDIR both mean the file is absent, so the status stays Missing and no
        // message is set.
        if (errno != ENOENT && errno != ENOTDIR) {
            result.status = InputFileRead::Status::Unreadable;
            result.error = unreadable(path, errno);
        }
        return result;
    }
    if (!S_ISREG(st.st_mode)) {
        result.status = InputFileRead::Status::NotRegular;
        result.error = notRegular(path);
        return result;
    }
    // O_NONBLOCK: should the name have been replaced by a FIFO in the meantime, open does not wait.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        result.status = errno == ENOENT ? InputFileRead::Status::Missing : InputFileRead::Status::Unreadable;
        if (errno != ENOENT)
            result.error = unreadable(path, errno);
        return result;
    }
    // The check is repeated on the opened descriptor because the name may have been replaced
    // between stat and open.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        result.status = InputFileRead::Status::NotRegular;
        result.error = notRegular(path);
        return result;
    }
    if (st.st_size > maxBytes) {
        ::close(fd);
        result.status = InputFileRead::Status::TooLarge;
        result.error = tooLarge(path, maxBytes);
        return result;
    }
    QByteArray bytes;
    // The buffer starts at the size stat reported, which is enough for a file that does not
    // change.
    bytes.resize(static_cast<qsizetype>(st.st_size));
    qint64 filled = 0;
    // The file may grow while it is read; one byte more than allowed shows it.
    for (;;) {
        if (filled == bytes.size()) {
            // Once more than maxBytes bytes are held, reading stops, since one byte over the limit
            // is enough to refuse the file.
            if (filled > maxBytes)
                break;
            // The buffer grows in 64 KiB steps up to maxBytes + 1; with maxBytes 100000 and 80000
            // bytes already read, it grows to 100001.
            bytes.resize(static_cast<qsizetype>(std::min<qint64>(maxBytes + 1, filled + 65536)));
        }
        const ssize_t n = ::read(fd, bytes.data() + filled, static_cast<size_t>(bytes.size() - filled));
        if (n < 0) {
            // A read interrupted by a signal is retried.
            if (errno == EINTR)
                continue;
            const int error = errno;
            ::close(fd);
            result.status = InputFileRead::Status::Unreadable;
            result.error = unreadable(path, error);
            return result;
        }
        // End of file ends the loop; the buffer is then cut to the bytes actually read.
        if (n == 0)
            break;
        filled += n;
    }
    ::close(fd);
    if (filled > maxBytes) {
        result.status = InputFileRead::Status::TooLarge;
        result.error = tooLarge(path, maxBytes);
        return result;
    }
    bytes.resize(static_cast<qsizetype>(filled));
    result.status = InputFileRead::Status::Ok;
    result.bytes = std::move(bytes);
    return result;
}

QString withoutControlCharacters(const QString& text)
{
    QString clean;
    clean.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // C0 controls below 0x20 (tab and line breaks included), DEL and the C1 range 0x80 to 0x9F
        // are dropped; a tab between a and b leaves ab.
        if (u < 0x20 || (u >= 0x7F && u <= 0x9F))
            continue;
        clean += c;
    }
    return clean;
}
