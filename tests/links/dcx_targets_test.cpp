/*
 * Pins the two DCX target lists, the lookup from item text to list position, the channel numbers
 * derived from stored positions, and the notes that describe linked EQ settings. The note tables
 * first turn item text into a position with dcxTargetPosition, so they also depend on the lookups
 * checked at the top.
 */
#include "links/dcx_targets.h"

#include "test_support.h"

#include <gtest/gtest.h>

namespace {

TEST(DcxTargets, ItemsAndChannelCodes)
{
    ASSERT_EQ(dcxFirstTargetItems().size(), DcxTargets::firstCount);
    ASSERT_EQ(dcxSecondTargetItems().size(), DcxTargets::secondCount);
    // In the first list Sum sits at 0, Out2 at 2 and In A at 7, and "inc" resolves to 9; "Off" is
    // found only in the second list, where it is position 0.
    EXPECT_EQ(dcxTargetPosition(QStringLiteral("Sum"), false), 0);
    EXPECT_EQ(dcxTargetPosition(QStringLiteral("Out2"), false), 2);
    EXPECT_EQ(dcxTargetPosition(QStringLiteral("In A"), false), 7);
    EXPECT_EQ(dcxTargetPosition(QStringLiteral("inc"), false), 9);
    EXPECT_EQ(dcxTargetPosition(QStringLiteral("Off"), false), std::nullopt);
    EXPECT_EQ(dcxTargetPosition(QStringLiteral("Off"), true), 0);
    // Out6 is position 7 in the second list and Out7 is not there at all.
    EXPECT_EQ(dcxTargetPosition(QStringLiteral("Out6"), true), 7);
    EXPECT_EQ(dcxTargetPosition(QStringLiteral("Out7"), true), std::nullopt);

    DcxTargets targets;
    targets.first = 2;
    targets.second = 7; // Out6
    // The first position is used as the channel unchanged, while second position 7 (Out6) gives
    // channel 6; hasSecond turns false once the second target is back at Off.
    EXPECT_EQ(targets.firstChannel(), 2);
    EXPECT_EQ(targets.secondChannel(), 6);
    EXPECT_TRUE(targets.hasSecond());
    targets.second = 0;
    EXPECT_FALSE(targets.hasSecond());
}

struct OutputNoteCase {
    int state;
    const char* item; // of the second list
    const char* note;
};

class OutputNote : public testing::TestWithParam<OutputNoteCase> {};

TEST_P(OutputNote, FromTheTensDigit)
{
    const OutputNoteCase& c = GetParam();
    // Every item in the table must be found in the second list, because the optional is
    // dereferenced unchecked.
    const int position = *dcxTargetPosition(QString::fromLatin1(c.item), true);
    EXPECT_EQ(dcxOutputNote(c.state, position), QString::fromLatin1(c.note));
}

// The tens digit of the state and the output item choose the note: 10 pairs Out2 with Out5, 20
// pairs Out3 with Out4, 110 still counts as 10 and gives Out1 to Out4, and 30 with Out5 or 31 with
// Out4 name the odd or even outputs; 40, 1 and non-output items give "none".
INSTANTIATE_TEST_SUITE_P(
    Table, OutputNote,
    testing::Values(OutputNoteCase{10, "Out2", "! EQ setting copied from Out2  to Out5"},
                    OutputNoteCase{13, "Out6", "! EQ setting copied from Out6  to Out3"},
                    OutputNoteCase{20, "Out3", "! EQ setting copied from Out3  to Out4"},
                    OutputNoteCase{20, "Out6", "! EQ setting copied from Out6  to Out5"},
                    OutputNoteCase{30, "Out5", "! EQ setting copied between Out ch. 1,3,5"},
                    OutputNoteCase{31, "Out4", "! EQ setting copied between Out ch. 2,4,6"},
                    OutputNoteCase{110, "Out1", "! EQ setting copied from Out1  to Out4"},
                    OutputNoteCase{40, "Out1", "none"}, OutputNoteCase{1, "Out1", "none"},
                    OutputNoteCase{10, "In A", "none"}, OutputNoteCase{10, "Off", "none"},
                    OutputNoteCase{10, "Sum", "none"}));

struct InputNoteCase {
    int state;
    const char* item; // of the first list
    const char* note;
};

class InputNote : public testing::TestWithParam<InputNoteCase> {};

TEST_P(InputNote, FromTheLinkState)
{
    const InputNoteCase& c = GetParam();
    const int position = *dcxTargetPosition(QString::fromLatin1(c.item), false);
    EXPECT_EQ(dcxInputNote(c.state, position), QString::fromLatin1(c.note));
}

// State 1 links inputs A and B, 2 adds C and 3 adds Sum; an item outside the linked group, an
// output, or state 0 gives "none". Texts are compared exactly, trailing space after "A+B"
// included.
INSTANTIATE_TEST_SUITE_P(
    Table, InputNote,
    testing::Values(InputNoteCase{1, "In A", "! EQ setting copied between Input A+B "},
                    InputNoteCase{1, "In B", "! EQ setting copied between Input A+B "},
                    InputNoteCase{1, "In C", "none"}, InputNoteCase{1, "Sum", "none"},
                    InputNoteCase{2, "In C", "! EQ setting copied between Input A+B+C"},
                    InputNoteCase{2, "Sum", "none"},
                    InputNoteCase{3, "Sum", "! EQ setting copied between Input A+B+C+Sum"},
                    InputNoteCase{3, "In B", "! EQ setting copied between Input A+B+C+Sum"},
                    InputNoteCase{3, "Out1", "none"}, InputNoteCase{0, "In A", "none"}));

} // namespace
