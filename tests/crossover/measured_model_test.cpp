/*
 * Checks the measured-driver path and its helpers against references computed inside the tests
 * themselves. In one test, a parametric run is written out as ZMA and FRD files and must come back
 * unchanged through the measured model. Minimum phase, delay fitting and acoustic summation are
 * compared with closed-form systems. Runs go through CrossoverSimulation, which writes each result
 * into the DiagramModel channel named by SimulationChoice and the phase into FWPhase. So a test
 * runs one setup into channel 1, changes the document, runs into channel 2 and compares the
 * channels. Refusals show up as ScriptedDialogs messages and as a channel left empty.
 */
#include "crossover/acoustic_sum.h"
#include "crossover/measured_driver.h"
#include "crossover/minimum_phase.h"
#include "crossover/simulation_run.h"
#include "diagram/curve_file.h"
#include "diagram/diagram_model.h"
#include "shell/scripted_dialogs.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

// The measured driver model against the parametric one it must reproduce, the minimum phase of
// known minimum-phase systems, and the acoustic summation of ways.

namespace {

using namespace PartKind;
using Complex = std::complex<double>;

// Wraps the difference into ±180° with std::remainder, so phases a whole turn apart compare equal:
// a = 179, b = −179 gives 358, which becomes −2.
double phaseDifference(double a, double b)
{
    return std::remainder(a - b, 360.0);
}

// n points from f1 to f2, evenly spaced on a log axis.
std::vector<double> logGrid(double f1, double f2, int n)
{
    // n must be at least 2, since the exponent divides by n − 1; the exponent runs from 0 to 1, so
    // the last point is f2 up to rounding (100, 1000, 11 steps by 10^0.1 ≈ 1.259).
    std::vector<double> f(n);
    for (int i = 0; i < n; ++i)
        f[i] = f1 * std::pow(f2 / f1, double(i) / (n - 1));
    return f;
}

// One part to place in the grid; as the loader test shows, an inductor's value is in mH and value2
// its DC resistance in mΩ.
struct Part {
    quint8 kind;
    float value;
    float value2;
    NetworkPosition position;
};

// spl stays text because the document's SPL field takes text; the test also parses it with
// std::stod to write the flat FRD level.
struct ConsistencyCase {
    const char* name;
    const char* spl;
    std::vector<Part> parts;
};

// clang-format off
const ConsistencyCase kNetworks[] = {
    {"DriverAlone", "88", {}},
    {"LowPass2",    "90", {{AirCoreInductor, 1.2f, 350.0f, 1}, {FilmCapacitor, 10.0f, 0, 2}}},
    {"HighPass3",   "92", {{FilmCapacitor, 6.8f, 0, 1}, {AirCoreInductor, 0.47f, 250.0f, 2},
                           {FilmCapacitor, 15.0f, 0, 3}}},
    {"BandPass2",   "87", {{FilmCapacitor, 33.0f, 0, 1}, {AirCoreInductor, 3.3f, 600.0f, 2},
                           {AirCoreInductor, 0.56f, 270.0f, 3}, {FilmCapacitor, 8.2f, 0, 4}}},
    {"DividerAndRC", "94", {{FilmCapacitor, 4.7f, 0, 1}, {AirCoreInductor, 0.33f, 200.0f, 2},
                            {Resistor, 2.2f, 0, 5}, {Resistor, 15.0f, 0, 6},
                            {Resistor, 6.8f, 0, 7}, {FilmCapacitor, 4.7f, 0, 8}}},
};
// clang-format on

class MeasuredConsistency : public ::testing::TestWithParam<ConsistencyCase> {};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name in failure
// messages instead of the struct's raw bytes.
void PrintTo(const ConsistencyCase& c, std::ostream* os)
{
    *os << c.name;
}

// The parametric model's impedance written as a ZMA (1/48 octave from 10 Hz to 30 kHz, plus the
// two sides of the coil's first table frequency, where the model steps) and an FRD flat at the
// model's SPL with zero phase: the measured run must give the parametric run's curve.
TEST_P(MeasuredConsistency, MeasuredRunEqualsParametricRun)
{
    const ConsistencyCase& c = GetParam();
    // The document's values are decimal strings and the curve files are written as text, so the
    // locale is fixed to one that uses a decimal point.
    LocaleScope locale{LocaleScope::english()};
    ScriptedDialogs dialogs;
    FWDocument document;
    // Each part goes into row 1, column i + 1; the positions are distinct, so the loader's
    // visiting order does not matter here.
    for (std::size_t i = 0; i < c.parts.size(); ++i) {
        const Part& p = c.parts[i];
        document.grid.at(int(i) + 1, 1) =
            TFWBauteil{.kind = p.kind, .value = p.value, .value2 = p.value2, .networkPosition = p.position};
    }
    document.simu.model = DriverModel::Parametric;
    document.simu.Re = "5.8";
    document.simu.Zres = "38";
    document.simu.fres = "42";
    document.simu.Qms = "3.5";
    document.simu.SPL = c.spl;
    document.simu.fillImpedanceTableDefaults();
    // The admittance is taken from the parametric model itself, so the files hold exactly what
    // that model computes.
    const auto admittance = driverAdmittanceOf(document.simu, dialogs);
    ASSERT_TRUE(admittance);

    // 10 Hz to 30 kHz spans log2(3000) ≈ 11.55 octaves; at 48 points an octave that is 554 steps,
    // hence 555 points.
    std::vector<double> f = logGrid(10.0, 30000.0, int(48 * std::log2(3000.0)) + 1);
    // Without these two points, interpolation in the measured model would spread the step between
    // two grid points about 1.5 % apart.
    f.push_back(500.0);
    f.push_back(500.0 * (1 + 1e-9));
    // Puts the two extra points in ascending order among the grid points.
    std::sort(f.begin(), f.end());
    CurveData zma, frd;
    for (double x : f) {
        const Complex z = 1.0 / (*admittance)(x);
        zma.x.push_back(x);
        zma.y.push_back(std::abs(z));
        zma.phase.push_back(std::arg(z) * 180.0 / std::numbers::pi);
        frd.x.push_back(x);
        // A flat level with zero phase leaves the network and the impedance as the only things
        // shaping the measured run.
        frd.y.push_back(std::stod(c.spl));
        frd.phase.push_back(0.0);
    }
    TestFolder folder;
    ASSERT_TRUE(writeCurveFile(folder.file("driver.zma"), zma, CurveFileKind::Zma, dialogs));
    ASSERT_TRUE(writeCurveFile(folder.file("driver.frd"), frd, CurveFileKind::Frd, dialogs));

    auto diagram = DiagramModel::create();
    CrossoverSimulation simulation(*diagram);
    SimulationChoice choice;
    // The default choice writes channel 1; the streamed dialog texts explain a refused run.
    ASSERT_TRUE(simulation.StartSimu(document, choice, dialogs)) << qPrintable(dialogs.texts().join('|'));
    document.simu.model = DriverModel::Measured;
    document.simu.zmaFile = folder.file("driver.zma");
    document.simu.frdFile = folder.file("driver.frd");
    // The second run goes to its own channel so that both results stay in the diagram for
    // comparison.
    choice.channel = 2;
    ASSERT_TRUE(simulation.StartSimu(document, choice, dialogs)) << qPrintable(dialogs.texts().join('|'));

    const tdata& parametric = diagram->channel(1);
    const tdata& measured = diagram->channel(2);
    // The files cover 10 Hz to 30 kHz, so the measured run drops no frequency, and both channels
    // must hold identical x values.
    ASSERT_EQ(measured.DATAxCount, parametric.DATAxCount);
    double worstDb = 0, worstPhase = 0;
    for (std::uint32_t i = 0; i < parametric.DATAxCount; ++i) {
        ASSERT_EQ(measured.DATAx[i], parametric.DATAx[i]);
        worstDb = std::max(worstDb, double(std::abs(measured.DATAy[i] - parametric.DATAy[i])));
        // Phase is not kept in the channel but in FWPhase, indexed by channel and point; the wrap
        // ignores whole turns.
        worstPhase = std::max(worstPhase, std::abs(phaseDifference(simulation.FWPhase().at(2, int(i)),
                                                                   simulation.FWPhase().at(1, int(i)))));
    }
    // The limits are 0.01 dB in level and 0.1° in phase.
    EXPECT_LE(worstDb, 0.01) << c.name;
    EXPECT_LE(worstPhase, 0.1) << c.name;
}

// The name generator uses each case's name as the test name, so names must stay letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Networks, MeasuredConsistency, ::testing::ValuesIn(kNetworks),
                         [](const auto& info) { return std::string(info.param.name); });

