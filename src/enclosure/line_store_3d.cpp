/*
 * Holds a wire-frame model of up to 500 segments in a lazily allocated array, transforms it in
 * place by scaling, moving and 2° turns, and turns it into paint strokes by perspective
 * projection. Reset3D must run first: it fills the sine and cosine table that RotateLines reads
 * and sets the picture centre. applyStep maps the view's step commands onto these transforms.
 * DrawLines emits a white erase stroke for each line drawn before, then the new strokes, and
 * stores the new pixels for the next erase. The free shape functions add rectangles, rings and box
 * edges given in centimetres, converted to units with unitsPerCm.
 */
#include "enclosure/line_store_3d.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Clipping at d + z ≥ 1 rather than > 0 keeps the projection's divisor at least 1.
constexpr double nearPlane = 1.0;    // smallest d + z a drawn point may have, model units
constexpr double pixelLimit = 1.0e9; // keeps every pixel well inside 32 bits

// The pen carries the last known style across lines and drawings; any other stored value takes the
// pen's style. Both passes of DrawLines call this in order, so an erase stroke can set the style a
// later line inherits.
std::uint8_t effectiveStyle(std::uint8_t stored, std::uint8_t& pen)
{
    if (stored == LineStyle3D::Solid || stored == LineStyle3D::DashDot)
        pen = stored;
    return pen;
}

struct Point3 {
    double x, y, z;
};

// Cuts the segment p–q to the part with d + z ≥ nearPlane; false when nothing is left.
bool clipToNearPlane(Point3& p, Point3& q, double d)
{
    const double dp = d + p.z - nearPlane;
    const double dq = d + q.z - nearPlane;
    if (dp < 0 && dq < 0)
        return false;
    if (dp < 0 || dq < 0) {
        Point3& behind = dp < 0 ? p : q;
        // Here dp and dq have opposite signs, so dp − dq is never zero and t lies in [0, 1].
        // Example: d 1000, p.z −1100, q.z −900 gives dp −101, dq 99, t = 0.505, and p becomes the
        // crossing point at z −999.
        const double t = dp / (dp - dq); // where the segment crosses the near plane, from p
        behind = {p.x + t * (q.x - p.x), p.y + t * (q.y - p.y), p.z + t * (q.z - p.z)};
        behind.z = nearPlane - d; // exact, so rounding cannot put it behind again
    }
    return true;
}

} // namespace

bool isAutoRotateStep(Step3D step)
{
    return step == Step3D::RotateYPlus || step == Step3D::RotateZPlus || step == Step3D::RotateXPlus;
}

bool projectPoint3D(double x, double y, double z, double viewerDistance, int centreX, int centreY,
                    std::int32_t& pixelX, std::int32_t& pixelY)
{
    const double depth = viewerDistance + z;
    // The negated test also rejects a NaN depth.
    if (!(depth > 0))
        return false;
    // Rounding in the default mode sends halves to the even neighbour.
    const double px = centreX + std::nearbyint(x * viewerDistance / depth);
    // Picture y grows downward, so model y is negated. Example: x 100, z 0, d 1000 lands 100 px
    // right of centre; at z 1000 it lands only 50 px right.
    const double py = centreY + std::nearbyint(-y * viewerDistance / depth);
    // The bound is checked before the cast so that the int32 conversion stays defined.
    if (!(std::abs(px) <= pixelLimit && std::abs(py) <= pixelLimit))
        return false;
    pixelX = static_cast<std::int32_t>(px);
    pixelY = static_cast<std::int32_t>(py);
    return true;
}

void LineStore3D::Reset3D(int pictureWidth, int pictureHeight)
{
    // The array is allocated once; a reset after ReleaseLines allocates it again.
    if (!m_lines)
        m_lines = std::make_unique<std::array<Line3D, capacity>>();
    m_count = 0;
    m_viewerDistance = defaultViewerDistance;
    AddLine(0, 0, 0, 2, 0, 0, LineColor3D::Black, LineStyle3D::DashDot);
    AddLine(0, 0, 0, 0, 2, 0, LineColor3D::Black, LineStyle3D::DashDot);
    AddLine(0, 0, 0, 0, 0, 2, LineColor3D::Black, LineStyle3D::DashDot);
    // The table index is step + 1: 0 for −2°, 1 for 0°, 2 for +2°. RotateLines reads it, so this
    // reset must precede any rotation.
    for (int step = -1; step <= 1; ++step) {
        const double angle = step * stepDegrees * std::numbers::pi / 180.0;
        m_sin[static_cast<std::size_t>(step + 1)] = std::sin(angle);
        m_cos[static_cast<std::size_t>(step + 1)] = std::cos(angle);
    }
    // The count was just reset, so this scales only the three 2-unit axes, to 2·400 = 800 units.
    ScaleLines(modelScale);
    // Integer halves of the picture size: the pixel onto which the model origin projects.
    m_centreX = pictureWidth / 2;
    m_centreY = pictureHeight / 2;
}

