/*
 * Turns millimetre coordinates into device pixels for text, lines, rectangles and pictures. The
 * constructor takes the pixel-per-millimetre scale from the painter's device, and every drawing
 * call scales through px and py. ReadPageParameters derives the same figures separately and fills
 * the page record that the layout code works from.
 */
#include "print/print_canvas.h"

#include <QFontDatabase>
#include <QFontInfo>

#include "shell/user_dialogs.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>

// The scale stays at 1 when the device reports no millimetre size, and coordinates then count as
// pixels.
PrintCanvas::PrintCanvas(QPainter& painter) : m_painter(painter)
{
    const QPaintDevice* device = painter.device();
    if (device && device->widthMM() > 0 && device->heightMM() > 0) {
        m_ppmX = double(device->width()) / device->widthMM();
        m_ppmY = double(device->height()) / device->heightMM();
    }
}

void PrintCanvas::setPen(int penWidth)
{
    QPen pen(Qt::black);
    // A pen width of 0 or less counts as 1 (0.1 mm); 3 gives 0.3 mm. The horizontal scale is used
    // for every line.
    pen.setWidthF(std::max(penWidth, 1) / 10.0 * m_ppmX);
    m_painter.setPen(pen);
    // No brush is set, so rectangles are only outlined.
    m_painter.setBrush(Qt::NoBrush);
}

void PrintCanvas::PrintText(int x, int y, int height, int style, const QString& fontName, const QString& text)
{
    QFont font(fontName);
    // Tables are laid out in characters; where the named typewriter font is missing, the
    // system's fixed-pitch font keeps the columns (a fallback chosen by the style hint alone
    // differs from machine to machine).
    if (fontName.contains(QStringLiteral("Courier"), Qt::CaseInsensitive) && !QFontInfo(font).exactMatch())
        font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // Bold and Italic are separate bits, so BoldItalic (3) sets both.
    font.setBold(style & Bold);
    font.setItalic(style & Italic);
    // The requested height is that of the whole character cell (ascent + descent), measured
    // at a large reference size so that rounding at small sizes cannot collapse the text.
    const double cell = std::max(py(height), 1.0);
    constexpr int reference = 1000;
    font.setPixelSize(reference);
    const double measured = QFontMetricsF(font, m_painter.device()).height();
    font.setPixelSize(std::max(1, qRound(measured > 0 ? cell * reference / measured : cell)));
    m_painter.setFont(font);
    m_painter.setPen(Qt::black);
    const double ascent = QFontMetricsF(font, m_painter.device()).ascent();
    // DrawText places the baseline, so the ascent is added to put the top of the cell at y.
    m_painter.drawText(QPointF(px(x), py(y) + ascent), text);
}

void PrintCanvas::PrintRect(int x, int y, int height, int penWidth, int width)
{
    setPen(penWidth);
    m_painter.drawRect(QRectF(px(x), py(y), px(width), py(height)));
}

void PrintCanvas::PrintHLine(int x, int y, int length, int penWidth)
{
    setPen(penWidth);
    m_painter.drawLine(QPointF(px(x), py(y)), QPointF(px(x + length), py(y)));
}

void PrintCanvas::PrintVLine(int x, int y, int length, int penWidth)
{
    setPen(penWidth);
    m_painter.drawLine(QPointF(px(x), py(y)), QPointF(px(x), py(y + length)));
}

bool PrintCanvas::PrintBitmap(int x, int y, int height, const QImage& bitmap, int width, UserDialogs& dialogs)
{
    // An empty picture is reported with the error box and nothing is drawn.
    if (bitmap.isNull()) {
        dialogs.showErrorBox(QStringLiteral("u prtstd/printbitmap: can`t open tmpprt.$$$"));
        return false;
    }
    // The box is rounded to whole device pixels.
    const QRect target(qRound(px(x)), qRound(py(y)), qRound(px(width)), qRound(py(height)));
    m_painter.drawImage(target, bitmap);
    return true;
}

bool ReadPageParameters(const QPaintDevice& device, Seitenparameter& page, UserDialogs& dialogs)
{
    const int widthMm = device.widthMM();
    const int heightMm = device.heightMM();
    // Any size of 0 or less leaves the record unchanged.
    if (widthMm <= 0 || heightMm <= 0 || device.width() <= 0 || device.height() <= 0) {
        dialogs.warning(QStringLiteral("Printer error!"));
        return false;
    }
    page.resolutionX = device.width();
    page.resolutionY = device.height();
    page.widthMm = widthMm;
    page.heightMm = heightMm;
    page.pixelsPerMmX = double(device.width()) / widthMm;
    page.pixelsPerMmY = double(device.height()) / heightMm;
    // Twenty millimetres are taken off so that, with start 10, the frame keeps a 10 mm margin on
    // each side: an A4 width of 210 gives 190.
    page.xende = widthMm - 20;
    page.yende = heightMm - 20;
    return true;
}
