/*
 * Checks computePowerTable: given a grid, a driver admittance, a drive voltage and frequencies, it
 * returns per-part power, current and voltage plus the load's magnitude, phase, minimum and EPDR.
 * It also accepts a whole document and a drive level, which sets the voltage from the driver
 * model. The results are checked against a series circuit solved by hand and a brute-force class-B
 * dissipation search. They are also checked against an energy balance on a shipped sample and a
 * refused drive level. Part rows are found by labels such as R1, built from kind and number.
 */
#include "crossover/fw_document.h"
#include "crossover/fw_file.h"
#include "crossover/ladder_network.h"
#include "crossover/power_load.h"
#include "shell/scripted_dialogs.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

namespace {

constexpr double pi = std::numbers::pi;

// Puts one part in row 1 at the given column, with its unit text; its number shows in the row
// label.
void place(FWArray& grid, int column, quint8 kind, quint8 number, float value, float value2, quint8 position)
{
    grid.at(column, 1) = TFWBauteil{.kind = kind,
                                    .number = number,
                                    .value = value,
                                    .value2 = value2,
                                    .unit = unitTextOf(kind),
                                    .networkPosition = position};
}

// A frequency-independent, purely resistive driver: the admittance is always 1/ohm.
DriverAdmittance resistiveDriver(double ohm)
{
    return [ohm](double) { return std::complex<double>(1.0 / ohm, 0.0); };
}

// Finds a part's row by its label; the EXPECT marks a missing label as a test failure.
const PartPower& partLabelled(const PowerTable& table, const QString& label)
{
    const auto it = std::find_if(table.parts.begin(), table.parts.end(),
                                 [&](const PartPower& p) { return p.label == label; });
    EXPECT_NE(it, table.parts.end()) << label.toStdString();
    return *it;
}

// Every series position holds a part, so nothing but the parts and the 8 ohm load lies in the
// path: L1 (2.2 mH, 350 mΩ) – R1 (3.3 Ω) – R2 (1.5 Ω) – 8 Ω.
struct SeriesCase {
    // The single frequency at which the series circuit is checked.
    double f;
};

class SeriesResistorPower : public testing::TestWithParam<SeriesCase> {};

TEST_P(SeriesResistorPower, EqualsVSquaredRByZSquared)
{
    FWArray grid;
    place(grid, 1, PartKind::AirCoreInductor, 1, 2.2f, 350.0f, 1);
    place(grid, 2, PartKind::Resistor, 1, 3.3f, 0.0f, 3);
    place(grid, 3, PartKind::Resistor, 2, 1.5f, 0.0f, 5);
    const double f = GetParam().f;
    const double volts = 2.83;
    ScriptedDialogs dialogs;
    const std::array<double, 1> frequencies = {f};
    const auto table = computePowerTable(grid, resistiveDriver(8.0), volts, frequencies, dialogs);
    ASSERT_TRUE(table);

    // At 1 kHz, ωL = 2π·1000·0.0022 ≈ 13.82 Ω and the real part is 0.35 + 3.3 + 1.5 + 8 = 13.15 Ω,
    // so |Z|² ≈ 363.9 and R1 takes 2.83²·3.3/363.9 ≈ 0.073 W.
    const double w = 2 * pi * f;
    // The float values are widened exactly as the loader widens them, so the expectation sees the
    // same numbers as the ladder.
    const double r1 = double(3.3f), r2 = double(1.5f), dcr = double(350.0f) / 1000.0;
    const std::complex<double> z(dcr + r1 + r2 + 8.0, w * double(2.2f) / 1000.0);
    const double zz = std::norm(z);
    // The default shunt positions are 1 MΩ leaks: far below the tolerance.
    constexpr double tolerance = 1e-4;
    EXPECT_NEAR(partLabelled(*table, QStringLiteral("R1")).power[0], volts * volts * r1 / zz,
                tolerance * volts * volts * r1 / zz);
    EXPECT_NEAR(partLabelled(*table, QStringLiteral("R2")).power[0], volts * volts * r2 / zz,
                tolerance * volts * volts * r2 / zz);
    EXPECT_NEAR(partLabelled(*table, QStringLiteral("L1")).power[0], volts * volts * dcr / zz,
                tolerance * volts * volts * dcr / zz);
    const PartPower& r1Row = partLabelled(*table, QStringLiteral("R1"));
    EXPECT_NEAR(r1Row.current[0], volts / std::abs(z), tolerance * volts / std::abs(z));
    EXPECT_NEAR(r1Row.voltage[0], volts * r1 / std::abs(z), tolerance * volts * r1 / std::abs(z));
    // The coil's voltage spans both its DC resistance and its reactance; this check uses an
    // absolute tolerance.
    EXPECT_NEAR(partLabelled(*table, QStringLiteral("L1")).voltage[0],
                volts * std::abs(std::complex<double>(dcr, w * double(2.2f) / 1000.0)) / std::abs(z),
                tolerance);
    EXPECT_NEAR(table->load.magnitude[0], std::abs(z), tolerance * std::abs(z));
    EXPECT_NEAR(table->load.phase[0], std::arg(z) * 180 / pi, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(ThreeFrequencies, SeriesResistorPower,
                         testing::Values(SeriesCase{100.0}, SeriesCase{1000.0}, SeriesCase{10000.0}));

TEST(AmplifierLoad, PlainResistorIsItsOwnMinimumAndEpdr)
{
    // The grid has no parts, so the load is the 6 Ω driver alone.
    FWArray grid; // no parts: the load alone
    ScriptedDialogs dialogs;
    const std::array<double, 4> frequencies = {20.0, 200.0, 2000.0, 20000.0};
    const auto table = computePowerTable(grid, resistiveDriver(6.0), 2.0, frequencies, dialogs);
    ASSERT_TRUE(table);
    // The empty series positions are the ladder's 1 mΩ links, three of them.
    EXPECT_NEAR(table->load.minimumImpedance.value, 6.0, 0.004);
    EXPECT_NEAR(table->load.phaseAtMinimum, 0.0, 1e-3);
    // For a resistive load, EPDR equals the impedance itself.
    EXPECT_NEAR(table->load.minimumEpdr.value, table->load.minimumImpedance.value, 1e-4);
    for (double epdr : table->load.epdr)
        EXPECT_NEAR(epdr, 6.0, 0.004);
    EXPECT_TRUE(dialogs.records().empty());
}

// The peak dissipation of one class-B output device driving |Z|∠φ from rails ±Vcc, searched
// over every output amplitude up to the rail and every instant, against Vcc²/(4R) of a resistor.
double bruteForceEpdr(double magnitude, double phaseDegrees)
{
    // The search takes Vcc = 1, 50 amplitude steps up to the rail and 0.1° steps in time; the
    // current lags the voltage by φ, and only the device conducting positive current is counted.
    const double phi = phaseDegrees * pi / 180;
    double peak = 0;
    for (int a = 1; a <= 50; ++a) {
        const double amplitude = a / 50.0; // of Vcc = 1
        for (int k = 0; k < 3600; ++k) {
            const double theta = 2 * pi * k / 3600;
            const double current = amplitude / magnitude * std::sin(theta - phi);
            if (current > 0)
                peak = std::max(peak, (1.0 - amplitude * std::sin(theta)) * current);
        }
    }
    // For a resistor the peak is 1/(4R), reached where the output is half the rail, so 8 Ω at 0°
    // gives 1/32 and an EPDR of 8.
    return 1.0 / (4 * peak);
}

class Epdr : public testing::TestWithParam<double> {};

TEST_P(Epdr, MatchesTheSearchedPeakDissipationOfAClassBStage)
{
    const double phase = GetParam();
    // 2e-3 × 8 gives 0.016 Ω, which covers the coarseness of the search grid.
    EXPECT_NEAR(epdrOf(8.0, phase), bruteForceEpdr(8.0, phase), 2e-3 * 8.0) << phase << "°";
}

INSTANTIATE_TEST_SUITE_P(Phases, Epdr, testing::Values(0.0, 15.0, 30.0, -45.0, 60.0, -75.0, 90.0));

// What the amplifier delivers is what the resistors, the coils' DC resistance and the driver
// take: a shipped two-way woofer filter with a Zobel and the parametric driver model.
TEST(PowerTable, PartsAndDriverTakeWhatTheAmplifierDelivers)
{
    FWDocument document;
    ScriptedDialogs dialogs;
    ASSERT_EQ(readCrossoverFile(
                  sourcePath(QStringLiteral("data/samples/crossover/woofer_lr2_lowpass_2500hz_zobel.fwd")),
                  document, dialogs),
              FWReadResult::Read);
    PowerDrive drive;
    drive.kind = PowerDrive::Kind::Watts;
    drive.value = 10.0;
    const auto table = computePowerTable(document, drive, dialogs);
    ASSERT_TRUE(table);
    // 10 W into the driver model's nominal 8 Ω gives √80 ≈ 8.94 V.
    EXPECT_NEAR(table->volts, std::sqrt(10.0 * 8.0), 1e-9) << "the driver model's 8 ohm";
    // Only every 40th frequency is checked.
    for (std::size_t i = 0; i < table->frequencies.size(); i += 40) {
        // The real power into |Z|∠φ is V²·cos φ / |Z|.
        const double delivered = table->volts * table->volts * std::cos(table->load.phase[i] * pi / 180) /
                                 table->load.magnitude[i];
        double taken = 0;
        for (const PartPower& part : table->parts)
            taken += part.power[i];
        // The ladder's 1 mΩ links take the rest.
        EXPECT_NEAR(taken, delivered, 1e-3 * delivered) << table->frequencies[i] << " Hz";
    }
}

TEST(PowerTable, RefusesADriveLevelThatIsNoPositiveNumber)
{
    FWDocument document;
    ScriptedDialogs dialogs;
    PowerDrive drive;
    // A drive value of 0 is not positive, so the table is refused with exactly one message.
    drive.value = 0;
    EXPECT_FALSE(computePowerTable(document, drive, dialogs));
    ASSERT_EQ(dialogs.records().size(), 1u);
    EXPECT_EQ(dialogs.records()[0].text, QStringLiteral("The drive level must be a positive number."));
}

} // namespace
