#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

// The wire-frame model of the 3D view: at most 500 line segments in model units (x right, y up,
// z away from the viewer; one document centimetre is 4 units), turned, moved and zoomed in small
// steps and projected in perspective onto the picture. Plain values only, so the projection can
// be painted by any front.

// Pen colours in Windows order (red in the low byte), as the view has always stored them.
namespace LineColor3D {
inline constexpr std::uint32_t Black = 0x000000;
inline constexpr std::uint32_t Green = 0x008000;
inline constexpr std::uint32_t Blue = 0xFF0000;
inline constexpr std::uint32_t White = 0xFFFFFF;
} // namespace LineColor3D

// Pen styles; any other stored value keeps the style the pen had before.
namespace LineStyle3D {
inline constexpr std::uint8_t Solid = 0;
inline constexpr std::uint8_t DashDot = 1;
} // namespace LineStyle3D

struct Line3D {
    double px = 0, py = 0, pz = 0; // first end point, model units
    double qx = 0, qy = 0, qz = 0; // second end point
    // Pixel positions where the line was last drawn; valid only when `drawn`.
    std::int32_t spx = 0, spy = 0, sqx = 0, sqy = 0;
    bool drawn = false;
    std::uint32_t Color = LineColor3D::Black;
    std::uint8_t Style = LineStyle3D::Solid;
};

// One stroke for the painter, in picture pixels, with its effective style (0 or 1).
struct PaintStroke3D {
    std::int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    std::uint32_t color = LineColor3D::Black;
    std::uint8_t style = LineStyle3D::Solid;

    friend bool operator==(const PaintStroke3D&, const PaintStroke3D&) = default;
};

// The step commands of the view, by their command codes.
enum class Step3D : std::uint8_t {
    None = 0,
    RotateYPlus = 1,
    RotateYMinus = 2,
    RotateZPlus = 3,
    RotateZMinus = 4,
    RotateXPlus = 5,
    RotateXMinus = 6,
    MoveUp = 7,
    MoveDown = 8,
    MoveRight = 9,
    MoveLeft = 10,
    ZoomIn = 11,
    ZoomOut = 12,
};

// The steps the timer may repeat: the three "+" rotations.
bool isAutoRotateStep(Step3D step);

class LineStore3D {
public:
    static constexpr int capacity = 500;
    static constexpr int modelScale = 400; // percent: 1 cm of the document = 4 units
    static constexpr double unitsPerCm = modelScale / 100;
    static constexpr double defaultViewerDistance = 1000;
    static constexpr double stepDegrees = 2;

    // Empties the store (allocating it when released), puts in the three black dash-dot axes,
    // 800 units long along x, y and z, and centres the model origin on the picture.
    void Reset3D(int pictureWidth, int pictureHeight);
    // Frees the lines; the next reset allocates them again.
    void ReleaseLines();
    bool isAllocated() const { return m_lines != nullptr; }

    // Stores a line at the end; false (nothing stored) when 500 lines are stored already.
    bool AddLine(double px, double py, double pz, double qx, double qy, double qz, std::uint32_t color,
                 std::uint8_t style);

    void ScaleLines(double factor);
    void MoveLines(int dx, int dy, int dz);
    // Each of rx, ry, rz is -1, 0 or +1: a turn by that many 2° steps about the axis, applied about
    // z first, then x, then y.
    void RotateLines(int rx, int ry, int rz);
    // Runs one step command; false for Step3D::None.
    bool applyStep(Step3D step);

    // The strokes of one drawing in painting order: first every line drawn before, in white at its
    // last pixel position (the erase), then every line in order at its new projection, which is
    // stored in the line. Turning and moving can bring points to or behind the eye, where the
    // projection divides by zero or mirrors; a line is therefore cut at the near plane d + z = 1,
    // and a line wholly behind it (or projected beyond ±10^9 pixels) is left out and counts as
    // not drawn.
    std::vector<PaintStroke3D> DrawLines();

    int LineCount() const { return m_count; }
    const Line3D& line(int index) const { return (*m_lines)[static_cast<std::size_t>(index)]; }
    double ViewerDistance() const { return m_viewerDistance; }
    int centreX() const { return m_centreX; }
    int centreY() const { return m_centreY; }

private:
    std::unique_ptr<std::array<Line3D, capacity>> m_lines;
    int m_count = 0;
    double m_viewerDistance = defaultViewerDistance;
    int m_centreX = 0, m_centreY = 0;
    // sin and cos of -2°, 0° and +2°, indexed by step + 1.
    std::array<double, 3> m_sin{}, m_cos{};
    // The canvas pen keeps its style between drawings; unknown styles leave it as it is.
    std::uint8_t m_penStyle = LineStyle3D::Solid;
};

// The perspective projection onto the picture: centre + Round(x·d/(d + z)), centre −
// Round(y·d/(d + z)), halves to even. False when the point lies at or behind the eye (d + z ≤ 0)
// or its pixel would leave ±10^9.
bool projectPoint3D(double x, double y, double z, double viewerDistance, int centreX, int centreY,
                    std::int32_t& pixelX, std::int32_t& pixelY);

// The shapes of the enclosure picture. Lengths in document centimetres (4 units each); each
// returns the number of its lines the full store refused.
int RectXY(LineStore3D& store, std::uint8_t style, double w, double h, double z, double x0, double y0);
int RectYZ(LineStore3D& store, double dz, double dy, double x, double z0, double y0);
int RectXZ(LineStore3D& store, double w, double d, double y);
int Ring(LineStore3D& store, double xc, double yc, double diameter, double z);
int BoxEdges(LineStore3D& store, double w, double h, double d);
