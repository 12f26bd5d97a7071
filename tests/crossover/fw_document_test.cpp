/*
 * Tests FWDocument's part numbering, clearing and driver table defaults. Each number group keeps a
 * bitmask of used numbers, which can be rebuilt from the grid. Allocation takes the lowest free
 * number and refuses with an error record once a group is full, while release frees a number
 * again. Clearing empties the parts but keeps network positions and design data.
 * DriverModelSettings fills only empty impedance table cells, deriving row one from Re in the
 * active locale.
 */
#include "crossover/fw_document.h"
#include "shell/scripted_dialogs.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace PartKind;

// Each case runs on a fresh document with its own dialogs.
struct AllocationCase {
    const char* name;
    std::vector<quint8> kinds;    // allocated one after the other on an empty document
    std::vector<quint8> expected; // the numbers they get
};

// clang-format off
const AllocationCase kAllocationCases[] = {
    {"ResistorsCountUp",          {Resistor, Resistor, Resistor},                      {1, 2, 3}},
    {"BothCoilKindsShareL",       {AirCoreInductor, FerriteCoreInductor, AirCoreInductor}, {1, 2, 3}},
    {"BothCapacitorKindsShareC",  {ElectrolyticCapacitor, FilmCapacitor},              {1, 2}},
    {"GroupsCountApart",          {Resistor, AirCoreInductor, FilmCapacitor, Resistor}, {1, 1, 1, 2}},
    {"DriversAndWiresAlwaysGet1", {Driver, Line, Line, Junction},                      {1, 1, 1, 1}},
};
// clang-format on

TEST(NumberAllocation, LowestFreeNumberOfTheGroup)
{
    for (const AllocationCase& c : kAllocationCases) {
        FWDocument document;
        ScriptedDialogs dialogs;
        std::vector<quint8> got;
        for (quint8 kind : c.kinds)
            got.push_back(document.allocateNumber(kind, dialogs).value_or(0));
        EXPECT_EQ(got, c.expected) << c.name;
        EXPECT_TRUE(dialogs.records().empty()) << c.name;
    }
}

TEST(NumberAllocation, MasksAreRebuiltFromTheGridAndGapsAreFilledFirst)
{
    FWDocument document;
    document.grid.at(1, 1) = TFWBauteil{.kind = AirCoreInductor, .number = 1};
    document.grid.at(13, 6) = TFWBauteil{.kind = FerriteCoreInductor, .number = 3};
    // Numbers beyond the group's range are ignored when masks are rebuilt, so the R mask stays 0.
    document.grid.at(5, 2) = TFWBauteil{.kind = Resistor, .number = 9}; // out of range: not counted
    document.grid.at(6, 2) = TFWBauteil{.kind = Line, .number = 2};     // wires are not numbered
    document.rebuildNumberMasks();
    // Bit n-1 marks number n, so L1 and L3 give 0b101.
    EXPECT_EQ(document.numberMask(NumberGroup::L), 0b101);
    EXPECT_EQ(document.numberMask(NumberGroup::R), 0);

    ScriptedDialogs dialogs;
    EXPECT_EQ(document.allocateNumber(FilmCapacitor, dialogs), 1);
    // Gaps fill first: L2 is taken before a number above L3.
    EXPECT_EQ(document.allocateNumber(AirCoreInductor, dialogs), 2);
    EXPECT_EQ(document.allocateNumber(FerriteCoreInductor, dialogs), 4);
    document.releaseNumber(AirCoreInductor, 1);
    // After L1 is released, the lowest free number is 1 again, whatever the coil kind.
    EXPECT_EQ(document.allocateNumber(FerriteCoreInductor, dialogs), 1);
}

struct FullGroupCase {
    quint8 fillKind;
    quint8 ninthKind;
    const char* message;
};

// clang-format off
const FullGroupCase kFullGroupCases[] = {
    {Resistor,              Resistor,            "Max. qty. of objects achieved! Type:  R"},
    {AirCoreInductor,       FerriteCoreInductor, "Max. qty. of objects achieved! Type:  L"},
    {ElectrolyticCapacitor, FilmCapacitor,       "Max. qty. of objects achieved! Type:  C"},
};
// clang-format on

TEST(NumberAllocation, TheNinthPartOfAGroupIsRefusedWithTheGroupsPrefix)
{
    for (const FullGroupCase& c : kFullGroupCases) {
        FWDocument document;
        ScriptedDialogs dialogs;
        for (int i = 1; i <= numbersPerGroup; ++i)
            ASSERT_EQ(document.allocateNumber(c.fillKind, dialogs), i);
        // Another kind of the same group is refused, showing that the limit is per group rather
        // than per kind.
        EXPECT_EQ(document.allocateNumber(c.ninthKind, dialogs), std::nullopt);
        ASSERT_EQ(dialogs.records().size(), 1u);
        EXPECT_EQ(dialogs.records()[0].kind, ScriptedDialogs::RecordKind::Error);
        EXPECT_EQ(dialogs.records()[0].text, QString::fromUtf8(c.message));
        // The other groups still have all their numbers.
        const quint8 other = c.fillKind == Resistor ? FilmCapacitor : Resistor;
        EXPECT_EQ(document.allocateNumber(other, dialogs), 1);
    }
}

