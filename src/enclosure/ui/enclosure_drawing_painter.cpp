/*
 * Paints an enclosure panel, front or rear, and the cabinet's side view with QPainter, turning
 * centimetres into whole pixels through Mapping. paintEnclosureDrawing draws the panel with its
 * inner outline and places the side view kSideGap pixels to its right. It then draws each object
 * of the chosen panel in both views. With dimensions on, it adds the overall sizes and then each
 * object's position and size. Rectangles go through drawBox, which fills them without
 * anti-aliasing, and outlines use cosmetic pens so their widths stay in device pixels under any
 * scaling.
 */
#include "enclosure/ui/enclosure_drawing_painter.h"

#include "enclosure/enclosure_document.h"
#include "shell/number_text.h"

#include <QPainterPath>

#include <cmath>

namespace {

using namespace EnclosureObjectType;

// Gap between the front view and the side view, pixels (room for the dimensions).
constexpr int kSideGap = 60;

const QColor kWood(231, 212, 176);
const QColor kWoodEdge(96, 66, 36);
const QColor kInnerLine(150, 118, 80);
const QColor kDriverFront(58, 63, 72);
const QColor kDriverCone(96, 104, 116);
const QColor kCutout(255, 255, 255);
const QColor kBoardFill(205, 170, 122);
const QColor kSelected(214, 64, 30);
const QColor kDimension(0, 0, 0);

// The drawing's mapping: a length in cm to pixels, a point to m + Round(x·scale).
struct Mapping {
    double scale;
    int originX;
    int originY;
    // Rounds the scaled length before adding the origin, so every coordinate is a whole pixel:
    // scale 4, origin 18 and x 12.3 give 18 + round(49.2) = 67.
    double px(double x) const { return originX + std::nearbyint(x * scale); }
    double py(double y) const { return originY + std::nearbyint(y * scale); }
    double len(double l) const { return std::nearbyint(l * scale); }
    // Width and height come from the rounded far edges, not from rounding w·scale, so adjoining
    // rectangles share edges: x 0.1 and w 0.3 at scale 4 give left 18, right 18 + round(1.6) = 20,
    // width 2.
    QRectF rect(double x, double y, double w, double h) const
    {
        const double left = px(x), top = py(y);
        return QRectF(left, top, px(x + w) - left, py(y + h) - top);
    }
    QRectF centred(double cx, double cy, double w, double h) const { return rect(cx - w / 2, cy - h / 2, w, h); }
};

// Text of a length for the dimension labels; only the overall sizes get " cm" appended.
QString cm(double value)
{
    return formatFixed(value, 15, 1);
}

// Rectangles lie on whole pixels of the mapping: drawn without anti-aliasing they are as crisp and
// several times faster to fill; circles and outlines keep it.
void drawBox(QPainter& p, const QRectF& r)
{
    p.setRenderHint(QPainter::Antialiasing, false);
    p.drawRect(r);
    // Switched back on rather than restored: every caller runs inside paintEnclosureDrawing, which
    // turns anti-aliasing on first.
    p.setRenderHint(QPainter::Antialiasing, true);
}

QPen edgePen(const QColor& colour, double width = 1.0, Qt::PenStyle style = Qt::SolidLine)
{
    // Widths in device pixels: at 2× the outlines stay hairline-crisp and take the rasteriser's
    // fast path for thin lines instead of the stroker (half the time of a fully used drawing).
    QPen pen(colour, width, style);
    pen.setJoinStyle(Qt::MiterJoin);
    // A cosmetic pen ignores the painter's transform, so the print's scaling to millimetres does
    // not thicken the outlines.
    pen.setCosmetic(true);
    return pen;
}

// The driver types; with dimensioning on, these and ports are drawn as their cutouts only.
bool isDriver(std::uint8_t typ)
{
    return typ == TweeterRound || typ == ConeRound || typ == TweeterSquare || typ == TweeterSquare2;
}

// The front view of one object.
void paintFrontObject(QPainter& p, const Mapping& m, const EnclosureDocument& d, const Grafiktyp& g,
                      bool cutoutsOnly)
{
    // The selected object (activ) is outlined in kSelected, two pixels wide; the others get the
    // wood edge colour.
    const QPen outline = edgePen(g.activ ? kSelected : kWoodEdge, g.activ ? 2.0 : 1.0);
    switch (g.Typ) {
    // Round drivers: B is the frame diameter and A the cutout; the cone is 55 % of B, so B 20
    // gives an 11 cm cone. With cutoutsOnly, only the A hole is painted, in white.
    case TweeterRound:
    case ConeRound:
        if (!cutoutsOnly) {
            p.setPen(outline);
            p.setBrush(kDriverFront);
            p.drawEllipse(m.centred(g.xp, g.yp, g.B, g.B));
            p.setBrush(kDriverCone);
            p.drawEllipse(m.centred(g.xp, g.yp, g.B * 0.55, g.B * 0.55));
            p.setBrush(Qt::NoBrush);
            p.setPen(edgePen(QColor(170, 176, 186), 1.0));
            p.drawEllipse(m.centred(g.xp, g.yp, g.A, g.A));
        } else {
            p.setPen(outline);
            p.setBrush(kCutout);
            p.drawEllipse(m.centred(g.xp, g.yp, g.A, g.A));
        }
        break;
    case TweeterSquare:
    case TweeterSquare2: {
        // TweeterSquare2 has an A × E rectangular cutout, TweeterSquare a round one of diameter A;
        // the frame is B wide and D high.
        const bool squareCutout = g.Typ == TweeterSquare2;
        if (!cutoutsOnly) {
            p.setPen(outline);
            p.setBrush(kDriverFront);
            drawBox(p, m.centred(g.xp, g.yp, g.B, g.D));
            p.setBrush(kDriverCone);
            const double dome = std::min(g.B, g.D) * 0.5;
            p.drawEllipse(m.centred(g.xp, g.yp, dome, dome));
            p.setBrush(Qt::NoBrush);
            p.setPen(edgePen(QColor(170, 176, 186), 1.0));
        } else {
            p.setPen(outline);
            p.setBrush(kCutout);
        }
        // The cutout is drawn in both modes: over the driver as a grey outline with no fill, and
        // alone as a white hole.
        if (squareCutout)
            drawBox(p, m.centred(g.xp, g.yp, g.A, g.E));
        else
            p.drawEllipse(m.centred(g.xp, g.yp, g.A, g.A));
        break;
    }
    case CutoutRectangle:
        p.setPen(outline);
        p.setBrush(kCutout);
        // The only object placed by its top-left corner: xp, yp, then B wide and A high.
        drawBox(p, m.rect(g.xp, g.yp, g.B, g.A));
        break;
    case CutoutRound:
        p.setPen(outline);
        p.setBrush(kCutout);
        p.drawEllipse(m.centred(g.xp, g.yp, g.A, g.A));
        break;
    case VolumeLimiter: {
        const double t = d.BoxPanelThickness;
        p.setPen(edgePen(g.activ ? kSelected : kWoodEdge, g.activ ? 2.0 : 1.0));
        p.setBrush(kBoardFill);
        // A horizontal board across the inner width, from t to BoxWidth − t, A thick and centred
        // on yp; xp is not used.
        drawBox(p, m.rect(t, g.yp - g.A / 2, d.BoxWidth - 2 * t, g.A));
        break;
    }
    case MidrangeVolume: {
        // A square frame: A is the inner opening and D the wall, so A 10 and D 1.9 give an outer
        // side of 13.8.
        const double outer = g.A + 2 * g.D;
        p.setPen(edgePen(g.activ ? kSelected : kWoodEdge, g.activ ? 2.0 : 1.0));
        p.setBrush(kBoardFill);
        QPainterPath frame;
        frame.addRect(m.centred(g.xp, g.yp, outer, outer));
        frame.addRect(m.centred(g.xp, g.yp, g.A, g.A));
        // The path's default odd-even fill leaves the inner square unfilled, so the opening shows.
        p.drawPath(frame);
        break;
    }
    case BassReflexPort:
        p.setPen(outline);
        if (!cutoutsOnly) {
            p.setBrush(kDriverCone);
            p.drawEllipse(m.centred(g.xp, g.yp, g.B, g.B));
        }
        p.setBrush(QColor(20, 20, 24));
        p.drawEllipse(m.centred(g.xp, g.yp, g.A, g.A));
        break;
    default:
        break;
    }
}

// The side view of one object: the panel at the left edge is the one shown (front or rear).
void paintSideObject(QPainter& p, const Mapping& side, const EnclosureDocument& d, const Grafiktyp& g)
{
    const double t = d.BoxPanelThickness;
    const QPen outline = edgePen(g.activ ? kSelected : kWoodEdge, g.activ ? 2.0 : 1.0);
    switch (g.Typ) {
    case TweeterRound:
    case ConeRound:
    case TweeterSquare:
    case TweeterSquare2: {
        // Side height of the driver: the frame diameter B for round ones, the frame height D for
        // square ones.
        const double height = (g.Typ == TweeterRound || g.Typ == ConeRound) ? g.B : g.D;
        p.setPen(outline);
        p.setBrush(kDriverFront);
        // The frame on the panel, the basket and magnet behind it.
        drawBox(p, side.centred(0.25, g.yp, 0.5, height));
        // C is the basket depth, at least 0. The body tapers from the full height at the frame to
        // 40 % of it at 0.6·C, then runs straight to C; C 8 and height 20 end the taper 5.3 cm
        // behind the panel face.
        const double basket = std::max(0.0f, g.C);
        QPainterPath body;
        body.moveTo(side.px(0.5), side.py(g.yp - height / 2));
        body.lineTo(side.px(0.5 + basket * 0.6), side.py(g.yp - height * 0.2));
        body.lineTo(side.px(0.5 + basket), side.py(g.yp - height * 0.2));
        body.lineTo(side.px(0.5 + basket), side.py(g.yp + height * 0.2));
        body.lineTo(side.px(0.5 + basket * 0.6), side.py(g.yp + height * 0.2));
        body.lineTo(side.px(0.5), side.py(g.yp + height / 2));
        body.closeSubpath();
        p.setBrush(kDriverCone);
        p.drawPath(body);
        break;
    }
    case CutoutRectangle:
        p.setPen(outline);
        p.setBrush(kCutout);
        drawBox(p, side.rect(0, g.yp, t, g.A));
        break;
    case CutoutRound:
        p.setPen(outline);
        p.setBrush(kCutout);
        drawBox(p, side.centred(t / 2, g.yp, t, g.A));
        break;
    case VolumeLimiter:
        p.setPen(outline);
        p.setBrush(kBoardFill);
        drawBox(p, side.rect(t, g.yp - g.A / 2, d.BoxDepth - 2 * t, g.A));
        break;
    case MidrangeVolume: {
        const double outer = g.A + 2 * g.D;
        p.setPen(outline);
        p.setBrush(kBoardFill);
        QPainterPath box;
        // The outer box is C + D deep and the inner chamber C deep and A high, so the wall D
        // closes the chamber at the back.
        box.addRect(side.rect(t, g.yp - outer / 2, g.C + g.D, outer));
        box.addRect(side.rect(t, g.yp - g.A / 2, g.C, g.A));
        p.drawPath(box);
        break;
    }
    case BassReflexPort:
        p.setPen(outline);
        p.setBrush(QColor(20, 20, 24));
        // The tube is C long from the panel face and A high.
        drawBox(p, side.centred(g.C / 2, g.yp, g.C, g.A));
        break;
    default:
        break;
    }
}

// The dimensions of one object: its position from the panel edges and its size.
void paintObjectDimensions(QPainter& p, const Mapping& m, const EnclosureDocument& d, const Grafiktyp& g)
{
    QString size;
    switch (g.Typ) {
    case TweeterRound:
    case ConeRound:
    case CutoutRound:
        size = QStringLiteral("Ø") + cm(g.A);
        break;
    case TweeterSquare:
        size = QStringLiteral("Ø") + cm(g.A);
        break;
    case TweeterSquare2:
        size = QStringLiteral("W:") + cm(g.A) + QStringLiteral(" H:") + cm(g.E);
        break;
    case CutoutRectangle:
        size = QStringLiteral("W:") + cm(g.B) + QStringLiteral(" H:") + cm(g.A);
        break;
    case VolumeLimiter:
        size = cm(g.A);
        break;
    case MidrangeVolume:
        size = QStringLiteral("W:") + cm(g.A + 2 * g.D);
        break;
    case BassReflexPort:
        size = QStringLiteral("Port Ø") + cm(g.A) + QStringLiteral(" L=") + cm(g.C);
        break;
    default:
        return;
    }
    p.setPen(edgePen(kDimension, 1.0, Qt::DotLine));
    const double cx = m.px(g.xp), cy = m.py(g.yp);
    if (g.Typ == VolumeLimiter) {
        // The board has no x position: its height and thickness are written to the right of the
        // front view.
        p.drawLine(QPointF(m.px(d.BoxWidth) + 4, cy), QPointF(m.px(d.BoxWidth) + 14, cy));
        p.setPen(kDimension);
        p.drawText(QPointF(m.px(d.BoxWidth) + 4, cy - 3), QStringLiteral("y=") + cm(g.yp));
        p.drawText(QPointF(m.px(d.BoxWidth) + 4, cy + 11), size);
        return;
    }
    // Dotted leaders run from the left and top panel edges to the object's reference point.
    p.drawLine(QPointF(m.px(0), cy), QPointF(cx, cy));
    p.drawLine(QPointF(cx, m.py(0)), QPointF(cx, cy));
    p.setPen(kDimension);
    // The texts right of the object's outline, where nothing of it is painted.
    double extent = g.A / 2.0;
    // How far the outline reaches right of xp: half the diameter for centred objects, B for the
    // rectangle whose xp is its left edge, and half the outer side for the midrange frame. A 10 at
    // scale 4 puts the texts 24 px right of the centre.
    if (g.Typ == CutoutRectangle)
        extent = g.B;
    else if (g.Typ == MidrangeVolume)
        extent = g.A / 2.0 + g.D;
    const double textX = cx + m.len(extent) + 4;
    const QString position = QStringLiteral("x=") + cm(g.xp) + QStringLiteral(" y=") + cm(g.yp);
    p.drawText(QPointF(textX, cy - 3), position);
    p.drawText(QPointF(textX, cy + 11), size);
}

} // namespace

