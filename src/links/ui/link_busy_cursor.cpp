/*
 * Turns the wait cursor on for true and, for false, removes one override level, or does nothing
 * when none is set.
 */
#include "links/ui/link_busy_cursor.h"

#include <QApplication>
#include <QCursor>

void showLinkBusyCursor(bool busy)
{
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else if (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}
