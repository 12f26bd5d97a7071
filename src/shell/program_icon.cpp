/*
 * Draws the program icon as vectors on a 256×256 design grid, which is scaled into the target
 * rectangle. paintProgramIcon paints a rounded backdrop, concentric driver discs and two logistic
 * response curves from responseCurve. programIcon renders it into transparent pixmaps of seven
 * sizes and gathers them in one QIcon.
 */
#include "shell/program_icon.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QRadialGradient>

#include <cmath>
#include <initializer_list>
#include <utility>

namespace {

// One response curve across the icon: flat, then rolling off (low-pass) or the mirror (high-pass).
QPainterPath responseCurve(bool lowPass)
{
    QPainterPath path;
    constexpr int steps = 48;
    for (int i = 0; i <= steps; ++i) {
        // 49 points at x values spread from 40 to 216.
        const double x = 40.0 + 176.0 * i / steps;
        // The curve crosses at x = 128, where t = 0.
        const double t = (x - 128.0) / 18.0; // crossing in the middle, half-way down
        // A logistic step: for the low-pass curve at x = 40, t ≈ −4.9 and the level is about
        // 0.007. At x = 216 the level is about 0.993. The high-pass curve uses −t and is the
        // mirror image.
        const double level = 1.0 / (1.0 + std::exp(lowPass ? -t : t));
        // The level maps onto y from 188 to 228, so a level of 0 is the top of the band.
        const double y = 188.0 + 40.0 * level;
        if (i == 0)
            path.moveTo(x, y);
        else
            path.lineTo(x, y);
    }
    return path;
}

} // namespace

void paintProgramIcon(QPainter& painter, const QRectF& target)
{
    // The save here and the restore at the end return the caller's painter transform, pen and
    // brush unchanged.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(target.topLeft());
    // Scaling lets every coordinate below use the 256-unit grid regardless of the target size.
    painter.scale(target.width() / 256.0, target.height() / 256.0);

    // Baffle: a rounded square in a deep blue.
    QLinearGradient baffle(0, 0, 0, 256);
    baffle.setColorAt(0, QColor(0x2b, 0x4c, 0x7e));
    baffle.setColorAt(1, QColor(0x16, 0x27, 0x45));
    painter.setPen(Qt::NoPen);
    painter.setBrush(baffle);
    painter.drawRoundedRect(QRectF(8, 8, 240, 240), 44, 44);

    // Driver: basket ring, surround, cone and dust cap.
    const QPointF centre(128, 98);
    painter.setBrush(QColor(0xd9, 0xdf, 0xe8));
    painter.drawEllipse(centre, 70, 70);
    painter.setBrush(QColor(0x3a, 0x3f, 0x48));
    painter.drawEllipse(centre, 63, 63);
    // Moving the focal point up and left of the centre puts the highlight off-centre.
    QRadialGradient cone(centre, 54, centre - QPointF(15, 15));
    cone.setColorAt(0, QColor(0x9a, 0xa3, 0xb0));
    cone.setColorAt(1, QColor(0x4a, 0x50, 0x5a));
    painter.setBrush(cone);
    painter.drawEllipse(centre, 53, 53);
    QRadialGradient cap(centre, 20, centre - QPointF(7, 7));
    cap.setColorAt(0, QColor(0xf4, 0xf6, 0xf9));
    cap.setColorAt(1, QColor(0xa8, 0xb0, 0xbc));
    painter.setBrush(cap);
    painter.drawEllipse(centre, 18, 18);

    // The two crossing curves of a two-way crossover below the driver.
    painter.setBrush(Qt::NoBrush);
    for (const auto& [lowPass, colour] : {std::pair{true, QColor(0xff, 0xb3, 0x2e)},
                                          std::pair{false, QColor(0x4c, 0xd9, 0xa0)}}) {
        painter.setPen(QPen(colour, 10, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPath(responseCurve(lowPass));
    }
    painter.restore();
}

QIcon programIcon()
{
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        QPixmap pixmap(size, size);
        // A new QPixmap's contents are undefined, so it is filled transparent to keep the corners
        // outside the rounded square clear.
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        paintProgramIcon(painter, QRectF(0, 0, size, size));
        // Ends painting before the pixmap is handed to the icon.
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}
