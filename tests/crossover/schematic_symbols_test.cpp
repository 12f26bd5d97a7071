// The cell pictures of the schematic: every kind in every orientation at scales 1 and 2.
#include "crossover/schematic_symbols.h"

#include "crossover/fw_document.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

namespace {

using namespace PartKind;

// For an odd cell size such as 55, the probe below finds the wire at pixel 27 at scale 1 and at
// pixels 54 and 55 at scale 2.
constexpr int cellPixels = FWArray::cellPixels;
const QColor editorDefaultBackground(0, 0, 0); // FWEditor Farbe 0
// A second, light background checks that strokes and leads hold on both dark and light editor
// colours.
const QColor lightBackground(245, 242, 230);

// Edges of a cell in clockwise order, so a quarter turn shifts the set by one bit.
enum Edge : unsigned { Left = 1, Top = 2, Right = 4, Bottom = 8 };

// Each quarter turn rotates the four edge bits left, with Bottom wrapping round to Left. For a
// corner, Left|Bottom = 9 turns into (18 | 1) & 15 = 3, which is Left|Top.
unsigned turnedEdges(unsigned edges, int quarterTurns)
{
    for (int i = 0; i < quarterTurns; ++i)
        edges = ((edges << 1) | (edges >> 3)) & 0xF;
    return edges;
}

// One entry per drawable kind. Kinds 2 and 3 are raw numbers that draw like the driver.
struct KindCase {
    quint8 kind;
    const char* name;
    unsigned edges; // the edge midpoints the drawing reaches in orientation 0
};

// clang-format off
const KindCase kKinds[] = {
    {Empty,                 "empty",       0},
    {Driver,                "driver",      Left | Right},
    {2,                     "driver2",     Left | Right},
    {3,                     "driver3",     Left | Right},
    {Resistor,              "resistor",    Left | Right},
    {AirCoreInductor,       "coil",        Left | Right},
    {FilmCapacitor,         "capacitor",   Left | Right},
    {FerriteCoreInductor,   "ferriteCoil", Left | Right},
    {ElectrolyticCapacitor, "elko",        Left | Right},
    {TPiece,                "tPiece",      Left | Right | Bottom},
    {Line,                  "line",        Left | Right},
    {Corner,                "corner",      Left | Bottom},
    {Junction,              "junction",    Left | Top | Right | Bottom},
};
// clang-format on

const quint8 kUnknownKinds[] = {4, 9, 15, 19, 24, 99, 255};

// The image is filled with magenta first, so any pixel the symbol leaves unpainted stays visible.
// The painter is scaled, so the symbol is always drawn in cell units.
QImage renderCell(quint8 kind, int orientation, bool inverted, int scale,
                  const QColor& background = editorDefaultBackground)
{
    QImage image(cellPixels * scale, cellPixels * scale, QImage::Format_RGB32);
    image.fill(Qt::magenta);
    QPainter painter(&image);
    painter.scale(scale, scale);
    paintPartSymbol(painter, kind, orientation, inverted, QRectF(0, 0, cellPixels, cellPixels), background);
    return image;
}

// The result is the largest single-channel difference, from 0 to 255. It ignores alpha.
int channelDistance(QRgb a, QRgb b)
{
    return std::max(
        {std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

// The default of 8 leaves room for small shading differences but still rejects a wrong colour.
bool near(QRgb a, const QColor& b, int tolerance = 8)
{
    return channelDistance(a, b.rgb()) <= tolerance;
}

// Pixels that clearly differ (more than a quarter of the range in some channel).
int differingPixels(const QImage& a, const QImage& b)
{
    // The loops run over a's size, so callers must pass two images of equal size.
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            count += channelDistance(a.pixel(x, y), b.pixel(x, y)) > 64;
    return count;
}

// Counts the pixels that clearly differ from a blank of the background colour, giving a measure of
// how much the symbol drew.
int inkPixels(const QImage& image, const QColor& background)
{
    QImage blank(image.size(), image.format());
    blank.fill(background);
    return differingPixels(image, blank);
}

std::string caseName(const KindCase& k, int orientation, int scale)
{
    return std::string(k.name) + " orientation " + std::to_string(orientation) + " scale " +
           std::to_string(scale);
}

// The lead at an edge midpoint: in orientation 0 the wire is one unit wide on the middle line, so
// at scales 1 and 2 the pixels on the edge are the full stroke colour and the pixels beside the
// wire are pure background. Cells side by side then join into one unbroken, sharp line.
struct EdgeProbe {
    bool lead;      // the wire's pixels at the edge are stroke-coloured
    bool clearSide; // the pixels beside the wire at the edge are background
};

// The lambda maps (along, across) onto image coordinates for each edge, so one loop checks all
// four edges. Here across counts inward from the edge and covers one unit, which is scale pixels.
EdgeProbe probeEdge(const QImage& image, Edge edge, int scale, const QColor& stroke, const QColor& background)
{
    const int size = image.width();
    const int first = (cellPixels - 1) / 2 * scale; // the wire covers 27.5 ± 0.5 units
    // The band is one unit wide: a single pixel at scale 1 and two at scale 2.
    const int last = first + scale - 1;
    auto at = [&](int along, int across) {
        switch (edge) {
        case Left:
            return image.pixel(across, along);
        case Right:
            return image.pixel(size - 1 - across, along);
        case Top:
            return image.pixel(along, across);
        case Bottom:
            // Bottom falls through to the final return, so every path of the lambda returns a
            // pixel.
            break;
        }
        return image.pixel(along, size - 1 - across);
    };
    // Both flags start true and any failing pixel clears them, so one bad pixel anywhere in the
    // band fails the edge.
    EdgeProbe probe{true, true};
    for (int across = 0; across < scale; ++across) {
        for (int along = first; along <= last; ++along)
            probe.lead = probe.lead && near(at(along, across), stroke);
        // Only the pixels just outside the band are checked. These must be background so
        // neighbouring cells join without a blur.
        probe.clearSide = probe.clearSide && near(at(first - 1, across), background) &&
                          near(at(last + 1, across), background);
    }
    return probe;
}

class SymbolEdges : public ::testing::TestWithParam<QColor> {};

TEST_P(SymbolEdges, LeadsReachTheEdgeMidpointsOfTheTurnedSymbol)
{
    const QColor background = GetParam();
    // The expected stroke colour is derived from the background, just as the painter derives it.
    const QColor stroke = symbolStrokeColour(background);
    for (const KindCase& k : kKinds)
        for (int scale : {1, 2})
            for (int orientation = 0; orientation < 4; ++orientation) {
                const QImage image = renderCell(k.kind, orientation, false, scale, background);
                const unsigned expected = turnedEdges(k.edges, orientation);
                for (Edge edge : {Left, Top, Right, Bottom}) {
                    const EdgeProbe probe = probeEdge(image, edge, scale, stroke, background);
                    const std::string where =
                        caseName(k, orientation, scale) + " edge " + std::to_string(edge);
                    EXPECT_EQ(probe.lead, (expected & edge) != 0) << where;
                    // Clear sides are required on every edge, including edges the symbol never
                    // reaches.
                    EXPECT_TRUE(probe.clearSide) << where;
                }
            }
}

INSTANTIATE_TEST_SUITE_P(Backgrounds, SymbolEdges,
                         ::testing::Values(editorDefaultBackground, lightBackground));

// Orientation n is orientation n - 1 turned a quarter clockwise. The driver's polarity marks stay
// upright, so a few of its pixels differ; a turn the wrong way moves far more than that.
TEST(SymbolOrientation, EachOrientationIsTheLastTurnedClockwise)
{
    for (const KindCase& k : kKinds)
        for (int scale : {1, 2})
            for (int orientation = 1; orientation < 4; ++orientation) {
                const QImage previous = renderCell(k.kind, orientation - 1, false, scale);
                // A positive angle in Qt's y-down coordinates turns the image clockwise on screen.
                const QImage turned = previous.transformed(QTransform().rotate(90));
                const QImage drawn = renderCell(k.kind, orientation, false, scale);
                ASSERT_EQ(turned.size(), drawn.size());
                const int ink = inkPixels(drawn, editorDefaultBackground);
                // The allowed difference is a tenth of the drawn ink, which leaves room for the
                // driver's upright signs but not for a mirrored or opposite turn.
                EXPECT_LE(differingPixels(turned, drawn), ink / 10) << caseName(k, orientation, scale);
            }
}

TEST(SymbolOrientation, OrientationCountsModuloFour)
{
    for (int scale : {1, 2}) {
        // QImage equality compares pixels, so 5 must draw exactly like 1, and -1 exactly like 3.
        EXPECT_EQ(renderCell(Corner, 5, false, scale), renderCell(Corner, 1, false, scale));
        EXPECT_EQ(renderCell(Corner, -1, false, scale), renderCell(Corner, 3, false, scale));
    }
}

TEST(SymbolKinds, EveryPartIsVisibleAndDistinct)
{
    for (int scale : {1, 2}) {
        const QImage empty = renderCell(Empty, 0, false, scale);
        EXPECT_GT(inkPixels(empty, editorDefaultBackground), 0) << "the empty cell shows a mark";
        std::vector<QImage> drawn;
        for (const KindCase& k : kKinds) {
            if (k.kind == Empty)
                continue;
            const QImage image = renderCell(k.kind, 0, false, scale);
            // Thresholds grow with scale squared because pixel areas do.
            EXPECT_GT(differingPixels(image, empty), 20 * scale * scale) << caseName(k, 0, scale);
            // Kinds 2 and 3 are left out of the pairwise check, so they may draw exactly like the
            // driver.
            if (k.kind != 2 && k.kind != 3)
                drawn.push_back(image);
        }
        for (std::size_t i = 0; i < drawn.size(); ++i)
            for (std::size_t j = i + 1; j < drawn.size(); ++j)
                EXPECT_GT(differingPixels(drawn[i], drawn[j]), 10 * scale * scale) << i << " vs " << j;
    }
}

TEST(SymbolKinds, TheEmptyMarkIsFainterThanAnyStroke)
{
    // Both backgrounds are checked at scale 2. The mark's strongest pixel must lie between a fifth
    // and a half of the stroke's distance from the background.
    for (const QColor& background : {editorDefaultBackground, lightBackground}) {
        const QImage empty = renderCell(Empty, 0, false, 2, background);
        const QColor stroke = symbolStrokeColour(background);
        int maxDistance = 0;
        for (int y = 0; y < empty.height(); ++y)
            for (int x = 0; x < empty.width(); ++x)
                maxDistance = std::max(maxDistance, channelDistance(empty.pixel(x, y), background.rgb()));
        const int strokeDistance = channelDistance(stroke.rgb(), background.rgb());
        EXPECT_GT(maxDistance, strokeDistance / 5);
        EXPECT_LT(maxDistance, strokeDistance / 2);
    }
}

// Any orientation and an inverted flag must still give exactly the plain empty cell. An unknown
// kind shows nothing more than an empty cell.
TEST(SymbolKinds, UnknownKindsShowTheEmptyCell)
{
    for (int scale : {1, 2})
        for (quint8 kind : kUnknownKinds)
            for (int orientation = 0; orientation < 4; ++orientation)
                EXPECT_EQ(renderCell(kind, orientation, true, scale), renderCell(Empty, 0, false, scale))
                    << int(kind);
}

TEST(SymbolKinds, OnlyTheDriverShowsThePolarity)
{
    for (const KindCase& k : kKinds)
        for (int scale : {1, 2})
            for (int orientation = 0; orientation < 4; ++orientation) {
                const QImage normal = renderCell(k.kind, orientation, false, scale);
                const QImage inverted = renderCell(k.kind, orientation, true, scale);
                // The range from Driver up to raw kind 3 must change when inverted. Every other
                // kind must ignore the flag pixel for pixel.
                if (k.kind >= Driver && k.kind <= 3)
                    EXPECT_GT(differingPixels(normal, inverted), 10 * scale * scale)
                        << caseName(k, orientation, scale);
                else
                    EXPECT_EQ(normal, inverted) << caseName(k, orientation, scale);
            }
}

// Ink as white on black, whatever its colour.
QImage inkMask(const QImage& image, const QColor& background)
{
    // Uses the same threshold of 64 as differingPixels, so the ink counts below agree with the
    // mask.
    QImage mask(image.size(), QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            mask.setPixel(
                x, y, channelDistance(image.pixel(x, y), background.rgb()) > 64 ? 0xFFFFFFFF : 0xFF000000);
    return mask;
}

// The driver is symmetric about the line across its leads, so swapping its "+" and "-" is the
// same drawing mirrored along the leads.
TEST(SymbolKinds, TheInvertedDriverCarriesItsSignsOnTheOtherLeads)
{
    for (int scale : {1, 2})
        for (int orientation = 0; orientation < 4; ++orientation) {
            // In even orientations the leads run left to right, so a left-right flip swaps them;
            // odd orientations use a top-bottom flip.
            const bool horizontal = orientation % 2 == 0;
            const QImage normal =
                inkMask(renderCell(Driver, orientation, false, scale), editorDefaultBackground);
            const QImage inverted =
                inkMask(renderCell(Driver, orientation, true, scale), editorDefaultBackground);
            const QImage swapped = normal.mirrored(horizontal, !horizontal);
            // The mask is white on black, so ink is counted against black rather than the editor
            // background.
            const int ink = inkPixels(normal, QColor(Qt::black));
            const std::string where =
                "orientation " + std::to_string(orientation) + " scale " + std::to_string(scale);
            // Without this check, a symmetric drawing would pass the next check without any signs
            // being swapped.
            EXPECT_GT(differingPixels(normal, swapped), 10 * scale * scale) << where;
            EXPECT_LE(differingPixels(inverted, swapped), ink / 20) << where;
        }
}

// A cell picture covers its whole cell and nothing beside it, wherever the cell lies.
TEST(SymbolPainting, CoversExactlyItsCell)
{
    for (const KindCase& k : kKinds)
        for (int scale : {1, 2})
            for (int orientation = 0; orientation < 4; ++orientation) {
                // The canvas is three cells by three and the symbol is drawn in the middle one, so
                // any spill outside the cell lands on magenta.
                QImage image(3 * cellPixels * scale, 3 * cellPixels * scale, QImage::Format_RGB32);
                image.fill(Qt::magenta);
                {
                    QPainter painter(&image);
                    painter.scale(scale, scale);
                    paintPartSymbol(painter, k.kind, orientation, true,
                                    QRectF(cellPixels, cellPixels, cellPixels, cellPixels),
                                    editorDefaultBackground);
                }
                const QRect cell(cellPixels * scale, cellPixels * scale, cellPixels * scale,
                                 cellPixels * scale);
                int wrong = 0;
                for (int y = 0; y < image.height(); ++y)
                    for (int x = 0; x < image.width(); ++x)
                        wrong += (image.pixel(x, y) == QColor(Qt::magenta).rgb()) == cell.contains(x, y);
                EXPECT_EQ(wrong, 0) << caseName(k, orientation, scale);
            }
}

TEST(SymbolPainting, LeavesThePainterAsItWas)
{
    QImage image(110, 110, QImage::Format_RGB32);
    QPainter painter(&image);
    // The transform, pen and brush are all set away from their defaults, so a painter that
    // silently resets them would fail the checks.
    painter.translate(3, 4);
    painter.scale(1.5, 1.5);
    const QPen pen(Qt::blue, 3);
    painter.setPen(pen);
    painter.setBrush(Qt::green);
    const QTransform before = painter.worldTransform();
    paintPartSymbol(painter, Driver, 1, true, QRectF(0, 0, 55, 55), editorDefaultBackground);
    EXPECT_EQ(painter.worldTransform(), before);
    EXPECT_EQ(painter.pen(), pen);
    EXPECT_EQ(painter.brush(), QBrush(Qt::green));
    // The painter starts without antialiasing and must finish without it too.
    EXPECT_FALSE(painter.testRenderHint(QPainter::Antialiasing));
}

// WCAG contrast ratio of two colours.
double contrastRatio(const QColor& a, const QColor& b)
{
    auto luminance = [](const QColor& c) {
        // Each 0..1 channel is linearised before the weighted sum.
        auto channel = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    // The result runs from 1 for equal colours to 21 for black on white, since (1 + 0.05) / (0 +
    // 0.05) = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

struct StrokeCase {
    QColor background;
    bool lightStroke;
};

class StrokeColour : public ::testing::TestWithParam<StrokeCase> {};

TEST_P(StrokeColour, ReadsWellOnTheBackground)
{
    const StrokeCase& c = GetParam();
    const QColor stroke = symbolStrokeColour(c.background);
    // A light stroke is expected exactly when the case says so, judged by HSL lightness above 0.5.
    EXPECT_EQ(stroke.lightnessF() > 0.5, c.lightStroke) << c.background.name().toStdString();
    EXPECT_GE(contrastRatio(stroke, c.background), 3.5) << c.background.name().toStdString();
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Backgrounds, StrokeColour, ::testing::Values(
    StrokeCase{QColor(0, 0, 0),       true},  // the configuration's default
    StrokeCase{QColor(255, 255, 255), false},
    StrokeCase{QColor(0, 0, 255),     true},  // HSL lightness 0.5, but a dark blue to the eye
    StrokeCase{QColor(0, 128, 0),     true},
    StrokeCase{QColor(255, 255, 0),   false},
    StrokeCase{QColor(128, 128, 128), false},
    StrokeCase{QColor(0, 128, 128),   true},  // teal: near the turning point, still darker
    StrokeCase{QColor(64, 64, 64),    true}));
// clang-format on

// With CORVANA_SYMBOL_SHEETS naming a folder, writes every symbol in every orientation (normal,
// then with the driver inverted) on both backgrounds at scales 1 and 2, and two small filters
// drawn from the cells, to look at.
void writeSymbolSheet(const QString& file, int scale)
{
    // One pitch is a cell plus a 5-unit gap, in pixels. The sheet is two eight-column blocks, one
    // per background, plus one spare column between them.
    const int pitch = (cellPixels + 5) * scale;
    const int columns = 8;
    const int rows = int(std::size(kKinds));
    QImage sheet(2 * columns * pitch + pitch, rows * pitch, QImage::Format_RGB32);
    sheet.fill(QColor(128, 128, 128));
    QPainter painter(&sheet);
    painter.scale(scale, scale);
    const QColor backgrounds[] = {editorDefaultBackground, lightBackground};
    for (int b = 0; b < 2; ++b)
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c) {
                // Coordinates are in cell units because the painter is already scaled. The b *
                // (columns + 1) term skips the spare column.
                const QRectF cell((b * (columns + 1) + c) * (cellPixels + 5), r * (cellPixels + 5),
                                  cellPixels, cellPixels);
                // Columns 0 to 3 draw orientations 0 to 3 with the normal driver, and columns 4 to
                // 7 repeat them inverted.
                paintPartSymbol(painter, kKinds[r].kind, c % 4, c >= 4, cell, backgrounds[b]);
            }
    painter.end();
    ASSERT_TRUE(sheet.save(file));
}

struct PlacedCell {
    quint8 kind;
    int orientation;
};

void writeFilterPicture(const QString& file)
{
    // clang-format off
    const PlacedCell filter[6][6] = {
        {{Line, 0}, {Resistor, 0}, {AirCoreInductor, 0}, {TPiece, 0}, {Line, 0}, {Corner, 0}},
        {{Empty, 0}, {Empty, 0}, {Empty, 0}, {FilmCapacitor, 1}, {Empty, 0}, {Driver, 1}},
        {{Line, 0}, {Line, 0}, {Line, 0}, {TPiece, 2}, {Line, 0}, {Corner, 1}},
        {{Line, 0}, {ElectrolyticCapacitor, 0}, {FerriteCoreInductor, 2}, {Junction, 0}, {Line, 0}, {Corner, 0}},
        {{Empty, 0}, {Empty, 0}, {Empty, 0}, {Resistor, 3}, {Empty, 0}, {Driver, 3}},
        {{Line, 0}, {Line, 0}, {Line, 0}, {TPiece, 2}, {Line, 0}, {Corner, 1}},
    };
    // clang-format on
    const int scale = 2;
    // Two 6 by 6 filters side by side with a 10-unit gap, all at scale 2.
    QImage picture(2 * 6 * cellPixels * scale + 10 * scale, 6 * cellPixels * scale, QImage::Format_RGB32);
    picture.fill(QColor(128, 128, 128));
    QPainter painter(&picture);
    painter.scale(scale, scale);
    const QColor backgrounds[] = {editorDefaultBackground, lightBackground};
    for (int b = 0; b < 2; ++b)
        for (int r = 0; r < 6; ++r)
            for (int c = 0; c < 6; ++c) {
                const QRectF cell(b * (6 * cellPixels + 10) + c * cellPixels, r * cellPixels, cellPixels,
                                  cellPixels);
                // Rows 3 to 5 are drawn inverted, so the lower driver shows the swapped polarity
                // next to the upper one.
                paintPartSymbol(painter, filter[r][c].kind, filter[r][c].orientation, r > 2, cell,
                                backgrounds[b]);
            }
    painter.end();
    ASSERT_TRUE(picture.save(file));
}

TEST(SymbolSheet, WrittenOnRequest)
{
    // An unset variable also reads as empty, so the test is skipped by default.
    const QString folder = qEnvironmentVariable("CORVANA_SYMBOL_SHEETS");
    if (folder.isEmpty())
        GTEST_SKIP() << "set CORVANA_SYMBOL_SHEETS to a folder to write the sheets";
    writeSymbolSheet(folder + QStringLiteral("/symbols-1x.png"), 1);
    writeSymbolSheet(folder + QStringLiteral("/symbols-2x.png"), 2);
    writeFilterPicture(folder + QStringLiteral("/filter-2x.png"));
}

} // namespace
