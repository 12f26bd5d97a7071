/*
 * Prepares pictures for printing by turning them a quarter turn and painting simple shapes. The
 * right turn first squares the source, and that changes the caller's image. The turns copy pixel
 * by pixel into a new RGB32 target.
 */
#include "print/image_helpers.h"

#include <QPainter>

void RotateImageRight(QImage& source, QImage& target, int size)
{
    // The source is painted at the top-left of a white square, so larger parts are cut off and
    // smaller ones are padded with white; the caller's source is then replaced by that square.
    QImage square(size, size, QImage::Format_RGB32);
    square.fill(Qt::white);
    {
        QPainter p(&square);
        p.drawImage(0, 0, source);
    }
    source = square;
    const int w = source.width();
    const int h = source.height();
    target = QImage(h, w, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x)
            target.setPixel(h - 1 - y, x, source.pixel(x, y));
    }
}

void RotateImageLeft(const QImage& source, QImage& target)
{
    const int w = source.width();
    const int h = source.height();
    target = QImage(h, w, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        // Example: the top-left pixel (0, 0) lands at (0, w - 1), the bottom-left corner.
        for (int x = 0; x < w; ++x)
            target.setPixel(y, w - 1 - x, source.pixel(x, y));
    }
}

void FillImage(QImage& picture, const QColor& brush, const QColor& pen)
{
    QPainter p(&picture);
    p.setPen(pen);
    p.setBrush(brush);
    // Width - 1 and height - 1 keep the outline inside the picture.
    p.drawRect(0, 0, picture.width() - 1, picture.height() - 1);
}

void DrawFilledCircle(QPainter& canvas, int x, int y, const QColor& color, int diameter)
{
    // An odd diameter rounds down: 7 gives radius 3.
    const int r = diameter / 2;
    canvas.save();
    canvas.setPen(color);
    canvas.setBrush(color);
    // Saving and restoring the painter leaves the caller's pen and brush untouched.
    canvas.drawEllipse(QPoint(x, y), r, r);
    canvas.restore();
}
