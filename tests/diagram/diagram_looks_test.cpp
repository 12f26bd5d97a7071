// What the diagram adds to its drawing beyond the positions: the minor grid between the decades,
// the legend texts' room, the legend entry under the mouse and the units of the cursor read-outs.
#include "diagram/diagram_axes.h"
#include "diagram/diagram_cursor.h"
#include "diagram/diagram_model.h"
#include "diagram/diagram_scene.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <algorithm>

namespace {

// 20 Hz over 3 decades: 20..90 and 200..900 and 2k..9k are minor, the decades 100, 1k, 10k major.
TEST(DiagramLooks, MinorGridLinesLieBetweenTheDecades)
{
    tachse x;
    x.LOGMODE = true;
    x.MIN = 20;
    x.Lines = 3;
    const std::vector<XGridLine> grid = logXGrid(x, plotRectFor(600, 500, 39), 600);
    ASSERT_EQ(grid.size(), 30u);
    QStringList major;
    for (const XGridLine& line : grid) {
        if (!line.minor)
            major << QString::number(line.column);
    }
    // The decades stand twice in the table (100 as 10·10 and as 1·100).
    EXPECT_EQ(major, QStringList({"162", "162", "335", "335", "508", "508"}));

    auto diagram = DiagramModel::create();
    const DiagramScene scene = FormPaint(*diagram, 600, 500);
    EXPECT_EQ(scene.minorGridLines.size(), 24u);
    // Major: the 6 decade lines above and the horizontal lines of the y grid.
    EXPECT_EQ(scene.gridLines.size(), 6u + std::max<int>(diagram->YAchse[0].Lines - 1, 0));
}

TEST(DiagramLooks, LegendTextsHaveTheRoomOfTheirBox)
{
    auto diagram = DiagramModel::create();
    diagram->Data[2].DATASHORTTXT = "Mitteltoener";
    const DiagramScene scene = FormPaint(*diagram, 600, 500);
    int legendTexts = 0;
    for (const SceneText& t : scene.texts) {
        if (t.y < 500 - 39)
            EXPECT_EQ(t.maxWidth, 0) << qPrintable(t.text); // axis texts are never cut
        else
            legendTexts += t.maxWidth == 100 - 4;
    }
    EXPECT_EQ(legendTexts, 12); // tag and name of six boxes
}

TEST(DiagramLooks, LegendChannelUnderThePixel)
{
    auto diagram = DiagramModel::create();
    const DiagramScene scene = FormPaint(*diagram, 600, 500);
    const struct {
        int x, y, channel;
    } cases[] = {
        {2, 461, 1},   {101, 480, 1}, {102, 480, 2}, {350, 499, 4}, {599, 470, 6},
        {1, 480, 0},   {300, 460, 0}, {300, 200, 0}, {300, 501, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(legendChannelAt(scene, c.x, c.y), c.channel) << c.x << "," << c.y;
}

TEST(DiagramLooks, ReadoutUnitsFromTheAxisTexts)
{
    const struct {
        const char* axisText;
        const char* unit;
    } cases[] = {
        {"f/Hz", "Hz"}, {"Vu/dB", "dB"}, {"Z/Ohm", "Ω"},  {"Phase/deg", "°"}, {"tau/ms", "ms"},
        {"Hz", "Hz"},   {"dB", "dB"},    {"%", "%"},      {"m/s", "m/s"},     {"", ""},
        {" f / kHz ", "kHz"},            {"ohm", "Ω"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(readoutUnit(QString::fromUtf8(c.axisText)), QString::fromUtf8(c.unit)) << c.axisText;
}

TEST(DiagramLooks, ReadoutWithItsUnit)
{
    const struct {
        const char* value;
        const char* unit;
        const char* shown;
    } cases[] = {
        {"1250.0", "Hz", "1250.0 Hz"}, {"87.3", "dB", "87.3 dB"}, {"-45.0", "°", "-45.0°"},
        {"6.20", "Ω", "6.20 Ω"},       {"3,5", "", "3,5"},        {"", "Hz", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(readoutWithUnit(QString::fromUtf8(c.value), QString::fromUtf8(c.unit)),
                  QString::fromUtf8(c.shown))
            << c.value;
    }
}

// The y read-out takes the cursor channel's own unit text, else the axis the channel is drawn on.
TEST(DiagramLooks, CursorUnitsFollowTheCursorChannel)
{
    auto diagram = DiagramModel::create();
    diagram->YAchse[0].INFO = "Z/Ohm";
    diagram->YAchse[1].INFO = "Phase/deg";
    diagram->Data[2].DATAMODE = 2;
    diagram->Data[3].dataeinheit = "dB";
    EXPECT_EQ(cursorXUnit(*diagram), "Hz");
    const std::pair<int, const char*> cases[] = {{1, "Ω"}, {2, "°"}, {3, "dB"}};
    for (const auto& [channel, unit] : cases) {
        diagram->xyCursor.index = static_cast<std::uint8_t>(channel);
        EXPECT_EQ(cursorYUnit(*diagram), QString::fromUtf8(unit)) << channel;
    }
}

} // namespace
