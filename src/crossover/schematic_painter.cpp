/*
 * Draws the crossover grid as a schematic in fixed drawing coordinates. paintSchematic makes two
 * passes over the grid. The first draws every cell's symbol through paintPartSymbol, and the
 * second draws labels and values on top, so no later symbol covers a neighbour's text. Highlights,
 * the terminal signs and the info line follow. schematicImage renders the same drawing into a
 * scaled QImage. Painter state is saved and restored around the whole drawing.
 */
#include "crossover/schematic_painter.h"

#include "crossover/schematic_symbols.h"
#include "shell/number_text.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>

namespace {

constexpr int cell = FWArray::cellPixels;

// The editor's texts: Tahoma where it is installed, the system's sans-serif otherwise. Sizes are
// pixel sizes of the drawing, so the text scales with it.
QFont schematicFont(int pixelSize)
{
    QFont font(QStringLiteral("Tahoma"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    font.setBold(true);
    return font;
}

// Labels and values are blue; on a dark background a light blue, so they stay readable.
QColor labelColour(const QColor& background)
{
    // Lightness below 0.45 counts as dark here, while the terminal signs use 0.6.
    return background.lightnessF() < 0.45 ? QColor(110, 170, 255) : QColor(0, 0, 255);
}

void textAt(QPainter& painter, qreal x, qreal y, const QString& text)
{
    // The 400×40 box only anchors the top-left corner. TextDontClip lets longer text run past it.
    painter.drawText(QRectF(x, y, 400, 40), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, text);
}

void paintCellTexts(QPainter& painter, const TFWBauteil& part, const SchematicStyle& style)
{
    const qreal x = part.x;
    const qreal y = part.y;
    // Kinds 1 to 19 get a label, and only kinds 10 to 19 also get a value.
    const QString label = part.kind >= 1 && part.kind <= 19 ? cellLabel(part) : QString();
    const bool valued = part.kind >= 10 && part.kind <= 19;
    const QString value =
        valued ? formatFixed(part.value, 15, schematicDecimals(part.value, style.digits)) : QString();
    painter.setPen(labelColour(style.background));
    // Offsets are measured from the cell centre. Even orientations put the label above and the
    // value below the symbol. Odd ones put the label on the right and the value on the left, with
    // the unit on its own line below.
    if (part.orientation % 2 == 0) {
        textAt(painter, x - 5, y - 27, label);
        if (valued)
            textAt(painter, x - 15, y + 13, value + part.unit);
    } else {
        const qreal h = QFontMetricsF(painter.font()).height();
        textAt(painter, x + 5, y - 36 + h + 1, label);
        if (valued) {
            textAt(painter, x - 27, y - 36 + h + 1, value);
            textAt(painter, x - 27, y + 13, part.unit);
        }
    }
    // Only bit 0 of marking is read here; other bits draw nothing.
    if (part.marking & 1) {
        painter.setPen(QColor(255, 40, 40));
        textAt(painter, x - 5, y - 10, QStringLiteral("X"));
    }
}

void paintHighlight(QPainter& painter, CellRef at, const QColor& colour, Qt::PenStyle style)
{
    QPen pen(colour, 1.2, style);
    pen.setCosmetic(false);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // A 55×55 square centred on the cell centre, the same size as the cell box.
    painter.drawRoundedRect(QRectF(at.column * cell - 27.5, at.row * cell - 27.5, 55, 55), 4, 4);
}

} // namespace

QColor colourFromStored(int bgr)
{
    // Red sits in the low byte: 0x0000FF gives pure red, and 0xFF0000 gives pure blue.
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

int schematicDecimals(float value, const std::array<int, 4>& digits)
{
    // Example with the default digits {2, 2, 1, 0}: 0.47 and 4.7 get 2 decimals, 47 gets 1, and
    // 470 gets 0.
    if (value >= 100)
        return digits[3];
    if (value >= 10)
        return digits[2];
    if (value >= 1)
        return digits[1];
    return digits[0];
}

void paintSchematic(QPainter& painter, const FWDocument& document, const SchematicStyle& style)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.fillRect(QRectF(0, 0, schematicWidth, schematicHeight), style.background);

    for (int c = 1; c <= FWArray::columns; ++c) {
        for (int r = 1; r <= FWArray::rows; ++r) {
            const TFWBauteil& part = document.grid.at(c, r);
            const QRectF box(c * cell - 27, r * cell - 27, cell, cell);
            // Polung == 1 is passed on as the inverted-driver flag.
            paintPartSymbol(painter, part.kind, part.orientation, document.basis.Polung == 1, box, style.background);
        }
    }
    painter.setFont(schematicFont(11));
    for (int c = 1; c <= FWArray::columns; ++c) {
        for (int r = 1; r <= FWArray::rows; ++r) {
            // A copy is taken so that x and y can be set to the cell centre without changing the
            // document.
            TFWBauteil part = document.grid.at(c, r);
            part.x = static_cast<quint16>(c * cell);
            part.y = static_cast<quint16>(r * cell);
            if (!part.isEmpty())
                paintCellTexts(painter, part, style);
        }
    }
    // Hover is drawn before the selection, so a selected cell under the mouse shows the solid
    // outline on top.
    if (style.hover && style.hover->isValid())
        paintHighlight(painter, *style.hover, QColor(255, 255, 255, 90), Qt::DotLine);
    if (style.selected && style.selected->isValid())
        paintHighlight(painter, *style.selected, QColor(255, 200, 40), Qt::SolidLine);

    const QColor white(255, 255, 255);
    painter.setPen(style.background.lightnessF() < 0.6 ? white : QColor(0, 0, 0));
    painter.setFont(schematicFont(12));
    textAt(painter, 5, 55 - 8, QStringLiteral("+"));
    textAt(painter, 5, 330 - 8, QStringLiteral("-"));
    if (!style.infoLine.isEmpty()) {
        painter.setFont(schematicFont(11));
        textAt(painter, 5, 5, style.infoLine);
    }
    painter.restore();
}

QImage schematicImage(const FWDocument& document, const SchematicStyle& style, qreal scale)
{
    // The size is rounded to whole pixels. At scale 1.5, 770×385 becomes 1155×578.
    QImage image(QSize(qRound(schematicWidth * scale), qRound(schematicHeight * scale)), QImage::Format_RGB32);
    image.fill(style.background);
    QPainter painter(&image);
    painter.scale(scale, scale);
    paintSchematic(painter, document, style);
    return image;
}
