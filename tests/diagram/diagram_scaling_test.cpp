/*
 * Tests the diagram's scaling and cursor functions, each against a fresh DiagramModel: y
 * autoscaling, x zoom to the data or to the cursors, the axis entry fields and step buttons, the
 * y-axis switch, cursor placement and the read-out text. The fixture counts each call of the
 * model's onShow hook as a repaint, so a test can tell whether an operation ended by redrawing the
 * diagram. ScriptedDialogs records error boxes instead of showing them, and fill writes points
 * straight into a channel.
 */
#include "diagram/diagram_cursor.h"
#include "diagram/diagram_model.h"
#include "diagram/diagram_scaling.h"
#include "shell/language_texts.h"
#include "shell/scripted_dialogs.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace {

// Writes the pairs from index 0 and sets DATAxCount to their number, so a refill with fewer points
// leaves older values beyond the new count uncounted.
void fill(tdata& c, std::initializer_list<std::pair<float, float>> points, bool visible = true)
{
    int i = 0;
    for (const auto& [x, y] : points) {
        c.DATAx[i] = x;
        c.DATAy[i] = y;
        ++i;
    }
    c.DATAxCount = static_cast<std::uint32_t>(i);
    c.DATAVISIBLE = visible;
}

class DiagramScaling : public ::testing::Test {
protected:
    void SetUp() override
    {
        diagram = DiagramModel::create();
        // Every test that checks repaints relies on this counter starting at 0 for each test.
        diagram->onShow = [this] { ++repaints; };
    }
    std::unique_ptr<DiagramModel> diagram;
    ScriptedDialogs dialogs;
    int repaints = 0;
};

TEST_F(DiagramScaling, YAutoscaleOverVisibleChannelsOfEitherAxis)
{
    fill(diagram->channel(1), {{20, -3}, {200, 5}, {2000, 10}});
    fill(diagram->channel(2), {{20, 500}, {2000, 600}}, false); // hidden: no part
    fill(diagram->channel(4), {{20, 12}, {2000, 0}});
    diagram->channel(4).DATAMODE = 2;
    fill(diagram->channel(5), {{20, 900}}); // one point: no part
    // Only channels 1 and 4 give a range, because 2 is hidden and 5 has a single point. That range
    // runs from -3 on channel 1 to 12 on channel 4, even though channel 4 sits on y2.
    yautostart(*diagram);
    EXPECT_EQ(diagram->YAchse[0].MIN, -10.0f); // -3 .. 12: span 22 < 50
    EXPECT_EQ(diagram->YAchse[0].MAX, 40.0f);
    EXPECT_EQ(diagram->YAchse[1].MAX, 100.0f); // the axis of the current channel only
    // One autoscale that changed an axis gives exactly one repaint.
    EXPECT_EQ(repaints, 1);

    diagram->xykanal = 4; // a channel on y2 scales y2
    yautostart(*diagram);
    // The data are unchanged, so y2 gets the same -10 .. 40 that y1 got before.
    EXPECT_EQ(diagram->YAchse[1].MIN, -10.0f);
    EXPECT_EQ(diagram->YAchse[1].MAX, 40.0f);
}

TEST_F(DiagramScaling, YAutoscaleLeavesTheAxesWithoutCurves)
{
    diagram->xykanal = 3; // empty current channel
    fill(diagram->channel(1), {{20, 80}, {2000, 90}});
    // With the current channel empty, nothing is scaled and MAX keeps its 100. The repaint count
    // at the end shows that neither call redrew.
    yautostart(*diagram);
    EXPECT_EQ(diagram->YAchse[0].MAX, 100.0f);
    // A current channel of one point and nothing else visible: no range at all to take.
    fill(diagram->channel(3), {{20, 80}});
    diagram->channel(1).DATAVISIBLE = false;
    yautostart(*diagram);
    // The axis keeps 0 .. 100, the values it had before either call.
    EXPECT_EQ(diagram->YAchse[0].MIN, 0.0f);
    EXPECT_EQ(diagram->YAchse[0].MAX, 100.0f);
    EXPECT_EQ(repaints, 0);
}

