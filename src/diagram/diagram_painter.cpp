#include "diagram/diagram_painter.h"

#include "diagram/diagram_model.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QLineF>
#include <QList>
#include <QPolygonF>
#include <QStringList>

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

QColor minorGridColor(const DiagramScene& scene)
{
    const QColor line = colorFromBgr(scene.lineColor);
    const QColor back = colorFromBgr(scene.background);
    const auto third = [](int from, int to) { return from + (to - from) / 3; };
    return QColor(third(back.red(), line.red()), third(back.green(), line.green()),
                  third(back.blue(), line.blue()));
}

QString paintedSceneText(const SceneText& text)
{
    if (text.maxWidth <= 0)
        return text.text;
    return QFontMetrics(diagramFont(text.bold)).elidedText(text.text, Qt::ElideRight, text.maxWidth);
}

QString legendToolTipAt(const DiagramScene& scene, int px, int py)
{
    const int channel = legendChannelAt(scene, px, py);
    if (channel == 0)
        return QString();
    const SceneBox& box = scene.legendBoxes[channel - 1];
    QStringList cut;
    for (const SceneText& t : scene.texts) {
        if (t.maxWidth <= 0 || t.x < box.left || t.x >= box.right || t.y < box.top || t.text.isEmpty())
            continue;
        if (paintedSceneText(t) != t.text)
            cut << t.text;
    }
    return cut.join(QLatin1Char('\n'));
}

void paintDiagramScene(QPainter& painter, const DiagramScene& scene)
{
    painter.save();
    // Frame, grid, boxes and cursor lines lie on whole pixels and stay sharp without smoothing.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.fillRect(0, 0, scene.width, scene.height, colorFromBgr(scene.background));

    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(minorGridColor(scene), 1));
    for (const SceneLine& l : scene.minorGridLines)
        painter.drawLine(l.x1, l.y1, l.x2, l.y2);
    painter.setPen(QPen(colorFromBgr(scene.lineColor), 1));
    for (const SceneLine& l : scene.gridLines)
        painter.drawLine(l.x1, l.y1, l.x2, l.y2);
    const PlotRect& p = scene.plot;
    painter.drawRect(p.startx, p.starty, p.stoppx - p.startx, p.stoppy - p.starty);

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
        painter.drawText(t.x, t.y + QFontMetrics(font).ascent(), paintedSceneText(t));
    }

    // A pen of odd width is centred on the middle of its pixel row (or column), one of even
    // width on the pixel edge, so that level and upright stretches cover whole pixels. A solid
    // curve goes to the painter as its segments: the raster engine fills separate lines with
    // square caps directly, where a polyline of a wide pen is first turned into an outline, which
    // costs several times as much when smoothed. The square caps close the corners between the
    // segments. A dashed curve stays one polyline so its pattern runs on along it.
    painter.setRenderHint(QPainter::Antialiasing, true);
    QPolygonF line;
    QList<QLineF> segments;
    for (const SceneCurve& curve : scene.curves) {
        const int width = std::max<int>(curve.penWidth, 1);
        QPen pen(colorFromBgr(curve.color), width, penStyleOf(curve.penStyle));
        pen.setCapStyle(Qt::SquareCap);
        painter.setPen(pen);
        const double offset = width % 2 == 1 ? 0.5 : 0.0;
        line.clear();
        line.reserve(qsizetype(curve.points.size()));
        for (const PixelPoint& pt : curve.points)
            line << QPointF(pt.x + offset, pt.y + offset);
        if (pen.style() != Qt::SolidLine || line.size() < 2) {
            painter.drawPolyline(line);
            continue;
        }
        segments.clear();
        segments.reserve(line.size() - 1);
        for (qsizetype i = 1; i < line.size(); ++i)
            segments << QLineF(line[i - 1], line[i]);
        painter.drawLines(segments);
    }
    painter.setRenderHint(QPainter::Antialiasing, false);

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

QImage renderDiagram(DiagramModel& diagram, int width, int height, qreal devicePixelRatio)
{
    QImage image(qRound(width * devicePixelRatio), qRound(height * devicePixelRatio), QImage::Format_RGB32);
    image.setDevicePixelRatio(devicePixelRatio);
    const DiagramScene scene = FormPaint(diagram, width, height);
    QPainter painter(&image);
    paintDiagramScene(painter, scene);
    return image;
}
