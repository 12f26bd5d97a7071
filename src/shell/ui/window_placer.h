#pragma once

#include <QMargins>
#include <QObject>
#include <QPointer>

class QWidget;

// Fits every top-level window of the program into the screen it appears on, each time it is
// shown: no larger than the screen's available area and wholly inside it (the rule is
// fitFrameOnScreens, shell/window_placement.h). Installed once on the application, it is the one
// place where window geometry meets the screens, whoever shows the window.
//
// A module window (QMainWindow) without a position of its own (never moved, or placed with
// placeByDefault) goes beside the launcher bar (the main window) instead of over its buttons.
//
// A window whose minimum size does not fit the screen (a module window at 2x scaling on a small
// screen) keeps its content at its minimum size and scrolls it: the central widget of a
// QMainWindow, or the top layout of a dialog, moves into a scroll area, and the window's minimum
// becomes what the screen holds. Qt's own dialogs (message boxes, file dialogs) are shrunk
// instead, as they rebuild their layouts themselves.
class WindowPlacer : public QObject {
public:
    // `bar` is the main window; module windows are placed beside it.
    explicit WindowPlacer(QWidget* bar, QObject* parent = nullptr);
    ~WindowPlacer() override;

    // Marks a module window as having no stored position and moves it to its default place now;
    // its first show places it again, with its size fitted, once the bar's frame is known. `cascade` keeps
    // windows opened one after another apart (0, 1, 2, ...).
    void placeByDefault(QWidget* window, int cascade);
    // Fits a top-level window into its screen now.
    void fit(QWidget* window);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QMargins frameMargins(const QWidget* window);
    QRect barFrame();
    void placeBesideBar(QWidget* window, int cascade);
    void makeMinimumFit(QWidget* window, QSize room);
    void scrollContent(QWidget* window);

    QPointer<QWidget> m_bar;
    QMargins m_knownMargins; // of the last framed window: the guess for a window not framed yet
};
