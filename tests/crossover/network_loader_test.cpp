/*
 * Tests how loadNetwork copies parts from an FWArray grid into the positions of a LadderNetwork,
 * and how solveNetwork reports a failed solve. Loading first resets every position to its
 * defaults, with the source resistance at position 0. It then visits the cells in a fixed order,
 * with later parts overwriting earlier ones. It stops at the first part whose network position is
 * out of range, keeping what was loaded so far. Errors come back as ScriptedDialogs records with
 * kind, text and buttons.
 */
#include "crossover/fw_document.h"
#include "crossover/ladder_network.h"
#include "crossover/network_loader.h"
#include "shell/scripted_dialogs.h"

#include <gtest/gtest.h>

namespace {

using namespace PartKind;
using Kind = ScriptedDialogs::RecordKind;

// Builds a part from the four fields these tests vary, leaving the rest at their defaults.
TFWBauteil part(quint8 kind, float value, float value2, NetworkPosition position)
{
    return TFWBauteil{.kind = kind, .value = value, .value2 = value2, .networkPosition = position};
}

class NetworkLoaderTest : public ::testing::Test {
protected:
    // The fixture's network and grid are reused, so each load replaces what an earlier one set.
    bool load(double sourceResistance = 0.01)
    {
        return loadNetwork(network, grid, sourceResistance, dialogs);
    }
    const LadderNetwork::Position& at(int position) const { return network.position(position); }

