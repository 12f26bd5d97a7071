/*
 * Checks the driver-record helpers. Shape words map to indices 0 to 3 whatever their case, but a
 * trailing space or an unknown word gives -1. A family is the first two letters in upper case. A
 * frame's dimension text is cut to ten characters, and a fresh frame starts with A "0" and Form
 * -1.
 */
#include "db/driver_records.h"

#include <gtest/gtest.h>

namespace {

TEST(DriverRecords, ShapeIndexFromWord)
{
    const std::pair<const char*, int> cases[] = {
        {"ROUND", 0}, {"round", 0}, {"Rectangle", 1}, {"OTHER", 2}, {"RECTANGLE-RECTANGLE", 3},
        {"", -1},     {"OVAL", -1}, {"ROUND ", -1},
    };
    // Each case streams its word into the failure message, so the failing input is named.
    for (const auto& [word, index] : cases)
        EXPECT_EQ(shapeIndexFromWord(word), index) << word;
    EXPECT_EQ(shapeWord(3), "RECTANGLE-RECTANGLE");
    EXPECT_EQ(shapeWord(-1), "");
}

TEST(DriverRecords, FamiliesFromTheFirstTwoLetters)
{
    EXPECT_EQ(driverFamily("tweeter25"), "TW");
    EXPECT_EQ(driverFamily("WOOFER300"), "WO");
    EXPECT_TRUE(isKnownDriverFamily("dmid"));
    EXPECT_TRUE(isKnownDriverFamily("AIRMOTION"));
    EXPECT_FALSE(isKnownDriverFamily("OTHER"));
    EXPECT_FALSE(isKnownDriverFamily("NEW"));
    EXPECT_FALSE(isKnownDriverFamily(""));
}

TEST(DriverRecords, DimensionsAreCutToTenCharacters)
{
    EXPECT_EQ(WandlerParTyp::dimension("12345678901234"), "1234567890");
    WandlerParTyp frame;
    EXPECT_EQ(frame.A, "0");
    EXPECT_EQ(frame.Form, -1);
    EXPECT_TRUE(driverTypeHelpText().startsWith("Allowed driver types\r\nTWEETER: Like TWEETER25"));
}

} // namespace
