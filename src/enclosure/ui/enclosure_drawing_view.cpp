/*
 * A paint area that draws the enclosure document with paintEnclosureDrawing on a plain background
 * and repaints when the options or colour change. It hands every mouse move, press, release and
 * context-menu request on as a signal with widget-pixel positions, leaving hit tests to whoever
 * listens.
 */
#include "enclosure/ui/enclosure_drawing_view.h"

#include "enclosure/enclosure_document.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPainter>

EnclosureDrawingView::EnclosureDrawingView(const EnclosureDocument& document, QWidget* parent)
    : QWidget(parent), m_document(document)
{
    setObjectName(QStringLiteral("pbDrawing"));
    // Moves with no button pressed reach pointerMoved too.
    setMouseTracking(true);
    // paintEvent fills its whole rectangle, so Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_options.dimensionFont = QFont(QStringLiteral("tahoma"), 8);
}

void EnclosureDrawingView::setOptions(const EnclosureDrawingOptions& options)
{
    m_options = options;
    update();
}

void EnclosureDrawingView::setBackground(const QColor& colour)
{
    m_background = colour;
    update();
}

void EnclosureDrawingView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_background);
    // Lines one pixel wide lie on pixel centres at 1×; at 2× they cover two device pixels exactly.
    if (painter.deviceTransform().m11() < 1.5)
        painter.translate(0.5, 0.5);
    paintEnclosureDrawing(painter, m_document, m_options);
}

void EnclosureDrawingView::mouseMoveEvent(QMouseEvent* event)
{
    Q_EMIT pointerMoved(event->position().toPoint(), event->buttons());
}

void EnclosureDrawingView::mousePressEvent(QMouseEvent* event)
{
    Q_EMIT pointerPressed(event->position().toPoint(), event->button());
}

void EnclosureDrawingView::mouseReleaseEvent(QMouseEvent* event)
{
    Q_EMIT pointerReleased(event->position().toPoint());
}

void EnclosureDrawingView::contextMenuEvent(QContextMenuEvent* event)
{
    // The global position places a menu; the local one says what lies under it.
    Q_EMIT popupRequested(event->globalPos(), event->pos());
}