// A measurement ends where it ends: the run leaves out the frequencies outside either file.
TEST(MeasuredModel, TheCurveEndsWhereAMeasurementEnds)
{
    ScriptedDialogs dialogs;
    TestFolder folder;
    // The FRD covers 50 Hz to 5 kHz and the ZMA 30 Hz to 8 kHz, so only 50 Hz to 5 kHz is common
    // to both.
    const QString frd = folder.write("w.frd", "50 85 0\n200 86 -10\n5000 86 -40\n");
    const QString zma = folder.write("w.zma", "30 8 0\n3000 9 20\n8000 12 40\n");
    FWDocument document;
    document.simu.model = DriverModel::Measured;
    document.simu.frdFile = frd;
    document.simu.zmaFile = zma;
    auto diagram = DiagramModel::create();
    CrossoverSimulation simulation(*diagram);
    ASSERT_TRUE(simulation.StartSimu(document, SimulationChoice{}, dialogs));
    const tdata& channel = diagram->channel(1);
    ASSERT_GT(channel.DATAxCount, 2u);
    EXPECT_EQ(channel.DATAx[0], 50.0f);
    // 4901 Hz is the last point of the run's own frequency grid that is not above the FRD's 5 kHz
    // end.
    EXPECT_EQ(channel.DATAx[channel.DATAxCount - 1], 4901.0f);
    // A partial overlap is not an error: the run clips silently.
    EXPECT_TRUE(dialogs.texts().isEmpty());

    // No common frequency, or a file missing: refused with a message, nothing written.
    const QString high = folder.write("h.frd", "21000 85 0\n22000 85 0\n");
    document.simu.frdFile = high;
    ASSERT_FALSE(simulation.StartSimu(document, SimulationChoice{.channel = 2}, dialogs));
    // An empty path counts as a missing file.
    document.simu.frdFile.clear();
    ASSERT_FALSE(simulation.StartSimu(document, SimulationChoice{.channel = 2}, dialogs));
    // The 0 Ω magnitude at 100 Hz makes this impedance file unusable, and the message must name
    // the file.
    const QString badZ = folder.write("bad.zma", "20 8 0\n100 0 0\n1000 8 0\n");
    document.simu.frdFile = frd;
    document.simu.zmaFile = badZ;
    ASSERT_FALSE(simulation.StartSimu(document, SimulationChoice{.channel = 2}, dialogs));
    // Each of the three refusals adds exactly one message.
    EXPECT_EQ(dialogs.texts().size(), 3);
    EXPECT_TRUE(dialogs.texts().last().contains("bad.zma")) << qPrintable(dialogs.texts().last());
    // Channel 2 was the target of every refused run and must still be empty.
    EXPECT_EQ(diagram->channel(2).DATAxCount, 0u);
}

