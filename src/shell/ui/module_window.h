#pragma once

#include <QMainWindow>

// A module window: it exists from start-up to the end of the run, created hidden. Closing it
// only minimises it; the main window brings it up again. Since every close is refused, the
// program cannot end by closing its windows (QApplication::quit would be cancelled by the first
// module window shown): DesktopShell::run leaves the message loop itself.
class ModuleWindow : public QMainWindow {
public:
    // `className` is the window's object name (the module class name the windows are known by).
    ModuleWindow(const QString& className, const QString& caption, QSize minimumSize,
                 QWidget* parent = nullptr);

protected:
    void closeEvent(QCloseEvent* event) override;
};

// A module window is down when it is minimised or not shown at all.
bool isWindowDown(const QWidget* window);
// Restores the window to its normal state and shows it; `toFront` also raises and activates it.
void bringWindowUp(QWidget* window, bool toFront);
// Minimises a shown window; a window not shown stays hidden.
void bringWindowDown(QWidget* window);