    FWArray grid;
    LadderNetwork network{0.01};
    ScriptedDialogs dialogs;
};

TEST_F(NetworkLoaderTest, EachKindSetsItsValuesInOhmHenryAndFarad)
{
    struct Case {
        TFWBauteil part;
        // The R, L and C that a part does not set keep the position's defaults, and these depend
        // on the position: compare the driver at position 3 with the line at position 2.
        double R, L, C; // what the position holds afterwards
    };
    const double shortR = LadderNetwork::shortR, shortL = LadderNetwork::shortL,
                 shortC = LadderNetwork::shortC;
    const double openR = LadderNetwork::openR, openL = LadderNetwork::openL, openC = LadderNetwork::openC;
    // clang-format off
    const Case cases[] = {
        {part(AirCoreInductor,       0.33f, 250.0f, 1), 0.25,  0.33e-3, shortC},
        {part(FerriteCoreInductor,   2.2f,  0.0f,   2), 0.0,   2.2e-3,  openC},
        {part(FilmCapacitor,         4.7f,  1.0f,   3), shortR, shortL, 4.7e-6},
        {part(ElectrolyticCapacitor, 100.0f, 1.0f,  8), openR, openL,   100e-6},
        {part(Resistor,              19.39f, 1.0f,  6), 19.39, openL,   openC},
        {part(Driver,                8.0f,  1.0f,   3), shortR, shortL, shortC},
        {part(Line,                  3.0f,  5.0f,   2), openR, openL,   openC},
        {part(77,                    3.0f,  5.0f,   2), openR, openL,   openC}, // unknown kind
    };
    // clang-format on
    for (const Case& c : cases) {
        // The grid is cleared for each case; load resets the network, so no value leaks from the
        // case before.
        grid = FWArray();
        // The cell is arbitrary; the part's own position field chooses the ladder position.
        grid.at(4, 3) = c.part;
        ASSERT_TRUE(load()) << int(c.part.kind);
        const LadderNetwork::Position& p = at(c.part.networkPosition);
        // The document's values are floats; the ladder gets exactly those, converted.
        EXPECT_NEAR(p.R, c.R, 1e-6 * c.R) << int(c.part.kind);
        EXPECT_NEAR(p.L, c.L, 1e-6 * c.L) << int(c.part.kind);
        EXPECT_NEAR(p.C, c.C, 1e-6 * c.C) << int(c.part.kind);
    }
    // Not even the unknown kind 77 produces a message.
    EXPECT_TRUE(dialogs.records().empty());
}

TEST_F(NetworkLoaderTest, StartsFromTheDefaultsWithTheSourceResistance)
{
    network.NetSetValue(6, NetQuantity::R, 4.7);
    network.NetSetValue(0, NetQuantity::R, 3.0);
    ASSERT_TRUE(load(0.25));
    // Position 0 takes the source resistance passed to load, and the 3.0 set before is gone.
    EXPECT_EQ(at(0).R, 0.25);
    EXPECT_EQ(at(6).R, LadderNetwork::openR);
}

// The cells are visited column by column, each column top to bottom: a part further right wins
// over one further down in an earlier column.
TEST_F(NetworkLoaderTest, ThePartVisitedLaterOverwrites)
{
    grid.at(2, 1) = part(Resistor, 4.7f, 0.0f, 6);
    // Column 1 comes first, so this 6.8 Ω is overwritten by the 4.7 Ω from column 2.
    grid.at(1, 5) = part(Resistor, 6.8f, 0.0f, 6);
    grid.at(3, 4) = part(Resistor, 2.2f, 0.0f, 5);
    // Row 2 comes before row 4 in column 3, so 2.2 Ω wins at position 5.
    grid.at(3, 2) = part(Resistor, 3.3f, 0.0f, 5);
    grid.at(5, 1) = part(Resistor, 5.6f, 0.0f, 9); // an inductor later in the column keeps its R
    grid.at(5, 2) = part(AirCoreInductor, 1.5f, 320.0f, 9);
    ASSERT_TRUE(load());
    EXPECT_EQ(at(6).R, double(4.7f));
    EXPECT_EQ(at(5).R, double(2.2f));
    // The coil's 320 mΩ replaces the 5.6 Ω resistor that was loaded earlier at the same position.
    EXPECT_NEAR(at(9).R, 0.32, 1e-7);
    EXPECT_NEAR(at(9).L, 1.5e-3, 1e-10);
}

TEST_F(NetworkLoaderTest, APositionAbove10StopsTheLoadingWithARangeError)
{
    grid.at(2, 6) = part(Resistor, 2.34f, 0.0f, 5); // visited before
    grid.at(4, 2) = part(FilmCapacitor, 10.0f, 0.0f, 11);
    grid.at(4, 3) = part(Resistor, 19.39f, 0.0f, 6); // visited after
    // Column 2 precedes column 4, and row 2 precedes row 3, so the error comes between the two
    // resistors.
    EXPECT_FALSE(load());
    ASSERT_EQ(dialogs.records().size(), 1u);
    const ScriptedDialogs::Record& r = dialogs.records()[0];
    EXPECT_EQ(r.kind, Kind::Error);
    EXPECT_EQ(r.text,
              QStringLiteral("Range check error: the part at column 4, row 2 has network position 11; "
                             "positions go from 0 to 10."));
    EXPECT_EQ(r.buttons, UserDialogs::Buttons(UserDialogs::Button::Ok));
    // Parts loaded before the error stay; position 6 keeps its default because loading stopped.
    EXPECT_EQ(at(5).R, double(2.34f));
    EXPECT_EQ(at(6).R, LadderNetwork::openR);
}

// Clearing keeps a cell's network position, so only parts that set values are checked.
TEST_F(NetworkLoaderTest, WiresDriversAndEmptyCellsMayCarryAnyPosition)
{
    grid.at(1, 1) = part(Line, 0.0f, 0.0f, 200);
    grid.at(1, 2) = part(Driver, 8.0f, 0.0f, 11);
    grid.at(1, 3) = part(Empty, 0.0f, 0.0f, 12);
    EXPECT_TRUE(load());
    EXPECT_TRUE(dialogs.records().empty());
}

TEST_F(NetworkLoaderTest, AFailedSolveShowsGaussFehler)
{
    ASSERT_TRUE(load());
    // 0.125 S is an 8 Ω driver; solveNetwork returns 0 on success and shows nothing.
    network.NetSetAdmittance(LadderNetwork::driverPosition, 0.125, 0.0);
    EXPECT_EQ(solveNetwork(network, 1000.0, dialogs), 0);
    EXPECT_TRUE(dialogs.records().empty());

    // With zero admittance at positions 7 to 9, the solve fails.
    for (int k : {7, 8, 9})
        network.NetSetAdmittance(k, 0.0, 0.0);
    EXPECT_EQ(solveNetwork(network, 1000.0, dialogs), 5);
    ASSERT_EQ(dialogs.records().size(), 1u);
    const ScriptedDialogs::Record& r = dialogs.records()[0];
    EXPECT_EQ(r.kind, Kind::Error);
    EXPECT_EQ(r.text, QStringLiteral("Gauss Fehler"));
    EXPECT_EQ(r.buttons, UserDialogs::Buttons(UserDialogs::Button::Abort));
}

} // namespace
