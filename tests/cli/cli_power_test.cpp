/*
 * Runs the command-line program and checks two commands: the per-part power table of a crossover
 * (`xover power`) and the fit of driver parameters from impedance measurements (`db drivers
 * fit-ths`). Each test starts the program through runCorvanaCli and parses its stdout as JSON or
 * CSV. Results are checked against values recomputed from the same output, such as peaks and
 * minima, or against a second run with equivalent input. The two parameterized suites share
 * UsageCase: bad option combinations must end with status 2, one exact error line and empty
 * stdout. Files a test writes go to its own TestFolder, so tests share no state.
 */
#include "test_support.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cmath>

// `xover power` and `db drivers fit-ths`.

namespace {

QString sample()
{
    // The sample crossover every `xover power` test drives; its parts yield the labels L1, C1, R1,
    // C2 and Driver checked below.
    return sourcePath(QStringLiteral("data/samples/crossover/woofer_lr2_lowpass_2500hz_zobel.fwd"));
}

QString realFile(const char* name)
{
    // Measured impedance files come from the source directory fixed at build time by
    // CORVANA_SOURCE_DIR, not through sourcePath.
    return QStringLiteral(CORVANA_SOURCE_DIR "/tests/data/real/") + QLatin1String(name);
}

QJsonObject jsonOf(const CliResult& r)
{
    // Output that is no JSON object gives an empty object, so later key checks fail instead of
    // crashing.
    return QJsonDocument::fromJson(r.out.toUtf8()).object();
}

TEST(CliPower, PrintsEachPartsCurvesAndPeaksAndTheAmplifierLoad)
{
    // The level is given with a decimal comma, "2,83", and must come back as 2.83.
    const CliResult r = runCorvanaCli({"xover", "power", sample(), "--volts", "2,83"});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(r.err, QString());
    const QJsonObject o = jsonOf(r);
    // Exactly four top-level keys: volts, f, parts and load.
    EXPECT_EQ(o.keys().size(), 4);
    EXPECT_DOUBLE_EQ(o["volts"].toDouble(), 2.83);
    const QJsonArray f = o["f"].toArray();
    // 363 frequency points; the CSV test below expects the same count of rows plus a header.
    ASSERT_EQ(f.size(), 363);
    QStringList labels;
    for (const QJsonValue& value : o["parts"].toArray()) {
        const QJsonObject part = value.toObject();
        labels << part["label"].toString();
        const QJsonArray power = part["power"].toArray();
        ASSERT_EQ(power.size(), f.size());
        // The peak is the largest point of the curve, at its frequency.
        int peak = 0;
        // Strict ">" keeps the first index on ties, so among equal maxima the lowest frequency is
        // expected.
        for (int i = 1; i < power.size(); ++i) {
            if (power[i].toDouble() > power[peak].toDouble())
                peak = i;
        }
        // Exact equality, because the peak must be a point of the curve itself, not an
        // interpolated value.
        EXPECT_EQ(part["peakPower"]["value"].toDouble(), power[peak].toDouble())
            << part["label"].toString().toStdString();
        EXPECT_EQ(part["peakPower"]["f"].toDouble(), f[peak].toDouble());
    }
    EXPECT_EQ(labels, QStringList({"L1", "C1", "R1", "C2", "Driver"}));
    const QJsonObject load = o["load"].toObject();
    const QJsonArray magnitude = load["magnitude"].toArray();
    double smallest = magnitude[0].toDouble();
    for (const QJsonValue& v : magnitude)
        smallest = std::min(smallest, v.toDouble());
    EXPECT_EQ(load["minimum"]["value"].toDouble(), smallest);
    // The EPDR minimum is only required to be no larger than the smallest impedance magnitude.
    EXPECT_LE(load["epdrMinimum"]["value"].toDouble(), smallest);
}

TEST(CliPower, WattsAreIntoTheNominalImpedanceAndCsvHasOneLinePerFrequency)
{
    const CliResult r =
        runCorvanaCli({"xover", "power", sample(), "--watts", "10", "--nominal", "4", "--csv"});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const QStringList lines = r.out.split('\n', Qt::SkipEmptyParts);
    // One header line plus one line for each of the 363 frequencies.
    ASSERT_EQ(lines.size(), 364);
    EXPECT_EQ(lines[0],
              QStringLiteral("f_hz,z_ohm,z_phase_deg,epdr_ohm,L1_a,L1_v,L1_w,C1_a,C1_v,C1_w,R1_a,R1_v,R1_w,"
                             "C2_a,C2_v,C2_w,Driver_a,Driver_v,Driver_w"));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("20,")));
    // 10 W into 4 Ω are √40 V.
    const CliResult volts = runCorvanaCli(
        {"xover", "power", sample(), "--volts", QString::number(std::sqrt(40.0), 'g', 17), "--csv"});
    EXPECT_EQ(volts.out, r.out);
}

