/*
 * Runs `xover assist` against the templates in the source tree for a table of cases. Each result
 * is compared as the valued cells and basis fields of its JSON output, or as its exact stderr and
 * exit status. Case arguments and error texts write "@" for the templates folder, and it is filled
 * in before running and comparing. A second test checks that --out writes a file that `xover show`
 * reads back to the same grid, and that a refused run leaves that file untouched.
 */
#include "test_support.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <ostream>

namespace {

// Each row drives one parameterised case. On status 0 the JSON is compared, and on any other
// status stdout must be empty.
struct AssistCase {
    const char* name;
    const char* arguments; // after "xover assist", split at blanks; "@" is the templates folder
    // Status 0 means a result was printed, 1 that the assistant refused, and 2 a usage error, as
    // the table uses them.
    int status;
    // For example "13/1@2,1=4.244" is kind 13, number 1, column 2, row 1, value 4.244; cells
    // appear in array order.
    const char* parts; // the valued cells as kind/number@column,row=value (4 digits)
    const char* basis; // fu fo Zu Zo Filtertyp FilterOrdnungdB as shown
    // The exact stderr text, where "@" is replaced by the templates folder before comparing.
    const char* err;
};

// gtest calls this to print a failing parameter as its name rather than as raw bytes.
void PrintTo(const AssistCase& c, std::ostream* os)
{
    *os << c.name;
}

// Kinds: 10 resistor, 11 air-core coil, 12 film capacitor, 13 ferrite-core coil, 14 electrolytic.
// With the default thresholds (1 mH, 10 µF) a coil of 6 mH is ferrite-core, a capacitor of 47 µF
// electrolytic.
const AssistCase kCases[] = {
    {"LowPass1", "@/TP1.fwv --f1 300 --z1 8", 0, "13/1@2,1=4.244", "fu=300 fo=0 Zu=8 Zo=8 Filtertyp=2 dB=6", ""},
    {"LowPass2", "@/TP2.fwv --f1 2000 --z1 8", 0, "11/1@2,1=0.9002 12/1@3,3=7.034",
     "fu=2000 fo=0 Zu=8 Zo=8 Filtertyp=2 dB=12", ""},
    {"HighPass3", "@/HP3.fwv --f1 300 --z1 8", 0, "14/1@2,1=44.21 14/2@4,1=132.6 11/1@3,3=3.183",
     "fu=300 fo=0 Zu=8 Zo=8 Filtertyp=1 dB=18", ""},
    // The lower edge takes Z1, the upper Z2.
    {"BandPass2", "@/BP2.fwv --f1 300 --z1 8 --f2 3000 --z2 6", 0,
     "14/1@2,1=46.9 11/1@3,1=0.4501 13/2@3,3=6.002 12/2@4,3=6.252",
     "fu=300 fo=3000 Zu=8 Zo=6 Filtertyp=4 dB=12", ""},
    // A template without an upper edge ignores it.
    {"LowPassIgnoresTheUpperEdge", "@/TP1.fwv --f1 300 --z1 8 --f2 10 --z2 x", 0, "13/1@2,1=4.244",
     "fu=300 fo=0 Zu=8 Zo=8 Filtertyp=2 dB=6", ""},
    {"LinkwitzRiley4", "@/HP4.fwv --f1 2500 --z1 6 --family 5", 0,
     "12/1@2,1=5.629 12/2@4,1=11.26 11/1@3,3=0.2401 11/2@5,3=1.08",
     "fu=2500 fo=0 Zu=6 Zo=6 Filtertyp=1 dB=24", ""},

    {"FrequencyZero", "@/TP2.fwv --f1 0 --z1 8", 1, "", "", "error: Input missed data: fg/Lower(Hz) on tab 1 \n"},
    {"UpperEdgeBelowLower", "@/BP2.fwv --f1 3000 --z1 8 --f2 300 --z2 6", 1, "", "",
     "error: Abort calculation bandpass. Cut-off frequency f1 or f2 faulty.\n"
     "error: Parameter issue! Please check the inputs.\n"},
    {"ImpedanceNoNumber", "@/TP2.fwv --f1 2000 --z1 eight", 1, "", "", "error: Z1 invalid,\n"},
    {"LinkwitzRileyOddOrder", "@/TP3.fwv --f1 300 --z1 8 --family 5", 1, "", "",
     "error: Only slope 2. and 4. allowed with a Linkwitz-Riley filter\n"},
    {"TemplateMissing", "@/TP9.fwv --f1 300 --z1 8", 1, "", "", "error: Crossover template missing <@/TP9.fwv> !\n"},
    {"ImpedanceMissing", "@/TP2.fwv --f1 300", 2, "", "", "error: xover assist needs --z1\n"},
    {"FamilyOutOfRange", "@/TP2.fwv --f1 300 --z1 8 --family 6", 2, "", "", "error: --family takes 0 to 5: 6\n"},
};

QString templates()
{
    return sourcePath(QStringLiteral("data/templates"));
}

CliResult runIn(const TestFolder& folder, const QStringList& arguments)
{
    // Fixes the English locale and language so numbers and messages match the table. Configuration
    // and documents point into the case's own folder.
    return runCorvanaCli(arguments,
                         {QStringLiteral("LC_ALL=en_US.UTF-8"), QStringLiteral("CORVANA_LANG=en"),
                          QStringLiteral("CORVANA_CONFIG_DIR=") + folder.file(QStringLiteral("config")),
                          QStringLiteral("CORVANA_DOCUMENTS_DIR=") + folder.file(QStringLiteral("documents"))});
}

QStringList assistArguments(const char* arguments)
{
    // For example "@/TP1.fwv --f1 300 --z1 8" becomes xover assist <templates>/TP1.fwv --f1 300
    // --z1 8, with arguments split at single blanks.
    return QStringList({QStringLiteral("xover"), QStringLiteral("assist")}) +
           QString::fromUtf8(arguments).replace(QLatin1Char('@'), templates()).split(QLatin1Char(' '));
}

// Drops every cell whose value is 0 and prints the rest with `digits` significant digits. With 4
// digits 132.6 stays 132.6; with 2 it becomes 1.3e+02, which hides the rounding a written file
// applies.
QString partsOf(const QJsonArray& cells, int digits = 4)
{
    QStringList texts;
    for (const QJsonValue& value : cells) {
        const QJsonObject cell = value.toObject();
        if (cell["value"].toDouble() == 0)
            continue;
        texts << QStringLiteral("%1/%2@%3,%4=%5")
                     .arg(cell["kind"].toInt())
                     .arg(cell["number"].toInt())
                     .arg(cell["col"].toInt())
                     .arg(cell["row"].toInt())
                     .arg(QString::number(cell["value"].toDouble(), 'g', digits));
    }
    return texts.join(QLatin1Char(' '));
}

QString basisOf(const QJsonObject& basis)
{
    // Whole numbers print without decimals, so 300.0 reads as "300" and 0 as "0", matching the
    // table's basis strings.
    return QStringLiteral("fu=%1 fo=%2 Zu=%3 Zo=%4 Filtertyp=%5 dB=%6")
        .arg(basis["fu"].toDouble())
        .arg(basis["fo"].toDouble())
        .arg(basis["Zu"].toDouble())
        .arg(basis["Zo"].toDouble())
        .arg(basis["Filtertyp"].toInt())
        .arg(basis["FilterOrdnungdB"].toInt());
}

class XoverAssist : public ::testing::TestWithParam<AssistCase> {
protected:
    // Each case gets a fresh folder, so config or documents written by one case cannot reach the
    // next.
    TestFolder folder;
};

TEST_P(XoverAssist, PlacesTheCalculatedNetworkOrRefusesWithTheAssistantsMessage)
{
    const AssistCase& c = GetParam();
    const CliResult result = runIn(folder, assistArguments(c.arguments));
    // Prints stderr when the status differs, which shows the reason for an unexpected refusal.
    EXPECT_EQ(result.status, c.status) << result.err.toStdString();
    EXPECT_EQ(result.err, QString::fromUtf8(c.err).replace(QLatin1Char('@'), templates()));
    // A refusal must not print a partial result, so stdout is checked empty before returning.
    if (c.status != 0) {
        EXPECT_TRUE(result.out.isEmpty());
        return;
    }
    const QJsonObject json = QJsonDocument::fromJson(result.out.toUtf8()).object();
    EXPECT_EQ(partsOf(json["cells"].toArray()), QString::fromUtf8(c.parts));
    EXPECT_EQ(basisOf(json["basis"].toObject()), QString::fromUtf8(c.basis));
}

INSTANTIATE_TEST_SUITE_P(Cases, XoverAssist, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// --out writes the file `xover show` reads back as the printed grid (the file keeps two decimals
// of each value); a refused build leaves an existing file as it was.
TEST(XoverAssistOut, WritesWhatItWouldPrintAndKeepsTheFileOnRefusal)
{
    TestFolder folder;
    const QString out = folder.file(QStringLiteral("lowpass.fwd"));
    const QStringList printArguments = assistArguments("@/TP2.fwv --f1 2000 --z1 8");
    // The plain run gives the reference JSON that the written file must reproduce.
    const CliResult printed = runIn(folder, printArguments);
    ASSERT_EQ(printed.status, 0);

    const CliResult written = runIn(folder, printArguments + QStringList{QStringLiteral("--out"), out});
    ASSERT_EQ(written.status, 0) << written.err.toStdString();
    // With --out the result goes only to the file, so nothing may be printed.
    EXPECT_TRUE(written.out.isEmpty());
    const CliResult shown = runIn(folder, {QStringLiteral("xover"), QStringLiteral("show"), out});
    ASSERT_EQ(shown.status, 0);
    const QJsonObject shownJson = QJsonDocument::fromJson(shown.out.toUtf8()).object();
    const QJsonObject printedJson = QJsonDocument::fromJson(printed.out.toUtf8()).object();
    EXPECT_EQ(shownJson["basis"], printedJson["basis"]);
    // Cells are compared at two significant digits because the file keeps two decimals. The count
    // is compared separately because partsOf hides zero cells.
    EXPECT_EQ(partsOf(shownJson["cells"].toArray(), 2), partsOf(printedJson["cells"].toArray(), 2));
    EXPECT_EQ(shownJson["cells"].toArray().size(), printedJson["cells"].toArray().size());

    const CliResult refused = runIn(
        folder, assistArguments("@/TP2.fwv --f1 0 --z1 8") + QStringList{QStringLiteral("--out"), out});
    EXPECT_EQ(refused.status, 1);
    // Identical `xover show` output proves the refused run left the file as it was.
    EXPECT_EQ(runIn(folder, {QStringLiteral("xover"), QStringLiteral("show"), out}).out, shown.out);
}

} // namespace
