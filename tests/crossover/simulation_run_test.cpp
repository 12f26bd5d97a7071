/*
 * Tests the crossover simulation from end to end: the fixture fills an FWDocument, places parts in
 * its grid, and runs CrossoverSimulation::StartSimu into a channel of a DiagramModel. The tests
 * then check the 363-point curve, the axis settings, the phase and the DDE rows. Every run reports
 * through ScriptedDialogs, so a refused run shows up as recorded error texts. The sum tests first
 * simulate channels 1 and 2 and then add them into channel 6. A last test checks how CopyTSData
 * turns driver data into the parametric model's fields under a German locale.
 */
#include "crossover/simulation_run.h"
#include "diagram/diagram_model.h"
#include "shell/scripted_dialogs.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

class SimulationRunTest : public ::testing::Test {
protected:
    // EXPECT rather than ASSERT lets the test go on and print the joined dialog texts that explain
    // a refusal. The returned reference is the diagram's own channel, so the next run into the
    // same channel overwrites what it shows.
    tdata& run(SimulationChoice choice)
    {
        EXPECT_TRUE(simulation.StartSimu(document, choice, dialogs)) << qPrintable(dialogs.texts().join('|'));
        return diagram->channel(choice.channel);
    }
    // The channel defaults to 1, the same channel a default-constructed SimulationChoice uses in
    // these tests.
    static SimulationChoice impedance(ImpedanceOption option, int channel = 1)
    {
        SimulationChoice c;
        c.display = SimuDisplay::Impedance;
        c.impedanceOption = option;
        c.channel = channel;
        return c;
    }
    // Sets Re 6 ohm, Zres 40 ohm, fres 50 Hz and Qms 4. The impedance table defaults fill the rows
    // the model reads above resonance; the 10001 Hz check below relies on them.
    void useParametricModel()
    {
        document.simu.model = DriverModel::Parametric;
        document.simu.Re = "6";
        document.simu.Zres = "40";
        document.simu.fres = "50";
        document.simu.Qms = "4";
        document.simu.fillImpedanceTableDefaults();
    }
    // Fills one grid cell; position is the network position the simulation reads, and value2 stays
    // 0 unless given.
    void place(int column, int row, quint8 kind, float value, quint8 position, float value2 = 0.0f)
    {
        TFWBauteil& cell = document.grid.at(column, row);
        cell.kind = kind;
        cell.value = value;
        cell.value2 = value2;
        cell.networkPosition = position;
    }

    // Members are built in declaration order, so the locale is active before anything parses
    // numbers. The diagram must come before the simulation, which keeps a reference to it.
    LocaleScope locale{LocaleScope::english()};
    std::unique_ptr<DiagramModel> diagram = DiagramModel::create();
    CrossoverSimulation simulation{*diagram};
    FWDocument document;
    ScriptedDialogs dialogs;
};

// Three step sizes: 20..100 Hz in 1 Hz steps (indices 0..80), 101..1001 Hz in 10 Hz steps
// (81..171), and 1101..20101 Hz in 100 Hz steps (172..362), 363 points in all.
TEST(SimulationGrid, ThreeHundredSixtyThreePoints)
{
    const auto grid = simulationFrequencies();
    EXPECT_EQ(grid.front(), 20.0);
    EXPECT_EQ(grid[80], 100.0);
    EXPECT_EQ(grid[81], 101.0);
    EXPECT_EQ(grid[171], 1001.0);
    EXPECT_EQ(grid[172], 1101.0);
    EXPECT_EQ(grid.back(), 20101.0);
}