// A flat impedance of `ohm` with zero phase, 1/12 octave from f1 up to f2.
QByteArray flatZma(double f1, double f2, double ohm)
{
    QByteArray text = "* flat\r\n";
    // Each step multiplies f by 2^(1/12) ≈ 1.0595, and the last line is at most f2; lines have
    // three columns (frequency, magnitude, phase 0) and end in CRLF.
    for (double f = f1; f <= f2; f *= std::pow(2.0, 1.0 / 12))
        text += QByteArray::number(f, 'g', 10) + ' ' + QByteArray::number(ohm) + " 0\r\n";
    return text;
}

// The measured impedance of an 8 ohm resistor gives what the resistive model of 8 ohm gives, and
// the table ends where the measurement ends.
TEST(CliPower, AMeasuredImpedanceTakesThePlaceOfTheDriverModel)
{
    TestFolder folder;
    QFile sampleFile(sample());
    ASSERT_TRUE(sampleFile.open(QIODevice::ReadOnly));
    QByteArray resistive = sampleFile.readAll();
    // Asserting first that "Typ=1" is there ensures the replacement really changes the file, so
    // the test cannot pass on an unchanged sample.
    ASSERT_TRUE(resistive.contains("Typ=1"));
    resistive.replace("Typ=1", "Typ=0");
    const QString fwd = folder.write(QStringLiteral("resistive.fwd"), resistive);
    // The wide measurement spans beyond the table's 20 Hz start; the narrow one ends near
    // 10·2^(79/12) ≈ 959 Hz, its last 1/12-octave point below 1000 Hz.
    const QString wide = folder.write(QStringLiteral("r8.zma"), flatZma(10, 30000, 8.0));
    const QString narrow = folder.write(QStringLiteral("r8 to 1k.zma"), flatZma(10, 1000, 8.0));

    const QJsonObject model = jsonOf(runCorvanaCli({"xover", "power", fwd, "--volts", "2.83"}));
    const CliResult measuredRun = runCorvanaCli({"xover", "power", fwd, "--volts", "2.83", "--zma", wide});
    ASSERT_EQ(measuredRun.status, 0) << measuredRun.err.toStdString();
    const QJsonObject measured = jsonOf(measuredRun);
    // With a measurement wider than the table, all 363 points remain.
    EXPECT_EQ(measured["f"].toArray().size(), 363);
    for (const char* key : {"minimum", "epdrMinimum"}) {
        const double expected = model["load"][key]["value"].toDouble();
        // Relative tolerance of one part per million.
        EXPECT_NEAR(measured["load"][key]["value"].toDouble(), expected, 1e-6 * expected) << key;
    }
    const QJsonArray modelParts = model["parts"].toArray(), measuredParts = measured["parts"].toArray();
    ASSERT_EQ(modelParts.size(), measuredParts.size());
    for (int k = 0; k < modelParts.size(); ++k) {
        // Parts are compared by index, so the measured run must list them in the same order as the
        // model run.
        const double expected = modelParts[k]["peakCurrent"]["value"].toDouble();
        EXPECT_NEAR(measuredParts[k]["peakCurrent"]["value"].toDouble(), expected, 1e-6 * expected);
    }

    const QJsonObject ending =
        jsonOf(runCorvanaCli({"xover", "power", fwd, "--volts", "2.83", "--zma", narrow}));
    const QJsonArray f = ending["f"].toArray();
    ASSERT_FALSE(f.isEmpty());
    EXPECT_EQ(f.first().toDouble(), 20.0);
    // The table still starts at 20 Hz but stops within the measurement; the test only bounds its
    // last frequency to above 900 and at most 1000 Hz.
    EXPECT_LE(f.last().toDouble(), 1000.0);
    EXPECT_GT(f.last().toDouble(), 900.0);
}

// name becomes the test name suffix through the lambda passed to INSTANTIATE_TEST_SUITE_P; err is
// compared with the whole of stderr.
struct UsageCase {
    const char* name;
    QStringList arguments; // after the file
    int status;
    const char* err;
};

class CliPowerUsage : public testing::TestWithParam<UsageCase> {};

TEST_P(CliPowerUsage, IsRefusedWithItsMessage)
{
    const UsageCase& c = GetParam();
    // The case's arguments are appended after the sample file.
    const CliResult r = runCorvanaCli(QStringList({"xover", "power", sample()}) + c.arguments);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.err, QString::fromUtf8(c.err));
    EXPECT_EQ(r.out, QString());
}

// NominalNoNumber also gives --watts, so only --nominal is at fault.
INSTANTIATE_TEST_SUITE_P(
    Cases, CliPowerUsage,
    testing::Values(
        UsageCase{"NoLevel", {}, 2, "error: give the drive level with either --volts V or --watts W\n"},
        UsageCase{"BothLevels",
                  {"--volts", "2", "--watts", "1"},
                  2,
                  "error: give the drive level with either --volts V or --watts W\n"},
        UsageCase{
            "NegativeLevel", {"--volts", "-2"}, 2, "error: the drive level must be a positive number\n"},
        UsageCase{"NominalNoNumber",
                  {"--watts", "1", "--nominal", "eight"},
                  2,
                  "error: --nominal takes a positive impedance in ohm\n"}),
    [](const testing::TestParamInfo<UsageCase>& info) { return std::string(info.param.name); });