// Runs reuse the model built from the same files; a file written again (same size, at once) gives
// its new values in the next run.
TEST(MeasuredModel, AFileWrittenAgainIsReadAgain)
{
    ScriptedDialogs dialogs;
    TestFolder folder;
    const QString zma = folder.write("w.zma", "20 8 0\n20000 8 0\n");
    FWDocument document;
    document.simu.model = DriverModel::Measured;
    // This first content is overwritten at the top of each loop pass.
    document.simu.frdFile = folder.write("w.frd", "20 85 0\n20000 85 0\n");
    document.simu.zmaFile = zma;
    auto diagram = DiagramModel::create();
    CrossoverSimulation simulation(*diagram);
    // Each level has two digits, so every rewrite keeps the file's size; returning to 85 after 91
    // shows that the 91 values are not kept.
    for (const char* level : {"85", "91", "85"}) {
        folder.write("w.frd", QStringLiteral("20 %1 0\n20000 %1 0\n").arg(level).toUtf8());
        ASSERT_TRUE(simulation.StartSimu(document, SimulationChoice{}, dialogs));
        // With no parts and flat files, any inside point carries the FRD level; index 100 is one
        // such point, checked within 0.05 dB.
        EXPECT_NEAR(diagram->channel(1).DATAy[100], QString(level).toDouble(), 0.05) << level;
    }
}