TEST_F(SimulationRunTest, AnEmptyNetworkIsFlatJustBelowTheSensitivity)
{
    document.simu.SPL = "85,5";
    const tdata& c = run(SimulationChoice{});
    ASSERT_EQ(c.DATAxCount, 363u);
    // 0.01 ohm source and the three 1 milliohm links of the empty ladder before 4 ohm: about
    // 0.02 dB below the sensitivity.
    const double expected = 85.5 + 20 * std::log10(4.0 / 4.013);
    for (std::uint32_t i = 0; i < c.DATAxCount; ++i)
        ASSERT_NEAR(c.DATAy[i], expected, 1e-4) << c.DATAx[i];
    // 20·log10(4/4.013) = 20·log10(0.99676) ≈ -0.0282 dB.
    EXPECT_NEAR(expected - 85.5, -0.028, 1e-3);
    EXPECT_EQ(c.DATASHORTTXT, "Resp. filter");
    EXPECT_EQ(c.DATAPENwidth, 2);
    EXPECT_TRUE(c.DATAVISIBLE);
    // The range is set from the sensitivity: 85.5 - 40 = 45.5 and 85.5 + 10 = 95.5.
    EXPECT_EQ(diagram->YAchse[0].MIN, 45.5f);
    EXPECT_EQ(diagram->YAchse[0].MAX, 95.5f);
    EXPECT_EQ(diagram->YAchse[0].INFO, "Vu/dB");
    EXPECT_EQ(diagram->xAchse.Lines, 3);
    EXPECT_FALSE(simulation.splFieldFaulty());
}

TEST_F(SimulationRunTest, AnUnreadableSplCountsAsZeroAndIsFlagged)
{
    // With SPL read as 0, the curve is only the small loss term of the empty ladder.
    document.simu.SPL = "laut";
    const tdata& c = run(SimulationChoice{});
    EXPECT_NEAR(c.DATAy[0], 20 * std::log10(4.0 / 4.013), 1e-4);
    EXPECT_TRUE(simulation.splFieldFaulty());
}

TEST_F(SimulationRunTest, ImpedanceOfTheDriverAloneIsSlightlyBelowR)
{
    // The 2 ohm resistor at position 5 does not show either: the expected 3.9984 ohm is just 4 ohm
    // in parallel with the 10 kohm source.
    place(2, 1, PartKind::FilmCapacitor, 10.0f, 1); // gone with the driver-only option
    place(3, 1, PartKind::Resistor, 2.0f, 5);
    const tdata& c = run(impedance(ImpedanceOption::DriverOnly, 3));
    for (std::uint32_t i = 0; i < c.DATAxCount; ++i)
        ASSERT_NEAR(c.DATAy[i], 4.0 * 10000.0 / 10004.0, 1e-3);
    EXPECT_EQ(c.DATASHORTTXT, "Z Impedance");
    EXPECT_EQ(diagram->YAchse[0].INFO, "Z/Ohm");
    EXPECT_EQ(diagram->YAchse[0].MAX, 100.0f);
    // DDE row index 4 carries the same 363 values as channel 3.
    EXPECT_EQ(simulation.ddeData().count[4], 363u);
    EXPECT_FLOAT_EQ(simulation.ddeData().rows[4][10], c.DATAy[10]);
}

TEST_F(SimulationRunTest, ImpedanceWithEqualizersKeepsWhatHangsAtTheDriver)
{
    place(2, 1, PartKind::FilmCapacitor, 10.0f, 1); // the filter is left out
    place(3, 1, PartKind::Resistor, 4.0f, 6);       // the shunt resistor of the divider stays
    const tdata& c = run(impedance(ImpedanceOption::WithEqualizers));
    // Index 100 is 291 Hz; the 4 ohm shunt in parallel with the 4 ohm driver gives 2 ohm, seen
    // through 10 kohm: 2·10000/10002 ≈ 1.9996.
    EXPECT_NEAR(c.DATAy[100], 2.0 * 10000.0 / 10002.0, 1e-3);
    // This run overwrites channel 1, the one c refers to, which is why c was read first.
    const tdata& alone = run(impedance(ImpedanceOption::DriverOnly));
    EXPECT_NEAR(alone.DATAy[100], 4.0 * 10000.0 / 10004.0, 1e-3);
}

TEST_F(SimulationRunTest, ParametricModelPeaksAtZresAtResonance)
{
    useParametricModel();
    const tdata& c = run(impedance(ImpedanceOption::DriverOnly));
    const int atFres = 30; // 20 + 30 = 50 Hz
    ASSERT_EQ(c.DATAx[atFres], 50.0f);
    // Zres exactly (7.2 ohm of the coil and 32.8 of the motional branch), seen through the
    // 10 kohm source beside the 1 Mohm of the absent shunt positions.
    EXPECT_NEAR(c.DATAy[atFres], 40.0 * 10000.0 / 10040.0, 1e-2);
    EXPECT_GT(c.DATAy[atFres], c.DATAy[atFres - 5]);
    EXPECT_GT(c.DATAy[atFres], c.DATAy[atFres + 5]);
    // The moving mass and compliance: inductive below resonance, capacitive above, resistive at it.
    EXPECT_GT(simulation.FWPhase().at(1, atFres - 5), 1.0f);
    EXPECT_LT(simulation.FWPhase().at(1, atFres + 5), -1.0f);
    EXPECT_NEAR(simulation.FWPhase().at(1, atFres), 0.0f, 0.05f);
    // At the second table point the coil adds the table's 10 ohm as reactance to Re' = 7.2 ohm
    // (the motional branch, a few hundredths of an ohm up there, aside).
    const int at10001 = 261;
    ASSERT_EQ(c.DATAx[at10001], 10001.0f);
    const double z = std::hypot(7.2, 10.0);
    EXPECT_NEAR(c.DATAy[at10001], z * 10000.0 / (10000.0 + z), 0.05);
}

