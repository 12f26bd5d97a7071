/*
 * Keeps a wait cursor as the application override while a BusyCursor lives, and isBusy checks only
 * the topmost override. Without a GUI application both do nothing, so console runs never touch
 * cursors.
 */
#include "shell/busy_cursor.h"

#include <QCursor>
#include <QGuiApplication>

bool isBusy()
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return false;
    const QCursor* cursor = QGuiApplication::overrideCursor();
    return cursor && cursor->shape() == Qt::WaitCursor;
}

BusyCursor::BusyCursor()
{
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        m_set = true;
    }
}

BusyCursor::~BusyCursor()
{
    if (m_set)
        QGuiApplication::restoreOverrideCursor();
}
