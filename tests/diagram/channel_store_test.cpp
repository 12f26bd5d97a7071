/*
 * Tests of the diagram model's channel store. Two interpolation readers are fed the same three
 * points and compared case by case: GetyValuexTDATA reads a channel, and GetyValuex reads the
 * Messdaten record. A fixture then drives copy, paste, cut, delete and clear-all through
 * ScriptedDialogs. It counts onShow calls to see when the model asks for a redraw. As the delete
 * test shows, a question with no queued answer is answered No.
 */
#include "diagram/diagram_model.h"
#include "shell/scripted_dialogs.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A curve of three points: (100, 10), (200, 20), (400, 60).
template <typename Fill>
void fillThreePoints(Fill&& set)
{
    set(0, 100.0f, 10.0f);
    set(1, 200.0f, 20.0f);
    set(2, 400.0f, 60.0f);
}

// The two expected columns differ only where a reader has no value: the channel reader gives
// 99999, the scratch reader 0. Mode 0 reads y at x = v; mode 1 finds the x where the curve reaches
// y = v.
struct InterpolationCase {
    int mode;
    double v;
    double channelResult; // GetyValuexTDATA
    double scratchResult; // GetyValuex
};

// Worked example: mode 0 at 300 lies on the segment (200,20)-(400,60), giving 20 + 100·40/200 =
// 40. Mode 1 at 40 inverts the same segment: 200 + (40-20)·200/40 = 300. Below the first x the
// channel reader returns y[0] = 10, while the scratch reader returns 0.
const InterpolationCase kInterpolationCases[] = {
    //  mode  v        channel   scratch
    {0, 200.0, 20.0, 20.0},      // a stored x gives the stored y
    {0, 150.0, 15.0, 15.0},      // between two points: on the line
    {0, 300.0, 40.0, 40.0},
    {0, 100.0, 10.0, 10.0},      // the first x: y[0] in both
    {0, 50.0, 10.0, 0.0},        // below the first x
    {0, 401.0, 99999.0, 0.0},    // beyond the last x: no value
    {0, -1.0, 99999.0, 0.0},     // negative x
    {1, 40.0, 300.0, 300.0},     // x where the curve reaches y
    {1, 20.0, 200.0, 200.0},
    {1, 61.0, 99999.0, 0.0},
};

TEST(Interpolation, RulesOfBothReaders)
{
    auto diagram = DiagramModel::create();
    // Channel 1 and the scratch record get identical points, so each case compares both readers on
    // one curve.
    tdata& c = diagram->Data[1];
    TMessdatentyp& s = diagram->Messdaten;
    fillThreePoints([&](int i, float x, float y) {
        c.DATAx[i] = s.x[i] = x;
        c.DATAy[i] = s.y[i] = y;
    });
    c.DATAxCount = s.eintraege = 3;
    for (const InterpolationCase& k : kInterpolationCases) {
        EXPECT_DOUBLE_EQ(GetyValuexTDATA(c, k.mode, k.v), k.channelResult) << k.mode << " " << k.v;
        EXPECT_DOUBLE_EQ(GetyValuex(s, k.mode, k.v), k.scratchResult) << k.mode << " " << k.v;
    }
}

TEST(Interpolation, FewerThanTwoPointsAndEqualX)
{
    auto diagram = DiagramModel::create();
    tdata& c = diagram->Data[2];
    c.DATAx[0] = 100.0f;
    c.DATAy[0] = 5.0f;
    c.DATAxCount = 1;
    // A single point gives 0 even at its own x, so both readers need at least two points.
    EXPECT_EQ(GetyValuexTDATA(c, 0, 100.0), 0.0);
    // Two points at the same x: the slope counts as 1e-8 instead of dividing by zero.
    c.DATAx[1] = 100.0f;
    c.DATAy[1] = 7.0f;
    c.DATAx[2] = 200.0f;
    c.DATAy[2] = 9.0f;
    c.DATAxCount = 3;
    // 150 lies on the segment (100,7)-(200,9), giving 7 + 50·2/100 = 8.
    EXPECT_NEAR(GetyValuexTDATA(c, 0, 150.0), 8.0, 1e-9);
    // At the shared x, the first stored point (y 5) wins over the second (y 7).
    EXPECT_DOUBLE_EQ(GetyValuexTDATA(c, 0, 100.0), 5.0);
}

// Each test starts from a fresh model with channel 1 holding three points at y 20, named "curve
// 1".
class ChannelCommands : public ::testing::Test {
protected:
    void SetUp() override
    {
        diagram->onShow = [this] { ++shown; };
        write(1, 3, 20.0f);
    }
    // Writes x at 100, 200, 300 and so on with a constant y. It sets the count but leaves entries
    // past it untouched, which the delete test relies on.
    void write(int channel, int points, float y)
    {
        tdata& c = diagram->Data[channel];
        for (int i = 0; i < points; ++i) {
            c.DATAx[i] = 100.0f * (i + 1);
            c.DATAy[i] = y;
        }
        c.DATAxCount = points;
        c.setShortText("curve " + QString::number(channel));
    }

    std::unique_ptr<DiagramModel> diagram = DiagramModel::create();
    ScriptedDialogs dialogs;
    int shown = 0;
};

