/*
 * Tests the 3D enclosure view. LineStore3D holds at most 500 coloured, styled 3D lines, and
 * Reset3D seeds it with three axes and the picture centre. addEnclosureModel then appends the
 * outer box and one shape per document object, and View3D or DrawLines projects the lines to pixel
 * strokes. The tests build an EnclosureDocument with box and addObject, then check either the
 * stored 3D points (through modelOf) or the projected PaintStroke3D list. Rotate, move and zoom
 * steps change the stored points in place, and a later DrawLines first repeats the previous
 * strokes in white, so the order is reset, model, steps, then draw.
 */
#include "enclosure/enclosure_3d_model.h"
#include "enclosure/enclosure_document.h"

#include "shell/scripted_dialogs.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>

namespace {

// The picture of the 3D window: 1169 × 529 pixels, so the model origin projects to (584, 264).
constexpr int pictureWidth = 1169;
// Reset3D halves these sizes with integer division for the centre: 1169/2 = 584 and 529/2 = 264,
// as later 51/2 gives 25.
constexpr int pictureHeight = 529;

// A plain point for comparing stored line ends; start and end pick the p and q ends of a Line3D.
struct Vec {
    double x, y, z;
};

Vec start(const Line3D& l)
{
    return {l.px, l.py, l.pz};
}
Vec end(const Line3D& l)
{
    return {l.qx, l.qy, l.qz};
}

// A document with only the outer box set, in centimetres; the model draws four units per
// centimetre, so a 100 cm height becomes 400 units.
EnclosureDocument box(float height, float width, float depth, float panel)
{
    EnclosureDocument d;
    d.BoxHeight = height;
    d.BoxWidth = width;
    d.BoxDepth = depth;
    d.BoxPanelThickness = panel;
    return d;
}

// Fills the slot after the last counted one and only then raises ElementCount, so objects land in
// slots 1, 2, … in order of the calls; B and E default to 0.
Grafiktyp& addObject(EnclosureDocument& d, std::uint8_t typ, float xp, float yp, float a, float b = 0,
                     float e = 0)
{
    Grafiktyp& g = d.slot(d.ElementCount + 1);
    g.Typ = typ;
    g.xp = xp;
    g.yp = yp;
    g.A = a;
    g.B = b;
    g.E = e;
    ++d.ElementCount;
    return g;
}

// The store after Reset3D and the model, before the final move, as the tests of single shapes
// want it.
LineStore3D modelOf(const EnclosureDocument& d, ScriptedDialogs& dialogs)
{
    LineStore3D store;
    store.Reset3D(pictureWidth, pictureHeight);
    addEnclosureModel(store, d, dialogs);
    return store;
}

// Three axes plus sixteen box lines: four each for the front and rear faces (strokes 3–10), then
// eight green ones for bottom and top (strokes 11–18).
constexpr int axesAndBox = 19;

TEST(LineStore3D, ResetStoresThreeDashDotAxesOf800UnitsAndCentresThePicture)
{
    LineStore3D store;
    store.Reset3D(pictureWidth, pictureHeight);
    ASSERT_EQ(store.LineCount(), 3);
    EXPECT_EQ(store.centreX(), 584);
    EXPECT_EQ(store.centreY(), 264);
    // The eye distance of the projection: a point at z = 1000 lies twice as far away as z = 0, and
    // is drawn at half size.
    EXPECT_EQ(store.ViewerDistance(), 1000.0);
    const std::array<Vec, 3> tips{{{800, 0, 0}, {0, 800, 0}, {0, 0, 800}}};
    for (int i = 0; i < 3; ++i) {
        const Line3D& l = store.line(i);
        EXPECT_EQ(l.Color, LineColor3D::Black);
        EXPECT_EQ(l.Style, LineStyle3D::DashDot);
        EXPECT_EQ(l.px, 0.0);
        EXPECT_EQ(l.qx, tips[i].x);
        EXPECT_EQ(l.qy, tips[i].y);
        EXPECT_EQ(l.qz, tips[i].z);
    }
    // A second reset starts over; a released store is allocated again.
    store.AddLine(1, 1, 1, 2, 2, 2, LineColor3D::Green, LineStyle3D::Solid);
    // ReleaseLines frees the storage, and the next Reset3D must allocate it again and drop the
    // added green line, leaving only the three axes.
    store.ReleaseLines();
    EXPECT_FALSE(store.isAllocated());
    store.Reset3D(100, 51);
    EXPECT_EQ(store.LineCount(), 3);
    EXPECT_EQ(store.centreY(), 25);
}

TEST(LineStore3D, AddLineRefusesTheFiveHundredFirstLine)
{
    LineStore3D store;
    store.Reset3D(pictureWidth, pictureHeight);
    // Fills the store from the three axes up to capacity; each of these calls must succeed.
    for (int i = store.LineCount(); i < LineStore3D::capacity; ++i)
        ASSERT_TRUE(store.AddLine(i, 0, 0, i, 1, 0, LineColor3D::Black, LineStyle3D::Solid));
    EXPECT_EQ(store.LineCount(), 500);
    EXPECT_FALSE(store.AddLine(9, 9, 9, 8, 8, 8, LineColor3D::Green, LineStyle3D::Solid));
    EXPECT_EQ(store.LineCount(), 500);
    EXPECT_EQ(store.line(499).px, 499.0);
}

TEST(Enclosure3DModel, FiftySubEnclosuresOverflowTheStoreWithOneErrorBox)
{
    EnclosureDocument d = box(100, 25, 30, 1.9f);
    // Every slot gets a sub-enclosure, and each adds sixteen lines.
    for (int i = 0; i < EnclosureDocument::slotCount; ++i)
        addObject(d, EnclosureObjectType::MidrangeVolume, 12.5f, 30, 10, 2);
    ScriptedDialogs dialogs;
    const LineStore3D store = modelOf(d, dialogs);
    EXPECT_EQ(store.LineCount(), 500);
    // With 50 of them the model would need 19 + 800 = 819 lines, far beyond the 500 the store
    // takes.
    ASSERT_GT(axesAndBox + 50 * 16, 500); // lines were refused
    // Many lines are refused, but the overflow is reported in a single error box.
    ASSERT_EQ(dialogs.records().size(), 1u);
    for (const auto& r : dialogs.records()) {
        EXPECT_EQ(r.kind, ScriptedDialogs::RecordKind::ErrorBox);
        EXPECT_EQ(r.text, QStringLiteral("GEHDES/line: max arraysize achieved"));
    }
}

TEST(Enclosure3DView, EmptyBoxShowsAxesAndTwelveEdgesWithTheFrontCornerAt584x508)
{
    const EnclosureDocument d = box(100, 25, 30, 1.9f);
    LineStore3D store;
    ScriptedDialogs dialogs;
    // View3D fills the given store and returns the strokes of one drawing, including the final
    // move that the comments below work out. On a fresh store nothing is erased, so there is one
    // stroke per stored line.
    const auto strokes = View3D(store, d, pictureWidth, pictureHeight, dialogs);
    EXPECT_TRUE(dialogs.records().empty());
    ASSERT_EQ(store.LineCount(), axesAndBox);
    ASSERT_EQ(strokes.size(), static_cast<std::size_t>(axesAndBox)); // nothing to erase yet

    // Front face, first edge: lower left (0, 0, 0) to lower right (100, 0, 0), moved down by
    // 264 − 20 = 244 units: y = 264 + 244 = 508.
    EXPECT_EQ(strokes[3], (PaintStroke3D{584, 508, 684, 508, LineColor3D::Black, LineStyle3D::Solid}));
    // Its right edge climbs to 400 − 244 = 156 units: pixel row 264 − 156 = 108.
    EXPECT_EQ(strokes[4], (PaintStroke3D{684, 508, 684, 108, LineColor3D::Black, LineStyle3D::Solid}));
    // Rear face at z = 120: 1000/1120 of the front's offsets, rounded:
    // x 100·1000/1120 = 89.29 → 89; y 244·1000/1120 = 217.86 → 218, 156·1000/1120 = 139.29 → 139.
    EXPECT_EQ(strokes[7], (PaintStroke3D{584, 482, 673, 482, LineColor3D::Black, LineStyle3D::Solid}));
    // In pixels: x 584 + 89 = 673, lower row 264 + 218 = 482, upper row 264 − 139 = 125.
    EXPECT_EQ(strokes[8], (PaintStroke3D{673, 482, 673, 125, LineColor3D::Black, LineStyle3D::Solid}));
    // Bottom and top are green and drawn after the faces.
    for (int i = 11; i < 19; ++i)
        EXPECT_EQ(strokes[static_cast<std::size_t>(i)].color, LineColor3D::Green);
    // The top face starts at the top of the front face, on the same row 108 as the front's right
    // edge.
    EXPECT_EQ(strokes[15].y1, 108); // top face, front left corner

    // The axes are dash-dot and start at the origin, which now lies at (584, 508).
    EXPECT_EQ(strokes[0], (PaintStroke3D{584, 508, 1384, 508, LineColor3D::Black, LineStyle3D::DashDot}));
}

TEST(Enclosure3DModel, DriverCutoutIsARingOfEightTangentialStrokes)
{
    EnclosureDocument d = box(100, 25, 30, 1.9f);
    addObject(d, EnclosureObjectType::ConeRound, 12.5f, 20, 15, 21);
    ScriptedDialogs dialogs;
    const LineStore3D store = modelOf(d, dialogs);
    // A round driver cutout adds exactly eight lines to the box model.
    ASSERT_EQ(store.LineCount(), axesAndBox + 8);

    // Centre (4·12.5, 4·(100 − 20)) = (50, 320), radius 2·15 = 30 units.
    const Vec centre{50, 320, 0};
    for (int i = axesAndBox; i < axesAndBox + 8; ++i) {
        const Line3D& l = store.line(i);
        EXPECT_EQ(l.Color, LineColor3D::Blue);
        EXPECT_EQ(l.pz, 0.0);
        EXPECT_EQ(l.qz, 0.0);
        const Vec a = start(l), b = end(l);
        const Vec mid{(a.x + b.x) / 2 - centre.x, (a.y + b.y) / 2 - centre.y, 0};
        // Each stroke is centred on the circle (the diagonals at 0.707·√2 of the radius) ...
        EXPECT_NEAR(std::hypot(mid.x, mid.y), 30.0, 0.01) << "stroke " << i;
        // ... and runs along it: perpendicular to the radius through its middle.
        const Vec dir{b.x - a.x, b.y - a.y, 0};
        // A zero dot product between the stroke direction and the vector from the centre to its
        // middle means the stroke is tangent to the circle.
        EXPECT_NEAR(dir.x * mid.x + dir.y * mid.y, 0.0, 1e-9) << "stroke " << i;
    }
    // Right, left, top, bottom: axis strokes 2·0.4·15 = 12 units long.
    EXPECT_EQ(store.line(axesAndBox).px, 80.0);
    EXPECT_EQ(store.line(axesAndBox).py, 314.0);
    EXPECT_EQ(store.line(axesAndBox).qy, 326.0);
    EXPECT_EQ(store.line(axesAndBox + 1).px, 20.0);
    // Model y grows upward: the top stroke is at 320 + 30 = 350 and the bottom one at 320 − 30 =
    // 290.
    EXPECT_EQ(store.line(axesAndBox + 2).py, 350.0);
    EXPECT_EQ(store.line(axesAndBox + 3).py, 290.0);
    // Upper right then lower left then upper left then lower right.
    EXPECT_GT(store.line(axesAndBox + 4).px, 50.0);
    EXPECT_GT(store.line(axesAndBox + 4).py, 320.0);
    EXPECT_LT(store.line(axesAndBox + 5).qx, 50.0);
    EXPECT_LT(store.line(axesAndBox + 6).px, 50.0);
    EXPECT_GT(store.line(axesAndBox + 6).py, 320.0);
    EXPECT_GT(store.line(axesAndBox + 7).qx, 50.0);
    EXPECT_LT(store.line(axesAndBox + 7).qy, 320.0);
}

// Which object types add which lines.
struct ObjectCase {
    // The object type, the number of lines it must add after the box, and the colour each of those
    // lines must have.
    std::uint8_t typ;
    int lines;
    std::uint32_t color;
};

class ObjectLines : public ::testing::TestWithParam<ObjectCase> {};

TEST_P(ObjectLines, AddsItsShape)
{
    const ObjectCase c = GetParam();
    EnclosureDocument d = box(100, 25, 30, 1.9f);
    // Every case uses the same position and sizes, so the type alone decides the shape.
    Grafiktyp& g = addObject(d, c.typ, 12.5f, 40, 10, 2, 4);
    g.byGehSeite = 2; // rear objects are shown on the front plane as well
    ScriptedDialogs dialogs;
    const LineStore3D store = modelOf(d, dialogs);
    // Only the lines after the box count, so a type that adds nothing leaves exactly axesAndBox.
    ASSERT_EQ(store.LineCount(), axesAndBox + c.lines);
    for (int i = axesAndBox; i < store.LineCount(); ++i)
        EXPECT_EQ(store.line(i).Color, c.color);
}

// For the cases that add no lines the colour loop runs zero times, so their colour is not checked.
INSTANTIATE_TEST_SUITE_P(
    Types, ObjectLines,
    ::testing::Values(ObjectCase{EnclosureObjectType::TweeterRound, 8, LineColor3D::Blue},
                      ObjectCase{EnclosureObjectType::ConeRound, 8, LineColor3D::Blue},
                      ObjectCase{EnclosureObjectType::TweeterSquare, 8, LineColor3D::Blue},
                      ObjectCase{EnclosureObjectType::TweeterSquare2, 4, LineColor3D::Black},
                      ObjectCase{EnclosureObjectType::CutoutRectangle, 0, LineColor3D::Black},
                      ObjectCase{EnclosureObjectType::CutoutRound, 8, LineColor3D::Blue},
                      ObjectCase{EnclosureObjectType::VolumeLimiter, 4, LineColor3D::Green},
                      ObjectCase{EnclosureObjectType::MidrangeVolume, 16, LineColor3D::Black},
                      ObjectCase{EnclosureObjectType::BassReflexPort, 8, LineColor3D::Blue},
                      ObjectCase{EnclosureObjectType::Empty, 0, LineColor3D::Black}));

TEST(Enclosure3DModel, VolumeLimiterIsAGreenPlaneAcrossTheOuterBox)
{
    EnclosureDocument d = box(100, 25, 30, 1.9f);
    // Only the height matters for the plane: it spans the full outer width (25 cm, 100 units) and
    // depth (30 cm, 120 units) whatever A is.
    addObject(d, EnclosureObjectType::VolumeLimiter, 12.5f, 40, 2.2f);
    ScriptedDialogs dialogs;
    const LineStore3D store = modelOf(d, dialogs);
    ASSERT_EQ(store.LineCount(), axesAndBox + 4);
    // Height 4·(100 − 40) = 240 units; corners (0, 0), (100, 0), (100, 120), (0, 120) in x, z.
    const std::array<Vec, 4> corners{{{0, 240, 0}, {100, 240, 0}, {100, 240, 120}, {0, 240, 120}}};
    // The four sides go round the corners in order, and (i + 1) % 4 closes the last side back to
    // the first corner.
    for (int i = 0; i < 4; ++i) {
        const Line3D& l = store.line(axesAndBox + i);
        const Vec& a = corners[static_cast<std::size_t>(i)];
        const Vec& b = corners[static_cast<std::size_t>((i + 1) % 4)];
        EXPECT_EQ(l.px, a.x);
        EXPECT_EQ(l.py, a.y);
        EXPECT_EQ(l.pz, a.z);
        EXPECT_EQ(l.qx, b.x);
        EXPECT_EQ(l.qy, b.y);
        EXPECT_EQ(l.qz, b.z);
    }
}

TEST(Enclosure3DModel, SubEnclosureHangsFromItsPositionAndReachesItsDepthPlusThePanel)
{
    EnclosureDocument d = box(100, 25, 30, 1.9f);
    // A 10 cm square chamber of 2 litres (B), hung at yp 30.
    addObject(d, EnclosureObjectType::MidrangeVolume, 12.5f, 30, 10, 2);
    ScriptedDialogs dialogs;
    const LineStore3D store = modelOf(d, dialogs);
    ASSERT_EQ(store.LineCount(), axesAndBox + 16);
    // A bounding box over both ends of each of the sixteen lines.
    double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9, minZ = 1e9, maxZ = -1e9;
    for (int i = axesAndBox; i < store.LineCount(); ++i) {
        for (const Vec& p : {start(store.line(i)), end(store.line(i))}) {
            minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
            minZ = std::min(minZ, p.z), maxZ = std::max(maxZ, p.z);
        }
    }
    // 2 l in a 10 cm square: 20 cm deep, behind the 1.9 cm front: 21.9 cm = 87.6 units.
    EXPECT_NEAR(maxZ, 87.6, 1e-5);
    EXPECT_EQ(minZ, 0.0);
    // 10 cm wide around xp 12.5: 7.5..17.5 cm; its top edge 30 cm below the box top.
    EXPECT_DOUBLE_EQ(minX, 30.0);
    EXPECT_DOUBLE_EQ(maxX, 70.0);
    EXPECT_DOUBLE_EQ(maxY, 280.0);
    EXPECT_DOUBLE_EQ(minY, 240.0);
}

TEST(Enclosure3DModel, SquareTweeterCutoutIsADashDotRectangleCentredOnTheObject)
{
    EnclosureDocument d = box(100, 25, 30, 1.9f);
    addObject(d, EnclosureObjectType::TweeterSquare2, 12.5f, 20, 6, 12, 4); // A 6 wide, E 4 high
    ScriptedDialogs dialogs;
    const LineStore3D store = modelOf(d, dialogs);
    ASSERT_EQ(store.LineCount(), axesAndBox + 4);
    const Line3D& first = store.line(axesAndBox);
    EXPECT_EQ(first.Style, LineStyle3D::DashDot);
    // Lower left corner (12.5 − 3, 100 − 20 − 2) cm = (38, 312) units, 24 units wide.
    EXPECT_EQ(first.px, 38.0);
    EXPECT_EQ(first.py, 312.0);
    EXPECT_EQ(first.qx, 62.0);
    EXPECT_EQ(store.line(axesAndBox + 1).qy, 328.0);
}

// The turn of one step, from the rotation matrices with the angle computed here.
Vec turned(Vec p, int rx, int ry, int rz)
{
    // One step is two degrees, so 45 steps make a quarter turn.
    const auto rad = [](int steps) { return steps * 2.0 * std::numbers::pi / 180.0; };
    // Turns about Z, then X, then Y, and skips each axis with no steps; the store must turn its
    // points in this same order.
    if (rz) {
        const double a = rad(rz);
        p = {p.x * std::cos(a) - p.y * std::sin(a), p.x * std::sin(a) + p.y * std::cos(a), p.z};
    }
    if (rx) {
        const double a = rad(rx);
        p = {p.x, p.y * std::cos(a) - p.z * std::sin(a), p.y * std::sin(a) + p.z * std::cos(a)};
    }
    if (ry) {
        const double a = rad(ry);
        p = {p.x * std::cos(a) + p.z * std::sin(a), p.y, -p.x * std::sin(a) + p.z * std::cos(a)};
    }
    return p;
}

// A step command, the rotation steps about x, y and z it should make, then the move and the scale
// factor that follow.
struct StepCase {
    Step3D step;
    int rx, ry, rz;
    Vec move;
    double scale;
};

class Steps : public ::testing::TestWithParam<StepCase> {};

TEST_P(Steps, MoveTheStoredPointsAsTheCommandSays)
{
    const StepCase c = GetParam();
    LineStore3D store;
    store.Reset3D(pictureWidth, pictureHeight);
    // Both points lie off every axis and plane, so each rotation visibly moves them.
    const Vec p{100, -50, 30}, q{-20, 70, 120};
    store.AddLine(p.x, p.y, p.z, q.x, q.y, q.z, LineColor3D::Black, LineStyle3D::Solid);
    ASSERT_TRUE(store.applyStep(c.step));
    const Line3D& l = store.line(3);
    for (const auto& [got, from] : {std::pair{start(l), p}, std::pair{end(l), q}}) {
        Vec want = turned(from, c.rx, c.ry, c.rz);
        // Rotate first, then add the move, then scale the sum.
        want = {(want.x + c.move.x) * c.scale, (want.y + c.move.y) * c.scale, (want.z + c.move.z) * c.scale};
        EXPECT_NEAR(got.x, want.x, 1e-9);
        EXPECT_NEAR(got.y, want.y, 1e-9);
        EXPECT_NEAR(got.z, want.z, 1e-9);
    }
}

// A move step shifts the points by 10 units; zoom in scales by 1.04 and zoom out by 0.96.
INSTANTIATE_TEST_SUITE_P(Commands, Steps,
                         ::testing::Values(StepCase{Step3D::RotateYPlus, 0, 1, 0, {0, 0, 0}, 1},
                                           StepCase{Step3D::RotateYMinus, 0, -1, 0, {0, 0, 0}, 1},
                                           StepCase{Step3D::RotateZPlus, 0, 0, 1, {0, 0, 0}, 1},
                                           StepCase{Step3D::RotateZMinus, 0, 0, -1, {0, 0, 0}, 1},
                                           StepCase{Step3D::RotateXPlus, 1, 0, 0, {0, 0, 0}, 1},
                                           StepCase{Step3D::RotateXMinus, -1, 0, 0, {0, 0, 0}, 1},
                                           StepCase{Step3D::MoveUp, 0, 0, 0, {0, 10, 0}, 1},
                                           StepCase{Step3D::MoveDown, 0, 0, 0, {0, -10, 0}, 1},
                                           StepCase{Step3D::MoveRight, 0, 0, 0, {10, 0, 0}, 1},
                                           StepCase{Step3D::MoveLeft, 0, 0, 0, {-10, 0, 0}, 1},
                                           StepCase{Step3D::ZoomIn, 0, 0, 0, {0, 0, 0}, 1.04},
                                           StepCase{Step3D::ZoomOut, 0, 0, 0, {0, 0, 0}, 0.96}));

TEST(LineStore3D, TurnsAboutZThenXThenY)
{
    LineStore3D store;
    store.Reset3D(pictureWidth, pictureHeight);
    // A mixed turn, checked against turned with the same step counts on all three axis tips.
    store.RotateLines(1, -1, 1);
    for (int i = 0; i < 3; ++i) {
        const Vec tip = turned({i == 0 ? 800.0 : 0, i == 1 ? 800.0 : 0, i == 2 ? 800.0 : 0}, 1, -1, 1);
        EXPECT_NEAR(store.line(i).qx, tip.x, 1e-9);
        EXPECT_NEAR(store.line(i).qy, tip.y, 1e-9);
        EXPECT_NEAR(store.line(i).qz, tip.z, 1e-9);
    }
    // Forty-five steps make a quarter turn: the x axis ends up along y.
    LineStore3D quarter;
    quarter.Reset3D(pictureWidth, pictureHeight);
    for (int i = 0; i < 45; ++i)
        quarter.RotateLines(0, 0, 1);
    EXPECT_NEAR(quarter.line(0).qx, 0.0, 1e-9);
    EXPECT_NEAR(quarter.line(0).qy, 800.0, 1e-9);
    // Step3D::None moves nothing and reports that with false.
    EXPECT_FALSE(quarter.applyStep(Step3D::None));
    // Of the two X rotations only RotateXPlus is an auto-rotate step.
    EXPECT_TRUE(isAutoRotateStep(Step3D::RotateXPlus));
    EXPECT_FALSE(isAutoRotateStep(Step3D::RotateXMinus));
}

TEST(LineStore3D, ZoomInThenOutLeavesEveryCoordinate0Point9984TimesItself)
{
    LineStore3D store;
    store.Reset3D(pictureWidth, pictureHeight);
    store.applyStep(Step3D::ZoomIn);
    store.applyStep(Step3D::ZoomOut);
    // 1.04 · 0.96 = 0.9984, so a zoom in followed by a zoom out does not give back the original
    // size.
    EXPECT_DOUBLE_EQ(store.line(0).qx, 800 * 0.9984);
    EXPECT_DOUBLE_EQ(store.line(2).qz, 800 * 0.9984);
}

TEST(LineStore3D, ProjectionRoundsHalvesToEven)
{
    LineStore3D store;
    store.Reset3D(100, 100); // centre (50, 50)
    store.ReleaseLines();
    store.Reset3D(100, 100);
    // At z = 0 the eye distance cancels: pixel = centre + Round(x), centre − Round(y).
    store.AddLine(0.5, 1.5, 0, 2.5, -2.5, 0, LineColor3D::Black, LineStyle3D::Solid);
    // At z = 1000 everything is halved: 5 → 2.5 → 2, 3 → 1.5 → 2.
    store.AddLine(5, 3, 1000, -5, -3, 1000, LineColor3D::Black, LineStyle3D::Solid);
    const auto strokes = store.DrawLines();
    ASSERT_EQ(strokes.size(), 5u);
    // 0.5 rounds to 0 for x 50, 1.5 rounds to 2 for row 48; 2.5 rounds to 2 for x 52, and −2.5
    // rounds to −2 for row 52.
    EXPECT_EQ(strokes[3], (PaintStroke3D{50, 48, 52, 52, LineColor3D::Black, LineStyle3D::Solid}));
    // The ends are (2.5, 1.5) and (−2.5, −1.5) after halving, which round to (2, 2) and (−2, −2):
    // pixels (52, 48) and (48, 52).
    EXPECT_EQ(strokes[4], (PaintStroke3D{52, 48, 48, 52, LineColor3D::Black, LineStyle3D::Solid}));
}

TEST(LineStore3D, RedrawErasesThePreviousPositionsInWhiteFirst)
{
    LineStore3D store;
    store.Reset3D(pictureWidth, pictureHeight);
    store.AddLine(0, 0, 0, 100, 0, 0, LineColor3D::Green, 7); // an unknown style keeps the pen's
    const auto first = store.DrawLines();
    ASSERT_EQ(first.size(), 4u);
    EXPECT_EQ(first[3].style, LineStyle3D::DashDot); // the axes left the pen dash-dot
    // A move of 10 units up puts the line at row 264 − 10 = 254.
    store.MoveLines(0, 10, 0);
    const auto second = store.DrawLines();
    // The four old strokes are repeated in white at their old pixels, then the four new ones
    // follow.
    ASSERT_EQ(second.size(), 8u);
    for (int i = 0; i < 4; ++i) {
        const PaintStroke3D& erase = second[static_cast<std::size_t>(i)];
        const PaintStroke3D& old = first[static_cast<std::size_t>(i)];
        EXPECT_EQ(erase.color, LineColor3D::White);
        EXPECT_EQ(erase.x1, old.x1);
        EXPECT_EQ(erase.y2, old.y2);
    }
    // The moved line keeps the dash-dot pen that was left from the axes.
    EXPECT_EQ(second[7], (PaintStroke3D{584, 254, 684, 254, LineColor3D::Green, LineStyle3D::DashDot}));
}

TEST(LineStore3D, LinesAtOrBehindTheEyeAreCutOrLeftOut)
{
    LineStore3D store;
    store.Reset3D(1000, 1000);                                                           // centre (500, 500)
    // Both ends lie behind the eye (z < −1000), so the line is left out.
    store.AddLine(0, 100, -1500, 0, 100, -1200, LineColor3D::Black, LineStyle3D::Solid); // behind
    // At z = −1000 the distance d + z is zero, so this line is left out too.
    store.AddLine(0, 0, -1000, 10, 10, -1000, LineColor3D::Black, LineStyle3D::Solid);   // in the eye
    // From z = 0 to z = −2000: cut where d + z = 1, at z = −999.
    store.AddLine(1, 0, 0, 1, 0, -2000, LineColor3D::Black, LineStyle3D::Solid);
    // Three axes plus the one line that was cut.
    const auto strokes = store.DrawLines();
    ASSERT_EQ(strokes.size(), 4u);
    // A line that is left out is marked as not drawn.
    EXPECT_FALSE(store.line(3).drawn);
    EXPECT_FALSE(store.line(4).drawn);
    ASSERT_TRUE(store.line(5).drawn);
    // The near end stays at x = 1 and is magnified 1000 times: pixel 500 + 1000.
    EXPECT_EQ(strokes[3], (PaintStroke3D{501, 500, 1500, 500, LineColor3D::Black, LineStyle3D::Solid}));
    // Lines left out are not erased at the next drawing either.
    EXPECT_EQ(store.DrawLines().size(), 8u);
}

} // namespace