TEST_F(DiagramScaling, XZoomToTheData)
{
    fill(diagram->channel(1), {{10, 1}, {200, 2}, {20000, 3}});
    xAchseAufMax(*diagram);
    EXPECT_EQ(diagram->xAchse.MIN, 20.0f);
    EXPECT_EQ(diagram->xAchse.Lines, 3);
    EXPECT_EQ(diagram->xAchse.MAX, 20000.0f);
    diagram->xAchse.LOGMODE = false;
    // On the linear axis the first x, 10, is taken as it stands.
    xAchseAufMax(*diagram);
    EXPECT_EQ(diagram->xAchse.MIN, 10.0f);
    EXPECT_EQ(diagram->xAchse.MAX, 20000.0f);
    // An empty channel has no first or last x; the axis stays.
    diagram->xykanal = 2;
    xAchseAufMax(*diagram);
    EXPECT_EQ(diagram->xAchse.MIN, 10.0f);
    // Only the two zooms that found data redrew.
    EXPECT_EQ(repaints, 2);
}

TEST_F(DiagramScaling, HooksRunAutoscaleAndZoom)
{
    // After install, onAutoScale scales y and x together. Here 85 .. 95 gives 70 .. 120, and 100
    // .. 10000 Hz gives two decades.
    installDiagramMathematics(*diagram, dialogs);
    fill(diagram->channel(1), {{100, 85}, {10000, 95}});
    diagram->onAutoScale();
    EXPECT_EQ(diagram->YAchse[0].MIN, 70.0f);
    EXPECT_EQ(diagram->YAchse[0].MAX, 120.0f);
    EXPECT_EQ(diagram->xAchse.MIN, 100.0f);
    EXPECT_EQ(diagram->xAchse.Lines, 2);

    repaints = 0;
    diagram->onZoomToMax(); // cursor off: a repaint only
    EXPECT_EQ(repaints, 1);
    EXPECT_EQ(diagram->xAchse.MIN, 100.0f);
    // With the cursor off, no dialog is shown.
    EXPECT_TRUE(dialogs.records().empty());
}

TEST_F(DiagramScaling, ZoomToCursors)
{
    tCursordata& cursor = diagram->xyCursor;
    cursor.mode = 1;
    cursor.sindex = 1;
    // With only the first cursor placed (sindex 1), an error box is shown and the x axis keeps its
    // 20.
    pgmaxClick(*diagram, dialogs);
    ASSERT_EQ(dialogs.records().size(), 1u);
    EXPECT_EQ(dialogs.records()[0].kind, ScriptedDialogs::RecordKind::ErrorBox);
    EXPECT_EQ(dialogs.records()[0].text, "Set first Cursor 1 & 2");
    EXPECT_EQ(diagram->xAchse.MIN, 20.0f);

    // The positions as their read-outs show them: 1234.567 reads "1234.6".
    cursor.sindex = 2;
    cursor.s = {1234.567f, 100.0f};
    pgmaxClick(*diagram, dialogs);
    EXPECT_EQ(diagram->xAchse.MIN, 100.0f);
    EXPECT_EQ(diagram->xAchse.MAX, 1234.6f);
    EXPECT_EQ(diagram->xAchse.Lines, 1); // 1.09 decades: the 0.09 is below the tenth that adds one

    diagram->xAchse.LOGMODE = false;
    cursor.s = {700.0f, 300.0f};
    // The cursors are given in reverse order, and the smaller one still becomes MIN.
    pgmaxClick(*diagram, dialogs);
    EXPECT_EQ(diagram->xAchse.MIN, 300.0f);
    EXPECT_EQ(diagram->xAchse.MAX, 700.0f);

    cursor.mode = 2;
    cursor.s = {95.0f, 60.0f};
    // In mode 2 the y cursors zoom y1, again from the smaller value to the larger.
    pgmaxClick(*diagram, dialogs);
    EXPECT_EQ(diagram->YAchse[0].MIN, 60.0f);
    EXPECT_EQ(diagram->YAchse[0].MAX, 95.0f);
    // Only the first error box was ever shown.
    EXPECT_EQ(dialogs.records().size(), 1u);
}

