#include "diagram/diagram_painter.h"

#include "diagram/diagram_model.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>

namespace {

Qt::PenStyle penStyleOf(std::uint8_t style)
{
    switch (style) {
    case 1:
        return Qt::DashLine;
    case 2:
        return Qt::DotLine;
    case 3:
        return Qt::DashDotLine;
    case 4:
        return Qt::DashDotDotLine;
    case 5:
        return Qt::NoPen;
    default:
        return Qt::SolidLine;
    }
}

QFont diagramFont(bool bold)
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(8);
    font.setBold(bold);
    return font;
}

} // namespace

QColor colorFromBgr(std::int32_t bgr)
{
    return QColor(bgr & 0xff, (bgr >> 8) & 0xff, (bgr >> 16) & 0xff);
}

void paintDiagramScene(QPainter& painter, const DiagramScene& scene)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(0, 0, scene.width, scene.height, colorFromBgr(scene.background));

    const QPen gridPen(colorFromBgr(scene.lineColor), 1);
    painter.setPen(gridPen);
    painter.setBrush(Qt::NoBrush);
    const PlotRect& p = scene.plot;
    painter.drawRect(p.startx, p.starty, p.stoppx - p.startx, p.stoppy - p.starty);
    for (const SceneLine& l : scene.gridLines)
        painter.drawLine(l.x1, l.y1, l.x2, l.y2);

    for (const SceneBox& box : scene.legendBoxes) {
        const QColor c = colorFromBgr(box.color);
        painter.setPen(c);
        painter.setBrush(c);
        painter.drawRect(box.left, box.top, box.right - box.left, box.bottom - box.top);
    }
    painter.setBrush(Qt::NoBrush);

    for (const SceneText& t : scene.texts) {
        if (t.text.isEmpty())
            continue;
        const QFont font = diagramFont(t.bold);
        painter.setFont(font);
        painter.setPen(colorFromBgr(t.color));
        painter.drawText(t.x, t.y + QFontMetrics(font).ascent(), t.text);
    }

    for (const SceneCurve& curve : scene.curves) {
        QPen pen(colorFromBgr(curve.color), std::max<int>(curve.penWidth, 1), penStyleOf(curve.penStyle));
        painter.setPen(pen);
        QPolygon line;
        line.reserve(int(curve.points.size()));
        for (const PixelPoint& pt : curve.points)
            line << QPoint(pt.x, pt.y);
        painter.drawPolyline(line);
    }

    painter.setPen(QPen(colorFromBgr(scene.cursorColor), 1, Qt::DashDotLine));
    for (const SceneLine& l : scene.cursorLines)
        painter.drawLine(l.x1, l.y1, l.x2, l.y2);
    painter.restore();
}

void paintCursorMarker(QPainter& painter, const SceneLine& marker, std::int32_t color)
{
    painter.save();
    painter.setPen(QPen(colorFromBgr(color), 1, Qt::DotLine));
    painter.drawLine(marker.x1, marker.y1, marker.x2, marker.y2);
    painter.restore();
}

QImage renderDiagram(DiagramModel& diagram, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    const DiagramScene scene = FormPaint(diagram, width, height);
    QPainter painter(&image);
    paintDiagramScene(painter, scene);
    return image;
}