void LineStore3D::ReleaseLines()
{
    // Afterwards isAllocated is false and line() must not be called; the loops stay empty because
    // the count is 0.
    m_lines.reset();
    m_count = 0;
}

bool LineStore3D::AddLine(double px, double py, double pz, double qx, double qy, double qz,
                          std::uint32_t color, std::uint8_t style)
{
    if (m_count >= capacity)
        return false;
    if (!m_lines)
        m_lines = std::make_unique<std::array<Line3D, capacity>>();
    Line3D& l = (*m_lines)[static_cast<std::size_t>(m_count++)];
    // Clearing the whole record resets drawn, so a slot reused after Reset3D is not erased at an
    // earlier line's pixels.
    l = Line3D{};
    l.px = px;
    l.py = py;
    l.pz = pz;
    l.qx = qx;
    l.qy = qy;
    l.qz = qz;
    l.Color = color;
    l.Style = style;
    return true;
}

// Scaling is about the model origin while the viewer distance stays the same; ZoomIn's 1.04 grows
// every coordinate by 4%.
void LineStore3D::ScaleLines(double factor)
{
    for (int i = 0; i < m_count; ++i) {
        Line3D& l = (*m_lines)[static_cast<std::size_t>(i)];
        l.px *= factor;
        l.py *= factor;
        l.pz *= factor;
        l.qx *= factor;
        l.qy *= factor;
        l.qz *= factor;
    }
}

void LineStore3D::MoveLines(int dx, int dy, int dz)
{
    // applyStep moves by 10 units, which is 2.5 document cm.
    for (int i = 0; i < m_count; ++i) {
        Line3D& l = (*m_lines)[static_cast<std::size_t>(i)];
        l.px += dx;
        l.py += dy;
        l.pz += dz;
        l.qx += dx;
        l.qy += dy;
        l.qz += dz;
    }
}

void LineStore3D::RotateLines(int rx, int ry, int rz)
{
    // Values beyond ±1 act as one step; the entry for 0 is read but unused, since a zero skips
    // that axis.
    const auto index = [](int r) { return static_cast<std::size_t>(std::clamp(r, -1, 1) + 1); };
    const double sz = m_sin[index(rz)], cz = m_cos[index(rz)];
    const double sx = m_sin[index(rx)], cx = m_cos[index(rx)];
    const double sy = m_sin[index(ry)], cy = m_cos[index(ry)];
    const auto turn = [&](double& x, double& y, double& z) {
        if (rz != 0) {
            // Each turn keeps the old value in a temporary, so both new coordinates come from the
            // old pair.
            const double nx = x * cz - y * sz;
            y = x * sz + y * cz;
            x = nx;
        }
        if (rx != 0) {
            const double ny = y * cx - z * sx;
            z = y * sx + z * cx;
            y = ny;
        }
        if (ry != 0) {
            const double nz = z * cy - x * sy;
            x = z * sy + x * cy;
            z = nz;
        }
    };
    for (int i = 0; i < m_count; ++i) {
        Line3D& l = (*m_lines)[static_cast<std::size_t>(i)];
        // Both ends get the same turn, so every line stays a straight segment.
        turn(l.px, l.py, l.pz);
        turn(l.qx, l.qy, l.qz);
    }
}

bool LineStore3D::applyStep(Step3D step)
{
    switch (step) {
    case Step3D::None:
        // None reports that nothing changed, so the caller can skip a redraw.
        return false;
    case Step3D::RotateYPlus:
        RotateLines(0, 1, 0);
        break;
    case Step3D::RotateYMinus:
        RotateLines(0, -1, 0);
        break;
    case Step3D::RotateZPlus:
        RotateLines(0, 0, 1);
        break;
    case Step3D::RotateZMinus:
        RotateLines(0, 0, -1);
        break;
    case Step3D::RotateXPlus:
        RotateLines(1, 0, 0);
        break;
    case Step3D::RotateXMinus:
        RotateLines(-1, 0, 0);
        break;
    case Step3D::MoveUp:
        MoveLines(0, 10, 0);
        break;
    case Step3D::MoveDown:
        MoveLines(0, -10, 0);
        break;
    case Step3D::MoveRight:
        MoveLines(10, 0, 0);
        break;
    case Step3D::MoveLeft:
        MoveLines(-10, 0, 0);
        break;
    case Step3D::ZoomIn:
        ScaleLines(1.04);
        break;
    case Step3D::ZoomOut:
        ScaleLines(0.96);
        break;
    }
    return true;
}

