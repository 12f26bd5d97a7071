// The read-outs of the measurement-values window, without the window.
#include "diagram/diagram_cursor.h"
#include "diagram/diagram_model.h"
#include "diagram/measurement_values.h"

#include "test_support.h"

#include <gtest/gtest.h>

namespace {

// Each test gets its own diagram and read-outs, set to x cursors and with the window counted as
// visible.
class MeasurementValuesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Channel 1: 10 Hz .. 100 kHz, y = x / 10 (a straight line, so every read-out is x / 10).
        tdata& c = diagram->Data[1];
        c.DATAx[0] = 10;
        c.DATAy[0] = 1;
        c.DATAx[1] = 100000;
        c.DATAy[1] = 10000;
        c.DATAxCount = 2;
        c.DATAVISIBLE = true;
        diagram->xyCursor.mode = 1;
        values.windowVisible = true;
    }

    // Row 200 is a fixed choice; the column alone sets the cursor's x.
    void place(int column) { placeCursor(*diagram, plot, column, 200); }

    // The English locale makes the read-outs use a decimal point.
    LocaleScope english{LocaleScope::english()};
    std::unique_ptr<DiagramModel> diagram = DiagramModel::create();
    // Declared after `diagram`, so the model exists before the values are bound to it.
    MeasurementValues values{*diagram};
    const PlotRect plot = plotRectFor(600, 500, 39);
};

TEST_F(MeasurementValuesTest, CursorsInReverseOrderGiveTheSameRange)
{
    place(335);
    place(162);
    values.CalcCursor(plot, 300, 200);
    const MeasurementReadouts& r = values.labels;
    // The cursors were placed right then left, so dx is negative.
    EXPECT_LT(r.labeldx.toDouble(), 0);
    const ChannelInfo reverse = values.ZeigeInfo();
    EXPECT_EQ(reverse.rangeText, "Cursor 1/2");

    // Clearing sindex and the read-outs gives the second placement a fresh start.
    diagram->xyCursor.sindex = 0;
    values.Reset();
    place(162);
    place(335);
    values.CalcCursor(plot, 300, 200);
    EXPECT_GT(values.labels.labeldx.toDouble(), 0);
    const ChannelInfo inOrder = values.ZeigeInfo();
    // The order of the cursors does not change the minimum or maximum over the range.
    EXPECT_EQ(inOrder.labelmin, reverse.labelmin);
    EXPECT_EQ(inOrder.labelmax, reverse.labelmax);
}

// Without cursors the range is the whole curve; a point counts when its x lies within the
// rounded first and last x.
TEST_F(MeasurementValuesTest, TotalRangeOverEveryPoint)
{
    const ChannelInfo info = values.ZeigeInfo();
    EXPECT_EQ(info.rangeText, "Total");
    // The y values of the two points give the minimum 1.00 and the maximum 10000.
    EXPECT_EQ(info.labelmin, "1.00");
    EXPECT_EQ(info.labelmax, "10000");
    EXPECT_EQ(info.caption, "1 <>");
    EXPECT_TRUE(info.panelWhite);
    // ZeigeInfo sets xykanal to the channel it reports.
    EXPECT_EQ(diagram->xykanal, 1);
}

TEST_F(MeasurementValuesTest, EmptyChannel)
{
    diagram->xyCursor.index = 4;
    const ChannelInfo info = values.ZeigeInfo();
    EXPECT_EQ(info.rangeText, "Channel empty");
    EXPECT_EQ(info.labelmin, "0.00");
    EXPECT_EQ(info.labelmax, "0.00");
    EXPECT_FALSE(info.panelWhite);
    // xykanal follows the cursor's channel even when that channel is empty.
    EXPECT_EQ(diagram->xykanal, 4);
}

TEST_F(MeasurementValuesTest, ChannelStepsWrapAround)
{
    diagram->xyCursor.index = 6;
    // The channels wrap from 6 to 1 and from 1 back to 6.
    values.increaseChannel(plot);
    EXPECT_EQ(diagram->xyCursor.index, 1);
    values.decreaseChannel(plot);
    EXPECT_EQ(diagram->xyCursor.index, 6);
}

TEST_F(MeasurementValuesTest, ZoomButtonNeedsBothReadouts)
{
    EXPECT_FALSE(values.zoomEnabled());
    place(162);
    values.CalcCursor(plot, 300, 200);
    // One cursor fills only half the read-outs, so the zoom stays off.
    EXPECT_FALSE(values.zoomEnabled());
    place(335);
    values.CalcCursor(plot, 300, 200);
    EXPECT_TRUE(values.zoomEnabled());
    diagram->xyCursor.mode = 2;
    EXPECT_TRUE(values.zoomEnabled()); // the y read-outs are filled as well
    diagram->xyCursor.mode = 0;
    // Mode 0, with no cursor, turns the zoom off although the read-outs are filled.
    EXPECT_FALSE(values.zoomEnabled());
}

TEST_F(MeasurementValuesTest, LinearStep)
{
    // The step is 50 in each case here, and it returns true only when the axis moved.
    EXPECT_FALSE(values.xlinincClick(true)); // logarithmic axis: nothing
    diagram->xAchse.LOGMODE = false;
    diagram->xAchse.MIN = 30;
    diagram->xAchse.MAX = 530;
    EXPECT_FALSE(values.xlinincClick(false)); // 30 - 50 < 0
    EXPECT_EQ(diagram->xAchse.MIN, 30.0f);
    EXPECT_TRUE(values.xlinincClick(true));
    EXPECT_EQ(diagram->xAchse.MIN, 80.0f);
    EXPECT_EQ(diagram->xAchse.MAX, 580.0f);
    EXPECT_TRUE(values.xlinincClick(false));
    EXPECT_EQ(diagram->xAchse.MIN, 30.0f);
}

TEST_F(MeasurementValuesTest, NothingIsReadWhileTheWindowIsHidden)
{
    values.windowVisible = false;
    values.CalcCursor(plot, 300, 200);
    // With the window hidden, CalcCursor fills no label.
    EXPECT_TRUE(values.labels.labelx.isEmpty());
}

} // namespace
