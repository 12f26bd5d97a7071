/*
 * Widget that paints the diagram and turns mouse input into cursor moves and clicks. Each paint
 * rebuilds the scene with FormPaint and keeps it in m_scene; tool-tips reuse it to find the legend
 * box under the mouse. On a mouse move the live cursor marker is computed, cursorMoved is emitted
 * and the marker is drawn over the scene on the next paint. Positions outside the plot rectangle
 * are ignored for moves and clicks.
 */
#include "diagram/ui/diagram_canvas.h"

#include "diagram/diagram_cursor.h"
#include "diagram/diagram_model.h"
#include "diagram/diagram_painter.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

DiagramCanvas::DiagramCanvas(DiagramModel& diagram, QWidget* parent) : QWidget(parent), m_diagram(diagram)
{
    setMouseTracking(true);
    // The scene starts by filling the whole area with the background colour, so Qt need not erase
    // first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(200, 150);
}

PlotRect DiagramCanvas::plot() const
{
    return plotRectFor(width(), height(), m_diagram.ShortTxtHeight);
}

void DiagramCanvas::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    m_scene = FormPaint(m_diagram, width(), height());
    paintDiagramScene(painter, m_scene);
    // The marker is drawn after the scene, in the colour of the cursor channel, and only while the
    // cursor is on.
    if (m_marker && m_diagram.xyCursor.mode != 0)
        paintCursorMarker(painter, *m_marker, m_diagram.Data[m_diagram.xyCursor.index].DATACOLOR);
}

bool DiagramCanvas::event(QEvent* event)
{
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    auto* help = static_cast<QHelpEvent*>(event);
    // The scene is rebuilt when the size changed since the last paint, so boxes match what is on
    // screen.
    if (m_scene.width != width() || m_scene.height != height())
        m_scene = FormPaint(m_diagram, width(), height());
    const QString name = legendToolTipAt(m_scene, help->pos().x(), help->pos().y());
    if (name.isEmpty()) {
        QToolTip::hideText();
        // No legend box under the mouse: the tip is hidden and the event passed on, yet still
        // reported as handled.
        event->ignore();
    } else {
        QToolTip::showText(help->globalPos(), name, this);
    }
    return true;
}

void DiagramCanvas::moveCursorTo(int px, int py)
{
    const PlotRect p = plot();
    const int column = std::clamp(px, p.startx, p.stoppx);
    const int row = std::clamp(py, p.starty, p.stoppy);
    const int mode = m_diagram.xyCursor.mode;
    if (mode == 0)
        return;
    // A move that leaves the cursor's own coordinate unchanged causes no new marker, signal or
    // repaint; clearMarker sets both to -1 so the next move always counts.
    if ((mode == 1 && column == m_lastColumn) || (mode == 2 && row == m_lastRow))
        return;
    m_lastColumn = column;
    m_lastRow = row;
    m_marker = liveCursorMarker(m_diagram, p, column, row);
    Q_EMIT cursorMoved(column, row);
    update();
}

void DiagramCanvas::clearMarker()
{
    m_marker.reset();
    m_lastColumn = m_lastRow = -1;
    update();
}

void DiagramCanvas::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    const PlotRect p = plot();
    // Moves outside the plot are dropped here, so the clamp in moveCursorTo only matters for
    // direct callers.
    if (pos.x() < p.startx || pos.x() > p.stoppx || pos.y() < p.starty || pos.y() > p.stoppy)
        return;
    moveCursorTo(pos.x(), pos.y());
}

void DiagramCanvas::mousePressEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    const PlotRect p = plot();
    if (pos.x() < p.startx || pos.x() > p.stoppx || pos.y() < p.starty || pos.y() > p.stoppy)
        return;
    Q_EMIT plotClicked(pos.x(), pos.y());
}
