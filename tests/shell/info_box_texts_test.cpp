/*
 * Tests the about-box texts: entries 1 to 3 are the name with version, the logo file in the given
 * folder and the home page cut to 250 characters, while manualAddress changes with the language
 * flag.
 */
#include "shell/info_box_texts.h"

#include "test_support.h"

#include <gtest/gtest.h>

namespace {

TEST(InfoBox, TextsNameVersionLogoAndHomePage)
{
    const auto texts = ZeigeLaudesVersionTexts("25.0.0", "/opt/corvana", "https://home.example/");
    EXPECT_EQ(texts[1], "Corvana V25 25.0.0");
    EXPECT_EQ(texts[2], "/opt/corvana/ac.grf");
    EXPECT_EQ(texts[3], "https://home.example/");
    EXPECT_FALSE(texts[0].isEmpty());
}

TEST(InfoBox, TextsAreCutTo250Characters)
{
    const auto texts = ZeigeLaudesVersionTexts("1", "/d/", QString(300, 'x'));
    EXPECT_EQ(texts[3], QString(250, 'x'));
}

TEST(InfoBox, ManualFollowsTheLanguage)
{
    EXPECT_NE(manualAddress(true), manualAddress(false));
    EXPECT_TRUE(manualAddress(true).startsWith("https://"));
}

} // namespace
