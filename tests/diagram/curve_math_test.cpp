/*
 * Checks the curve arithmetic of CurveMathematics on a DiagramModel in which channels 1, 2 and 4
 * hold short curves and channels 3, 5 and 6 stay empty. Each test sets the operation and the text
 * fields A, B and C, then runs one entry point. It compares the channel points, the dialogs that
 * ScriptedDialogs records and the repaint count kept through onShow. Refused inputs are checked in
 * both languages against a snapshot of every channel, while the other tests trace worked numbers
 * through linear and decibel sums, averages, offsets, normalising and inversion.
 */
#include "diagram/curve_math.h"
#include "diagram/diagram_model.h"
#include "shell/language_texts.h"
#include "shell/scripted_dialogs.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

namespace {

using Button = UserDialogs::Button;

// Copies the pairs into the channel from index 0 on, then sets the count to the number of pairs
// and makes the channel visible.
void fill(tdata& c, std::initializer_list<std::pair<float, float>> points)
{
    int i = 0;
    for (const auto& [x, y] : points) {
        c.DATAx[i] = x;
        c.DATAy[i] = y;
        ++i;
    }
    c.DATAxCount = static_cast<std::uint32_t>(i);
    c.DATAVISIBLE = true;
}

// Only the first DATAxCount y values make up the curve; entries past the count are left out.
std::vector<float> ys(const tdata& c)
{
    return std::vector<float>(c.DATAy.begin(), c.DATAy.begin() + c.DATAxCount);
}

class CurveMath : public ::testing::Test {
protected:
    void SetUp() override
    {
        diagram = DiagramModel::create();
        // Counts each call of onShow, so a test can tell whether an operation asked for a repaint.
        diagram->onShow = [this] { ++repaints; };
        // Channel 1 runs 1..4 over 100..400 Hz, channel 2 holds 10 and 20 at 150 and 250 Hz
        // between those points, and channel 4 holds 80 and 90; channels 3, 5 and 6 stay empty as
        // targets.
        fill(diagram->channel(1), {{100, 1}, {200, 2}, {300, 3}, {400, 4}});
        fill(diagram->channel(2), {{150, 10}, {250, 20}});
        fill(diagram->channel(4), {{100, 80}, {200, 90}});
    }
    // Every channel's points, to show that a refused operation changed nothing.
    std::vector<std::vector<float>> snapshot() const
    {
        std::vector<std::vector<float>> all;
        for (int k = 1; k <= 6; ++k) {
            const tdata& c = diagram->Data[k];
            all.push_back(ys(c));
            all.back().insert(all.back().end(), c.DATAx.begin(), c.DATAx.begin() + c.DATAxCount);
        }
        return all;
    }
    std::unique_ptr<DiagramModel> diagram;
    // Records each message and question raised by the code under test, and answers questions from
    // buttons queued with queueAnswer.
    ScriptedDialogs dialogs;
    int repaints = 0;
};

// One refused input: the operation, the three field texts and the error text expected in each
// language.
struct RefusalCase {
    CurveOperation operation;
    const char* a;
    const char* b;
    const char* c;
    const char* english;
    const char* german;
};

// The cases cover a target equal to a source, an empty source, unreadable or out-of-range channel
// digits, too few or invalid average sources, and non-numeric or missing values for offset,
// absolute and normalise.
const RefusalCase kRefusals[] = {
    {CurveOperation::AddLinear, "1", "1", "3", "Tools: Source=Target", "Tools: Quelle=Ziel"},
    {CurveOperation::SubtractLinear, "1", "2", "2", "Tools: Source=Target", "Tools: Quelle=Ziel"},
    {CurveOperation::SubtractDb, "4", "2", "4", "Tools: Source=Target", "Tools: Quelle=Ziel"},
    {CurveOperation::AddLinear, "3", "2", "5", "Tools: No data in the source channel",
     "Tools: Keine Daten im Quellkanal"},
    {CurveOperation::AddLinear, "", "2", "3", "Tools: input error channel / value!",
     "Tools: Eingabefehler Kanal / Wert!"},
    // 0 would be the copy buffer, 7 no channel at all.
    {CurveOperation::AddLinear, "7", "2", "3", "Tools: input error channel / value!",
     "Tools: Eingabefehler Kanal / Wert!"},
    {CurveOperation::SubtractLinear, "1", "0", "3", "Tools: input error channel / value!",
     "Tools: Eingabefehler Kanal / Wert!"},
    {CurveOperation::AddDb, "1", "x", "3", "Tools: input error channel / value!",
     "Tools: input error channel / value!"},
    {CurveOperation::Average, "1", "", "5", "Tools: Only one source channel indicated (min 2)",
     "Tools: Nur eine Quellkanal angegeben (min. 2!)"},
    {CurveOperation::Average, "13", "", "3", "Tools: Source=Target", "Tools: Quelle=Ziel"},
    {CurveOperation::Average, "13", "", "5", "No data in channel = 3", "Keine Daten im Kanal= 3"},
    {CurveOperation::Average, "1;2", "", "5",
     "Tools:input error mean average value (Tip: Choose multiple channels via Strg + Mouse)",
     "Tools:input error mean average value (Tip: Choose multiple channels via Strg + Mouse)"},
    {CurveOperation::Average, "12", "", "9",
     "Tools:input error mean average value (Tip: Choose multiple channels via Strg + Mouse)",
     "Tools:input error mean average value (Tip: Choose multiple channels via Strg + Mouse)"},
    {CurveOperation::Offset, "x", "", "1", "Tools: input error channel / value!",
     "Tools: Eingabefehler Kanal / Wert!"},
    {CurveOperation::Offset, "8", "", "1", "Tools: input error channel / value!",
     "Tools: Eingabefehler Kanal / Wert!"},
    {CurveOperation::Absolute, "1", "abc", "0", "Tools: input error channel / value!",
     "Tools: Eingabefehler Kanal / Wert!"},
    {CurveOperation::Absolute, "1", "100", "", "Tools: input error channel / value!",
     "Tools: Eingabefehler Kanal / Wert!"},
    {CurveOperation::Normalise, "1", "zwei", "100", "Tools: input error channel / value!",
     "Tools: Eingabefehler Kanal / Wert!"},
    {CurveOperation::Normalise, "1", "2", "", "Tools: input error channel / value!",
     "Tools: Eingabefehler Kanal / Wert!"},
};

TEST_F(CurveMath, RefusalsInBothLanguagesChangeNothing)
{
    const auto before = snapshot();
    // The first pass uses the built-in English texts, the second runs after loading the German
    // text file; the unload at the end of each pass brings back English.
    for (bool german : {false, true}) {
        ScriptedDialogs quiet;
        if (german) {
            ASSERT_TRUE(languageTexts().load(sourcePath("data/DE.txt"), true, quiet));
        }
        for (const RefusalCase& r : kRefusals) {
            // A fresh CurveMathematics for each case, so no field or selection carries over from
            // the previous case.
            CurveMathematics tools(*diagram);
            tools.selected = r.operation;
            tools.fieldA = r.a;
            tools.fieldB = r.b;
            tools.fieldC = r.c;
            // Cleared for each case, so records()[0] is the single error of this case.
            dialogs.clear();
            EXPECT_FALSE(tools.SpeedButtonCalc(dialogs)) << r.english;
            ASSERT_EQ(dialogs.records().size(), 1u) << r.english;
            EXPECT_EQ(dialogs.records()[0].kind, ScriptedDialogs::RecordKind::Error);
            EXPECT_EQ(dialogs.records()[0].buttons, UserDialogs::Buttons(Button::Abort));
            EXPECT_EQ(dialogs.records()[0].text, german ? r.german : r.english);
        }
        languageTexts().unload();
    }
    // Across both passes and every case, each channel's x and y values are as before and no
    // repaint was asked for.
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(repaints, 0);
}

TEST_F(CurveMath, AddLinearReadsBOnlyInsideItsRange)
{
    CurveMathematics tools(*diagram);
    tools.selected = CurveOperation::AddLinear;
    tools.fieldA = "1";
    tools.fieldB = "2";
    tools.fieldC = "3";
    // Channel 3 gets channel 1 plus channel 2, taken on channel 1's x values.
    ASSERT_TRUE(tools.SpeedButtonCalc(dialogs));
    const tdata& c = diagram->channel(3);
    // B at 100 Hz lies before its first point and at 300, 400 Hz after its last: 0 there.
    EXPECT_EQ(ys(c), std::vector<float>({1, 2 + 15, 3, 4}));
    // The result keeps A's x values: at 200 Hz, B reads 15, halfway between its 10 at 150 Hz and
    // its 20 at 250 Hz.
    EXPECT_EQ(c.DATAx[1], 200.0f);
    EXPECT_TRUE(c.DATAVISIBLE);
    // The new curve is shown with DATAMODE 1 and becomes xykanal, the channel that inverse and
    // chartStep work on when allchannel is off.
    EXPECT_EQ(c.DATAMODE, 1);
    EXPECT_EQ(diagram->xykanal, 3);
    EXPECT_EQ(diagram->YAchse[0].MIN, -10.0f); // autoscaled over every visible curve: 1 .. 90
    EXPECT_EQ(diagram->YAchse[0].MAX, 115.0f);

    // Fields A and B stay as they are; only the target moves, to the empty channel 5, so no
    // deletion question is raised, as the empty record list shows.
    tools.selected = CurveOperation::SubtractLinear;
    tools.fieldC = "5";
    ASSERT_TRUE(tools.SpeedButtonCalc(dialogs));
    // 2 - 15 = -13 at 200 Hz; outside B's range, A's 1, 3 and 4 pass through unchanged.
    EXPECT_EQ(ys(diagram->channel(5)), std::vector<float>({1, 2 - 15, 3, 4}));
    EXPECT_TRUE(dialogs.records().empty());
}

TEST_F(CurveMath, DecibelSumAndDifference)
{
    fill(diagram->channel(1), {{100, 0}, {200, 0}, {300, 0}});
    // At 300 Hz channel 2 lies 6.02 dB up, which is twice channel 1's amplitude of 1.
    fill(diagram->channel(2), {{100, 0}, {200, -10}, {300, 20 * std::log10(2.0f)}});
    CurveMathematics tools(*diagram);
    tools.fieldA = "1";
    tools.fieldB = "2";
    tools.fieldC = "3";
    // With the second argument true, levels are summed as amplitudes: each becomes 10^(L/20), they
    // are added, and the sum goes back through 20·log10.
    ASSERT_TRUE(tools.addSubtract(true, true, dialogs));
    const tdata& sum = diagram->channel(3);
    EXPECT_NEAR(sum.DATAy[0], 20 * std::log10(2.0), 1e-5);                      // equal levels: +6.02 dB
    EXPECT_NEAR(sum.DATAy[1], 20 * std::log10(1 + std::pow(10.0, -0.5)), 1e-5); // 1 + 0.316

    tools.fieldC = "5";
    ASSERT_TRUE(tools.addSubtract(false, true, dialogs));
    const tdata& difference = diagram->channel(5);
    // A is taken from B: equal levels and B below A both end at the -140 dB floor (equal levels
    // would otherwise be the logarithm of 0); twice A less A is A again.
    EXPECT_FLOAT_EQ(difference.DATAy[0], -140.0f);
    EXPECT_FLOAT_EQ(difference.DATAy[1], -140.0f);
    EXPECT_NEAR(difference.DATAy[2], 0.0, 1e-5);
}

TEST_F(CurveMath, TargetWithDataIsClearedOnlyOnYes)
{
    CurveMathematics tools(*diagram);
    tools.fieldA = "1";
    tools.fieldB = "2";
    // Target 4 already holds a curve, so the sum asks before deleting it.
    tools.fieldC = "4";
    const auto before = snapshot();
    EXPECT_FALSE(tools.addSubtract(true, false, dialogs)); // answered No
    EXPECT_EQ(dialogs.texts(), QStringList({"Target channel contains data. Deleting?"}));
    EXPECT_EQ(dialogs.records()[0].kind, ScriptedDialogs::RecordKind::Warning);
    // Refusing the question leaves every channel as it was.
    EXPECT_EQ(snapshot(), before);

    // A short text and a value past the count show that Yes clears the whole channel, not just the
    // points in use.
    diagram->channel(4).setShortText("old");
    diagram->channel(4).DATAx[10] = 5.0f; // beyond the count: cleared with everything else
    dialogs.queueAnswer(Button::Yes);
    EXPECT_TRUE(tools.addSubtract(true, false, dialogs));
    const tdata& c = diagram->channel(4);
    // The new count is 4, channel 1's number of points, because the result takes the x grid of
    // source A.
    EXPECT_EQ(c.DATAxCount, 4u);
    EXPECT_EQ(c.DATASHORTTXT, QString());
    EXPECT_EQ(c.DATAx[10], 0.0f);
}

TEST_F(CurveMath, EmptySourceDoesNotCostTheTarget)
{
    CurveMathematics tools(*diagram);
    tools.fieldA = "5"; // empty
    tools.fieldB = "2";
    tools.fieldC = "4"; // holds a curve
    dialogs.queueAnswer(Button::Yes);
    // The empty source is refused before the deletion question, so the queued Yes is never used,
    // only the error is recorded, and channel 4 keeps 80 and 90.
    EXPECT_FALSE(tools.addSubtract(true, false, dialogs));
    EXPECT_EQ(dialogs.texts(), QStringList({"Tools: No data in the source channel"}));
    EXPECT_EQ(ys(diagram->channel(4)), std::vector<float>({80, 90}));
}

TEST_F(CurveMath, AverageOnTheGridOfTheFirstSource)
{
    fill(diagram->channel(1), {{100, 10}, {200, 20}, {300, 30}});
    fill(diagram->channel(2), {{100, 30}, {200, 40}, {300, 50}});
    // Both of channel 4's points are 20 and they span 50..400 Hz, so it reads 20 at each of
    // channel 1's x values.
    fill(diagram->channel(4), {{50, 20}, {400, 20}});
    CurveMathematics tools(*diagram);
    tools.selected = CurveOperation::Average;
    // Field A lists the source channels, one digit each.
    tools.fieldA = "12";
    tools.fieldC = "3";
    ASSERT_TRUE(tools.SpeedButtonCalc(dialogs));
    // (10+30)/2, (20+40)/2 and (30+50)/2 at 100, 200 and 300 Hz.
    EXPECT_EQ(ys(diagram->channel(3)), std::vector<float>({20, 30, 40}));
    EXPECT_EQ(diagram->xykanal, 3);
    tools.fieldA = "124";
    tools.fieldC = "6";
    ASSERT_TRUE(tools.SpeedButtonCalc(dialogs));
    // With channel 4's 20 added: (10+30+20)/3 = 20, (20+40+20)/3 = 80/3 and (30+50+20)/3 = 100/3.
    EXPECT_EQ(ys(diagram->channel(6)), std::vector<float>({20, 80.0f / 3, 100.0f / 3}));
}

TEST_F(CurveMath, OffsetAbsoluteNormaliseInverse)
{
    CurveMathematics tools(*diagram);
    tools.fieldA = "14";
    tools.fieldC = "2,5"; // a decimal comma whatever the locale
    // Adds 2.5 to every y value of channels 1 and 4; channel 2 is not listed and keeps 10 and 20.
    ASSERT_TRUE(tools.f_offset(dialogs));
    EXPECT_EQ(ys(diagram->channel(1)), std::vector<float>({3.5f, 4.5f, 5.5f, 6.5f}));
    EXPECT_EQ(ys(diagram->channel(4)), std::vector<float>({82.5f, 92.5f}));
    EXPECT_EQ(ys(diagram->channel(2)), std::vector<float>({10, 20}));

    // Absolute at x outside the curve: the value there is 0, so the curve moves by the set point.
    tools.fieldA = "4";
    tools.fieldB = "1000";
    tools.fieldC = "5";
    ASSERT_TRUE(tools.f_absolut(dialogs));
    EXPECT_EQ(ys(diagram->channel(4)), std::vector<float>({87.5f, 97.5f}));
    tools.fieldB = "150";
    tools.fieldC = "0";
    // At 150 Hz channel 4 reads 92.5, halfway between 87.5 and 97.5, so setting 0 there shifts the
    // curve by -92.5, to -5 and 5.
    ASSERT_TRUE(tools.f_absolut(dialogs));
    EXPECT_EQ(ys(diagram->channel(4)), std::vector<float>({-5, 5}));

    // Normalise channels 1, 2 and 4 to channel 2 at 200 Hz (15 there); 2 stays as it is.
    tools.fieldA = "124";
    tools.fieldB = "2";
    tools.fieldC = "200";
    // Channel 1 reads 4.5 at 200 Hz and rises by 10.5; channel 4 reads 5 there and rises by 10, to
    // 5 and 15, which the inverse below negates.
    ASSERT_TRUE(tools.normalise(dialogs));
    EXPECT_FLOAT_EQ(GetyValuexTDATA(diagram->channel(1), 0, 200), 15.0f);
    EXPECT_FLOAT_EQ(GetyValuexTDATA(diagram->channel(4), 0, 200), 15.0f);
    EXPECT_EQ(ys(diagram->channel(2)), std::vector<float>({10, 20}));

    // With allchannel false, inverse negates only the xykanal channel.
    diagram->xykanal = 2;
    tools.inverse();
    EXPECT_EQ(ys(diagram->channel(2)), std::vector<float>({-10, -20}));
    // Over all channels, channel 2 turns back to 10 and 20, and channel 4 goes from 5 and 15 to -5
    // and -15.
    tools.allchannel = true;
    tools.inverse();
    EXPECT_EQ(ys(diagram->channel(2)), std::vector<float>({10, 20}));
    EXPECT_EQ(ys(diagram->channel(4)), std::vector<float>({-5, -15}));
    // None of these operations raised a dialog.
    EXPECT_TRUE(dialogs.records().empty());
}

TEST_F(CurveMath, AllChannelsAndTheCallersOutsideTheDialog)
{
    CurveMathematics tools(*diagram);
    tools.allchannel = true;
    tools.fieldB = "100";
    tools.fieldC = "0";
    ASSERT_TRUE(tools.f_absolut(dialogs));
    // With allchannel set, f_absolut fills field A with all six channel digits; channel 1 reads 1
    // and channel 4 reads 80 at 100 Hz, and both are moved to 0 there.
    EXPECT_EQ(tools.fieldA, "123456");
    EXPECT_EQ(diagram->channel(1).DATAy[0], 0.0f);
    EXPECT_EQ(diagram->channel(4).DATAy[0], 0.0f);

    diagram->xykanal = 4;
    // chartStep clears allchannel and moves only channel 4, the xykanal, by -1, so 0 and 10 become
    // -1 and 9.
    ASSERT_TRUE(tools.chartStep(-1, dialogs)); // "Chart-"
    EXPECT_FALSE(tools.allchannel);
    EXPECT_EQ(ys(diagram->channel(4)), std::vector<float>({-1, 9}));
    EXPECT_EQ(diagram->channel(1).DATAy[0], 0.0f);

    tools.allchannel = true;
    // zeroAt works on the channel it is given, whatever allchannel says: channel 4 reads 9 at 200
    // Hz and shifts by -9, while channel 1 keeps its 1 and allchannel stays set.
    ASSERT_TRUE(tools.zeroAt(4, "200", dialogs)); // "0" of the measurement-values window
    EXPECT_EQ(ys(diagram->channel(4)), std::vector<float>({-10, 0}));
    EXPECT_EQ(diagram->channel(1).DATAy[1], 1.0f);
    EXPECT_TRUE(tools.allchannel);
}

// Panel titles and labels come from the language texts, so loading the German file switches them.
TEST(CurveMathTexts, PanelsAndTextsPage)
{
    EXPECT_EQ(curvePanel(CurveOperation::SubtractDb).title, "Subtract dB (x(dB)-y(dB)");
    EXPECT_EQ(curvePanel(CurveOperation::AddLinear).title, "Add lin (x+y)");
    EXPECT_EQ(curvePanel(CurveOperation::Offset).title, "± Offset value");
    EXPECT_EQ(curvePanel(CurveOperation::Average).mask & 0x80, 0x80); // several sources
    EXPECT_EQ(curvePanel(CurveOperation::Normalise).mask & 0x80, 0);
    EXPECT_EQ(curvePanel(CurveOperation::None).mask, 0);
    ScriptedDialogs quiet;
    ASSERT_TRUE(languageTexts().load(sourcePath("data/DE.txt"), true, quiet));
    EXPECT_EQ(curvePanel(CurveOperation::SubtractLinear).title, "Subtrahieren lin (x-y)");
    EXPECT_EQ(curvePanel(CurveOperation::Normalise).labelB, "Bezugskanal");
    languageTexts().unload();
    // channelDigits writes each channel number as one digit, the form that field A takes.
    EXPECT_EQ(channelDigits({1, 3, 5}), "135");

    auto diagram = DiagramModel::create();
    DiagramTexts texts = readDiagramTexts(*diagram);
    EXPECT_EQ(texts.xUnit, "f/Hz");
    // The 150-character headline is kept whole, while the y1 unit and a channel name are cut to
    // 100 characters.
    texts.headline = QString(150, 'h');
    texts.y1Unit = QString(150, 'u');
    // names[5] belongs to channel 6, Data[6].
    texts.names[5] = QString(120, 'n');
    writeDiagramTexts(*diagram, texts);
    EXPECT_EQ(diagram->Longtxt.size(), 150);
    EXPECT_EQ(diagram->YAchse[0].INFO.size(), 100);
    EXPECT_EQ(diagram->Data[6].DATASHORTTXT.size(), 100);
}

} // namespace