TEST_F(DiagramScaling, ZoomMessageInGerman)
{
    ScriptedDialogs quiet;
    // The quiet dialogs take whatever the load reports, so `dialogs` holds only the zoom message.
    ASSERT_TRUE(languageTexts().load(sourcePath("data/DE.txt"), true, quiet));
    diagram->xyCursor.mode = 2;
    pgmaxClick(*diagram, dialogs);
    // The texts are shared by every later test, so they are unloaded again before the check.
    languageTexts().unload();
    EXPECT_EQ(dialogs.texts(), QStringList({"Erst Cursor 1 & 2 setzen"}));
}

TEST_F(DiagramScaling, YFieldsKeepTenApart)
{
    tachse& y = diagram->YAchse[0];
    y.MIN = 45;
    y.MAX = 100;
    // Moving the maximum to 50 pushes the minimum down to 40, ten below it. The new minimum comes
    // back as the text of the other field.
    EXPECT_EQ(leaveYMaximumField(*diagram, "50"), QString("40"));
    EXPECT_EQ(y.MAX, 50.0f);
    EXPECT_EQ(y.MIN, 40.0f);
    // 80 is already ten above 40, so no other field has to change.
    EXPECT_EQ(leaveYMaximumField(*diagram, "80"), std::nullopt);
    EXPECT_EQ(leaveYMinimumField(*diagram, "75"), QString("85"));
    EXPECT_EQ(y.MAX, 85.0f);
    EXPECT_EQ(leaveYMinimumField(*diagram, "7,5"), std::nullopt); // not a whole number: unchanged
    EXPECT_EQ(y.MIN, 75.0f);
    // One step down moves both ends by 5, from 75 .. 85 to 70 .. 80.
    stepYAxis(*diagram, false);
    EXPECT_EQ(y.MIN, 70.0f);
    EXPECT_EQ(y.MAX, 80.0f);
}

TEST_F(DiagramScaling, XFieldsAndSteps)
{
    tachse& x = diagram->xAchse;
    EXPECT_FALSE(applyXAxisFields(*diagram, "", "", true, 2));
    EXPECT_FALSE(applyXAxisFields(*diagram, "100", "", false, 2)); // linear needs a maximum
    EXPECT_FALSE(applyXAxisFields(*diagram, "50.5", "", true, 2)); // no whole number: unchanged
    // A rejected call leaves the lines at their previous 3.
    EXPECT_EQ(x.Lines, 3);
    EXPECT_TRUE(applyXAxisFields(*diagram, "50", "", true, 2));
    EXPECT_EQ(x.MIN, 50.0f);
    EXPECT_EQ(x.Lines, 2);

    defaultXAxis(*diagram);
    // On the logarithmic axis a step up doubles both ends, from 20 .. 20000 to 40 .. 40000, and
    // returns the texts for the fields.
    XAxisFieldTexts shown = stepXAxis(*diagram, true);
    EXPECT_EQ(x.MIN, 40.0f);
    EXPECT_EQ(x.MAX, 40000.0f);
    EXPECT_EQ(shown.min, "40");
    stepXAxis(*diagram, true); // 80 Hz: 80 kHz is not beyond the limit
    EXPECT_EQ(x.MAX, 80000.0f);
    stepXAxis(*diagram, true); // 160 kHz: back to the default
    EXPECT_EQ(x.MIN, 20.0f);
    EXPECT_EQ(x.MAX, 20000.0f);
    stepXAxis(*diagram, false); // 10 Hz is below 15
    EXPECT_EQ(x.MIN, 20.0f);

    // A linear axis from 0 to 100, with 4 as the last argument.
    EXPECT_TRUE(applyXAxisFields(*diagram, "0", "100", false, 4));
    stepXAxis(*diagram, false); // not below 0
    EXPECT_EQ(x.MIN, 0.0f);
    // On this linear axis a step up moves both ends by 10.
    shown = stepXAxis(*diagram, true);
    EXPECT_EQ(x.MIN, 10.0f);
    EXPECT_EQ(x.MAX, 110.0f);
    EXPECT_EQ(shown.max, "110");
}

