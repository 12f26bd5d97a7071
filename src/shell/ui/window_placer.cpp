#include "shell/ui/window_placer.h"

#include "shell/window_placement.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QMainWindow>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>

namespace {

// The cascade step of a module window placed by default.
const char* const kDefaultPlace = "corvanaDefaultPlace";

QList<QRect> availableAreas()
{
    QList<QRect> areas;
    for (const QScreen* screen : QGuiApplication::screens())
        areas << screen->availableGeometry();
    return areas;
}

bool isPlacedWindow(const QWidget* widget)
{
    if (!widget->isWindow())
        return false;
    switch (widget->windowType()) {
    case Qt::Window:
    case Qt::Dialog:
    case Qt::Tool:
        return true;
    default:
        return false;
    }
}

} // namespace

WindowPlacer::WindowPlacer(QWidget* bar, QObject* parent) : QObject(parent), m_bar(bar)
{
}

WindowPlacer::~WindowPlacer() = default;

QMargins WindowPlacer::frameMargins(const QWidget* window)
{
    // A window manager tells the frame only once it has framed the window; until then the frame
    // of the last framed window is the best guess.
    const QWindow* handle = window->windowHandle();
    const QMargins margins = handle ? handle->frameMargins() : QMargins();
    if (!margins.isNull()) {
        m_knownMargins = margins;
        return margins;
    }
    return m_knownMargins;
}

void WindowPlacer::placeByDefault(QWidget* window, int cascade)
{
    window->setProperty(kDefaultPlace, cascade);
    // Only the position for now: the size is fitted when the window is shown, on the screen it
    // is shown on.
    if (m_bar) {
        const QRect bar = barFrame();
        const QList<QRect> areas = availableAreas();
        const int index = areaForFrame(bar, areas);
        if (index >= 0) {
            const QMargins margins = frameMargins(window);
            window->move(
                defaultFramePlace(window->size().grownBy(margins), bar, areas[index], cascade).topLeft());
        }
    }
    // Not moved by anyone yet: its first show places it again, unless something moves it first
    // (a print that centres the diagram, for one).
    window->setAttribute(Qt::WA_Moved, false);
}

void WindowPlacer::placeBesideBar(QWidget* window, int cascade)
{
    if (!m_bar)
        return;
    const QRect bar = barFrame();
    const QList<QRect> areas = availableAreas();
    const int index = areaForFrame(bar, areas);
    if (index < 0)
        return;
    const QMargins margins = frameMargins(window);
    const QRect area = areas[index];
    makeMinimumFit(window, area.size().shrunkBy(margins));
    const QRect frame = defaultFramePlace(window->size().grownBy(margins), bar, area, cascade);
    const QRect client = frame.marginsRemoved(margins);
    if (client.width() < window->width() || client.height() < window->height())
        makeMinimumFit(window, client.size()); // shrunk into the strip beside the bar
    window->setGeometry(QRect(client.topLeft(), client.size().expandedTo(window->minimumSize())));
}

QRect WindowPlacer::barFrame()
{
    // Before its first show the bar has not taken its laid-out size yet.
    const QSize size = m_bar->isVisible() ? m_bar->size() : m_bar->sizeHint();
    return QRect(m_bar->geometry().topLeft(), size).marginsAdded(frameMargins(m_bar));
}

void WindowPlacer::fit(QWidget* window)
{
    const QMargins margins = frameMargins(window);
    const QRect frame = window->geometry().marginsAdded(margins);
    const QList<QRect> areas = availableAreas();
    const int index = areaForFrame(frame, areas);
    if (index < 0)
        return;
    const QRect area = areas[index];
    makeMinimumFit(window, area.size().shrunkBy(margins));
    const QRect fitted = fitFrameIntoArea(frame, area).marginsRemoved(margins);
    if (fitted != window->geometry())
        window->setGeometry(fitted);
}

void WindowPlacer::makeMinimumFit(QWidget* window, QSize room)
{
    const QSize minimum = window->minimumSize().expandedTo(window->minimumSizeHint());
    if (minimum.width() <= room.width() && minimum.height() <= room.height())
        return;
    scrollContent(window);
    // The scroll area takes what the screen lacks.
    window->setMinimumSize(window->minimumSize().boundedTo(room));
}

void WindowPlacer::scrollContent(QWidget* window)
{
    const auto scrollArea = [](QWidget* content) {
        auto* scroll = new QScrollArea;
        scroll->setObjectName(QStringLiteral("saFitScreen"));
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(true);
        scroll->setWidget(content);
        return scroll;
    };
    // The content keeps the room it has at the window's own minimum size, not just what its
    // layout needs: the drawings of the editors would otherwise shrink to nothing.
    if (auto* main = qobject_cast<QMainWindow*>(window)) {
        QWidget* central = main->centralWidget();
        if (central && !qobject_cast<QScrollArea*>(central)) {
            const QSize chrome = main->size() - central->size(); // menu, tool and status bars
            const QSize keep = (main->minimumSize() - chrome).expandedTo(QSize(0, 0));
            QWidget* content = main->takeCentralWidget();
            content->setMinimumSize(content->minimumSize().expandedTo(keep));
            main->setCentralWidget(scrollArea(content));
        }
        return;
    }
    // Qt's own dialogs rearrange their layouts themselves; they are shrunk, not scrolled.
    for (const char* own : {"QMessageBox", "QFileDialog", "QInputDialog", "QProgressDialog", "QColorDialog",
                            "QFontDialog", "QErrorMessage", "QWizard"}) {
        if (window->inherits(own))
            return;
    }
    QLayout* layout = window->layout();
    if (!layout || window->findChild<QScrollArea*>(QStringLiteral("saFitScreen"), Qt::FindDirectChildrenOnly))
        return;
    // A window's top layout moves to the content widget with every widget it holds.
    auto* content = new QWidget;
    content->setMinimumSize(window->minimumSize());
    content->setLayout(layout);
    auto* outer = new QVBoxLayout(window);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scrollArea(content));
}

bool WindowPlacer::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Show || event->spontaneous() || !watched->isWidgetType())
        return false;
    auto* window = static_cast<QWidget*>(watched);
    if (!isPlacedWindow(window))
        return false;
    const bool moduleWindow = window != m_bar && qobject_cast<QMainWindow*>(window);
    if (moduleWindow && !window->testAttribute(Qt::WA_Moved))
        placeBesideBar(window, window->property(kDefaultPlace).toInt());
    fit(window);
    return false;
}