TEST(MeasuredModel, InterpolationIsLinearInLogFrequencyForLevelAndUnwrappedPhase)
{
    // 200 Hz lies one octave above 100 of the two octaves to 400, so the level is 80 + 12 / 2 = 86
    // dB; −170° unwraps to 190°, giving 180° midway instead of the 0° a plain average gives.
    const std::vector<double> f = {100, 400}, db = {80, 92}, phase = {170, -170};
    const MeasuredCurve curve(f, db, phase);
    const auto mid = curve.at(200);
    ASSERT_TRUE(mid);
    // The curve returns a complex value whose 20·log10 magnitude is the level in dB.
    EXPECT_NEAR(20 * std::log10(std::abs(*mid)), 86.0, 1e-9);
    EXPECT_NEAR(std::abs(phaseDifference(std::arg(*mid) * 180 / std::numbers::pi, 180.0)), 0.0, 1e-9);
    // Outside the measured span the result is empty, but both ends count as inside.
    EXPECT_FALSE(curve.at(99.9));
    EXPECT_FALSE(curve.at(400.1));
    EXPECT_TRUE(curve.at(100));
    EXPECT_TRUE(curve.at(400));
}

// 2nd-order Butterworth high-pass at 50 Hz times 4th-order Butterworth low-pass at 3 kHz.
Complex highPassTimesLowPass(double f)
{
    // s is jf normalized to the 50 Hz corner; p below does the same for 3 kHz.
    const Complex s(0, f / 50.0);
    const Complex hp = s * s / (s * s + std::sqrt(2.0) * s + 1.0);
    const Complex p(0, f / 3000.0);
    const double q1 = 0.5411961, q2 = 1.3065630; // 1/Q of the two sections
    const Complex lp = 1.0 / ((p * p + q1 * p + 1.0) * (p * p + q2 * p + 1.0));
    return hp * lp;
}

// Describes one synthetic measurement: its frequency span, its number of log-spaced points, and
// the tails that minimumPhaseDegrees assumes beyond its ends.
struct TailCase {
    const char* name;
    double f1, f2;
    int points;
    MinimumPhaseTails tails;
};

class MinimumPhaseOfKnownSystem : public ::testing::TestWithParam<TailCase> {};

TEST_P(MinimumPhaseOfKnownSystem, WithinTwoDegreesFrom100HzTo10kHz)
{
    const TailCase& c = GetParam();
    const std::vector<double> f = logGrid(c.f1, c.f2, c.points);
    std::vector<double> db;
    for (double x : f)
        db.push_back(20 * std::log10(std::abs(highPassTimesLowPass(x))));
    // The result has one phase in degrees per input frequency.
    const std::vector<double> phase = minimumPhaseDegrees(f, db, c.tails);
    ASSERT_EQ(phase.size(), f.size());
    double worst = 0;
    for (std::size_t i = 0; i < f.size(); ++i) {
        // Only 100 Hz to 10 kHz is judged, well inside every span, because the tail assumption
        // dominates the error near the ends.
        if (f[i] < 100 || f[i] > 10000)
            continue;
        const double truth = std::arg(highPassTimesLowPass(f[i])) * 180 / std::numbers::pi;
        worst = std::max(worst, std::abs(phaseDifference(phase[i], truth)));
    }
    EXPECT_LT(worst, 2.0) << c.name;
}

