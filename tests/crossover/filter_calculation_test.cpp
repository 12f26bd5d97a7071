/*
 * Checks that FilterCalculator selects coefficient tables by family and writes part values into an
 * FWArray grid, labelling cells by prefix and number and setting their network positions. The
 * fixture pairs each calculator with a ScriptedDialogs, so every error box or error line is
 * recorded rather than shown. Each routine keeps a list of its writes, and the tests compare that
 * list with the grid cells. Grids are built with every value at 99, so a cell that was not written
 * stands out. A small ladder simulation checks the computed parts against each family's frequency
 * response, and the tests also cover refused input and single values that cannot be stored.
 */
#include "crossover/filter_calculation.h"

#include "shell/scripted_dialogs.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <functional>
#include <numbers>
#include <ostream>
#include <tuple>

namespace {

using Complex = std::complex<double>;
// Turns hertz into angular frequency, so every reference formula below works in rad/s.
constexpr double twoPi = 2.0 * std::numbers::pi;

// One cell to place with gridWith. Column and row are grid coordinates counted from 1, and kind
// and number together form the cell's label.
struct Part {
    int column;
    int row;
    quint8 kind;
    int number;
};

// The parts a second-order template and the equalizer sections hold, each valued 99 so that an
// untouched part is visible.
FWArray gridWith(std::initializer_list<Part> parts)
{
    FWArray grid;
    for (const Part& p : parts) {
        TFWBauteil& cell = grid.at(p.column, p.row);
        cell.kind = p.kind;
        // Numbers are narrowed to quint8, the width the grid cell stores.
        cell.number = static_cast<quint8>(p.number);
        // The second value is also set to 99, so a routine that writes value2 visibly changes it.
        cell.value = 99.0f;
        cell.value2 = 99.0f;
    }
    return grid;
}

// Every labelled part a ladder of order 4, a divider and both equalizers can write: L1..L4 in
// row 1, C1..C4 in row 2, R1..R4 in row 3, each valued 99.
FWArray fullGrid()
{
    FWArray grid;
    int row = 1;
    for (quint8 kind : {PartKind::AirCoreInductor, PartKind::FilmCapacitor, PartKind::Resistor}) {
        for (int number = 1; number <= 4; ++number) {
            // The column equals the part number, so L3 sits at column 3 of row 1, and no two cells
            // share a label.
            TFWBauteil& cell = grid.at(number, row);
            cell.kind = kind;
            cell.number = static_cast<quint8>(number);
            cell.value = 99.0f;
        }
        ++row;
    }
    return grid;
}

// Scans row by row, left to right, and returns the first non-empty cell whose prefix plus number
// equals the label, so with duplicate labels the upper-left one wins. Returns null when no cell
// matches.
const TFWBauteil* cellLabelled(const FWArray& grid, const QString& label)
{
    for (int row = 1; row <= FWArray::rows; ++row) {
        for (int column = 1; column <= FWArray::columns; ++column) {
            const TFWBauteil& cell = grid.at(column, row);
            if (!cell.isEmpty() && labelPrefixOf(cell.kind) + QString::number(cell.number) == label)
                return &cell;
        }
    }
    return nullptr;
}

// Formats each recorded write as label@position, for example C1@1, so the order and positions of a
// whole run compare as one list.
QStringList writtenLabels(const FilterCalculator& calculator)
{
    QStringList labels;
    for (const PartWrite& w : calculator.writes())
        labels << w.label + QLatin1Char('@') + QString::number(w.position);
    return labels;
}

// Value, second value and position of every cell, to show that a refused routine wrote nothing.
std::vector<std::tuple<float, float, int>> snapshot(const FWArray& grid)
{
    std::vector<std::tuple<float, float, int>> cells;
    for (int row = 1; row <= FWArray::rows; ++row) {
        for (int column = 1; column <= FWArray::columns; ++column) {
            const TFWBauteil& c = grid.at(column, row);
            // The network position is included because routines set it as well as values.
            cells.emplace_back(c.value, c.value2, c.networkPosition);
        }
    }
    return cells;
}

// Dialogs is declared before the calculator, so it is constructed first and is ready when the
// calculator is built from it.
class FilterCalculation : public ::testing::Test {
protected:
    ScriptedDialogs dialogs;
    FilterCalculator calculator{dialogs};
};

// The family tables, number for number, as the families are offered.
TEST_F(FilterCalculation, FamiliesHoldTheirTables)
{
    // ByOrder[N-1][h-1] is coefficient h of order N.
    struct Row {
        const char* name;
        std::vector<std::vector<float>> byOrder;
    };
    const Row rows[] = {
        {"Butterworth",
         {{1}, {1.414f, 0.7071f}, {1.5f, 1.3333f, 0.5f}, {1.5307f, 1.5772f, 1.0824f, 0.3827f}}},
        {"Bessel",
         {{1}, {1.3617f, 0.4539f}, {1.4631f, 0.8427f, 0.2926f}, {1.5012f, 0.9781f, 0.6127f, 0.2114f}}},
        {"Tschebyscheff 0,1dB",
         {{0.1526f}, {1.3911f, 0.8191f}, {1.5133f, 1.509f, 0.7164f}, {1.5107f, 1.7682f, 1.455f, 0.6725f}}},
        {"Tschebyscheff 0,5dB",
         {{0.3493f}, {1.3067f, 0.9748f}, {1.572f, 1.5179f, 0.9318f}, {1.4361f, 1.888f, 1.5211f, 0.9129f}}},
        {"Tschebyscheff 1dB",
         {{0.5088f}, {0.911f, 0.9957f}, {1.0118f, 1.3332f, 1.5088f}, {1.0495f, 1.4126f, 1.9093f, 1.2817f}}},
        {"Linkwitz-Riley (2/4)", {{1}, {2, 0.5f}, {1, 1, 1}, {1.885f, 1.5909f, 0.9425f, 0.3537f}}},
    };
    // Rows must follow filterFamilies' order. The name check on each index catches a shift.
    for (int index = 0; index < filterFamilyCount; ++index) {
        SCOPED_TRACE(index);
        EXPECT_STREQ(filterFamilies[index].name, rows[index].name);
        calculator.SelectFilterFamily(index);
        for (int order = 1; order <= 4; ++order) {
            for (int h = 1; h <= 4; ++h) {
                // Coefficients beyond the order must read 0. For example, order 2, h 3 expects
                // 0.0f. Both tables hold the same figures for every family.
                const float expected = h <= order ? rows[index].byOrder[order - 1][h - 1] : 0.0f;
                // An exact float compare works because the tables hold these literals unchanged.
                EXPECT_EQ(calculator.inductorCoefficient(h, order), expected) << "h " << h << " N " << order;
                EXPECT_EQ(calculator.capacitorCoefficient(h, order), expected) << "h " << h << " N " << order;
            }
        }
    }
}

TEST_F(FilterCalculation, ButterworthIsLoadedFirstAndForUnknownFamilies)
{
    // Before any selection the Butterworth order-2 coefficient is active.
    EXPECT_EQ(calculator.inductorCoefficient(1, 2), 1.414f);
    calculator.SelectFilterFamily(1);
    EXPECT_EQ(calculator.inductorCoefficient(1, 2), 1.3617f);
    // Index 6 lies past the six tabled families and falls back to Butterworth.
    calculator.SelectFilterFamily(6);
    EXPECT_EQ(calculator.inductorCoefficient(1, 2), 1.414f);
    // Bessel is selected first so that the fallback for -1 can be observed.
    calculator.SelectFilterFamily(1);
    calculator.SelectFilterFamily(-1);
    EXPECT_EQ(calculator.capacitorCoefficient(2, 2), 0.7071f);
}

// Position is the network position the routine must set. Values are in mH, µF or ohm.
struct Expected {
    const char* label;
    int position;
    double shown;     // as the figure is quoted, 2 decimals
    double reference; // hand calculation
};

// Family is the index selected before run calls one routine on the calculator and grid.
struct ValueCase {
    const char* name;
    int family;
    std::function<CalcResult(FilterCalculator&, FWArray&)> run;
    std::vector<Expected> writes; // in write order
};

// GoogleTest prints a parameter through this overload, so failures name the case.
void PrintTo(const ValueCase& c, std::ostream* os)
{
    *os << c.name;
}

const double w1000 = twoPi * 1000;
const double w2500 = twoPi * 2500;

// Worked check for the first case: L1 = 1.414 · 8 / 6283.2 = 1.80 mH and C1 = 0.7071 / (8 ·
// 6283.2) = 14.07 µF, with the coil in series (position 1) and the capacitor to ground (position
// 2). A high-pass reverses the roles, as the second case shows: C1 comes from the first
// coefficient and L1 from the second.
const ValueCase kValueCases[] = {
    {"ButterworthLowPass",
     0,
     [](FilterCalculator& c, FWArray& g) { return c.CalcLowPass(2, g, 1000, 8); },
     {{"L1", 1, 1.80, std::sqrt(2.0) * 8 / w1000 * 1e3},
      {"C1", 2, 14.07, 1e6 / (std::sqrt(2.0) * 8 * w1000)}}},
    {"ButterworthHighPass",
     0,
     [](FilterCalculator& c, FWArray& g) { return c.CalcHighPass(2, g, 2500, 6); },
     {{"C1", 1, 7.50, 1e6 / (std::sqrt(2.0) * 6 * w2500)},
      {"L1", 2, 0.54, std::sqrt(2.0) * 6 / w2500 * 1e3}}},
    // Two cascaded first-order sections: L = 2 Z / ω0, C = 1 / (2 Z ω0).
    {"LinkwitzRileyLowPass",
     5,
     [](FilterCalculator& c, FWArray& g) { return c.CalcLowPass(2, g, 1000, 8); },
     {{"L1", 1, 2.55, 2 * 8 / w1000 * 1e3}, {"C1", 2, 9.95, 1e6 / (2 * 8 * w1000)}}},
    // Butterworth third order, 1 / (s³ + 2s² + 2s + 1): 3/2, 4/3, 1/2.
    {"ButterworthThirdOrderHighPass",
     0,
     [](FilterCalculator& c, FWArray& g) { return c.CalcHighPass(3, g, 1000, 4); },
     {{"C1", 1, 26.53, 1e6 / (1.5 * 4 * w1000)},
      {"L1", 2, 0.48, 4 / (4.0 / 3 * w1000) * 1e3},
      {"C2", 3, 79.58, 1e6 / (0.5 * 4 * w1000)}}},
    // L-pad: 8 ohm seen from the amplifier, half the voltage at the driver.
    {"LevelDivider6dB",
     0,
     [](FilterCalculator& c, FWArray& g) { return c.CalcLevelDivider(g, 8, -6); },
     {{"R1", 5, 3.99, 8 * (1 - std::pow(10.0, -6.0 / 20))}, {"R2", 6, 8.04, 8 / (std::pow(10.0, 0.3) - 1)}}},
    {"LevelDivider4dBAt5Ohm",
     0,
     [](FilterCalculator& c, FWArray& g) { return c.CalcLevelDivider(g, 5, -4); },
     {{"R1", 5, 1.85, 5 * (1 - std::pow(10.0, -0.2))}, {"R2", 6, 8.55, 5 / (std::pow(10.0, 0.2) - 1)}}},
    {"ZobelRC",
     0,
     [](FilterCalculator& c, FWArray& g) {
         // Le is given in mH and Re in ohm. The pair {3, 4} makes the routine write R3 and C4,
         // with C = Le / Re² = 0.5e-3 / 36 = 13.89 µF.
         return c.CalcImpedanceRC(g, 0.5, 6, {3, 4});
     },
     {{"R3", 7, 6.00, 6}, {"C4", 8, 13.89, 0.5e-3 / 36 * 1e6}}},
    // Re 6, Le 0.5 mH, fmc 50 Hz, Qmc 4, Qec 0.5: L = Re Qec / ωm, C = 1 / (Qec Re ωm),
    // R = Re Qec / Qmc.
    {"ResonanceLCR",
     0,
     [](FilterCalculator& c, FWArray& g) {
         // Arguments are fmc, Qmc, Qec, Le in mH and Re. {1, 2} labels the Zobel parts R1 and C2,
         // and {3, 3, 2} labels the L-C-R parts L3, C3 and R2. Worked: L3 = 6 · 0.5 / 314.16 =
         // 9.55 mH and R2 = 6 · 0.5 / 4 = 0.75 ohm.
         return c.CalcResonanceLCR(g, 50, 4, 0.5, 0.5, 6, {1, 2}, {3, 3, 2});
     },
     {{"R1", 7, 6.00, 6},
      {"C2", 8, 13.89, 0.5e-3 / 36 * 1e6},
      {"L3", 9, 9.55, 6 * 0.5 / (twoPi * 50) * 1e3},
      {"C3", 9, 1061.03, 1e6 / (0.5 * 6 * twoPi * 50)},
      {"R2", 9, 0.75, 0.75}}},
};

class FilterValues : public FilterCalculation, public ::testing::WithParamInterface<ValueCase> {};

TEST_P(FilterValues, WritesTheHandCalculatedValuesInOrder)
{
    const ValueCase& c = GetParam();
    FWArray grid = fullGrid();
    // The default inductor resistance goes into value2 of every write, which the test checks at
    // 250.
    calculator.setDefaultInductorResistance(250);
    calculator.SelectFilterFamily(c.family);
    EXPECT_EQ(c.run(calculator, grid), CalcResult::Done);
    // Valid input must produce no dialog record of any kind.
    EXPECT_TRUE(dialogs.records().empty());

    // Asserting the count keeps the index loop inside writes(), and the message lists the labels
    // that were actually written.
    ASSERT_EQ(calculator.writes().size(), c.writes.size())
        << writtenLabels(calculator).join(' ').toStdString();
    for (std::size_t i = 0; i < c.writes.size(); ++i) {
        const Expected& e = c.writes[i];
        const PartWrite& w = calculator.writes()[i];
        SCOPED_TRACE(e.label);
        EXPECT_EQ(w.label, e.label);
        EXPECT_EQ(w.position, e.position);
        EXPECT_NEAR(w.value, e.shown, 0.005);
        // The tables hold rounded figures, for example 1.414 against √2 = 1.41421, about 1.5e-4
        // relative, so the bound is relative.
        EXPECT_NEAR(w.value, e.reference, 2e-4 * e.reference); // the tables' 4 decimals
        EXPECT_EQ(w.value2, 250.0f);
        const TFWBauteil* cell = cellLabelled(grid, e.label);
        ASSERT_NE(cell, nullptr);
        // The grid cell must hold exactly the recorded figure, not a recomputed one.
        EXPECT_EQ(cell->value, w.value);
        EXPECT_EQ(cell->value2, 250.0f); // capacitors and resistors get it as well
        EXPECT_EQ(cell->networkPosition, e.position);
    }
}

// Test instances are named after the case name.
INSTANTIATE_TEST_SUITE_P(Cases, FilterValues, ::testing::ValuesIn(kValueCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Response of a ladder into a resistive load, from the source: odd positions in series, even
// positions to ground; a position holding a capacitor and a coil has them in series when it is
// a series position and side by side when it is a shunt position.
double ladderGainDb(const FWArray& grid, double f, double load)
{
    // Ladder parts are stored in mH and µF, hence the 1e-3 and 1e-6 scaling below.
    const double w = twoPi * f;
    // Indexed directly by network position, so slot 0 and slots above 4 stay unused.
    std::vector<Complex> series(11), shunt(11);
    for (int row = 1; row <= FWArray::rows; ++row) {
        for (int column = 1; column <= FWArray::columns; ++column) {
            const TFWBauteil& c = grid.at(column, row);
            const int p = c.networkPosition;
            // Positions 5 and higher belong to the divider and the equalizers, which are not part
            // of the ladder.
            if (p < 1 || p > 4)
                continue;
            // Any cell outside the L group is treated as a capacitor, so only coils and capacitors
            // may carry positions 1 to 4.
            const bool inductor = numberGroupOf(c.kind) == NumberGroup::L;
            const Complex z =
                inductor ? Complex(0, w * c.value * 1e-3) : Complex(0, -1 / (w * c.value * 1e-6));
            // Impedances add in a series position and admittances add in a shunt position, which
            // puts two parts in series or side by side.
            if (p % 2 == 1)
                series[p] += z;
            else
                shunt[p] += 1.0 / z;
        }
    }
    // Starts with 1 V across the load and walks toward an ideal source. Each shunt adds current
    // and each series part adds voltage drop.
    Complex v = 1, i = 1 / load; // from the load back to the source
    for (int p = 4; p >= 1; --p) {
        i += shunt[p] * v;
        v += series[p] * i;
    }
    // The load sees 1 V, so the gain is the inverse of the source voltage. A source needing 2 V
    // gives -6.02 dB.
    return -20 * std::log10(std::abs(v));
}

// Butterworth and Bessel ladders are -3 dB at their corner, Linkwitz-Riley -6 dB, and each
// passes a decade inside its band and blocks a decade outside it: a check of tables, formulas
// and positions against the filters' own definition.
TEST_F(FilterCalculation, LaddersHaveTheirFamiliesResponse)
{
    // CornerDb is the expected gain at the 2000 Hz corner, where -3.01 dB is half power and -6.02
    // dB is half voltage.
    struct Case {
        int family;
        int order;
        double cornerDb;
    };
    // Families are 0 Butterworth, 1 Bessel and 5 Linkwitz-Riley. Linkwitz-Riley is only tested at
    // orders 2 and 4.
    const Case cases[] = {{0, 1, -3.01}, {0, 2, -3.01}, {0, 3, -3.01}, {0, 4, -3.01}, {1, 2, -3.01},
                          {1, 3, -3.01}, {1, 4, -3.01}, {5, 2, -6.02}, {5, 4, -6.02}};
    for (const Case& c : cases) {
        for (const bool highPass : {false, true}) {
            SCOPED_TRACE(testing::Message()
                         << "family " << c.family << " order " << c.order << " hp " << highPass);
            FWArray grid = fullGrid();
            calculator.SelectFilterFamily(c.family);
            const CalcResult result = highPass ? calculator.CalcHighPass(c.order, grid, 2000, 6)
                                               : calculator.CalcLowPass(c.order, grid, 2000, 6);
            ASSERT_EQ(result, CalcResult::Done);
            EXPECT_NEAR(ladderGainDb(grid, 2000, 6), c.cornerDb, 0.02);
            // One decade inside the band may lose at most 0.5 dB.
            EXPECT_GT(ladderGainDb(grid, highPass ? 20000 : 200, 6), -0.5);
            // One decade outside must fall by more than 15 dB per order, for example below -30 dB
            // at order 2.
            EXPECT_LT(ladderGainDb(grid, highPass ? 200 : 20000, 6), -15.0 * c.order);
        }
    }
}

TEST_F(FilterCalculation, BandPassWritesCapacitorThenCoilPerPosition)
{
    FWArray grid = fullGrid();
    // Arguments are order, grid, upper edge 4000 Hz, lower edge 500 Hz, upper-edge Z 6 and
    // lower-edge Z 8.
    EXPECT_EQ(calculator.CalcBandPass(3, grid, 4000, 500, 6, 8), CalcResult::Done);
    // Each position gets one high-pass and one low-pass part: a series pair at odd positions and a
    // shunt pair at even positions.
    EXPECT_EQ(writtenLabels(calculator), QStringList({"C1@1", "L1@1", "C2@2", "L2@2", "C3@3", "L3@3"}));
    const double wl = twoPi * 500, wu = twoPi * 4000;
    // The lower edge (500 Hz, 8 ohm) sets the high-pass parts, the upper edge the low-pass parts.
    const double expected[] = {1e6 / (8 * wl * 1.5),    6 * 1.5 / wu * 1e3,   1.3333 / (6 * wu) * 1e6,
                               8 / (wl * 1.3333) * 1e3, 1e6 / (8 * wl * 0.5), 6 * 0.5 / wu * 1e3};
    // The table coefficients are used as they stand, so the bound is tight.
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_NEAR(calculator.writes()[i].value, expected[i], 1e-6 * expected[i]) << i;
    // A wide band passes its middle almost untouched.
    EXPECT_NEAR(ladderGainDb(grid, std::sqrt(500.0 * 4000), 7), 0.0, 0.5);
}

TEST_F(FilterCalculation, BandPassAcceptsEqualEdgesAndRefusesOrdersBeyondTheTables)
{
    FWArray grid = fullGrid();
    // Equal edges at order 1 are accepted.
    EXPECT_EQ(calculator.CalcBandPass(1, grid, 1000, 1000, 8, 8), CalcResult::Done);
    // The snapshot is taken after the accepted run, so only the refused run is compared.
    const auto before = snapshot(grid);
    EXPECT_EQ(calculator.CalcBandPass(5, grid, 2000, 1000, 8, 8), CalcResult::Refused);
    EXPECT_EQ(snapshot(grid), before);
    // This order refusal raises no dialog, unlike the low-pass and high-pass order refusals in
    // kRefusals.
    EXPECT_TRUE(dialogs.records().empty());
}

TEST_F(FilterCalculation, MissingLabelKeepsItsValueAndCountersRestartPerRoutine)
{
    // A second-order template that lacks C2: the fourth-order run still writes the rest.
    FWArray grid = gridWith({{2, 1, PartKind::AirCoreInductor, 1},
                             {3, 2, PartKind::ElectrolyticCapacitor, 1},
                             {4, 1, PartKind::FerriteCoreInductor, 2},
                             {5, 2, PartKind::FilmCapacitor, 3}});
    // Order 4 would write L1@1, C1@2, L2@3 and C2@4. C2 does not exist, so only three writes
    // happen.
    EXPECT_EQ(calculator.CalcLowPass(4, grid, 1000, 8), CalcResult::Done);
    EXPECT_EQ(writtenLabels(calculator), QStringList({"L1@1", "C1@2", "L2@3"}));
    // C3 at (5, 2) is neither written nor given a position.
    EXPECT_EQ(grid.at(5, 2).value, 99.0f);
    EXPECT_EQ(grid.at(5, 2).networkPosition, 0);
    EXPECT_EQ(grid.at(4, 1).networkPosition, 3);
    // Each write records the kind found in the grid, here the ferrite coil labelled L2.
    EXPECT_EQ(calculator.writes()[2].kind, PartKind::FerriteCoreInductor);
    EXPECT_TRUE(dialogs.records().empty());

    // A second routine starts its labels at C1 and L1 again, and writes() holds only this run.
    EXPECT_EQ(calculator.CalcHighPass(2, grid, 1000, 8), CalcResult::Done);
    EXPECT_EQ(writtenLabels(calculator), QStringList({"C1@1", "L1@2"}));
}

TEST_F(FilterCalculation, SetValueByLabelWritesEveryMatchingCell)
{
    // Two cells share R2, and the film capacitor at (3, 2) also carries number 2, so only the
    // prefix tells them apart.
    FWArray grid = gridWith({{1, 1, PartKind::Resistor, 2},
                             {2, 1, PartKind::Resistor, 2},
                             {3, 1, PartKind::FilmCapacitor, 2},
                             {4, 1, PartKind::Line, 0},
                             {5, 1, PartKind::FilmCapacitor, 1}});
    calculator.setDefaultInductorResistance(70);
    const auto written = calculator.SetValueByLabel(PartKind::Resistor, QStringLiteral("R2"), 6, grid, 3.5f);
    // Both R2 cells are written in scan order, so the second result is column 2.
    ASSERT_EQ(written.size(), 2u);
    EXPECT_EQ(written[1].column, 2);
    EXPECT_EQ(written[1].unit, "ohm");
    // Resistors receive the default inductor resistance in value2 too.
    EXPECT_EQ(grid.at(2, 1).value2, 70.0f);
    EXPECT_EQ(grid.at(3, 1).value, 99.0f);

    // An explicit label leaves the counter alone; the next counted capacitor is still C1.
    calculator.SetValueByLabel(PartKind::ElectrolyticCapacitor, QStringLiteral("C2"), 2, grid, 4.7f);
    const auto counted =
        calculator.SetValueByLabel(PartKind::ElectrolyticCapacitor, std::nullopt, 4, grid, 1.0f);
    ASSERT_EQ(counted.size(), 1u);
    EXPECT_EQ(counted[0].label, "C1");
    EXPECT_EQ(counted[0].unit, "µF");

    // Wires and empty cells carry no label; a kind outside the groups writes nowhere.
    EXPECT_TRUE(calculator.SetValueByLabel(PartKind::Line, std::nullopt, 1, grid, 1.0f).empty());
    // Driver belongs to no number group, so even a given label matches nothing.
    EXPECT_TRUE(calculator.SetValueByLabel(PartKind::Driver, QStringLiteral("0"), 1, grid, 1.0f).empty());
    EXPECT_EQ(grid.at(4, 1).value, 99.0f);
    // Column 6 of row 1 was never placed and stays at zero.
    EXPECT_EQ(grid.at(6, 1).value, 0.0f);
}

// Message is the exact text of the single error box the case must raise.
struct RefusalCase {
    const char* name;
    std::function<CalcResult(FilterCalculator&, FWArray&)> run;
    const char* message;
};

void PrintTo(const RefusalCase& c, std::ostream* os)
{
    *os << c.name;
}

// Overflowing or NaN inputs are refused with the same text as zero or negative ones. For example,
// fg = 1e-40 makes the coil value too large. Divider messages show dB with two decimals and Z with
// one.
const RefusalCase kRefusals[] = {
    {"LowPassZeroF", [](auto& c, auto& g) { return c.CalcLowPass(2, g, 0, 8); },
     "Abort low-pass calculation: fg or Z faulty"},
    {"LowPassNegativeZ", [](auto& c, auto& g) { return c.CalcLowPass(2, g, 1000, -8); },
     "Abort low-pass calculation: fg or Z faulty"},
    {"LowPassOrder5", [](auto& c, auto& g) { return c.CalcLowPass(5, g, 1000, 8); },
     "Abort low-pass calculation (N>Maximum), Order 5"},
    {"LowPassOverflow", [](auto& c, auto& g) { return c.CalcLowPass(2, g, 1e-40, 8); },
     "Abort low-pass calculation: fg or Z faulty"},
    {"HighPassZeroZ", [](auto& c, auto& g) { return c.CalcHighPass(2, g, 1000, 0); },
     "Abort high-pass calculation: f1 or Z faulty."},
    {"HighPassOrder7", [](auto& c, auto& g) { return c.CalcHighPass(7, g, 1000, 8); },
     "Abort high-pass calculation (N>Maximum), Order 7"},
    {"HighPassNaN", [](auto& c, auto& g) { return c.CalcHighPass(2, g, std::nan(""), 8); },
     "Abort high-pass calculation: f1 or Z faulty."},
    {"BandPassZeroLowerEdge", [](auto& c, auto& g) { return c.CalcBandPass(2, g, 4000, 0, 8, 8); },
     "Abort calculation bandpass.\nCut-off frequency f1 or f2 faulty."},
    {"BandPassEdgesSwapped", [](auto& c, auto& g) { return c.CalcBandPass(2, g, 500, 4000, 8, 8); },
     "Abort calculation bandpass.\nCut-off frequency f1 or f2 faulty."},
    {"BandPassUpperZ", [](auto& c, auto& g) { return c.CalcBandPass(2, g, 4000, 500, 0, 8); },
     "Abort calculation bandpass.\nImpedance Z faulty."},
    {"BandPassLowerZ", [](auto& c, auto& g) { return c.CalcBandPass(2, g, 4000, 500, 8, -1); },
     "Abort calculation bandpass.\nImpedance Z faulty."},
    {"DividerZeroDb", [](auto& c, auto& g) { return c.CalcLevelDivider(g, 8, 0); },
     "Abort calculation level divider.\nAttentuation faulty  (0.00)dB"},
    {"DividerPositiveDb", [](auto& c, auto& g) { return c.CalcLevelDivider(g, 8, 3.456); },
     "Abort calculation level divider.\nAttentuation faulty  (3.46)dB"},
    {"DividerTooSmallToCompute", [](auto& c, auto& g) { return c.CalcLevelDivider(g, 8, -1e-300); },
     "Abort calculation level divider.\nAttentuation faulty  (0.00)dB"},
    {"DividerZeroZ", [](auto& c, auto& g) { return c.CalcLevelDivider(g, 0, -6); },
     "Abort calculation level divider.\nZ <= 0 Ohm, (0.0)"},
    {"DividerNegativeZ", [](auto& c, auto& g) { return c.CalcLevelDivider(g, -4.25, -6); },
     "Abort calculation level divider.\nZ <= 0 Ohm, (-4.3)"},
    {"RcZeroLe",
     [](auto& c, auto& g) {
         return c.CalcImpedanceRC(g, 0, 6, {1, 1});
     },
     "Abort calculation impedance EQ (RC).\nParameter faulty Re and/or Le"},
    {"RcNegativeRe",
     [](auto& c, auto& g) {
         return c.CalcImpedanceRC(g, 0.5, -6, {1, 1});
     },
     "Abort calculation impedance EQ (RC).\nParameter faulty Re and/or Le"},
    {"LcrZeroQmc",
     [](auto& c, auto& g) {
         return c.CalcResonanceLCR(g, 50, 0, 0.5, 0.5, 6, {1, 1}, {1, 2, 2});
     },
     "Abort calculation impedance EQ (LCR)\nParameter faulty Re,Le,Qec,Qmc or fmc"},
    {"LcrZeroFmc",
     [](auto& c, auto& g) {
         return c.CalcResonanceLCR(g, 0, 4, 0.5, 0.5, 6, {1, 1}, {1, 2, 2});
     },
     "Abort calculation impedance EQ (LCR)\nParameter faulty Re,Le,Qec,Qmc or fmc"},
};

// Fixture shared with FilterCalculation, parameterised by one refusal case.
class FilterRefusals : public FilterCalculation, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(FilterRefusals, ShowTheErrorBoxAndWriteNothing)
{
    // English locale fixes the decimal mark to a point, as the expected texts use.
    LocaleScope english(LocaleScope::english());
    FWArray grid = fullGrid();
    const auto before = snapshot(grid);
    // A refusal must show exactly one error box and leave both the grid and writes() untouched.
    EXPECT_EQ(GetParam().run(calculator, grid), CalcResult::Refused);
    ASSERT_EQ(dialogs.records().size(), 1u);
    EXPECT_EQ(dialogs.records()[0].kind, ScriptedDialogs::RecordKind::ErrorBox);
    EXPECT_EQ(dialogs.records()[0].text, GetParam().message);
    EXPECT_EQ(snapshot(grid), before);
    EXPECT_TRUE(calculator.writes().empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, FilterRefusals, ::testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FilterCalculation, DividerMessagesUseTheUsersDecimalMark)
{
    // A German locale turns the decimal mark into a comma. Each refused call adds one text, kept
    // in call order.
    LocaleScope german(LocaleScope::german());
    FWArray grid = fullGrid();
    calculator.CalcLevelDivider(grid, 8, 3.456);
    calculator.CalcLevelDivider(grid, -4.25, -6);
    EXPECT_EQ(dialogs.texts(), QStringList({"Abort calculation level divider.\nAttentuation faulty  (3,46)dB",
                                            "Abort calculation level divider.\nZ <= 0 Ohm, (-4,3)"}));
}

// Messages lists the expected error lines in order, and written lists the writes that still
// happen.
struct SkipCase {
    const char* name;
    std::function<CalcResult(FilterCalculator&, FWArray&)> run;
    QStringList messages;
    QStringList written;
};

void PrintTo(const SkipCase& c, std::ostream* os)
{
    *os << c.name;
}

// Builds the LCR failure line for the quantity named by value.
QString lcrFailure(const char* value)
{
    return QStringLiteral("System error: Calculation %1. Check the values for Re ,Le, Qec, Qmc, or fmc.")
        .arg(QLatin1String(value));
}

// RcHugeRe: Re = 1e39 exceeds the single range, so R is reported while C = Le / Re² is still
// written. LcrTinyFmc: ωm near 6e-40 makes both Lm and Cm overflow. LcrTinyQmc: Rm = Re · Qec /
// Qmc = 3e40 overflows, so the L-C-R R2 is missing.
const SkipCase kSkips[] = {
    // C = Le / Re² overflows a single; R = Re is still written.
    {"RcTinyRe",
     [](auto& c, auto& g) {
         return c.CalcImpedanceRC(g, 1, 1e-30, {1, 1});
     },
     {"Ce faulty"},
     {"R1@7"}},
    {"RcHugeRe",
     [](auto& c, auto& g) {
         return c.CalcImpedanceRC(g, 1, 1e39, {1, 1});
     },
     {"Re faulty."},
     {"C1@8"}},
    {"LcrTinyFmc",
     [](auto& c, auto& g) {
         return c.CalcResonanceLCR(g, 1e-40, 4, 0.5, 0.5, 6, {1, 1}, {1, 2, 2});
     },
     {lcrFailure("Lm"), lcrFailure("Cm")},
     {"R1@7", "C1@8", "R2@9"}},
    {"LcrTinyQmc",
     [](auto& c, auto& g) {
         return c.CalcResonanceLCR(g, 50, 1e-40, 0.5, 0.5, 6, {1, 1}, {1, 2, 2});
     },
     {lcrFailure("Rm")},
     {"R1@7", "C1@8", "L1@9", "C2@9"}},
};

class FilterValueFailures : public FilterCalculation, public ::testing::WithParamInterface<SkipCase> {};

TEST_P(FilterValueFailures, ReportEachValueAndWriteTheRest)
{
    FWArray grid = fullGrid();
    // A value that cannot be stored is reported and skipped rather than refusing the whole
    // routine.
    EXPECT_EQ(GetParam().run(calculator, grid), CalcResult::ValuesSkipped);
    EXPECT_EQ(dialogs.texts(), GetParam().messages);
    // These reports are Error records, not the ErrorBox that refusals use.
    for (const auto& record : dialogs.records())
        EXPECT_EQ(record.kind, ScriptedDialogs::RecordKind::Error);
    EXPECT_EQ(writtenLabels(calculator), GetParam().written);
}

INSTANTIATE_TEST_SUITE_P(Cases, FilterValueFailures, ::testing::ValuesIn(kSkips),
                         [](const auto& info) { return std::string(info.param.name); });

// The Zobel makes Re + sLe a plain resistor Re at every frequency. In the network the L-C-R
// branch hangs behind the Zobel's resistor (Re), beside its capacitor, and together they make
// Re + sLe + the motional impedance of the resonance a plain Re as well.
TEST_F(FilterCalculation, EqualizersMakeTheDriverLookLikeRe)
{
    // Driver figures: Re in ohm, Le in henry, fmc in Hz, then Qmc and Qec.
    const double re = 6, le = 0.5e-3, fmc = 50, qmc = 4, qec = 0.5;
    FWArray grid = fullGrid();
    // Le is passed in mH, matching the routine's argument unit.
    ASSERT_EQ(calculator.CalcResonanceLCR(grid, fmc, qmc, qec, le * 1e3, re, {1, 1}, {1, 2, 2}),
              CalcResult::Done);
    const double zobelR = cellLabelled(grid, "R1")->value, zobelC = cellLabelled(grid, "C1")->value * 1e-6;
    const double l = cellLabelled(grid, "L1")->value * 1e-3, c = cellLabelled(grid, "C2")->value * 1e-6;
    const double r = cellLabelled(grid, "R2")->value;

    const double wm = twoPi * fmc;
    // Motional parallel circuit of the resonance: Res = Re · Qmc / Qec = 48 ohm, with Lces and
    // Cmes set by Qec and ωm.
    const double res = re * qmc / qec, lces = re / (wm * qec), cmes = qec / (wm * re);
    for (double f : {10.0, 45.0, 50.0, 60.0, 300.0, 5000.0, 20000.0}) {
        const Complex s(0, twoPi * f);
        const Complex motional = 1.0 / (1.0 / res + 1.0 / (s * lces) + s * cmes);
        const Complex zobel = zobelR + 1.0 / (s * zobelC);
        const Complex resonance = r + s * l + 1.0 / (s * c);
        // The Zobel resistor feeds its capacitor, which sits side by side with the L-C-R branch.
        const Complex equalizers = zobelR + 1.0 / (s * zobelC + 1.0 / resonance);
        // Checks that the Zobel alone flattens the voice coil, Re + sLe, to Re within 1e-5 ohm at
        // every tested frequency.
        EXPECT_NEAR(std::abs(1.0 / (1.0 / (re + s * le) + 1.0 / zobel)), re, 1e-5) << f;
        EXPECT_NEAR(std::abs(1.0 / (1.0 / (re + s * le + motional) + 1.0 / equalizers)), re, 1e-5) << f;
    }
}

} // namespace
