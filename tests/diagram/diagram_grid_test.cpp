#include "diagram/diagram_axes.h"
#include "diagram/diagram_model.h"
#include "diagram/diagram_scene.h"

#include "test_support.h"

#include <gtest/gtest.h>

namespace {

const PlotRect kPlot = plotRectFor(600, 500, 39);

QStringList labelsOf(const std::vector<XGridLine>& grid)
{
    QStringList labels;
    for (const XGridLine& line : grid) {
        if (!line.label.isEmpty())
            labels << line.label;
    }
    return labels;
}

tachse logAxis(float min, int decades)
{
    tachse x;
    x.LOGMODE = true;
    x.MIN = min;
    x.Lines = static_cast<std::uint8_t>(decades);
    return x;
}

TEST(DiagramGrid, LogarithmicGridFrom20HzOverThreeDecades)
{
    LocaleScope english(LocaleScope::english());
    const std::vector<XGridLine> grid = logXGrid(logAxis(20, 3), kPlot, 600);
    // Entries 2..31: 20 .. 100, 100 .. 1000, 1000 .. 10000; the axis itself runs on to 20000.
    ASSERT_EQ(grid.size(), 30u);
    EXPECT_EQ(grid.front().column, 41);
    EXPECT_EQ(grid[10].column, 41 + 173); // 200 Hz, one decade in
    EXPECT_EQ(grid.back().column, 508);   // 10 kHz: (log10(500)·519 + 123) / 3 = 507.9
    EXPECT_EQ(GetXlogF(20000, 20, 3, kPlot), 560);
    // Every text once: the table's second 100, 1k and 10k are not written again.
    EXPECT_EQ(labelsOf(grid), QStringList({"20",  "30",  "40",  "50",  "60",  "70",  "80",  "90",  "100",
                                           "200", "300", "400", "500", "600", "700", "800", "900", "1k",
                                           "2k",  "3k",  "4k",  "5k",  "6k",  "7k",  "8k",  "9k",  "10k"}));
    // Written labels alternate between two rows, the first on the lower one, 5 pixels left of
    // their line.
    EXPECT_EQ(grid[0].labelY, kPlot.stoppy + 15);
    EXPECT_EQ(grid[1].labelY, kPlot.stoppy + 2);
    EXPECT_EQ(grid[0].labelX, grid[0].column - 5);
    EXPECT_EQ(grid[9].label, QString());          // the repeated 100
    EXPECT_EQ(grid[10].labelY, kPlot.stoppy + 2); // 200 follows 100 (grid[8], lower row)
}

TEST(DiagramGrid, NarrowAreaLabelsEvenEntriesOnly)
{
    const std::vector<XGridLine> grid = logXGrid(logAxis(20, 3), plotRectFor(599, 500, 39), 599);
    EXPECT_EQ(labelsOf(grid), QStringList({"20", "40", "60", "80", "100", "200", "400", "600", "800", "1k",
                                           "2k", "4k", "6k", "8k", "10k"}));
}

TEST(DiagramGrid, HighMinimumStartsAtTwentyKilohertzAndStopsAtTheTableEnd)
{
    const std::vector<XGridLine> grid = logXGrid(logAxis(15000, 3), kPlot, 600);
    // Entry 32 (20 kHz) on; three decades would ask for entries up to 61, the table ends at 50.
    ASSERT_EQ(grid.size(), 19u);
    EXPECT_EQ(grid.front().label, "20k");
    EXPECT_EQ(labelsOf(grid).last(), "1000k");
}

TEST(DiagramGrid, LinearGrid)
{
    LocaleScope english(LocaleScope::english());
    tachse x;
    x.LOGMODE = false;
    x.MIN = 0;
    x.MAX = 1000;
    x.Lines = 4;
    std::vector<XGridLine> grid = linearXGrid(x, kPlot);
    ASSERT_EQ(grid.size(), 5u);
    // Spacing Round(519 / 4) = 130; the closing label of MAX without a line, lower.
    const int columns[] = {41, 171, 301, 431, 561};
    const char* texts[] = {"0", "250", "500", "750", "1000"};
    for (int g = 0; g < 5; ++g) {
        EXPECT_EQ(grid[g].column, columns[g]);
        EXPECT_EQ(grid[g].label, texts[g]);
        EXPECT_EQ(grid[g].line, g < 4);
        EXPECT_EQ(grid[g].labelY, kPlot.stoppy + (g < 4 ? 10 : 16));
    }
    x.MAX = 1; // spans up to 1 take two decimals, below 10 one
    EXPECT_EQ(linearXGrid(x, kPlot)[1].label, "0.25");
    x.MAX = 5;
    EXPECT_EQ(linearXGrid(x, kPlot)[1].label, "1.3");
}

struct YLabelCase {
    double value, min, max;
    const char* english;
    const char* german;
};

// clang-format off
const YLabelCase kYLabels[] = {
    //  value     min      max      english   german
    {90.0,     0.0,     100.0,   "90",     "90"},    // span 100: no decimals
    {2.5,      0.0,     5.0,     "2.5",    "2,5"},   // span below 10: one
    {1500.0,   0.0,     2000.0,  "1.5k",   "1,5k"},  // span above 1000: one, and thousands as "k"
    {800.0,    0.0,     2000.0,  "800.0",  "800,0"},
    {-1000.0,  -1000.0, 0.0,     "-1k",    "-1k"},   // span 1000: none
    {1000.0,   0.0,     1000.0,  "1k",     "1k"},
};
// clang-format on

TEST(DiagramGrid, YLabelTextsInBothLocales)
{
    for (const YLabelCase& c : kYLabels) {
        {
            LocaleScope english(LocaleScope::english());
            EXPECT_EQ(yLabelText(c.value, c.min, c.max), c.english) << c.value;
        }
        LocaleScope german(LocaleScope::german());
        EXPECT_EQ(yLabelText(c.value, c.min, c.max), c.german) << c.value;
    }
}

TEST(DiagramGrid, YGridRowsAndLabels)
{
    LocaleScope english(LocaleScope::english());
    auto diagram = DiagramModel::create();
    diagram->YAchse[0].MIN = 0;
    diagram->YAchse[0].MAX = 401; // one row per unit on 401 rows
    diagram->YAchse[0].Lines = 4;
    diagram->YAchse[1].MIN = 0;
    diagram->YAchse[1].MAX = 40;
    const YGrid grid = yGrid(*diagram, kPlot, 500);
    ASSERT_EQ(grid.labels.size(), 4u);
    EXPECT_EQ(grid.labels[0].labelRow, 25 - 10);
    EXPECT_EQ(grid.labels[1].labelRow, 25 + 100 - 10); // 300.75 -> row 125.25 -> 125
    EXPECT_EQ(grid.labels[1].y1Text, "301");
    EXPECT_EQ(grid.labels[1].y2Text, "30");
    EXPECT_EQ(grid.lineRows, std::vector<int>({426 - 100, 426 - 200, 426 - 301}));
    const YGrid low = yGrid(*diagram, plotRectFor(600, 240, 39), 240);
    EXPECT_TRUE(low.labels[0].drawn);
    EXPECT_FALSE(low.labels[1].drawn);
    EXPECT_TRUE(low.labels[2].drawn);
}

TEST(DiagramGrid, AxisWithoutSpanIsResetWhenMapped)
{
    auto diagram = DiagramModel::create();
    diagram->YAchse[1].MIN = 7;
    diagram->YAchse[1].MAX = 7;
    EXPECT_EQ(yRow(*diagram, 2, kPlot, 100), 25);
    EXPECT_EQ(diagram->YAchse[1].MIN, 0.0f);
    EXPECT_EQ(diagram->YAchse[1].MAX, 100.0f);
}

TEST(DiagramScene, CurvesLegendAndCursorLines)
{
    LocaleScope english(LocaleScope::english());
    auto diagram = DiagramModel::create();
    tdata& c = diagram->channel(3);
    // 10 Hz lies left of the 20 Hz minimum, so the line starts at 15 Hz; 100, 100.1 and 100.2 Hz
    // share column 162.
    const float xs[] = {10, 15, 100, 100.1f, 100.2f, 1000};
    const float ys[] = {50, 60, 40, 80, 70, 50};
    for (int i = 0; i < 6; ++i) {
        c.DATAx[i] = xs[i];
        c.DATAy[i] = ys[i];
    }
    c.DATAxCount = 6;
    c.DATAVISIBLE = true;
    diagram->xykanal = 3;
    diagram->Longtxt = "Woofer";
    diagram->Intervall[0] = c;
    diagram->Intervall[0].DATACOLOR = 77;
    diagram->xyCursor.mode = 1;
    diagram->xyCursor.sindex = 1;
    diagram->xyCursor.s[0] = 200;

    const DiagramScene scene = FormPaint(*diagram, 600, 500);
    ASSERT_EQ(scene.curves.size(), 2u);
    EXPECT_EQ(scene.curves[0].color, 77); // the reference line first
    EXPECT_EQ(scene.curves[1].color, c.DATACOLOR);
    const PlotRect& p = scene.plot;
    // The column of 100 Hz keeps its entering point and the highest of the two after it.
    EXPECT_EQ(scene.curves[1].points,
              std::vector<PixelPoint>({{41, yToRow(60, 0, 100, p)},
                                       {162, yToRow(40, 0, 100, p)},
                                       {162, yToRow(80, 0, 100, p)},
                                       {GetXlogF(1000, 20, 3, p), yToRow(50, 0, 100, p)}}));
    ASSERT_EQ(scene.cursorLines.size(), 1u);
    EXPECT_EQ(scene.cursorLines[0].x1, GetXlogF(200, 20, 3, scene.plot));
    EXPECT_EQ(scene.cursorLines[0].y1, scene.plot.stoppy);
    EXPECT_EQ(scene.legendBoxes.size(), 6u);
    EXPECT_EQ(scene.legendBoxes[2].left, 2 * 100 + 2);
    EXPECT_EQ(scene.legendBoxes[2].top, 500 - 39);
    bool headline = false, tag = false;
    for (const SceneText& t : scene.texts) {
        headline = headline || (t.text == "Woofer" && t.x == 81 && t.y == 4 && t.bold);
        tag = tag || (t.text == "3:<" && t.x == 204 && t.y == 500 - 39 + 3);
    }
    EXPECT_TRUE(headline);
    EXPECT_TRUE(tag);

    diagram->xyCursor.mode = 0;
    EXPECT_TRUE(FormPaint(*diagram, 600, 500).cursorLines.empty());
    EXPECT_EQ(diagram->xyCursor.sindex, 0); // the cursor off drops the placed positions
}

TEST(DiagramScene, LegendAxisTags)
{
    tdata c;
    EXPECT_EQ(legendAxisTag(c, 3), QString());
    c.DATAxCount = 2;
    EXPECT_EQ(legendAxisTag(c, 3), "3:<");
    c.dataeinheit = "dB";
    c.DATAMODE = 2;
    EXPECT_EQ(legendAxisTag(c, 4), "4:dB>");
}

} // namespace
