/*
 * Paints the 32-pixel list icons of the article groups with QPainter: a symbol chosen by group
 * number, optionally overlaid with a cloud mark. Each group/shared pair is drawn once and kept in
 * a function-static hash. Later calls return the cached icon.
 */
#include "db/ui/article_icons.h"

#include <QFont>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

// All drawing coordinates below assume this 32×32 grid.
constexpr int iconSize = 32;

// Leads run in from both edges to a gap at x 13..19, and the first plate is drawn 3 px thick. The
// electrolytic form fills the second plate as a bar and adds a small plus mark at (8, 8).
void drawCapacitor(QPainter& p, bool electrolytic)
{
    p.drawLine(2, 16, 13, 16);
    p.drawLine(19, 16, 30, 16);
    p.setPen(QPen(Qt::black, 3));
    p.drawLine(13, 6, 13, 26);
    if (electrolytic) {
        p.setBrush(Qt::black);
        p.drawRect(18, 6, 2, 20);
        p.setPen(QPen(Qt::black, 1.5));
        p.drawLine(6, 8, 10, 8);
        p.drawLine(8, 6, 8, 10);
    } else {
        p.drawLine(19, 6, 19, 26);
    }
}

void drawInductor(QPainter& p, bool core)
{
    // Four upward half-arcs, each 5.5 px wide, run from x 5 to 27 on the lead line y 20. The core
    // form adds two bars above them.
    QPainterPath path(QPointF(2, 20));
    path.lineTo(5, 20);
    for (int i = 0; i < 4; ++i)
        path.arcTo(QRectF(5 + i * 5.5, 13, 5.5, 14), 180, -180);
    path.lineTo(30, 20);
    p.drawPath(path);
    if (core) {
        p.setPen(QPen(Qt::black, 2));
        p.drawLine(5, 9, 27, 9);
        p.drawLine(5, 6, 27, 6);
    }
}

void drawResistor(QPainter& p)
{
    p.drawLine(2, 16, 8, 16);
    p.drawLine(24, 16, 30, 16);
    p.setBrush(QColor(0xf0, 0xd8, 0x9c));
    p.drawRect(8, 11, 16, 10);
}

// Front, side and top faces in three shades of brown give an isometric board.
void drawPanel(QPainter& p)
{
    p.setBrush(QColor(0xc8, 0x9b, 0x5a));
    const QPointF front[] = {{4, 12}, {22, 12}, {22, 28}, {4, 28}};
    p.drawPolygon(front, 4);
    p.setBrush(QColor(0xa6, 0x7a, 0x40));
    const QPointF side[] = {{22, 12}, {28, 6}, {28, 22}, {22, 28}};
    p.drawPolygon(side, 4);
    p.setBrush(QColor(0xde, 0xb8, 0x80));
    const QPointF top[] = {{4, 12}, {10, 6}, {28, 6}, {22, 12}};
    p.drawPolygon(top, 4);
}

void drawQuestion(QPainter& p)
{
    QFont font = p.font();
    font.setPixelSize(24);
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor(0x20, 0x60, 0xc0));
    p.drawText(QRect(0, 0, iconSize, iconSize), Qt::AlignCenter, QStringLiteral("?"));
}

// The cloud mark of shared articles, in the lower right corner.
void drawCloud(QPainter& p)
{
    // The winding fill rule lets the overlapping ellipses and the rectangle fill as one shape.
    // simplified() then merges them into a single outline.
    QPainterPath cloud;
    cloud.setFillRule(Qt::WindingFill);
    cloud.addEllipse(QRectF(13, 21, 9, 9));
    cloud.addEllipse(QRectF(17, 16, 11, 11));
    cloud.addEllipse(QRectF(23, 20, 9, 10));
    cloud.addRect(QRectF(17.5, 25, 10, 5));
    const QPainterPath outline = cloud.simplified();
    p.setBrush(Qt::NoBrush);
    // A 3 px white stroke is drawn first as a halo, so the blue mark stays visible over the black
    // group symbol.
    p.setPen(QPen(Qt::white, 3));
    p.drawPath(outline);
    p.setPen(QPen(QColor(0x20, 0x50, 0xa0), 1));
    p.setBrush(QColor(0x7c, 0xb4, 0xf0));
    p.drawPath(outline);
}

QPixmap drawIcon(int group, bool shared)
{
    QPixmap pixmap(iconSize, iconSize);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1.5));
    // Every group outside 1..6, including 0 (New), gets the question mark.
    switch (group) {
    case 1:
        drawCapacitor(p, false);
        break;
    case 2:
        drawCapacitor(p, true);
        break;
    case 3:
        drawInductor(p, false);
        break;
    case 4:
        drawInductor(p, true);
        break;
    case 5:
        drawResistor(p);
        break;
    case 6:
        drawPanel(p);
        break;
    default:
        drawQuestion(p);
        break;
    }
    if (shared)
        drawCloud(p);
    return pixmap;
}

} // namespace

QIcon articleGroupIcon(int group, bool shared)
{
    static QHash<int, QIcon> icons;
    // The key 2·group + shared is distinct for each pair: group 3 gives 6 unshared and 7 shared.
    const int key = group * 2 + (shared ? 1 : 0);
    auto it = icons.find(key);
    if (it == icons.end())
        it = icons.insert(key, QIcon(drawIcon(group, shared)));
    return *it;
}