TEST_F(ChannelCommands, DefaultState)
{
    auto fresh = DiagramModel::create();
    EXPECT_EQ(fresh->xykanal, 1);
    EXPECT_EQ(fresh->Data[1].DATACOLOR, 0x0000FF); // red, stored blue-green-red
    EXPECT_EQ(fresh->Data[5].DATACOLOR, 0x008CFF); // orange
    EXPECT_EQ(fresh->Data[6].DATACOLOR, 0x008080); // olive
    EXPECT_TRUE(fresh->xAchse.LOGMODE);
    EXPECT_EQ(fresh->xAchse.Lines, 3);
    EXPECT_EQ(fresh->xAchse.MIN, 20.0f);
    EXPECT_EQ(fresh->xAchse.INFO, "f/Hz");
    EXPECT_EQ(fresh->YAchse[0].MAX, 100.0f);
    EXPECT_EQ(fresh->YAchse[1].Lines, 10);
    EXPECT_EQ(fresh->ShortTxtHeight, 39);
    EXPECT_EQ(fresh->Data[0].DATAxCount, 0u);
}

TEST_F(ChannelCommands, PasteKeepsTheTargetColourAndWorksOnce)
{
    // Copy sets dragCursor; paste clears it and uses up the copied data. The second paste
    // therefore only reports "No data to insert", with Abort as its sole button. Channel 4 keeps
    // its own colour, not the red of channel 1.
    diagram->copyCommand(dialogs);
    EXPECT_TRUE(diagram->dragCursor);
    diagram->xykanal = 4;
    diagram->pasteCommand(dialogs);
    EXPECT_EQ(diagram->Data[4].DATAxCount, 3u);
    EXPECT_EQ(diagram->Data[4].DATASHORTTXT, "curve 1");
    EXPECT_EQ(diagram->Data[4].DATACOLOR, bgrColor(0, 128, 128));
    EXPECT_FALSE(diagram->dragCursor);
    diagram->pasteCommand(dialogs);
    EXPECT_EQ(dialogs.texts(), QStringList{"No data to insert"});
    EXPECT_EQ(dialogs.records()[0].buttons, UserDialogs::Buttons(UserDialogs::Button::Abort));
}

TEST_F(ChannelCommands, DeleteKeepsThePointsButShowsNothing)
{
    // del zeroes the count and hides the channel, but the arrays keep their values.
    diagram->del(1);
    EXPECT_EQ(diagram->Data[1].DATAxCount, 0u);
    EXPECT_FALSE(diagram->Data[1].DATAVISIBLE);
    EXPECT_EQ(diagram->Data[1].DATAy[2], 20.0f); // still in memory
    // A later write of fewer points sets the count; nothing of the old curve counts.
    write(1, 2, 5.0f);
    // The old third point (300, 20) is still in memory. With a count of 2, though, 300 lies beyond
    // the last counted x (200), so there is no value.
    EXPECT_EQ(GetyValuexTDATA(diagram->Data[1], 0, 300.0), noCurveValue);
}

TEST_F(ChannelCommands, MessagesOfEmptyChannelsAndQuestions)
{
    // Channel 3 was never written, so none of the three commands has data to act on; their
    // messages are checked together.
    diagram->xykanal = 3;
    diagram->copyCommand(dialogs);
    diagram->cutCommand(dialogs);
    diagram->deleteCommand(dialogs);
    EXPECT_EQ(dialogs.texts(), (QStringList{"No data in channel =3", "No data to insert", "Channel empty"}));

    dialogs.clear();
    diagram->xykanal = 1;
    diagram->deleteCommand(dialogs); // answered No
    EXPECT_EQ(diagram->Data[1].DATAxCount, 3u);
    dialogs.queueAnswer(UserDialogs::Button::Yes);
    diagram->deleteCommand(dialogs);
    EXPECT_EQ(diagram->Data[1].DATAxCount, 0u);
    EXPECT_EQ(dialogs.texts(), (QStringList{"Delete data in channel 1?", "Delete data in channel 1?"}));
}

TEST_F(ChannelCommands, ClearAllAsksAndAlwaysRedraws)
{
    write(2, 4, 1.0f);
    // Without a queued Yes the clear is declined, yet a redraw is still requested.
    diagram->clearAllCommand(dialogs);
    EXPECT_EQ(diagram->Data[2].DATAxCount, 4u);
    EXPECT_EQ(shown, 1);
    dialogs.queueAnswer(UserDialogs::Button::Yes);
    diagram->clearAllCommand(dialogs);
    EXPECT_EQ(diagram->Data[1].DATAxCount + diagram->Data[2].DATAxCount, 0u);
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(dialogs.texts().first(), "Clear data in all channels?");
}

TEST_F(ChannelCommands, StdDatenShowsTheCurrentChannelWithMoreThanOnePoint)
{
    // StdDaten shows the current channel and asks for one redraw. Channel 2, holding a single
    // point, stays hidden.
    diagram->StdDaten();
    EXPECT_TRUE(diagram->Data[1].DATAVISIBLE);
    EXPECT_EQ(shown, 1);
    diagram->xykanal = 2;
    write(2, 1, 3.0f);
    diagram->StdDaten();
    EXPECT_FALSE(diagram->Data[2].DATAVISIBLE);
    // true leaves only the current channel visible; false makes all six visible.
    diagram->showOnlyCurrent(true);
    EXPECT_EQ(diagram->visibleChannelCount(), 1);
    diagram->showOnlyCurrent(false);
    EXPECT_EQ(diagram->visibleChannelCount(), 6);
}

TEST_F(ChannelCommands, NamesAreCutToHundredCharacters)
{
    diagram->Data[1].setShortText(QString(150, 'x'));
    EXPECT_EQ(diagram->Data[1].DATASHORTTXT.size(), 100);
}

} // namespace
