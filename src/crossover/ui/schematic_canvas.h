#pragma once

#include "crossover/crossover_editor.h"
#include "crossover/schematic_painter.h"

#include <QWidget>

#include <functional>

// The schematic drawing of the crossover editor: the 770 × 385 drawing scaled to the widget with
// its proportions kept, painted by the schematic painter at the screen's resolution. Mouse
// releases go to the editor as clicks on the cell they hit; the wheel and the Up/Down keys tune
// the selected part along the E24 series (Shift: E96); the pointer's cell is reported for the
// status line.
class SchematicCanvas : public QWidget {
    Q_OBJECT
public:
    SchematicCanvas(CrossoverEditor& editor, QWidget* parent = nullptr);

    // What the painter needs beyond the document (background, decimals, info line).
    void setStyleSource(std::function<SchematicStyle()> source) { m_style = std::move(source); }

    // Drawing coordinates of a widget point, and the widget point of a cell's centre.
    QPointF toDrawing(QPointF widgetPoint) const;
    QPoint cellCentre(CellRef cell) const;
    // The widget's scale: widget pixels per drawing pixel.
    qreal scale() const;

    QSize sizeHint() const override { return QSize(schematicWidth, schematicHeight); }
    QSize minimumSizeHint() const override { return QSize(schematicWidth / 2, schematicHeight / 2); }

Q_SIGNALS:
    // The right button was released over a cell: open the popup at `globalPosition`.
    void popupRequested(QPoint globalPosition);
    // The pointer moved to another cell (column and row may lie outside the grid), or left.
    void pointerCell(CellRef cell, bool inside);
    // A value was stepped by the wheel or the keys.
    void tuned();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QRectF drawingRect() const;
    void step(int direction, bool fine);

    CrossoverEditor& m_editor;
    std::function<SchematicStyle()> m_style;
    std::optional<CellRef> m_hover;
    int m_wheelRemainder = 0;
};
