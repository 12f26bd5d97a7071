#include "crossover/schematic_symbols.h"

#include "crossover/fw_document.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QTransform>

#include <cmath>

namespace {

// Layout in cell units: the cell is 55 units wide, its middle lines lie at 27.5. Wires are one
// unit wide on the middle lines (whole pixels at scales 1 and 2); body lines are two units wide on
// whole-unit coordinates, so they are sharp as well. A quarter turn about the centre maps whole
// and half units onto whole and half units, so every orientation keeps that.
constexpr double cellUnits = 55.0;
constexpr double mid = cellUnits / 2.0;
constexpr double wireWidth = 1.0;
constexpr double bodyWidth = 2.0;

struct Palette {
    QColor stroke;
    QColor faint;   // the mark of an empty cell
    QColor warning; // the polarity marks of an inverted driver
};

QColor mixed(const QColor& a, const QColor& b, double share)
{
    return QColor::fromRgbF(float(a.redF() * share + b.redF() * (1.0 - share)),
                            float(a.greenF() * share + b.greenF() * (1.0 - share)),
                            float(a.blueF() * share + b.blueF() * (1.0 - share)));
}

double linearChannel(double c)
{
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double relativeLuminance(const QColor& colour)
{
    const QColor rgb = colour.toRgb();
    return 0.2126 * linearChannel(rgb.redF()) + 0.7152 * linearChannel(rgb.greenF()) +
           0.0722 * linearChannel(rgb.blueF());
}

bool isDark(const QColor& background)
{
    // Contrast against white is (1.05) / (L + 0.05), against black (L + 0.05) / 0.05; they are
    // equal at L = 0.179.
    return relativeLuminance(background) < 0.179;
}

Palette paletteFor(const QColor& background)
{
    const QColor stroke = symbolStrokeColour(background);
    const QColor warning = isDark(background) ? QColor(255, 120, 60) : QColor(200, 40, 0);
    return {stroke, mixed(stroke, background, 0.35), warning};
}

QPen wirePen(const QColor& colour)
{
    return QPen(colour, wireWidth, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
}

QPen bodyPen(const QColor& colour)
{
    return QPen(colour, bodyWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
}

// The two leads of a part, from the left and right edge to the body's ends at `left` and `right`.
void drawLeads(QPainter& painter, double left, double right)
{
    painter.drawLine(QPointF(0.0, mid), QPointF(left, mid));
    painter.drawLine(QPointF(right, mid), QPointF(cellUnits, mid));
}

void drawConnectionDot(QPainter& painter, const QColor& colour)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawEllipse(QPointF(mid, mid), 2.75, 2.75);
}

// A plus or minus sign of 7 units centred on a half-unit point, upright.
void drawSign(QPainter& painter, QPointF centre, bool plus)
{
    constexpr double arm = 3.5;
    painter.drawLine(centre - QPointF(arm, 0.0), centre + QPointF(arm, 0.0));
    if (plus)
        painter.drawLine(centre - QPointF(0.0, arm), centre + QPointF(0.0, arm));
}

void drawEmptyMark(QPainter& painter, const Palette& palette)
{
    painter.setPen(wirePen(palette.faint));
    drawSign(painter, QPointF(mid, mid), true);
}

void drawResistor(QPainter& painter, const Palette& palette)
{
    painter.setPen(wirePen(palette.stroke));
    drawLeads(painter, 15.0, 40.0);
    painter.setPen(bodyPen(palette.stroke));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(15.0, 23.0, 25.0, 9.0));
}

// Four half turns over the wire, the way IEC draws a coil.
void drawCoil(QPainter& painter, const Palette& palette, bool core)
{
    constexpr double radius = 3.5;
    constexpr double left = mid - 4 * radius;
    constexpr double right = mid + 4 * radius;
    painter.setPen(wirePen(palette.stroke));
    drawLeads(painter, left, right);

    QPainterPath turns(QPointF(left, mid));
    for (int i = 0; i < 4; ++i)
        turns.arcTo(QRectF(left + 2 * radius * i, mid - radius, 2 * radius, 2 * radius), 180.0, -180.0);
    QPen pen = bodyPen(palette.stroke);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(turns);

    if (core) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(palette.stroke);
        painter.drawRect(QRectF(left, 19.0, right - left, 2.0));
        painter.drawRect(QRectF(left, 16.0, right - left, 2.0));
    }
}

void drawCapacitor(QPainter& painter, const Palette& palette, bool electrolytic)
{
    painter.setPen(wirePen(palette.stroke));
    painter.setBrush(Qt::NoBrush);
    if (!electrolytic) {
        drawLeads(painter, 23.0, 32.0);
        painter.setPen(Qt::NoPen);
        painter.setBrush(palette.stroke);
        painter.drawRect(QRectF(23.0, 17.0, 2.0, 21.0));
        painter.drawRect(QRectF(30.0, 17.0, 2.0, 21.0));
        return;
    }
    // The positive plate is the open one, marked "+"; the negative plate is solid.
    drawLeads(painter, 21.0, 34.0);
    painter.drawRect(QRectF(21.5, 17.5, 3.0, 20.0));
    drawSign(painter, QPointF(15.5, 19.5), true);
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette.stroke);
    painter.drawRect(QRectF(30.0, 17.0, 4.0, 21.0));
}

