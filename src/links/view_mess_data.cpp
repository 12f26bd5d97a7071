/*
 * Opens a measurement file in an external program after forcibly ending that program's earlier
 * instances. The running instances are found by scanning /proc for this user's processes and
 * matching each by its executable link, its first argument or its kernel name. Each process found
 * gets SIGKILL, and the code then polls until it has gone or become a zombie. Only after that is
 * the program started detached with the file as its argument.
 */
#include "links/view_mess_data.h"

#include "links/links_texts.h"
#include "shell/path_helpers.h"
#include "shell/user_dialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include <csignal>
#include <sys/types.h>
#include <unistd.h>

namespace {

// Reads the whole proc entry; a process that vanished or cannot be read gives an empty result.
QByteArray readProcFile(qint64 pid, const char* name)
{
    QFile file(QStringLiteral("/proc/%1/%2").arg(pid).arg(QLatin1String(name)));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// Gone, or a zombie waiting for its parent: it no longer runs.
bool hasEnded(qint64 pid)
{
    // An unreadable stat means the process is gone.
    const QByteArray stat = readProcFile(pid, "stat");
    if (stat.isEmpty())
        return true;
    // Stat reads "pid (name) state ..."; the name may itself contain ')', so the last one is used,
    // and the state letter sits two characters after it.
    const qsizetype close = stat.lastIndexOf(')');
    return close >= 0 && stat.mid(close + 2, 1) == "Z";
}

bool matchesProgram(qint64 pid, const QString& name)
{
    // The exe link may be unreadable; in that case the next checks decide.
    const QString exe = QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).symLinkTarget();
    if (!exe.isEmpty() && QFileInfo(exe).fileName() == name)
        return true;
    const QByteArray cmdline = readProcFile(pid, "cmdline");
    // Arguments in cmdline are NUL-separated; the text before the first NUL is the program as it
    // was started.
    const QString first = QString::fromLocal8Bit(cmdline.left(cmdline.indexOf('\0')));
    if (!first.isEmpty() && fileNamePart(first) == name)
        return true;
    // A script runs under its interpreter; the kernel names the process after the script,
    // cut to 15 characters.
    const QString comm = QString::fromLocal8Bit(readProcFile(pid, "comm")).trimmed();
    // Comm ends with a newline, which trimming removes before the 15-character comparison.
    return !comm.isEmpty() && comm == name.left(15);
}

} // namespace

QList<qint64> processesOfProgram(const QString& executableName)
{
    QList<qint64> found;
    if (executableName.isEmpty())
        return found;
    // The scan skips this process and every process whose /proc folder belongs to another user.
    const qint64 self = QCoreApplication::applicationPid();
    const uint uid = ::getuid();
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        bool ok = false;
        // Non-numeric entries in /proc are not processes.
        const qint64 pid = entry.toLongLong(&ok);
        if (!ok || pid == self || QFileInfo(QStringLiteral("/proc/") + entry).ownerId() != uid)
            continue;
        if (!hasEnded(pid) && matchesProgram(pid, executableName))
            found << pid;
    }
    return found;
}

void endProcesses(const QList<qint64>& pids)
{
    // All processes are signalled before any waiting, so their shutdowns overlap; each wait then
    // polls every 5 ms for at most one second.
    for (qint64 pid : pids)
        ::kill(static_cast<pid_t>(pid), SIGKILL);
    for (qint64 pid : pids) {
        QElapsedTimer timer;
        timer.start();
        while (!hasEnded(pid) && timer.elapsed() < 1000)
            QThread::msleep(5);
    }
}

bool ViewMessData(const QString& executable, const QString& file, UserDialogs& dialogs)
{
    if (executable.isEmpty() || !QFileInfo(executable).isFile()) {
        dialogs.showErrorBox(GetText(texts::MeasSoftwareNotFound) + executable);
        return false;
    }
    if (file.isEmpty() || !QFileInfo::exists(file)) {
        dialogs.showErrorBox(GetText(texts::MeasFileNotFound) + file);
        return false;
    }
    // The earlier instances are ended before the new one starts, so the new instance is never
    // among those killed.
    endProcesses(processesOfProgram(fileNamePart(executable)));
    if (!QProcess::startDetached(executable, {file})) {
        dialogs.showErrorBox(GetText(texts::MeasSoftwareNotFound) + executable);
        return false;
    }
    return true;
}
