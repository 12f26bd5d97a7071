/*
 * Implements the module window, whose close is turned into a minimise, and the helpers the main
 * window uses to test, restore and minimise any window.
 */
#include "shell/ui/module_window.h"

#include <QCloseEvent>

ModuleWindow::ModuleWindow(const QString& className, const QString& caption, QSize minimumSize,
                           QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName(className);
    setWindowTitle(caption);
    setMinimumSize(minimumSize);
    resize(minimumSize);
}

void ModuleWindow::closeEvent(QCloseEvent* event)
{
    // Ignoring the close keeps the window and its state alive; it is only minimised.
    event->ignore();
    bringWindowDown(this);
}

bool isWindowDown(const QWidget* window)
{
    return window->isMinimized() || !window->isVisible();
}

void bringWindowUp(QWidget* window, bool toFront)
{
    window->showNormal();
    if (toFront) {
        window->raise();
        window->activateWindow();
    }
}

void bringWindowDown(QWidget* window)
{
    if (window->isVisible())
        window->setWindowState(window->windowState() | Qt::WindowMinimized);
}
