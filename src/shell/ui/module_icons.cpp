/*
 * Paints the module button pictures and the undo/redo icons in code, so no image files are needed.
 * moduleIcon prepares one transparent 48-pixel pixmap with an anti-aliased painter, a 2-pixel ink
 * pen and a bold 14-pixel font, then hands the painter to the drawing function for the module
 * number. drawnIcon instead runs a drawing made in 24-unit coordinates twice, at scale 1 and 2, so
 * the icon holds a 24-pixel and a 48-pixel picture. undoRedoIcon is built on drawnIcon and gets
 * the redo arrow by mirroring the undo one.
 */
#include "shell/ui/module_icons.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

// Edge length of each module picture; all coordinates in the draw functions assume this 48 × 48
// canvas.
constexpr int kSize = 48;
const QColor kInk(0x2b, 0x3a, 0x4a);
const QColor kAccent(0xe0, 0x8a, 0x2c);

// Each draw function starts with the pen and font set by moduleIcon. A brush set here stays for
// every later shape until it is changed.
void drawProject(QPainter& p)
{
    p.setBrush(QColor(0xf4, 0xf6, 0xf8));
    p.drawRoundedRect(QRectF(10, 6, 28, 36), 3, 3);
    p.setBrush(kAccent);
    p.drawRect(QRectF(18, 3, 12, 6));
    for (int y = 16; y <= 34; y += 6)
        p.drawLine(QLineF(15, y, 33, y));
}

void drawDriver(QPainter& p)
{
    p.setBrush(QColor(0xf4, 0xf6, 0xf8));
    p.drawEllipse(QPointF(24, 24), 19, 19);
    p.setBrush(QColor(0xc9, 0xd2, 0xdb));
    p.drawEllipse(QPointF(24, 24), 12, 12);
    p.setBrush(kAccent);
    p.drawEllipse(QPointF(24, 24), 5, 5);
}

void drawArticle(QPainter& p)
{
    p.drawLine(QLineF(3, 16, 12, 16));
    p.drawLine(QLineF(36, 16, 45, 16));
    p.setBrush(QColor(0xe9, 0xd3, 0xa8));
    p.drawRoundedRect(QRectF(12, 10, 24, 12), 4, 4);
    // Pen changes affect only this picture, because moduleIcon makes a new painter for each icon.
    p.setPen(QPen(kAccent, 2.5));
    p.drawLine(QLineF(18, 10, 18, 22));
    p.drawLine(QLineF(24, 10, 24, 22));
    p.setPen(QPen(kInk, 2));
    p.drawLine(QLineF(3, 36, 21, 36));
    p.drawLine(QLineF(27, 36, 45, 36));
    p.drawLine(QLineF(21, 28, 21, 44));
    p.drawLine(QLineF(27, 28, 27, 44));
}

void drawVolume(QPainter& p)
{
    QPolygonF front({{8, 16}, {32, 16}, {32, 44}, {8, 44}});
    QPolygonF top({{8, 16}, {18, 6}, {42, 6}, {32, 16}});
    QPolygonF side({{32, 16}, {42, 6}, {42, 34}, {32, 44}});
    p.setBrush(QColor(0xe9, 0xd3, 0xa8));
    p.drawPolygon(front);
    p.setBrush(QColor(0xf3, 0xe4, 0xc6));
    p.drawPolygon(top);
    p.setBrush(QColor(0xd8, 0xbc, 0x8a));
    p.drawPolygon(side);
    p.setPen(QPen(kAccent, 2));
    // The letter is drawn with the accent pen and the bold 14-pixel font from moduleIcon, centred
    // on the front face.
    p.drawText(QRectF(8, 16, 24, 28), Qt::AlignCenter, QStringLiteral("V"));
}

