/*
 * Pins down how frames are placed on the usable areas of the screens. The fit cases give the frame
 * fitFrameOnScreens is expected to return, and each result must also lie inside the area that
 * areaForFrame picks for it. The default cases give the place defaultFramePlace should choose for
 * a new frame of a given size, with a cascade step, beside the launcher bar. Each such place must
 * stay in the area and must never cover the bar.
 */
#include "shell/window_placement.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace {

// GoogleTest parameter names may hold only letters, digits and underscores, so every other
// character of the case name becomes an underscore.
template <typename Case> std::string caseName(const ::testing::TestParamInfo<Case>& info)
{
    std::string name = info.param.name;
    for (char& ch : name)
        ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    return name;
}

// Screens as window managers report them: a 1280 x 720 screen at 1x, the same screen at 2x
// (640 x 360 logical), and two side by side with a panel on the left one.
const QRect kScreen(0, 0, 1280, 720);
const QRect kScreen2x(0, 0, 640, 360);
const QRect kLeft(0, 28, 1920, 1052);
const QRect kRight(1920, 0, 1280, 1024);

struct FitCase {
    const char* name;
    QRect frame;
    QList<QRect> areas;
    QRect fitted;
};

// Worked cases: a 600-wide frame at x 1000 ends at 1600, past 1280, so it moves to 1280 − 600 =
// 680. A frame spanning 1500..2300 overlaps the left screen by 420 and the right by 380, so it
// stays on the left, ending at its edge: 1920 − 800 = 1120.
const FitCase kFitCases[] = {
    {"inside stays", {100, 100, 600, 400}, {kScreen}, {100, 100, 600, 400}},
    {"exactly the area", {0, 0, 1280, 720}, {kScreen}, {0, 0, 1280, 720}},
    {"too wide", {100, 50, 1500, 400}, {kScreen}, {0, 50, 1280, 400}},
    {"too high", {10, 100, 400, 900}, {kScreen}, {10, 0, 400, 720}},
    {"too large both ways at 2x", {5, 5, 1020, 640}, {kScreen2x}, {0, 0, 640, 360}},
    {"beyond the right edge", {1000, 100, 600, 400}, {kScreen}, {680, 100, 600, 400}},
    {"beyond the bottom", {100, 600, 600, 400}, {kScreen}, {100, 320, 600, 400}},
    {"negative position", {-300, -40, 600, 400}, {kScreen}, {0, 0, 600, 400}},
    {"wholly off-screen", {3000, 2000, 600, 400}, {kScreen}, {680, 320, 600, 400}},
    {"under the panel", {50, 0, 800, 600}, {kLeft, kRight}, {50, 28, 800, 600}},
    {"mostly on the right screen", {1800, 100, 800, 600}, {kLeft, kRight}, {1920, 100, 800, 600}},
    {"mostly on the left screen", {1500, 100, 800, 600}, {kLeft, kRight}, {1120, 100, 800, 600}},
    {"screen gone: the nearest", {4000, 200, 800, 600}, {kLeft, kRight}, {2400, 200, 800, 600}},
    {"screen gone above: the nearest", {100, -900, 800, 600}, {kLeft, kRight}, {100, 28, 800, 600}},
    {"too large for the right screen", {2000, 0, 1400, 1100}, {kLeft, kRight}, {1920, 0, 1280, 1024}},
    {"no screens: unchanged", {-50, -50, 300, 200}, {}, {-50, -50, 300, 200}},
};

class FitFrameTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(FitFrameTest, LiesWhollyInsideItsScreen)
{
    const FitCase& c = GetParam();
    const QRect fitted = fitFrameOnScreens(c.frame, c.areas);
    EXPECT_EQ(fitted, c.fitted);
    if (!c.areas.isEmpty()) {
        EXPECT_TRUE(c.areas[areaForFrame(fitted, c.areas)].contains(fitted));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, FitFrameTest, ::testing::ValuesIn(kFitCases), caseName<FitCase>);

// Fitting must not move a frame twice: each expected result, fitted again, comes back unchanged.
TEST(FitFrame, AFittedFrameStaysWhereItIs)
{
    for (const FitCase& c : kFitCases)
        EXPECT_EQ(fitFrameOnScreens(c.fitted, c.areas), c.fitted) << c.name;
}

// The launcher bar: a 564 x 131 frame at the top left, as the main window is by default, and
// one a user left at the bottom of the screen.
const QRect kBar(1, 1, 564, 131);
const QRect kBarAtBottom(1, 580, 564, 131);

struct DefaultCase {
    const char* name;
    QSize frame;
    QRect bar;
    QRect area;
    int cascade;
    QRect place;
};

// A bar covers rows 1..131 and columns 1..564, and the expected places keep 4 free pixels beside
// it, so a frame starts at y 136 below it or at x 569 to its right. Each cascade step adds 24 both
// ways: step 2 gives 1 + 48 = 49 and 136 + 48 = 184. At step 3 a 580-high frame would end past
// 720, so x keeps 73 and y rises to 720 − 580 = 140. When no strip holds a frame, it is cut to the
// largest strip: 720 − 136 = 584 high.
const DefaultCase kDefaultCases[] = {
    {"below the bar", {720, 560}, kBar, kScreen, 0, {1, 136, 720, 560}},
    {"below, cascaded", {600, 400}, kBar, kScreen, 2, {49, 184, 600, 400}},
    {"cascade dropped at the bottom", {700, 580}, kBar, kScreen, 3, {73, 140, 700, 580}},
    {"too high below: right of the bar", {600, 700}, kBar, kScreen, 0, {569, 1, 600, 700}},
    {"fits nowhere: the largest strip", {1200, 700}, kBar, kScreen, 0, {0, 136, 1200, 584}},
    {"2x: shrunk below the bar", {670, 570}, kBar, kScreen2x, 0, {0, 136, 640, 224}},
    {"2x, small window below", {400, 200}, kBar, kScreen2x, 0, {1, 136, 400, 200}},
    {"bar at the bottom: right of it", {600, 400}, kBarAtBottom, kScreen, 0, {569, 320, 600, 400}},
    {"bar at the bottom, wide: above it", {800, 400}, kBarAtBottom, kScreen, 0, {1, 176, 800, 400}},
};

class DefaultPlaceTest : public ::testing::TestWithParam<DefaultCase> {};

TEST_P(DefaultPlaceTest, LeavesTheBarFree)
{
    const DefaultCase& c = GetParam();
    const QRect place = defaultFramePlace(c.frame, c.bar, c.area, c.cascade);
    EXPECT_EQ(place, c.place);
    // Besides the exact place, every result must lie in the area and leave the bar uncovered.
    EXPECT_TRUE(c.area.contains(place));
    EXPECT_FALSE(place.intersects(c.bar));
}

INSTANTIATE_TEST_SUITE_P(Cases, DefaultPlaceTest, ::testing::ValuesIn(kDefaultCases), caseName<DefaultCase>);

TEST(DefaultPlace, ATinyScreenGivesTheWholeArea)
{
    // No strip beside the bar is worth a window: the window goes over the bar, which stays on top.
    const QRect area(0, 0, 600, 200);
    // Below the bar only 200 − 136 = 64 rows remain, so the whole area is expected.
    EXPECT_EQ(defaultFramePlace(QSize(670, 570), QRect(0, 0, 580, 131), area, 0), area);
}

} // namespace