// A loudspeaker: the motor as a small box between the leads, the cone opening away from it.
void drawDriverBody(QPainter& painter, const Palette& palette)
{
    painter.setPen(wirePen(palette.stroke));
    drawLeads(painter, 22.0, 33.0);
    painter.setPen(bodyPen(palette.stroke));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(22.0, 24.0, 11.0, 7.0));
    const QPointF cone[] = {{22.0, 24.0}, {14.0, 15.0}, {41.0, 15.0}, {33.0, 24.0}};
    painter.drawPolyline(cone, 4);
}

// The polarity marks beside the leads, on the side away from the cone, drawn upright whatever the
// orientation: a turned minus would read as a bar.
void drawDriverMarks(QPainter& painter, const Palette& palette, const QTransform& turn, bool inverted)
{
    const QPointF firstLead = turn.map(QPointF(9.5, 36.5));
    const QPointF secondLead = turn.map(QPointF(45.5, 36.5));
    painter.setPen(wirePen(inverted ? palette.warning : palette.stroke));
    drawSign(painter, firstLead, !inverted);
    drawSign(painter, secondLead, inverted);
}

void drawWirePiece(QPainter& painter, const Palette& palette, quint8 kind)
{
    painter.setPen(wirePen(palette.stroke));
    painter.setBrush(Qt::NoBrush);
    switch (kind) {
    case PartKind::Line:
        painter.drawLine(QPointF(0.0, mid), QPointF(cellUnits, mid));
        break;
    case PartKind::Corner: {
        QPainterPath corner(QPointF(0.0, mid));
        corner.lineTo(mid, mid);
        corner.lineTo(mid, cellUnits);
        painter.drawPath(corner);
        break;
    }
    case PartKind::TPiece:
        painter.drawLine(QPointF(0.0, mid), QPointF(cellUnits, mid));
        painter.drawLine(QPointF(mid, mid), QPointF(mid, cellUnits));
        drawConnectionDot(painter, palette.stroke);
        break;
    case PartKind::Junction:
        painter.drawLine(QPointF(0.0, mid), QPointF(cellUnits, mid));
        painter.drawLine(QPointF(mid, 0.0), QPointF(mid, cellUnits));
        drawConnectionDot(painter, palette.stroke);
        break;
    default:
        break;
    }
}

bool isDriver(quint8 kind)
{
    return kind >= PartKind::Driver && kind <= 3;
}

// Draws the turned part of the symbol; returns false for kinds that have none.
bool drawTurnedSymbol(QPainter& painter, const Palette& palette, quint8 kind)
{
    switch (kind) {
    case PartKind::Resistor:
        drawResistor(painter, palette);
        return true;
    case PartKind::AirCoreInductor:
    case PartKind::FerriteCoreInductor:
        drawCoil(painter, palette, kind == PartKind::FerriteCoreInductor);
        return true;
    case PartKind::FilmCapacitor:
    case PartKind::ElectrolyticCapacitor:
        drawCapacitor(painter, palette, kind == PartKind::ElectrolyticCapacitor);
        return true;
    case PartKind::TPiece:
    case PartKind::Line:
    case PartKind::Corner:
    case PartKind::Junction:
        drawWirePiece(painter, palette, kind);
        return true;
    default:
        if (!isDriver(kind))
            return false;
        drawDriverBody(painter, palette);
        return true;
    }
}

} // namespace

QColor symbolStrokeColour(const QColor& background)
{
    return isDark(background) ? QColor(232, 232, 232) : QColor(24, 24, 24);
}

void paintPartSymbol(QPainter& painter, quint8 kind, int orientation, bool invertedDriver, const QRectF& cell,
                     const QColor& background)
{
    const Palette palette = paletteFor(background);
    painter.save();
    painter.fillRect(cell, background);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.translate(cell.topLeft());
    painter.scale(cell.width() / cellUnits, cell.height() / cellUnits);

    const int quarterTurns = ((orientation % 4) + 4) % 4;
    const QTransform turn =
        QTransform().translate(mid, mid).rotate(90.0 * quarterTurns).translate(-mid, -mid);
    const QTransform upright = painter.worldTransform();
    painter.setWorldTransform(turn * upright);
    const bool drawn = drawTurnedSymbol(painter, palette, kind);
    painter.setWorldTransform(upright);

    if (!drawn)
        drawEmptyMark(painter, palette);
    else if (isDriver(kind))
        drawDriverMarks(painter, palette, turn, invertedDriver);
    painter.restore();
}
