#include "diagram/channel_smoothing.h"
#include "diagram/curve_smoothing.h"
#include "diagram/diagram_model.h"
#include "shell/language_texts.h"
#include "shell/scripted_dialogs.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(CurveSmoothing, StraightLineStaysOnTheLine)
{
    // The mean of samples of a straight line lies on the line at the mean x, so every output
    // point of y = 2x + 1 must satisfy it. With n = 3 the windows start at 100·(4/3)^k and stop
    // once one reaches 1000·(2/3): k = 0..6, then the last point.
    const std::vector<double> x = {100, 1000};
    const std::vector<double> y = {201, 2001};
    const SmoothedCurve s = smoothCurve(std::span<const double>(x), std::span<const double>(y), 3);
    ASSERT_EQ(s.x.size(), 8u);
    for (std::size_t k = 0; k < 7; ++k) {
        EXPECT_NEAR(s.x[k], 100 * std::pow(4.0 / 3.0, k) * (1 + 1.0 / 9), 1e-9) << k;
        EXPECT_NEAR(s.y[k], 2 * s.x[k] + 1, 1e-9) << k;
    }
    EXPECT_EQ(s.x.back(), 1000.0);
    EXPECT_EQ(s.y.back(), 2001.0);
}

TEST(CurveSmoothing, MeanOfInterpolatedSamples)
{
    // First window of n = 3 at 100 Hz: samples 100, 111.1, 122.2 on the rise 0 -> 30 over
    // 100..200 Hz read 0, 3.33, 6.67: mean 3.33 at 111.1 Hz.
    const std::vector<float> x = {100, 200, 1000};
    const std::vector<float> y = {0, 30, 30};
    const SmoothedCurve s = smoothCurve(std::span<const float>(x), std::span<const float>(y), 3);
    EXPECT_NEAR(s.x[0], 1000.0 / 9, 1e-4);
    EXPECT_NEAR(s.y[0], 10.0 / 3, 1e-4);
    // Well inside the flat part everything is 30.
    EXPECT_NEAR(s.y[s.y.size() - 2], 30.0, 1e-9);
}

TEST(CurveSmoothing, CurvesThatCannotBeSmoothed)
{
    const std::vector<double> one = {100};
    EXPECT_EQ(smoothCurve(std::span<const double>(one), std::span<const double>(one), 3).x, one);
    const std::vector<double> none;
    EXPECT_TRUE(smoothCurve(std::span<const double>(none), std::span<const double>(none), 3).x.empty());
    const std::vector<double> nonPositive = {-10, 0};
    EXPECT_EQ(smoothCurve(std::span<const double>(nonPositive), std::span<const double>(nonPositive), 3).x,
              nonPositive);
}

TEST(CurveSmoothing, ZeroHertzFirstPointDoesNotStopTheWindows)
{
    // A window starting at 0 Hz would never move on; the windows start at the first positive x.
    const std::vector<double> x = {0, 100, 1000};
    const std::vector<double> y = {5, 5, 5};
    const SmoothedCurve s = smoothCurve(std::span<const double>(x), std::span<const double>(y), 6);
    ASSERT_GT(s.x.size(), 2u);
    EXPECT_NEAR(s.x[0], 100 * (1 + 15.0 / 216), 1e-9); // samples 100 + k·100/36, k = 0..5
    for (double v : s.y)
        EXPECT_DOUBLE_EQ(v, 5.0);
}

class ChannelSmoothing : public ::testing::Test {
protected:
    void SetUp() override
    {
        diagram = DiagramModel::create();
        diagram->onShow = [this] { ++repaints; };
        tdata& c = diagram->channel(2);
        for (int i = 0; i < 500; ++i) {
            c.DATAx[i] = static_cast<float>(20 * std::pow(1000.0, i / 499.0));
            c.DATAy[i] = static_cast<float>(80 + (i % 2 == 0 ? 3 : -3)); // a ripple to smooth
        }
        c.DATAxCount = 500;
        before = c;
    }
    std::unique_ptr<DiagramModel> diagram;
    ScriptedDialogs dialogs;
    tdata before;
    int repaints = 0;
};

TEST_F(ChannelSmoothing, AppliedAfterYes)
{
    dialogs.queueAnswer(UserDialogs::Button::Yes);
    EXPECT_EQ(smoothproc(*diagram, 2, 3, false, dialogs), SmoothingOutcome::Applied); // 1/9 octave
    ASSERT_EQ(dialogs.records().size(), 1u);
    EXPECT_EQ(dialogs.records()[0].kind, ScriptedDialogs::RecordKind::Confirmation);
    EXPECT_EQ(dialogs.records()[0].text, "Apply change? Channel: 2");
    const tdata& c = diagram->channel(2);
    EXPECT_LT(c.DATAxCount, 100u);
    EXPECT_EQ(c.DATAx[c.DATAxCount - 1], 20000.0f);
    for (std::uint32_t i = 0; i + 1 < c.DATAxCount; ++i)
        EXPECT_NEAR(c.DATAy[i], 80.0, 1.0) << i; // the ±3 dB ripple averages out
    EXPECT_EQ(repaints, 1);
}

TEST_F(ChannelSmoothing, RestoredAfterNo)
{
    EXPECT_EQ(smoothproc(*diagram, 2, 6, false, dialogs), SmoothingOutcome::Restored);
    const tdata& c = diagram->channel(2);
    ASSERT_EQ(c.DATAxCount, 500u);
    for (int i = 0; i < 500; ++i) {
        EXPECT_EQ(c.DATAx[i], before.DATAx[i]);
        EXPECT_EQ(c.DATAy[i], before.DATAy[i]);
    }
    EXPECT_EQ(repaints, 2);
}

TEST_F(ChannelSmoothing, GermanQuestionAndSilentRun)
{
    ScriptedDialogs quiet;
    ASSERT_TRUE(languageTexts().load(sourcePath("data/DE.txt"), true, quiet));
    smoothproc(*diagram, 2, 1, false, dialogs);
    languageTexts().unload();
    EXPECT_EQ(dialogs.texts(), QStringList({"Änderung übernehmen? Kanal: 2"}));
    dialogs.clear();
    EXPECT_EQ(smoothproc(*diagram, 2, 1, true, dialogs), SmoothingOutcome::Applied);
    EXPECT_TRUE(dialogs.records().empty());
}

TEST_F(ChannelSmoothing, RefusedOrNothingToDo)
{
    diagram->xAchse.LOGMODE = false;
    EXPECT_EQ(smoothproc(*diagram, 2, 1, false, dialogs), SmoothingOutcome::NotLogarithmic);
    EXPECT_EQ(dialogs.texts(), QStringList({"Only \"x log\" mode"}));
    EXPECT_EQ(diagram->channel(2).DATAxCount, 500u);
    diagram->xAchse.LOGMODE = true;
    EXPECT_EQ(smoothproc(*diagram, 2, 0, false, dialogs), SmoothingOutcome::Nothing); // "off"
    EXPECT_EQ(smoothproc(*diagram, 4, 1, false, dialogs), SmoothingOutcome::Nothing); // empty
    EXPECT_EQ(dialogs.records().size(), 1u);
    EXPECT_EQ(diagram->channel(2).DATAxCount, 500u);
    EXPECT_EQ(repaints, 0);
}

} // namespace