std::vector<PaintStroke3D> LineStore3D::DrawLines()
{
    std::vector<PaintStroke3D> strokes;
    // Each line gives at most two strokes: the erase and the new one.
    strokes.reserve(static_cast<std::size_t>(2 * m_count));
    for (int i = 0; i < m_count; ++i) {
        const Line3D& l = (*m_lines)[static_cast<std::size_t>(i)];
        // Only lines drawn last time are erased, at their stored pixels, before new pixels are
        // computed.
        if (l.drawn)
            strokes.push_back(
                {l.spx, l.spy, l.sqx, l.sqy, LineColor3D::White, effectiveStyle(l.Style, m_penStyle)});
    }
    for (int i = 0; i < m_count; ++i) {
        Line3D& l = (*m_lines)[static_cast<std::size_t>(i)];
        const std::uint8_t style = effectiveStyle(l.Style, m_penStyle);
        // Clipping works on copies, so the stored ends stay whole for later turns.
        Point3 p{l.px, l.py, l.pz}, q{l.qx, l.qy, l.qz};
        // Evaluation stops at the first failure; any pixels left unset are ignored because drawn
        // is false.
        l.drawn = clipToNearPlane(p, q, m_viewerDistance) &&
                  projectPoint3D(p.x, p.y, p.z, m_viewerDistance, m_centreX, m_centreY, l.spx, l.spy) &&
                  projectPoint3D(q.x, q.y, q.z, m_viewerDistance, m_centreX, m_centreY, l.sqx, l.sqy);
        if (l.drawn)
            strokes.push_back({l.spx, l.spy, l.sqx, l.sqy, l.Color, style});
    }
    return strokes;
}

namespace {

// Adds a closed polygon of four corners in model units; returns the refused lines.
int addClosed(LineStore3D& store, const std::array<Point3, 4>& c, std::uint32_t color, std::uint8_t style)
{
    int refused = 0;
    for (std::size_t i = 0; i < c.size(); ++i) {
        const Point3& a = c[i];
        // The index wraps to corner 0, so four lines close the polygon.
        const Point3& b = c[(i + 1) % c.size()];
        if (!store.AddLine(a.x, a.y, a.z, b.x, b.y, b.z, color, style))
            ++refused;
    }
    return refused;
}

// unitsPerCm is modelScale/100 in integer arithmetic, which is 4.
constexpr double u = LineStore3D::unitsPerCm;

} // namespace

int RectXY(LineStore3D& store, std::uint8_t style, double w, double h, double z, double x0, double y0)
{
    const double x1 = x0 + w, y1 = y0 + h;
    return addClosed(store,
                     {{{u * x0, u * y0, u * z},
                       {u * x1, u * y0, u * z},
                       {u * x1, u * y1, u * z},
                       {u * x0, u * y1, u * z}}},
                     LineColor3D::Black, style);
}

int RectYZ(LineStore3D& store, double dz, double dy, double x, double z0, double y0)
{
    const double z1 = z0 + dz, y1 = y0 + dy;
    return addClosed(store,
                     {{{u * x, u * y0, u * z0},
                       {u * x, u * y0, u * z1},
                       {u * x, u * y1, u * z1},
                       {u * x, u * y1, u * z0}}},
                     LineColor3D::Black, LineStyle3D::Solid);
}

int RectXZ(LineStore3D& store, double w, double d, double y)
{
    // The rectangle spans x 0..w and z 0..d at height y, drawn in green.
    return addClosed(store, {{{0, u * y, 0}, {u * w, u * y, 0}, {u * w, u * y, u * d}, {0, u * y, u * d}}},
                     LineColor3D::Green, LineStyle3D::Solid);
}

int Ring(LineStore3D& store, double xc, double yc, double diameter, double z)
{
    // Eight short strokes suggest the circle without costing the store 30 lines per ring.
    const double X = u * xc, Y = u * yc, Z = u * z;
    // R is 4 units per cm times diameter/2, and 0.707 ≈ cos 45° places the diagonal strokes.
    // Example: diameter 10 cm gives R 20, s 4 (straight strokes 8 units long), k ≈ 14.1 and h 2.
    const double R = 2 * diameter; // the radius in model units
    const double s = 0.4 * diameter;
    const double k = 0.707 * R;
    const double h = s / 2;
    struct Stroke {
        double x1, y1, x2, y2;
    };
    const std::array<Stroke, 8> strokes{{
        {X + R, Y - s, X + R, Y + s},                 // right
        {X - R, Y - s, X - R, Y + s},                 // left
        {X - s, Y + R, X + s, Y + R},                 // top
        {X - s, Y - R, X + s, Y - R},                 // bottom
        {X + k - h, Y + k + h, X + k + h, Y + k - h}, // upper right
        {X - k - h, Y - k + h, X - k + h, Y - k - h}, // lower left
        {X - k - h, Y + k - h, X - k + h, Y + k + h}, // upper left
        {X + k - h, Y - k - h, X + k + h, Y - k + h}, // lower right
    }};
    int refused = 0;
    for (const Stroke& st : strokes) {
        if (!store.AddLine(st.x1, st.y1, Z, st.x2, st.y2, Z, LineColor3D::Blue, LineStyle3D::Solid))
            ++refused;
    }
    return refused;
}

int BoxEdges(LineStore3D& store, double w, double h, double d)
{
    // Front and back XY rectangles plus bottom and top XZ rectangles give all 12 edges in 16
    // lines; the four width edges appear twice.
    return RectXY(store, LineStyle3D::Solid, w, h, 0, 0, 0) +
           RectXY(store, LineStyle3D::Solid, w, h, d, 0, 0) + RectXZ(store, w, d, 0) + RectXZ(store, w, d, h);
}