void drawCrossover(QPainter& p)
{
    p.setPen(QPen(QColor(0x3f, 0x7f, 0xbf), 2.5));
    QPainterPath low;
    low.moveTo(3, 14);
    low.lineTo(20, 14);
    low.cubicTo(28, 14, 30, 30, 40, 42);
    p.drawPath(low);
    p.setPen(QPen(kAccent, 2.5));
    QPainterPath high;
    high.moveTo(8, 42);
    high.cubicTo(18, 30, 20, 14, 28, 14);
    high.lineTo(45, 14);
    p.drawPath(high);
}

void drawEnclosure(QPainter& p)
{
    p.setBrush(QColor(0xe9, 0xd3, 0xa8));
    p.drawRect(QRectF(12, 3, 24, 42));
    p.setBrush(QColor(0x4a, 0x55, 0x60));
    p.drawEllipse(QPointF(24, 12), 4, 4);
    p.drawEllipse(QPointF(24, 28), 8, 8);
    p.setBrush(kAccent);
    p.drawEllipse(QPointF(24, 28), 2.5, 2.5);
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(24, 40), 3, 2);
}

void drawEqualizer(QPainter& p)
{
    // Knob centre heights for the five sliders; the sliders stand at x = 8, 16, 24, 32, 40.
    const qreal knobs[] = {30, 14, 24, 36, 20};
    for (int i = 0; i < 5; ++i) {
        const qreal x = 8 + i * 8;
        p.setPen(QPen(kInk, 2));
        p.drawLine(QLineF(x, 6, x, 42));
        p.setPen(QPen(kInk, 1.5));
        // Knobs on odd sliders (i = 1 and 3) are accent-coloured, the rest light.
        p.setBrush(i % 2 ? kAccent : QColor(0xf4, 0xf6, 0xf8));
        p.drawRect(QRectF(x - 4, knobs[i] - 3, 8, 6));
    }
}

} // namespace

QIcon moduleIcon(int module)
{
    QPixmap picture(kSize, kSize);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kInk, 2));
    QFont font = p.font();
    font.setBold(true);
    font.setPixelSize(14);
    p.setFont(font);
    // Any number not in 0..5, including out-of-range values, gets the equalizer picture.
    switch (module) {
    case 0:
        drawProject(p);
        break;
    case 1:
        drawDriver(p);
        break;
    case 2:
        drawArticle(p);
        break;
    case 3:
        drawVolume(p);
        break;
    case 4:
        drawCrossover(p);
        break;
    case 5:
        drawEnclosure(p);
        break;
    default:
        drawEqualizer(p);
        break;
    }
    return QIcon(picture);
}

QIcon drawnIcon(const std::function<void(QPainter&)>& draw)
{
    QIcon icon;
    // The scale is size / 24, giving 1 for 24 pixels and 2 for 48, so a drawing made in 0..24
    // fills both images.
    for (const int size : {24, 48}) {
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(size / 24.0, size / 24.0);
        draw(painter);
        // The painter is ended before the image is converted, so the converted image holds the
        // finished drawing.
        painter.end();
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

QIcon undoRedoIcon(bool redo)
{
    return drawnIcon([redo](QPainter& p) {
        if (redo) {
            // Translating by 24 and then scaling x by -1 maps x to 24 − x; for example, the arrow
            // tip at x = 3 lands at x = 21, pointing right.
            p.translate(24, 0);
            p.scale(-1, 1);
        }
        p.setPen(QPen(QColor(50, 60, 70), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        QPainterPath path;
        // A line runs to the right and bends back through a cubic curve to (9, 19). The filled
        // triangle at (3, 10) is the arrowhead at the start of the line.
        path.moveTo(6, 10);
        path.lineTo(15, 10);
        path.cubicTo(21, 10, 21, 19, 15, 19);
        path.lineTo(9, 19);
        p.drawPath(path);
        p.setBrush(QColor(50, 60, 70));
        p.drawPolygon(QPolygonF({QPointF(3, 10), QPointF(8, 5.5), QPointF(8, 14.5)}));
    });
}