void paintEnclosureDrawing(QPainter& painter, const EnclosureDocument& d, const EnclosureDrawingOptions& options)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    const Mapping front{options.scale, options.margin, options.margin};
    const double t = d.BoxPanelThickness;
    // byGehSeite 2 marks rear-panel objects and 0 front ones; any other value is drawn on neither.
    const std::uint8_t panel = options.rear ? 2 : 0;

    // The panel, its inner outline (t inside) and the side view right of it.
    painter.setPen(edgePen(kWoodEdge, 1.0));
    painter.setBrush(kWood);
    drawBox(painter, front.rect(0, 0, d.BoxWidth, d.BoxHeight));
    painter.setPen(edgePen(kInnerLine, 1.0, Qt::DashLine));
    painter.setBrush(Qt::NoBrush);
    drawBox(painter, front.rect(t, t, d.BoxWidth - 2 * t, d.BoxHeight - 2 * t));

    // The side view starts 60 px right of the front view's right edge: scale 4, margin 18 and
    // width 40 give 18 + 160 + 60 = 238.
    const int sideLeft = static_cast<int>(front.px(d.BoxWidth)) + kSideGap;
    const Mapping side{options.scale, sideLeft, options.margin};
    painter.setPen(edgePen(kWoodEdge, 1.0));
    painter.setBrush(kWood);
    drawBox(painter, side.rect(0, 0, d.BoxDepth, d.BoxHeight));
    painter.setBrush(QColor(248, 242, 230));
    painter.setPen(edgePen(kInnerLine, 1.0));
    drawBox(painter, side.rect(t, t, d.BoxDepth - 2 * t, d.BoxHeight - 2 * t));

    const int count = std::min<int>(d.ElementCount, EnclosureDocument::slotCount);
    for (int i = 1; i <= count; ++i) {
        const Grafiktyp& g = d.slot(i);
        if (g.Typ == Empty || g.byGehSeite != panel)
            continue;
        // Dimensioned drawings show the holes to cut instead of the driver and port faces; the
        // side view always shows the full object.
        paintFrontObject(painter, front, d, g, options.dimensions && (isDriver(g.Typ) || g.Typ == BassReflexPort));
        paintSideObject(painter, side, d, g);
    }

    if (options.dimensions) {
        painter.setFont(options.dimensionFont);
        painter.setPen(kDimension);
        painter.setBrush(Qt::NoBrush);
        const double right = front.px(d.BoxWidth), bottom = front.py(d.BoxHeight);
        // The width and depth are centred above their views in the margin band, y 0 to margin.
        painter.drawText(QRectF(front.px(0), 0, right - front.px(0), options.margin), Qt::AlignCenter,
                         cm(d.BoxWidth) + QStringLiteral(" cm"));
        painter.drawText(QRectF(side.px(0), 0, side.px(d.BoxDepth) - side.px(0), options.margin), Qt::AlignCenter,
                         cm(d.BoxDepth) + QStringLiteral(" cm"));
        painter.save();
        painter.translate(0, (front.py(0) + bottom) / 2);
        // Rotated by −90°, the box spans 200 px up and down from the panel's mid-height and
        // reaches margin pixels into the left band, so the height reads bottom to top.
        painter.rotate(-90);
        painter.drawText(QRectF(-100, 0, 200, options.margin), Qt::AlignCenter,
                         cm(d.BoxHeight) + QStringLiteral(" cm"));
        painter.restore();
        for (int i = 1; i <= count; ++i) {
            const Grafiktyp& g = d.slot(i);
            if (g.Typ != Empty && g.byGehSeite == panel)
                paintObjectDimensions(painter, front, d, g);
        }
    }
    painter.restore();
}
