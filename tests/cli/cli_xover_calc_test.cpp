/*
 * Covers `xover calc` from four sides. First, printed JSON parts or the exact error for each
 * routine and locale. Second, files written with --out, read back through `xover show` and run
 * through `xover simulate`. Third, a low-pass simulation checked point by point against a ladder
 * computed here from the file's values. Fourth, refused or failed writes, which must leave the
 * target and its folder untouched. Every run goes through runIn, which takes the locale per case,
 * so numbers such as 6,5 or -6,0 are read in that locale.
 */
#include "test_support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>

#include <cmath>
#include <complex>
#include <numbers>
#include <ostream>

namespace {

// Each row gives one command line and the exact stdout, stderr and status expected.
struct CalcCase {
    const char* name;
    const char* arguments; // after "xover calc", split at blanks
    const char* lang;      // LC_ALL of the run
    // 0 is success, 1 a refused calculation, and 2 a usage error found before any calculation.
    int status;
    // The exact stdout, including the trailing newline. It can be non-empty even with status 1, as
    // RcCapacitorOverflow shows.
    const char* out;
    const char* err;
};

void PrintTo(const CalcCase& c, std::ostream* os)
{
    *os << c.name;
}

// The default locale for runs that do not name one.
const char* const en = "en_US.UTF-8";

// In order: successes, then calculation refusals with status 1, then usage errors with status 2
// that name the faulty option or routine.
const CalcCase kCases[] = {
    {"LowPass", "lowpass --order 2 --family 0 --f 1000 --z 8", en, 0,
     "[{\"label\":\"L1\",\"kind\":11,\"value\":1.8003608,\"value2\":100,\"unit\":\"mH\",\"position\":1},"
     "{\"label\":\"C1\",\"kind\":12,\"value\":14.067307,\"value2\":100,\"unit\":\"µF\",\"position\":2}]\n",
     ""},
    // Decimal comma in an English locale, family left at Butterworth.
    {"HighPassWithDecimalComma", "highpass --order 2 --f 2500,0 --z 6,0", en, 0,
     "[{\"label\":\"C1\",\"kind\":12,\"value\":7.503769,\"value2\":100,\"unit\":\"µF\",\"position\":1},"
     "{\"label\":\"L1\",\"kind\":11,\"value\":0.540195,\"value2\":100,\"unit\":\"mH\",\"position\":2}]\n",
     ""},
    // f1 is the lower edge: 28.1 µF = 1 / (8 ohm · 2π 500 Hz · 1.414).
    {"BandPass", "bandpass --order 2 --f1 500 --f2 4000 --z1 8 --z2 6", en, 0,
     "[{\"label\":\"C1\",\"kind\":12,\"value\":28.139133,\"value2\":100,\"unit\":\"µF\",\"position\":1},"
     "{\"label\":\"L1\",\"kind\":11,\"value\":0.33756766,\"value2\":100,\"unit\":\"mH\",\"position\":1},"
     "{\"label\":\"C2\",\"kind\":12,\"value\":4.689102,\"value2\":100,\"unit\":\"µF\",\"position\":2},"
     "{\"label\":\"L2\",\"kind\":11,\"value\":3.6013,\"value2\":100,\"unit\":\"mH\",\"position\":2}]\n",
     ""},
    {"DividerInGerman", "divider --z 8 --db -6,0", "de_DE.UTF-8", 0,
     "[{\"label\":\"R1\",\"kind\":10,\"value\":3.990502,\"value2\":100,\"unit\":\"ohm\",\"position\":5},"
     "{\"label\":\"R2\",\"kind\":10,\"value\":8.038082,\"value2\":100,\"unit\":\"ohm\",\"position\":6}]\n",
     ""},
    // The section builder numbers the Zobel R1, C2 and the resonance branch L1, C1, R2.
    {"Lcr", "lcr --re 6 --le 0.5 --fmc 50 --qmc 4 --qec 0.5", en, 0,
     "[{\"label\":\"R1\",\"kind\":10,\"value\":6,\"value2\":100,\"unit\":\"ohm\",\"position\":7},"
     "{\"label\":\"C2\",\"kind\":12,\"value\":13.888889,\"value2\":100,\"unit\":\"µF\",\"position\":8},"
     "{\"label\":\"L1\",\"kind\":11,\"value\":9.549296,\"value2\":100,\"unit\":\"mH\",\"position\":9},"
     "{\"label\":\"C1\",\"kind\":12,\"value\":1061.033,\"value2\":100,\"unit\":\"µF\",\"position\":9},"
     "{\"label\":\"R2\",\"kind\":10,\"value\":0.75,\"value2\":100,\"unit\":\"ohm\",\"position\":9}]\n",
     ""},

    {"LowPassOrder5", "lowpass --order 5 --f 1000 --z 8", en, 1, "",
     "error: Abort low-pass calculation (N>Maximum), Order 5\n"},
    {"BandPassEdgesSwapped", "bandpass --order 2 --f1 5000 --f2 4000 --z1 8 --z2 6", en, 1, "",
     "error: Abort calculation bandpass. Cut-off frequency f1 or f2 faulty.\n"},
    {"DividerZeroDbInGerman", "divider --z 8 --db 0,5", "de_DE.UTF-8", 1, "",
     "error: Abort calculation level divider. Attentuation faulty  (0,50)dB\n"},
    {"LcrZeroQec", "lcr --re 6 --le 0.5 --fmc 50 --qmc 4 --qec 0", en, 1, "",
     "error: Abort calculation impedance EQ (LCR) Parameter faulty Re,Le,Qec,Qmc or fmc\n"},
    // A value that cannot be computed is reported; the rest is written and printed.
    {"RcCapacitorOverflow", "rc --re 1e-30 --le 1", en, 1,
     "[{\"label\":\"R1\",\"kind\":10,\"value\":1e-30,\"value2\":100,\"unit\":\"ohm\",\"position\":7}]\n",
     "error: Ce faulty\n"},

    {"NotANumber", "lowpass --order 2 --f 1k --z 8", en, 2, "", "error: --f takes a number: 1k\n"},
    {"OrderMissing", "highpass --f 1000 --z 8", en, 2, "", "error: xover calc highpass needs --order\n"},
    {"ValueMissing", "rc --re 6", en, 2, "", "error: xover calc rc needs --le\n"},
    {"OptionOfAnotherRoutine", "divider --z 8 --db -3 --order 2", en, 2, "",
     "error: option --order does not apply to xover calc divider\n"},
    {"BandPassOrderBeyondTables", "bandpass --order 5 --f1 500 --f2 4000 --z1 8 --z2 6", en, 2, "",
     "error: --order takes 1 to 4 for xover calc bandpass\n"},
    {"UnknownRoutine", "notch --f 1000", en, 2, "",
     "error: xover calc takes lowpass, highpass, bandpass, divider, rc or lcr: notch\n"},
    {"OutWithoutName", "lowpass --order 2 --f 1000 --z 8 --out=", en, 2, "",
     "error: --out needs a file name\n"},
};

// Runs corvana-cli in the locale `lang` with its configuration and documents inside `folder`.
CliResult runIn(const TestFolder& folder, const QStringList& arguments, const char* lang = en)
{
    // LC_ALL varies per case while CORVANA_LANG stays en. Configuration and documents live inside
    // the case's folder.
    return runCorvanaCli(
        arguments, {QStringLiteral("LC_ALL=") + QLatin1String(lang), QStringLiteral("CORVANA_LANG=en"),
                    QStringLiteral("CORVANA_CONFIG_DIR=") + folder.file(QStringLiteral("config")),
                    QStringLiteral("CORVANA_DOCUMENTS_DIR=") + folder.file(QStringLiteral("documents"))});
}

QStringList calcArguments(const char* arguments)
{
    // Splits at single blanks, so "--out=" stays one argument with an empty name, as
    // OutWithoutName needs.
    return QStringList({QStringLiteral("xover"), QStringLiteral("calc")}) +
           QString::fromUtf8(arguments).split(QLatin1Char(' '));
}

class XoverCalc : public ::testing::TestWithParam<CalcCase> {
protected:
    TestFolder folder;
};

TEST_P(XoverCalc, PrintsTheWritesOrTheMessage)
{
    const CalcCase& c = GetParam();
    const CliResult result = runIn(folder, calcArguments(c.arguments), c.lang);
    // All three outputs are compared exactly, so a number printed with different digits fails just
    // as a wrong status does.
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(result.out, QString::fromUtf8(c.out));
    EXPECT_EQ(result.err, QString::fromUtf8(c.err));
}

INSTANTIATE_TEST_SUITE_P(Cases, XoverCalc, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// --out: what `xover show` reads back from the written file.
struct WrittenCase {
    const char* name;
    const char* arguments; // "--out FILE" is added
    const char* lang;
    // FW-Typ is not a key of "basis"; the test copies filterTypeByte into basis under that name
    // before comparing.
    const char* basis; // fields of "basis" (and filterTypeByte as FW-Typ) as shown
    const char* simu;  // fields of "simu" as shown
    // For example "11/1@2,1:1" is kind 11, number 1, column 2, row 1, position 1.
    const char* cells; // the non-empty cells row by row, each kind/number@column,row:position
};

void PrintTo(const WrittenCase& c, std::ostream* os)
{
    *os << c.name;
}

// The German locale, whose decimal comma changes how arguments such as 6,5 are parsed.
const char* const de = "de_DE.UTF-8";

// The file's FW-Typ cannot say "not set", so dividers and equalizers read back Filtertyp 0.
const WrittenCase kWrittenCases[] = {
    {"LowPassBessel3", "lowpass --order 3 --family 1 --f 2000 --z 8", en,
     "fu=2000 fo=0 Zu=8 Zo=8 db=0 Filterart=1 Filtertyp=2 FilterOrdnungdB=18 FW-Typ=2", "R=8 Re=4 Typ=0",
     "11/1@2,1:1 11/2@4,1:3 12/1@3,2:2 1/1@5,3:10"},
    {"HighPassLinkwitzRiley4InGerman", "highpass --order 4 --family 5 --f 2500 --z 6,5", de,
     "fu=2500 fo=0 Zu=6.5 Zo=6.5 db=0 Filterart=5 Filtertyp=1 FilterOrdnungdB=24 FW-Typ=1",
     "R=6,5 Re=4 Typ=0", "12/1@2,1:1 12/2@4,1:3 11/1@3,2:2 11/2@5,2:4 1/1@6,3:10"},
    // A family outside the list is calculated, and so recorded, as Butterworth.
    {"LowPassUnknownFamily", "lowpass --order 1 --family 9 --f 300 --z 4", en,
     "fu=300 fo=0 Zu=4 Zo=4 db=0 Filterart=0 Filtertyp=2 FilterOrdnungdB=6 FW-Typ=2", "R=4 Re=4 Typ=0",
     "11/1@2,1:1 1/1@3,3:10"},
    {"BandPass", "bandpass --order 2 --f1 500 --f2 4000 --z1 8 --z2 6", en,
     "fu=500 fo=4000 Zu=8 Zo=6 db=0 Filterart=0 Filtertyp=4 FilterOrdnungdB=12 FW-Typ=4", "R=8 Re=4 Typ=0",
     "12/1@2,1:1 11/1@3,1:1 12/2@4,2:2 11/2@5,2:2 1/1@6,3:10"},
    {"Divider", "divider --z 8 --db -6", en,
     "fu=0 fo=0 Zu=8 Zo=8 db=-6 Filterart=-1 Filtertyp=0 FilterOrdnungdB=-1 FW-Typ=0", "R=8 Re=4 Typ=0",
     "10/1@6,1:5 10/2@7,3:6 1/1@8,3:10"},
    {"Rc", "rc --re 6 --le 0.5", en,
     "fu=0 fo=0 Zu=6 Zo=6 db=0 Filterart=-1 Filtertyp=0 FilterOrdnungdB=-1 FW-Typ=0", "R=6 Re=6 Typ=0",
     "10/1@6,3:7 1/1@7,3:10 12/1@6,4:8"},
    {"Lcr", "lcr --re 6 --le 0.5 --fmc 50 --qmc 4 --qec 0.5", en,
     "fu=0 fo=0 Zu=6 Zo=6 db=0 Filterart=-1 Filtertyp=0 FilterOrdnungdB=-1 FW-Typ=0", "R=6 Re=6 Typ=0",
     "10/1@6,2:7 10/2@7,3:9 1/1@9,3:10 12/2@6,4:8 12/1@8,4:9 11/1@8,5:9"},
};

QJsonValue jsonOf(const CliResult& result)
{
    const QJsonDocument json = QJsonDocument::fromJson(result.out.toUtf8());
    return json.isArray() ? QJsonValue(json.array()) : QJsonValue(json.object());
}

// "key=value ..." of the keys in `expected`, as `object` holds them.
QString fieldsOf(const QJsonObject& object, const QString& expected)
{
    // Checks presence and value together. A string is copied as is, and any other value is printed
    // with QString::number, so a missing key reads "key=0". In the German case R=6,5 matches only
    // if show gives R as the string "6,5", while Zu=6.5 must be a number.
    QStringList fields;
    for (const QString& entry : expected.split(QLatin1Char(' '))) {
        // The key is the text before the first '='; the expected value is taken from the same
        // entry only for the comparison.
        const QString key = entry.section(QLatin1Char('='), 0, 0);
        const QJsonValue value = object[key];
        fields << key + QLatin1Char('=') +
                      (value.isString() ? value.toString() : QString::number(value.toDouble()));
    }
    return fields.join(QLatin1Char(' '));
}

QString cellsOf(const QJsonArray& cells)
{
    QStringList texts;
    for (const QJsonValue& value : cells) {
        const QJsonObject cell = value.toObject();
        texts << QStringLiteral("%1/%2@%3,%4:%5")
                     .arg(cell["kind"].toInt())
                     .arg(cell["number"].toInt())
                     .arg(cell["col"].toInt())
                     .arg(cell["row"].toInt())
                     .arg(cell["position"].toInt());
    }
    return texts.join(QLatin1Char(' '));
}

QString labelOf(const QJsonObject& cell)
{
    // Maps kinds 10–14 to R, L or C plus the number, so kind 13 number 2 gives "L2", the same
    // label calc prints. An unknown kind gets only the number, because QMap::value returns an
    // empty string.
    static const QMap<int, QString> prefixes = {{10, "R"}, {11, "L"}, {12, "C"}, {13, "L"}, {14, "C"}};
    return prefixes.value(cell["kind"].toInt()) + QString::number(cell["number"].toInt());
}

class XoverCalcOut : public ::testing::TestWithParam<WrittenCase> {
protected:
    TestFolder folder;
};

TEST_P(XoverCalcOut, WritesAFileThatShowReadsBack)
{
    const WrittenCase& c = GetParam();
    // The space and the ä check that a non-ASCII path survives writing and reading back.
    const QString file = folder.file(QStringLiteral("Weiche ä.fwd"));
    const CliResult plain = runIn(folder, calcArguments(c.arguments), c.lang);
    const CliResult written =
        runIn(folder, calcArguments(c.arguments) + QStringList{QStringLiteral("--out"), file}, c.lang);
    ASSERT_EQ(written.status, 0) << qPrintable(written.err);
    EXPECT_EQ(written.err, "");
    // With --out the printed parts must equal the plain run's parts, and nothing may go to stderr.
    EXPECT_EQ(written.out, plain.out);

    const CliResult shown = runIn(folder, {QStringLiteral("xover"), QStringLiteral("show"), file});
    ASSERT_EQ(shown.status, 0) << qPrintable(shown.err);
    QJsonObject document = jsonOf(shown).toObject();
    QJsonObject basis = document["basis"].toObject();
    // Moving filterTypeByte into basis lets one fieldsOf call check FW-Typ with the other basis
    // fields.
    basis["FW-Typ"] = document.value("filterTypeByte");
    EXPECT_EQ(fieldsOf(basis, QString::fromUtf8(c.basis)), QString::fromUtf8(c.basis));
    EXPECT_EQ(fieldsOf(document["simu"].toObject(), QString::fromUtf8(c.simu)), QString::fromUtf8(c.simu));
    const QJsonArray cells = document["cells"].toArray();
    EXPECT_EQ(cellsOf(cells), QString::fromUtf8(c.cells));
    const CliResult simulated = runIn(folder, {QStringLiteral("xover"), QStringLiteral("simulate"), file});
    // The written file must also be accepted by the simulator, not only by show.
    EXPECT_EQ(simulated.status, 0) << qPrintable(simulated.err);

    // Each value as the routine wrote it, to the two decimals the file keeps.
    QMap<QString, QJsonObject> parts;
    for (const QJsonValue& cell : cells)
        parts.insert(labelOf(cell.toObject()), cell.toObject());
    for (const QJsonValue& value : jsonOf(written).toArray()) {
        const QString label = value.toObject()["label"].toString();
        ASSERT_TRUE(parts.contains(label)) << qPrintable(label);
        // A tolerance of 0.005 is half of the second decimal the file keeps, so 1.8003608 mH
        // stored as 1.80 still matches.
        EXPECT_NEAR(parts[label]["value"].toDouble(), value.toObject()["value"].toDouble(), 0.005)
            << qPrintable(label);
        EXPECT_EQ(parts[label]["value2"].toDouble(), 100.0) << qPrintable(label);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, XoverCalcOut, ::testing::ValuesIn(kWrittenCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A written second-order low-pass at 2000 Hz for 8 ohm simulates as the textbook ladder of the
// values the file holds: the amplifier's 10 mΩ and the coil with its 100 mΩ in series, the
// capacitor across the 8 ohm.
struct SimulatedCase {
    const char* name;
    const char* family;
    // The expected level at 2001 Hz, the simulated point next to the 2000 Hz corner.
    double dbAtCorner;
};

void PrintTo(const SimulatedCase& c, std::ostream* os)
{
    *os << c.name;
}

const SimulatedCase kSimulatedCases[] = {
    {"Butterworth", "0", -3.01},
    {"LinkwitzRiley", "5", -6.02},
};

class XoverCalcOutSimulated : public ::testing::TestWithParam<SimulatedCase> {
protected:
    TestFolder folder;
};

TEST_P(XoverCalcOutSimulated, FollowsTheLadderOfTheWrittenValues)
{
    const SimulatedCase& c = GetParam();
    const QString file = folder.file(QStringLiteral("Tiefpass ö.fwd"));
    const CliResult calc = runIn(folder, {"xover", "calc", "lowpass", "--order", "2", "--family", c.family,
                                          "--f", "2000", "--z", "8", "--out", file});
    ASSERT_EQ(calc.status, 0) << qPrintable(calc.err);
    const QJsonArray cells = jsonOf(runIn(folder, {"xover", "show", file})).toObject()["cells"].toArray();
    // A second-order low-pass reads back as the coil, the capacitor and one more cell. The coil
    // and capacitor values are taken from the first two.
    ASSERT_EQ(cells.size(), 3);
    // The file holds mH, mΩ and µF. Dividing by 1e3, 1e3 and 1e6 gives henry, ohm and farad, so
    // the coil's 100 mΩ becomes 0.1 Ω.
    const double inductance = cells[0].toObject()["value"].toDouble() / 1e3;
    const double coilResistance = cells[0].toObject()["value2"].toDouble() / 1e3;
    const double capacitance = cells[1].toObject()["value"].toDouble() / 1e6;

    const CliResult simulated = runIn(folder, {"xover", "simulate", file});
    ASSERT_EQ(simulated.status, 0) << qPrintable(simulated.err);
    QStringList rows = simulated.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // 364 rows are the header plus 363 frequency points.
    ASSERT_EQ(rows.size(), 364);
    EXPECT_EQ(rows.takeFirst(), "f_hz,y,phase_deg");
    double previous = 0.0;
    for (const QString& row : rows) {
        const QStringList fields = row.split(QLatin1Char(','));
        const double f = fields[0].toDouble();
        const double db = fields[1].toDouble();
        const double w = 2 * std::numbers::pi * f;
        // The capacitor in parallel with 8 ohm, 8 / (1 + jω·8·C).
        const std::complex<double> shunt = 8.0 / std::complex<double>(1.0, w * 8.0 * capacitance);
        // A divider: the shunt over the shunt plus the series branch. That branch is 0.01 Ω for
        // the amplifier, plus the coil's resistance and jωL.
        const std::complex<double> h =
            shunt / (std::complex<double>(0.01 + coilResistance, w * inductance) + shunt);
        // 0.005 dB allows only the rounding of the printed value, so this checks the simulator's
        // model point by point.
        ASSERT_NEAR(db, 20 * std::log10(std::abs(h)), 0.005) << f << " Hz";
        // 100 Hz lies far below the corner, so the level must be close to 0 dB. The exact
        // comparisons rely on 100 and 2001 being printed exactly as grid points.
        if (f == 100) {
            EXPECT_NEAR(db, 0.0, 0.15);
        } else if (f == 2001) {
            EXPECT_NEAR(db, c.dbAtCorner, 0.2);
        } else if (f > 2001) {
            // Above the corner the level must fall strictly from one point to the next.
            EXPECT_LT(db, previous) << f << " Hz";
        }
        previous = db;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, XoverCalcOutSimulated, ::testing::ValuesIn(kSimulatedCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A refused calculation, or wrong usage, leaves the target as it was and no file beside it.
struct RefusedCase {
    const char* name;
    const char* arguments;
    int status;
};

void PrintTo(const RefusedCase& c, std::ostream* os)
{
    *os << c.name;
}

// Three calculation refusals with status 1 and one usage error with status 2, each given an
// existing target.
const RefusedCase kRefusedCases[] = {
    {"LowPassOrder5", "lowpass --order 5 --f 1000 --z 8", 1},
    {"BandPassEdgesSwapped", "bandpass --order 2 --f1 5000 --f2 4000 --z1 8 --z2 6", 1},
    {"DividerWithoutAttenuation", "divider --z 8 --db 0", 1},
    {"NotANumber", "highpass --order 2 --f 2k --z 8", 2},
};

class XoverCalcOutRefused : public ::testing::TestWithParam<RefusedCase> {
protected:
    TestFolder folder;
};

TEST_P(XoverCalcOutRefused, WritesNoFile)
{
    const RefusedCase& c = GetParam();
    // A subfolder holding a target with known content, which the refused run must not touch.
    const QString file = folder.write(QStringLiteral("Ausgabe/Weiche ä.fwd"), "before");
    const CliResult result =
        runIn(folder, calcArguments(c.arguments) + QStringList{QStringLiteral("--out"), file});
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(folder.read(QStringLiteral("Ausgabe/Weiche ä.fwd")), "before");
    // Listing hidden files as well means any temporary or backup file left beside the target also
    // fails the test.
    EXPECT_EQ(QDir(folder.file(QStringLiteral("Ausgabe"))).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("Weiche ä.fwd")});
}

INSTANTIATE_TEST_SUITE_P(Cases, XoverCalcOutRefused, ::testing::ValuesIn(kRefusedCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(XoverCalcOutFailure, AFolderThatDoesNotExistFailsWithTheMessage)
{
    TestFolder folder;
    // The folder "fehlt" is never created, so the write has nowhere to go.
    const QString file = folder.file(QStringLiteral("fehlt/Weiche ä.fwd"));
    const CliResult result = runIn(folder, calcArguments("lowpass --order 2 --f 2000 --z 8") +
                                               QStringList{QStringLiteral("--out"), file});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err,
              QStringLiteral("error: Fehler beim Schreiben der FW-Datei! ") + file + QLatin1Char('\n'));
    // A failed write must not create the missing folder on the way.
    EXPECT_FALSE(QFileInfo::exists(folder.file(QStringLiteral("fehlt"))));
}

} // namespace
