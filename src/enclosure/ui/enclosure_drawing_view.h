#pragma once

#include "enclosure/ui/enclosure_drawing_painter.h"

#include <QColor>
#include <QWidget>

struct EnclosureDocument;

// The enclosure editor's paint area: the drawing of the document at the window's scale, and the
// mouse over it, handed to the window as pixel positions in the area.
class EnclosureDrawingView : public QWidget {
    Q_OBJECT
public:
    EnclosureDrawingView(const EnclosureDocument& document, QWidget* parent = nullptr);

    void setOptions(const EnclosureDrawingOptions& options);
    const EnclosureDrawingOptions& options() const { return m_options; }
    void setBackground(const QColor& colour);

Q_SIGNALS:
    void pointerMoved(QPoint at, Qt::MouseButtons buttons);
    void pointerPressed(QPoint at, Qt::MouseButton button);
    void pointerReleased(QPoint at);
    void popupRequested(QPoint global, QPoint local);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    const EnclosureDocument& m_document;
    EnclosureDrawingOptions m_options;
    QColor m_background{255, 255, 255};
};
