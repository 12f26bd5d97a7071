/*
 * Draws the driver list icons in code, on a transparent 32-pixel square with antialiasing.
 * drawPicture picks the shapes for each DriverIcon kind, drawCone serves the two round cone kinds,
 * and drawCloud adds a small cloud at the lower right for shared records. DriverIcon::None gives a
 * null icon without painting anything.
 */
#include "db/ui/driver_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

constexpr int iconSize = 32;

// Three circles on one centre: the outer one in the fill colour, an inner one at 65% of its radius
// in a darker shade, then the black dust cap. Example: the woofer's outer 14 gives an inner radius
// of 9.1.
void drawCone(QPainter& p, const QColor& fill, double outer, double dust)
{
    const QPointF c(iconSize / 2.0, iconSize / 2.0);
    p.setPen(QPen(Qt::black, 1.2));
    p.setBrush(fill);
    p.drawEllipse(c, outer, outer);
    p.setBrush(fill.darker(140));
    p.drawEllipse(c, outer * 0.65, outer * 0.65);
    p.setBrush(Qt::black);
    p.drawEllipse(c, dust, dust);
}

void drawPicture(QPainter& p, DriverIcon icon)
{
    switch (icon) {
    case DriverIcon::Woofer:
        drawCone(p, QColor(90, 90, 90), 14, 4);
        break;
    case DriverIcon::Midrange:
        drawCone(p, QColor(70, 110, 170), 11, 3);
        break;
    case DriverIcon::Tweeter:
        p.setPen(QPen(Qt::black, 1.2));
        p.setBrush(QColor(200, 170, 60));
        p.drawRect(QRectF(5, 5, 22, 22));
        p.setBrush(QColor(240, 220, 120));
        p.drawEllipse(QPointF(16, 16), 6, 6);
        break;
    case DriverIcon::AirMotion:
        p.setPen(QPen(Qt::black, 1.2));
        p.setBrush(QColor(190, 190, 190));
        p.drawRect(QRectF(9, 3, 14, 26));
        p.setPen(QPen(QColor(60, 60, 60), 1.5));
        // Slats at y = 7, 10, ..., 25: seven lines.
        for (int y = 7; y <= 25; y += 3)
            p.drawLine(QPointF(11, y), QPointF(21, y));
        break;
    case DriverIcon::Radiator:
        p.setPen(QPen(Qt::black, 1.2));
        p.setBrush(QColor(160, 120, 80));
        p.drawEllipse(QPointF(16, 16), 14, 14);
        p.setBrush(QColor(210, 180, 140));
        p.drawEllipse(QPointF(16, 16), 10, 10);
        break;
    case DriverIcon::Question: {
        p.setPen(QPen(QColor(30, 90, 200), 2));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(16, 16), 14, 14);
        QFont f = p.font();
        f.setPixelSize(22);
        f.setBold(true);
        p.setFont(f);
        // The question mark is centred on the whole pixmap, inside the 14-pixel circle.
        p.drawText(QRectF(0, 0, iconSize, iconSize), Qt::AlignCenter, QStringLiteral("?"));
        break;
    }
    case DriverIcon::Other:
        p.setPen(QPen(Qt::black, 1.2));
        p.setBrush(QColor(150, 150, 190));
        p.drawRoundedRect(QRectF(4, 8, 24, 16), 4, 4);
        p.setBrush(QColor(220, 220, 240));
        p.drawEllipse(QPointF(11, 16), 4, 4);
        p.drawEllipse(QPointF(21, 16), 4, 4);
        break;
    // Nothing to draw; driverIcon returns before painting for this kind.
    case DriverIcon::None:
        break;
    }
}

void drawCloud(QPainter& p)
{
    QPainterPath cloud;
    // The cloud is three overlapping ellipses and a rectangle, spanning about x 17..32 and y
    // 18..30. simplified() merges the outlines, so the pen draws only the outer edge and not the
    // overlaps.
    cloud.addEllipse(QRectF(17, 22, 8, 8));
    cloud.addEllipse(QRectF(21, 18, 9, 9));
    cloud.addEllipse(QRectF(25, 22, 7, 8));
    cloud.addRect(QRectF(21, 25, 8, 5));
    p.setPen(QPen(QColor(20, 60, 140), 1));
    p.setBrush(QColor(120, 190, 255));
    p.drawPath(cloud.simplified());
}

} // namespace

QIcon driverIcon(DriverIcon icon, bool sharedForm)
{
    if (icon == DriverIcon::None)
        return QIcon();
    QPixmap pixmap(iconSize, iconSize);
    pixmap.fill(Qt::transparent);
    {
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        drawPicture(p, icon);
        if (sharedForm)
            drawCloud(p);
    }
    return QIcon(pixmap);
}