TEST(FWDocumentClear, EmptiesThePartsButKeepsPositionsDriverModelAndDesignFigures)
{
    FWDocument document;
    document.basis.fu = 2500.0f;
    document.basis.Lsp_Name = QStringLiteral("W200");
    document.basis.Preis = QStringLiteral("12,40");
    document.basis.Filterart = 5;
    document.filterTypeByte = 2;
    document.simu.Re = QStringLiteral("6,2");
    document.simu.model = DriverModel::Parametric;
    document.grid.at(2, 1) = TFWBauteil{.kind = AirCoreInductor,
                                        .number = 1,
                                        .value = 1.02f,
                                        .value2 = 350.0f,
                                        .unit = QStringLiteral("mH"),
                                        .orientation = 1,
                                        .marking = 3,
                                        .networkPosition = 1};
    document.grid.at(13, 6) = TFWBauteil{.kind = Resistor, .number = 8, .value = 4.7f, .networkPosition = 7};
    // Masks are rebuilt first so that the reset done by clear can be seen.
    document.rebuildNumberMasks();

    document.clear();

    for (int row = 1; row <= FWArray::rows; ++row) {
        for (int column = 1; column <= FWArray::columns; ++column) {
            const TFWBauteil& cell = document.grid.at(column, row);
            EXPECT_TRUE(cell.isEmpty());
            EXPECT_EQ(cell.number, 0);
            EXPECT_EQ(cell.orientation, 0);
            EXPECT_EQ(cell.value, 0.0f);
            EXPECT_EQ(cell.value2, 0.0f);
            EXPECT_EQ(cell.marking, 0);
        }
    }
    EXPECT_EQ(document.grid.at(2, 1).networkPosition, 1);
    EXPECT_EQ(document.grid.at(13, 6).networkPosition, 7);
    EXPECT_EQ(document.numberMask(NumberGroup::R), 0);
    EXPECT_EQ(document.numberMask(NumberGroup::L), 0);
    // Clear sets the price to "0" while the other basis fields stay as they were.
    EXPECT_EQ(document.basis.Preis, "0");
    EXPECT_EQ(document.basis.fu, 2500.0f);
    EXPECT_EQ(document.basis.Lsp_Name, "W200");
    EXPECT_EQ(document.basis.Filterart, 5);
    EXPECT_EQ(document.filterTypeByte, 2);
    EXPECT_EQ(document.simu.Re, "6,2");
    EXPECT_EQ(document.simu.model, DriverModel::Parametric);
}

// RowOneImpedance is the expected text for Re / 3 in the active locale, or empty when Re is not a
// number.
struct TableDefaultsCase {
    const char* re;
    bool german;
    const char* rowOneImpedance;
};

// clang-format off
const TableDefaultsCase kTableDefaultsCases[] = {
    {"4",    false, "1.33"},
    {"4",    true,  "1,33"},
    {"6,2",  false, "2.07"}, // Re as typed on a German system
    {"4.7",  true,  "1,57"},
    {"abc",  false, ""},     // no number: the cell stays empty
};
// clang-format on

TEST(ImpedanceTableDefaults, EmptyCellsGetDefaultsWithRowOneFromRe)
{
    for (const TableDefaultsCase& c : kTableDefaultsCases) {
        // "6,2" still gives 2.07 under English, so Re is read with either decimal mark, while the
        // result uses the locale's mark. Worked: 4.7 / 3 = 1.567, shown as 1,57.
        LocaleScope locale(c.german ? LocaleScope::german() : LocaleScope::english());
        DriverModelSettings simu;
        simu.Re = QString::fromUtf8(c.re);
        simu.fillImpedanceTableDefaults();
        EXPECT_EQ(simu.impedanceTable[0].frequency, "500") << c.re;
        EXPECT_EQ(simu.impedanceTable[0].impedance, QString::fromUtf8(c.rowOneImpedance)) << c.re;
        EXPECT_EQ(simu.impedanceTable[1].frequency, "10000");
        EXPECT_EQ(simu.impedanceTable[1].impedance, "10");
        EXPECT_EQ(simu.impedanceTable[2].frequency, "20000");
        EXPECT_EQ(simu.impedanceTable[2].impedance, "20");
    }
}

TEST(ImpedanceTableDefaults, TypedCellsAreKept)
{
    DriverModelSettings simu;
    simu.impedanceTable[0].impedance = QStringLiteral("3,1");
    simu.impedanceTable[2].frequency = QStringLiteral("18000");
    // Only empty cells are filled: row three's impedance gets 20, and the typed figures remain.
    simu.fillImpedanceTableDefaults();
    EXPECT_EQ(simu.impedanceTable[0].impedance, "3,1");
    EXPECT_EQ(simu.impedanceTable[2].frequency, "18000");
    EXPECT_EQ(simu.impedanceTable[2].impedance, "20");
}

} // namespace
