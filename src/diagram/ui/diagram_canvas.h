#pragma once

#include "diagram/diagram_scene.h"

#include <QWidget>

#include <optional>

class DiagramModel;

// The drawing area of the diagram window: paints the diagram at its own size, follows the mouse
// with the live cursor marker, reports clicks into the plot and shows the whole name of a legend
// entry that is drawn cut as the tooltip of its box.
class DiagramCanvas : public QWidget {
    Q_OBJECT
public:
    explicit DiagramCanvas(DiagramModel& diagram, QWidget* parent = nullptr);

    // The plot rectangle of the current size.
    PlotRect plot() const;
    // The marker under the mouse, if one is drawn.
    const std::optional<SceneLine>& marker() const { return m_marker; }
    // Moves the live cursor to (px, py) as the mouse does.
    void moveCursorTo(int px, int py);
    void clearMarker();

Q_SIGNALS:
    // The live cursor moved to another column (mode 1) or row (mode 2).
    void cursorMoved(int px, int py);
    // A mouse button went down inside the plot.
    void plotClicked(int px, int py);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    DiagramModel& m_diagram;
    std::optional<SceneLine> m_marker;
    DiagramScene m_scene; // as last painted
    int m_lastColumn = -1;
    int m_lastRow = -1;
};