TEST_F(DiagramScaling, SwitchingTheAxisShowsTheRightLabels)
{
    diagram->YAchse[1].ACHSEOFF = true;
    // The switch moves the current channel from y1 (DATAMODE 1) to y2 (2) and turns y2 on when it
    // was off. A second call moves the channel back.
    switchYAxis(*diagram);
    EXPECT_EQ(diagram->current().DATAMODE, 2);
    EXPECT_FALSE(diagram->YAchse[1].ACHSEOFF);
    switchYAxis(*diagram);
    EXPECT_EQ(diagram->current().DATAMODE, 1);
}

TEST_F(DiagramScaling, CursorsPlacedAndRead)
{
    // The columns used below come from this 600 × 500 plot: 214 reads 200 Hz and 387 reads 2000
    // Hz.
    const PlotRect plot = plotRectFor(600, 500, 39);
    fill(diagram->channel(1), {{20, 80}, {200, 90}, {2000, 70}});
    tCursordata& cursor = diagram->xyCursor;
    cursor.mode = 1;
    EXPECT_FALSE(placeCursor(*diagram, plot, 214, 100)); // 200 Hz
    EXPECT_FALSE(placeCursor(*diagram, plot, 387, 100)); // 2000 Hz
    EXPECT_EQ(cursor.sindex, 2);
    EXPECT_NEAR(cursor.s[0], 200.0f, 1e-3);
    // Index 1 is the second cursor, at 2000 Hz, where channel 1 is 70.
    EXPECT_NEAR(placedCursorValues(*diagram, 1).y, 70.0, 1e-3);
    // The third click removes both and places a new first one.
    EXPECT_TRUE(placeCursor(*diagram, plot, 41 + 10, 100));
    EXPECT_EQ(cursor.sindex, 1);

    // The live cursor reads x from the column. Its y is taken from the curve, 90 at 200 Hz, and
    // the row is not used for it.
    const CursorValues live = moveLiveCursor(*diagram, plot, 214, 999);
    EXPECT_NEAR(live.x, 200.0, 1e-9);
    EXPECT_NEAR(live.y, 90.0, 1e-3);
    EXPECT_EQ(cursor.y, plot.stoppy); // clamped into the plot

    cursor.mode = 2; // y cursor: the x where the curve reaches the row's value
    const int row85 = yToRow(85, 0, 100, plot);
    const CursorValues reached = moveLiveCursor(*diagram, plot, 300, row85);
    // The row only approximates 85, so the y is allowed 0.2 of slack. The x must then match the
    // straight line between (20, 80) and (200, 90).
    EXPECT_NEAR(reached.y, 85.0, 0.2);
    EXPECT_NEAR(reached.x, 20 + (reached.y - 80) / 10 * 180, 1e-3);

    const auto marker = liveCursorMarker(*diagram, plot, 300, row85);
    ASSERT_TRUE(marker.has_value());
    EXPECT_EQ(marker->y1, row85);
    cursor.mode = 1; // no value beyond the last x: no marker
    // Column 559 lies beyond 2000 Hz, the last x of channel 1.
    EXPECT_FALSE(liveCursorMarker(*diagram, plot, 559, 100).has_value());
    const auto tick = liveCursorMarker(*diagram, plot, 214, 100);
    ASSERT_TRUE(tick.has_value());
    // The tick of an x cursor is 40 pixels tall.
    EXPECT_EQ(tick->y2 - tick->y1, 40);
}

TEST(CursorReadout, DecimalsFollowTheValue)
{
    // The German locale gives the comma as the decimal mark in every expected text.
    LocaleScope german(LocaleScope::german());
    EXPECT_EQ(cursorValueText(12345.6), "12346");
    EXPECT_EQ(cursorValueText(1234.56), "1234,6");
    EXPECT_EQ(cursorValueText(5.4321), "5,43");
    // -3.14159 shows one decimal, where 5.4321 shows two.
    EXPECT_EQ(cursorValueText(-3.14159), "-3,1");
}

} // namespace
