#include "test_support.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct CalcCase {
    const char* name;
    const char* arguments; // after "xover calc", split at blanks
    const char* lang;      // LC_ALL of the run
    int status;
    const char* out;
    const char* err;
};

void PrintTo(const CalcCase& c, std::ostream* os)
{
    *os << c.name;
}

const char* const en = "en_US.UTF-8";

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
};

class XoverCalc : public ::testing::TestWithParam<CalcCase> {
protected:
    TestFolder folder;
};

TEST_P(XoverCalc, PrintsTheWritesOrTheMessage)
{
    const CalcCase& c = GetParam();
    const QStringList arguments = QStringList({QStringLiteral("xover"), QStringLiteral("calc")}) +
                                  QString::fromUtf8(c.arguments).split(QLatin1Char(' '));
    const CliResult result = runCorvanaCli(
        arguments, {QStringLiteral("LC_ALL=") + QLatin1String(c.lang), QStringLiteral("CORVANA_LANG=en"),
                    QStringLiteral("CORVANA_CONFIG_DIR=") + folder.file(QStringLiteral("config")),
                    QStringLiteral("CORVANA_DOCUMENTS_DIR=") + folder.file(QStringLiteral("documents"))});
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(result.out, QString::fromUtf8(c.out));
    EXPECT_EQ(result.err, QString::fromUtf8(c.err));
}

INSTANTIATE_TEST_SUITE_P(Cases, XoverCalc, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
