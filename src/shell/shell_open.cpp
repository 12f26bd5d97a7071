/*
 * Hands paths and addresses to the desktop's default handler, and offers a wait that keeps the
 * event loop running.
 */
#include "shell/shell_open.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QThread>
#include <QUrl>

bool runProgram(const QString& target)
{
    // Text containing "://" is taken as a web address, anything else as a local path.
    const QUrl url = target.contains(QLatin1String("://")) ? QUrl(target) : QUrl::fromLocalFile(target);
    return QDesktopServices::openUrl(url);
}

bool openFileIfExists(const QString& path)
{
    if (!QFileInfo(path).isFile())
        return false;
    return runProgram(path);
}

void waitProcessingEvents(int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
}
