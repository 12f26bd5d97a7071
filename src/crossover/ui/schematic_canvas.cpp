/*
 * Draws the crossover editor's schematic, scaled to fit the widget while keeping its aspect ratio
 * and centred, and turns mouse, wheel and key input into editor calls. Widget positions go through
 * drawingRect and scale to drawing coordinates, which CrossoverEditor maps to cells. The canvas
 * repaints on the editor's documentChanged and selectionChanged signals. Value steps from the
 * wheel or the Up and Down keys go through stepValue and emit tuned only when something changed.
 */
#include "crossover/ui/schematic_canvas.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

namespace {

// One standard wheel notch, in angleDelta units.
constexpr int wheelNotch = 120;

} // namespace

SchematicCanvas::SchematicCanvas(CrossoverEditor& editor, QWidget* parent) : QWidget(parent), m_editor(editor)
{
    setObjectName(QStringLiteral("imSchematic"));
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    connect(&m_editor, &CrossoverEditor::documentChanged, this, qOverload<>(&QWidget::update));
    connect(&m_editor, &CrossoverEditor::selectionChanged, this, qOverload<>(&QWidget::update));
}

QRectF SchematicCanvas::drawingRect() const
{
    // The schematic's size times scale, centred; spare space on the wider side is split evenly on
    // both sides.
    const qreal s = scale();
    const QSizeF size(schematicWidth * s, schematicHeight * s);
    return QRectF(QPointF((width() - size.width()) / 2.0, (height() - size.height()) / 2.0), size);
}

qreal SchematicCanvas::scale() const
{
    // The smaller of the width and height ratios keeps the whole schematic visible. The floor of
    // 0.1 keeps the scale positive on a collapsed widget, so toDrawing never divides by zero.
    return std::max(0.1, std::min(width() / qreal(schematicWidth), height() / qreal(schematicHeight)));
}

QPointF SchematicCanvas::toDrawing(QPointF widgetPoint) const
{
    const QRectF r = drawingRect();
    // Undoes the translate-then-scale transform used in paintEvent.
    return (widgetPoint - r.topLeft()) / scale();
}

QPoint SchematicCanvas::cellCentre(CellRef cell) const
{
    const QRectF r = drawingRect();
    const QPointF centre(cell.column * FWArray::cellPixels, cell.row * FWArray::cellPixels);
    return (r.topLeft() + centre * scale()).toPoint();
}

void SchematicCanvas::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The style comes from the callback if one is set, or the default otherwise; hover and
    // selection are always overwritten from the canvas and editor state.
    SchematicStyle style = m_style ? m_style() : SchematicStyle{};
    // WA_OpaquePaintEvent means nothing is drawn underneath, so the whole widget must be filled,
    // including the margins around the drawing.
    painter.fillRect(rect(), palette().window());
    style.hover = m_hover;
    style.selected = m_editor.selectedCell();
    const QRectF r = drawingRect();
    painter.translate(r.topLeft());
    painter.scale(scale(), scale());
    paintSchematic(painter, m_editor.document(), style);
}

void SchematicCanvas::mouseReleaseEvent(QMouseEvent* event)
{
    // A release outside any cell does nothing: no focus, no click and no popup.
    const auto cell = CrossoverEditor::cellAtDrawingPoint(toDrawing(event->position()));
    if (!cell)
        return;
    setFocus(Qt::MouseFocusReason);
    m_editor.click(*cell, event->button(), event->modifiers());
    // The popup is requested after the click, so the editor has already handled the right-clicked
    // cell.
    if (event->button() == Qt::RightButton)
        Q_EMIT popupRequested(event->globalPosition().toPoint());
    update();
}

void SchematicCanvas::mouseMoveEvent(QMouseEvent* event)
{
    const CellRef cell = CrossoverEditor::cellUnderPointer(toDrawing(event->position()));
    // An invalid cell means no hover; the canvas repaints only when the hover actually changes.
    const std::optional<CellRef> hover = cell.isValid() ? std::optional<CellRef>(cell) : std::nullopt;
    if (hover != m_hover) {
        m_hover = hover;
        update();
    }
    // Sent on every move, even within the same cell, and with inside true even when the cell is
    // invalid.
    Q_EMIT pointerCell(cell, true);
}

void SchematicCanvas::leaveEvent(QEvent* event)
{
    m_hover.reset();
    update();
    // Leaving clears the hover and reports an empty cell with inside false.
    Q_EMIT pointerCell(CellRef{}, false);
    QWidget::leaveEvent(event);
}

void SchematicCanvas::step(int direction, bool fine)
{
    // Shift steps through E96 values, otherwise through E24.
    if (m_editor.stepValue(direction, fine ? ESeries::E96 : ESeries::E24))
        Q_EMIT tuned();
}

void SchematicCanvas::wheelEvent(QWheelEvent* event)
{
    // Some platforms turn Shift + wheel into a horizontal turn.
    const QPoint angle = event->angleDelta();
    // Partial deltas from fine-grained wheels are kept between events: three events of 40 give one
    // step on the third, and one event of 240 gives two steps.
    m_wheelRemainder += angle.y() != 0 ? angle.y() : angle.x();
    const bool fine = event->modifiers() & Qt::ShiftModifier;
    while (std::abs(m_wheelRemainder) >= wheelNotch) {
        const int direction = m_wheelRemainder > 0 ? 1 : -1;
        m_wheelRemainder -= direction * wheelNotch;
        step(direction, fine);
    }
    event->accept();
}

void SchematicCanvas::keyPressEvent(QKeyEvent* event)
{
    // Up and Down step the value; the other handled keys move the selection, clamped to the
    // 1-based grid.
    const bool fine = event->modifiers() & Qt::ShiftModifier;
    CellRef cell = m_editor.selectedCell();
    switch (event->key()) {
    case Qt::Key_Up:
        step(1, fine);
        return;
    case Qt::Key_Down:
        step(-1, fine);
        return;
    case Qt::Key_Left:
        cell.column = std::max(1, cell.column - 1);
        break;
    case Qt::Key_Right:
        cell.column = std::min(FWArray::columns, cell.column + 1);
        break;
    // Rows move with PageUp and PageDown because Up and Down are taken by value steps.
    case Qt::Key_PageUp:
        cell.row = std::max(1, cell.row - 1);
        break;
    case Qt::Key_PageDown:
        cell.row = std::min(FWArray::rows, cell.row + 1);
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    // Called even when clamping left the cell unchanged, for example Left in column 1.
    m_editor.setSelectedCell(cell);
}