TEST(CliFitThs, FreeAirGivesTheClassicalParametersInTheirOrder)
{
    const CliResult r = runCorvanaCli({"db", "drivers", "fit-ths", realFile("L16RNX_0g_242_27mV.zma")});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(r.err, QString());
    const QJsonObject o = jsonOf(r);
    // Key order as documented.
    QStringList keys;
    // QJsonObject iterates its keys sorted, so the order is read from the raw text: strip the
    // braces, split on commas, keep the text before each colon and drop the quotes; this holds
    // only while the output is a flat object without commas inside values.
    for (const QString& part : r.out.trimmed().mid(1).chopped(1).split(','))
        keys << part.section(':', 0, 0).remove('"');
    EXPECT_EQ(keys, QStringList({"Re", "fs", "Qms", "Qes", "Qts", "Le", "rms"}));
    // Both checks allow 3 % deviation from the reference values.
    EXPECT_NEAR(o["fs"].toDouble(), 44.985, 0.03 * 44.985);
    EXPECT_NEAR(o["Re"].toDouble(), 5.7212, 0.03 * 5.7212);
    EXPECT_GT(o["rms"].toDouble(), 0);
}

TEST(CliFitThs, AddedMassAndSdGiveTheMechanicalParameters)
{
    // "16,048" tests a decimal comma in --added-mass.
    const CliResult r =
        runCorvanaCli({"db", "drivers", "fit-ths", realFile("L16RNX_0g_242_27mV.zma"), "--added-mass",
                       "16,048", "--loaded", realFile("L16RNX_16_048g_242_27mV.zma"), "--sd", "137"});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const QJsonObject o = jsonOf(r);
    EXPECT_NEAR(o["Mms"].toDouble(), 14.8959, 0.1 * 14.8959);
    EXPECT_NEAR(o["BL"].toDouble(), 7.0089, 0.1 * 7.0089);
    EXPECT_NEAR(o["Cms"].toDouble(), 0.8403, 0.1 * 0.8403);
    // Vas = ρc²·Sd²·Cms.
    EXPECT_NEAR(o["Vas"].toDouble(), 1.204 * 343.0 * 343.0 * 137e-4 * 137e-4 * o["Cms"].toDouble(), 1e-6);
}

TEST(CliFitThs, AddedMassWithoutSdHasNoVas)
{
    const CliResult r =
        runCorvanaCli({"db", "drivers", "fit-ths", realFile("L16RNX_0g_242_27mV.zma"), "--added-mass",
                       "8.017", "--loaded", realFile("L16RNX_8_017g_242_27mV.zma")});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const QJsonObject o = jsonOf(r);
    EXPECT_TRUE(o.contains("Mms"));
    // Without --sd, Mms is still derived from the added mass, but Vas is left out.
    EXPECT_FALSE(o.contains("Vas"));
}

class CliFitThsUsage : public testing::TestWithParam<UsageCase> {};

TEST_P(CliFitThsUsage, IsRefusedWithItsMessage)
{
    const UsageCase& c = GetParam();
    const CliResult r = runCorvanaCli(
        QStringList({"db", "drivers", "fit-ths", realFile("L16RNX_0g_242_27mV.zma")}) + c.arguments);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.err, QString::fromUtf8(c.err));
    EXPECT_EQ(r.out, QString());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CliFitThsUsage,
    testing::Values(UsageCase{"MassWithoutLoaded",
                              {"--added-mass", "8"},
                              2,
                              "error: --loaded goes with one of --added-mass G and --box-volume L\n"},
                    UsageCase{"MassAndBox",
                              {"--added-mass", "8", "--box-volume", "20", "--loaded", "x.zma"},
                              2,
                              "error: --loaded goes with one of --added-mass G and --box-volume L\n"},
                    UsageCase{"MassNotPositive",
                              {"--added-mass", "0", "--loaded", "x.zma"},
                              2,
                              "error: The added mass must be a positive number.\n"},
                    UsageCase{"SdNoNumber", {"--sd", "big"}, 2, "error: Sd must be a positive number.\n"}),
    [](const testing::TestParamInfo<UsageCase>& info) { return std::string(info.param.name); });

TEST(CliFitThs, OtherVerbsRefuseItsOptions)
{
    // An option of fit-ths given to another verb is a usage error, status 2.
    const CliResult r = runCorvanaCli({"db", "drivers", "list", "--sd", "100"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, QStringLiteral("error: --sd belongs to db drivers fit-ths\n"));
}

TEST(CliFitThs, AMeasurementWithoutResonanceFails)
{
    TestFolder folder;
    QByteArray text;
    for (int i = 0; i < 20; ++i)
        text += QByteArray::number(20 * (i + 1)) + " 6 0\n";
    const QString file = folder.write(QStringLiteral("flat.zma"), text);
    const CliResult r = runCorvanaCli({"db", "drivers", "fit-ths", file});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, QStringLiteral("error: %1: no resonance peak inside the measured range.\n").arg(file));
    EXPECT_EQ(r.out, QString());
}

} // namespace