// The last point is 20101 Hz, so a changed table row 3 shows there: 20000 gives exactly the curve
// of 21000, while 19999 does not.
TEST_F(SimulationRunTest, ATableFrequencyOf20000IsUsedAs21000)
{
    useParametricModel();
    document.simu.impedanceTable[2].frequency = "20000";
    const tdata& first = run(impedance(ImpedanceOption::DriverOnly));
    // Copied because the next run overwrites the channel that first refers to.
    const std::vector<float> typed20000(first.DATAy.begin(), first.DATAy.begin() + 363);
    document.simu.impedanceTable[2].frequency = "21000";
    const tdata& c = run(impedance(ImpedanceOption::DriverOnly));
    for (int i = 0; i < 363; ++i)
        ASSERT_EQ(typed20000[i], c.DATAy[i]);
    const float typed21000 = c.DATAy[362];
    document.simu.impedanceTable[2].frequency = "19999";
    EXPECT_NE(run(impedance(ImpedanceOption::DriverOnly)).DATAy[362], typed21000);
}

// Each case starts from a fresh parametric document with one field spoiled. A refusal must return
// false, show exactly one error box with the given text, and write no points.
TEST_F(SimulationRunTest, ChecksStopTheRunWithTheirMessages)
{
    struct Case {
        const char* name;
        std::function<void(DriverModelSettings&)> change;
        QString message;
    };
    const QString driverTail = " Simulation not possible. Check driver T-S parameter or use the \"R\" model!";
    const QString speakerTail =
        " Simulation not possible. Check loudspeaker T-S parameter or use the \"R\" model!";
    const Case cases[] = {
        {"R empty", [](auto& s) { s.R = ""; }, "Abort:Missing or faulty Z value."},
        {"R zero, parametric", [](auto& s) { s.R = "0"; },
         "Error Z value: Z simulation not possible. Check driver T-S parameter or use the \"R\" model!"},
        {"Re zero", [](auto& s) { s.Re = "0"; }, "Error \"Re\" value." + driverTail},
        {"Zres negative", [](auto& s) { s.Zres = "-3"; }, "Error \"Zres\" value." + driverTail},
        {"fres zero", [](auto& s) { s.fres = "0,2"; }, "Error \"fres\" value." + speakerTail},
        {"Qms zero", [](auto& s) { s.Qms = "0"; }, "Error \"Qms\" value." + speakerTail},
        {"Qms text", [](auto& s) { s.Qms = "hoch"; },
         "Abort:Error in data Re, Zres, fres or Qms. Check the values/T-S data in the loudspeaker database "
         "or use "
         "the \"R\" Z model."},
        {"row 2 empty", [](auto& s) { s.impedanceTable[1].impedance = ""; },
         "Abort:Z value table empty. Check row 2"},
        {"row 3 text", [](auto& s) { s.impedanceTable[2].frequency = "x"; },
         "Abort: Error in Z value table. Check the data."},
    };
    for (const Case& k : cases) {
        document = FWDocument();
        useParametricModel();
        k.change(document.simu);
        dialogs.clear();
        // Zeroing the count lets the last check see whether a refused run wrote anything.
        diagram->channel(1).DATAxCount = 0;
        EXPECT_FALSE(simulation.StartSimu(document, SimulationChoice{}, dialogs)) << k.name;
        EXPECT_EQ(dialogs.texts(), QStringList{k.message}) << k.name;
        EXPECT_EQ(dialogs.records().front().kind, ScriptedDialogs::RecordKind::ErrorBox) << k.name;
        EXPECT_EQ(diagram->channel(1).DATAxCount, 0u) << k.name;
    }
}

