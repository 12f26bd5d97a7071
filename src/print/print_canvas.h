#pragma once

#include "print/print_records.h"

#include <QImage>
#include <QString>

class QPainter;
class QPaintDevice;
class UserDialogs;

// Drawing on a page in millimetres: coordinates are whole millimetres from the top-left corner
// of the printable area, y growing downward; pen widths are tenths of a millimetre. The painter
// must be active on the page's device.
class PrintCanvas {
public:
    explicit PrintCanvas(QPainter& painter);

    double pixelsPerMmX() const { return m_ppmX; }
    double pixelsPerMmY() const { return m_ppmY; }
    // Font styles: 0 normal, 1 bold, 2 italic, 3 bold italic.
    enum Style { Normal = 0, Bold = 1, Italic = 2, BoldItalic = 3 };

    // One line of text, its top-left corner at (x, y); `height` is the height of the character
    // cell in millimetres.
    void PrintText(int x, int y, int height, int style, const QString& fontName, const QString& text);
    // Rectangle from (x, y) to (x + width, y + height).
    void PrintRect(int x, int y, int height, int penWidth, int width);
    void PrintHLine(int x, int y, int length, int penWidth);
    void PrintVLine(int x, int y, int length, int penWidth);
    // A picture scaled into the box of width x height millimetres at (x, y). An empty picture is
    // reported with the error box and not printed; false then.
    bool PrintBitmap(int x, int y, int height, const QImage& bitmap, int width, UserDialogs& dialogs);

    QPainter& painter() { return m_painter; }

private:
    QPainter& m_painter;
    double m_ppmX = 1;
    double m_ppmY = 1;
    double px(double mm) const { return mm * m_ppmX; }
    double py(double mm) const { return mm * m_ppmY; }
    void setPen(int penWidth);
};

// The page geometry of a device: resolution, printable size, pixels per mm, xende and yende.
// False, with the warning "Printer error!", when the device tells no size; the record then stays.
bool ReadPageParameters(const QPaintDevice& device, Seitenparameter& page, UserDialogs& dialogs);