// clang-format off
const TailCase kTailCases[] = {
    {"Measured20To20k",      20, 20000, 1000, {TailKind::MeasuredSlope}},
    {"Measured10To40k",      10, 40000, 600,  {TailKind::MeasuredSlope}},
    {"SixthOctave20To20k",   20, 20000, 61,   {TailKind::MeasuredSlope}},
    {"Fixed12And24dB20To20k", 20, 20000, 1000, {TailKind::FixedSlope, 12, -24}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Tails, MinimumPhaseOfKnownSystem, ::testing::ValuesIn(kTailCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The tails alone: a pure slope of 6 dB/octave (jω) is +90° everywhere, a flat level 0°.
TEST(MinimumPhase, PureSlopesGiveTheirPhase)
{
    // 100 Hz to 1 kHz in 11 points.
    const std::vector<double> f = logGrid(100, 1000, 11);
    std::vector<double> rising, flat(f.size(), 3.0);
    for (double x : f)
        rising.push_back(20 * std::log10(x));
    // 20·log10 f rises 6 dB per octave; the two-argument call uses the default tails, and the
    // result must be exact to 1e-9.
    for (double p : minimumPhaseDegrees(f, rising))
        EXPECT_NEAR(p, 90.0, 1e-9);
    for (double p : minimumPhaseDegrees(f, flat))
        EXPECT_NEAR(p, 0.0, 1e-12);
}

// A measured phase = minimum phase − 360·f·τ: the fit finds τ, and removing it gives the minimum
// phase back.
TEST(MinimumPhase, ExcessDelayIsFoundAndRemoved)
{
    // The 1.25 ms delay lags 4500° at 10 kHz, so the measured phase wraps many times.
    const std::vector<double> f = logGrid(20, 20000, 500);
    std::vector<double> db, measured;
    for (double x : f) {
        const Complex h = highPassTimesLowPass(x) * std::polar(1.0, -2 * std::numbers::pi * x * 0.00125);
        db.push_back(20 * std::log10(std::abs(h)));
        measured.push_back(std::arg(h) * 180 / std::numbers::pi);
    }
    const std::vector<double> minimum = minimumPhaseDegrees(f, db);
    // The delay is fitted between 200 Hz and 10 kHz only, and must come within 2 µs of 1.25 ms.
    const double tau = excessDelaySeconds(f, measured, minimum, 200, 10000);
    EXPECT_NEAR(tau, 0.00125, 2e-6);
    const std::vector<double> cleaned = removeDelay(f, measured, tau);
    for (std::size_t i = 0; i < f.size(); ++i) {
        if (f[i] >= 100 && f[i] <= 10000) {
            // The cleaned phase may differ by whole turns, which the wrap removes; 2° remains as
            // the limit.
            EXPECT_NEAR(phaseDifference(cleaned[i], minimum[i]), 0.0, 2.0) << f[i];
        }
    }
}

// Summation: equal responses of opposite polarity cancel; 343 mm is 1 ms; the sum covers only
// the frequencies every way has.
TEST(AcousticSum, OppositePolarityCancelsAndOffsetIsDelay)
{
    // 343 mm equal 1 ms, which implies a speed of sound of 343 m/s.
    EXPECT_DOUBLE_EQ(WayAcoustics{.offsetMm = 343.0}.delaySeconds(), 0.001);
    const Complex h(0.3, -0.7);
    for (double f : {20.0, 1000.0, 12345.0}) {
        // A delay keeps the magnitude and lags 360·f·τ degrees, for example 4444.2° at 12345 Hz,
        // compared after wrapping.
        const Complex delayed = WayAcoustics{.offsetMm = 343.0}.apply(h, f);
        EXPECT_NEAR(std::abs(delayed), std::abs(h), 1e-12);
        EXPECT_NEAR(phaseDifference(std::arg(delayed / h) * 180 / std::numbers::pi, -360.0 * f * 0.001), 0, 1e-6);
        EXPECT_NEAR(20 * std::log10(std::abs(WayAcoustics{.levelDb = -6}.apply(h, f) / h)), -6.0, 1e-12);
    }

    // a covers 100 to 300 Hz and b covers 200 to 400 Hz; inverting b makes it exactly −h.
    ComplexResponse a{{100, 200, 300}, {h, h, h}};
    ComplexResponse b{{200, 300, 400}, {h, h, h}};
    for (std::size_t i = 0; i < b.f.size(); ++i)
        b.value[i] = WayAcoustics{.inverted = true}.apply(b.value[i], b.f[i]);
    // The empty third response does not narrow the sum, which still holds the two shared
    // frequencies, where h − h cancels to exactly zero.
    const ComplexResponse sum = sumResponses(std::vector<ComplexResponse>{a, b, ComplexResponse{}});
    ASSERT_EQ(sum.f, (std::vector<double>{200, 300}));
    for (const Complex& v : sum.value)
        EXPECT_EQ(std::abs(v), 0.0);

    // A pure 1 ms delay has 1 ms group delay.
    const std::vector<double> f = logGrid(20, 20000, 300);
    std::vector<double> phase;
    for (double x : f)
        phase.push_back(std::remainder(-360.0 * x * 0.001, 360.0));
    for (double d : groupDelaySeconds(f, phase))
        EXPECT_NEAR(d, 0.001, 1e-9);
}

// Through the run: two ways of one crossover, the second inverted, cancel in channel 6; the second
// 343 mm behind gives a 1 ms group delay difference.
TEST(AcousticSum, TheRunSumsWaysWithPolarityAndOffset)
{
    LocaleScope locale{LocaleScope::english()};
    ScriptedDialogs dialogs;
    auto diagram = DiagramModel::create();
    CrossoverSimulation simulation(*diagram);
    FWDocument document;
    document.simu.SPL = "90";
    // With default document settings, both runs give the same curve, except for polarity.
    ASSERT_TRUE(simulation.StartSimu(document, SimulationChoice{.channel = 1}, dialogs));
    // Polung = 1 inverts the second run.
    document.basis.Polung = 1;
    ASSERT_TRUE(simulation.StartSimu(document, SimulationChoice{.channel = 2}, dialogs));
    // The sum of the ways lands in channel 6.
    ASSERT_TRUE(simulation.ZeigeSummenFrequenzganz(document, SimulationChoice{}, dialogs));
    ASSERT_EQ(diagram->channel(6).DATAxCount, 363u);
    for (std::uint32_t i = 0; i < diagram->channel(6).DATAxCount; ++i)
        ASSERT_LT(diagram->channel(6).DATAy[i], diagram->channel(1).DATAy[i] - 120.0f);

    // Polarity is restored so that only the offset separates the two runs.
    document.basis.Polung = 0;
    document.simu.offsetMm = "343";
    SimulationChoice delay{.display = SimuDisplay::GroupDelay, .channel = 2};
    // The offset is read from the document at each run, so it is reset to 0 before the channel 1
    // run.
    ASSERT_TRUE(simulation.StartSimu(document, delay, dialogs));
    document.simu.offsetMm = "0";
    delay.channel = 1;
    ASSERT_TRUE(simulation.StartSimu(document, delay, dialogs));
    const tdata& near = diagram->channel(1);
    const tdata& far = diagram->channel(2);
    EXPECT_EQ(far.DATAMODE, 2);
    for (std::uint32_t i = 0; i < far.DATAxCount; ++i)
        EXPECT_NEAR(far.DATAy[i] - near.DATAy[i], 1.0, 1e-3) << far.DATAx[i];
    EXPECT_TRUE(dialogs.texts().isEmpty()) << qPrintable(dialogs.texts().join('|'));
}

} // namespace