// Two identical empty networks add in phase to +20·log10(2) ≈ 6.02 dB into channel 6. With Polung
// set, channel 2 is shifted by 180° and the sum cancels to more than 60 dB below.
TEST_F(SimulationRunTest, SumOfTwoWaysInPhaseAndInverted)
{
    run(SimulationChoice{});
    SimulationChoice second;
    second.channel = 2;
    run(second);
    ASSERT_TRUE(simulation.ZeigeSummenFrequenzganz(document, SimulationChoice{}, dialogs));
    const tdata& sum = diagram->channel(6);
    EXPECT_EQ(sum.DATAxCount, 363u);
    EXPECT_EQ(sum.DATASHORTTXT, "Sum ");
    EXPECT_EQ(diagram->xykanal, 6);
    EXPECT_NEAR(sum.DATAy[50] - diagram->channel(1).DATAy[50], 20 * std::log10(2.0), 1e-4);

    document.basis.Polung = 1;
    run(second);
    EXPECT_NEAR(simulation.FWPhase().at(2, 50), simulation.FWPhase().at(1, 50) + 180.0f, 1e-3);
    document.basis.Polung = 0;
    ASSERT_TRUE(simulation.ZeigeSummenFrequenzganz(document, SimulationChoice{}, dialogs));
    EXPECT_LT(sum.DATAy[50], diagram->channel(1).DATAy[50] - 60.0);
}

// The dialogs are not set to answer yes, so the question is declined, nothing is summed and
// channel 6 stays empty.
TEST_F(SimulationRunTest, TheSumAsksFirst)
{
    ASSERT_FALSE(simulation.sbSummeClick(document, SimulationChoice{}, dialogs));
    ASSERT_EQ(dialogs.records().size(), 1u);
    EXPECT_TRUE(dialogs.texts().first().startsWith(
        "Phase correct addition from the frequency response, channel 1.. 5.\n"
        "Important: Simulate first"));
    EXPECT_TRUE(dialogs.texts().first().endsWith("\nContinue?"));
    EXPECT_EQ(diagram->channel(6).DATAxCount, 0u);
}

TEST_F(SimulationRunTest, ASecondRunOverwritesTheChannel)
{
    run(SimulationChoice{});
    document.simu.SPL = "10";
    const tdata& c = run(SimulationChoice{});
    EXPECT_EQ(c.DATAxCount, 363u);
    // 10 − 0.028 dB: the old 85.5 dB curve is fully replaced.
    EXPECT_NEAR(c.DATAy[0], 10.0 + 20 * std::log10(4.0 / 4.013), 1e-4);
}

// The German locale writes commas. Row 2 at 10000 Hz is 2π·10000·0.5 mH = 31.42 ohm times 0.55,
// 0.9 or 1.0 by driver type. Row 3 at 20000 Hz is 62.83 ohm times 0.45, 0.8 or 1.0.
TEST(CopyTSData, TableRowsFromTheVoiceCoilInductance)
{
    LocaleScope locale(LocaleScope::german());
    struct Case {
        const char* type;
        const char* row2;
        const char* row3;
    } cases[] = {
        {"W-TMT", "17,28", "28,27"}, // 2π·10000·0.5 mH·0.55 and 2π·20000·0.5 mH·0.45
        {"MT", "28,27", "50,27"},
        {"HT", "31,42", "62,83"},
    };
    for (const Case& c : cases) {
        FWDocument document;
        CopyTSData(document, DriverModelSource{"Tieftöner 17", 88.5, 8, 6.2, 45, 3.1, 38, 0.5, c.type});
        EXPECT_EQ(document.simu.impedanceTable[1].frequency, "10000");
        EXPECT_EQ(document.simu.impedanceTable[1].impedance, c.row2) << c.type;
        EXPECT_EQ(document.simu.impedanceTable[2].impedance, c.row3) << c.type;
        EXPECT_EQ(document.basis.Lsp_Name, "Tieftöner 17");
        EXPECT_EQ(document.simu.R, "8");
        EXPECT_EQ(document.simu.Re, "6,2");
        EXPECT_EQ(document.simu.fres, "38");
        EXPECT_EQ(document.simu.SPL, "88,5");
    }
}

} // namespace
