#pragma once

#include <QColor>
#include <QImage>

class QPainter;

// Picture helpers used before printing or copying a picture.

// Quarter turn clockwise: the source is first made a square of `size` pixels (cut or extended
// with white), then pixel (x, y) goes to (H - 1 - y, x).
void RotateImageRight(QImage& source, QImage& target, int size);
// Quarter turn counter-clockwise: pixel (x, y) goes to (y, W - 1 - x).
void RotateImageLeft(const QImage& source, QImage& target);
// Fills the whole picture with a rectangle of the brush colour outlined in the pen colour.
void FillImage(QImage& picture, const QColor& brush, const QColor& pen);
// Filled circle centred at (x, y) with radius diameter div 2.
void DrawFilledCircle(QPainter& canvas, int x, int y, const QColor& color, int diameter);
