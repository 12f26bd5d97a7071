/*
 * Runs the command-line "box" subcommand (sealed, vented, tl) for each row of a table and compares
 * exit status, stdout and stderr exactly. Each row's argument text has a placeholder word swapped
 * for one of four driver option sets, is split at blanks and prefixed with "box". It then runs
 * under the row's locale with the config and documents folders pointed into a per-test folder.
 * Every row with status 0 expects one JSON line and empty stderr; every row with status 1 or 2
 * expects empty stdout and one error line.
 */
#include "test_support.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

// One table row; `name` becomes the gtest test name, so it must be unique and made only of
// letters, digits and underscores.
struct BoxCase {
    const char* name;
    const char* arguments; // after "box", split at blanks; DRIVER stands for the driver options
    const char* lang;      // LC_ALL of the run
    int status;
    const char* out;
    const char* err;
};

// gtest prints the parameter of a failing case through this, so a failure shows just the case
// name.
void PrintTo(const BoxCase& c, std::ostream* os)
{
    *os << c.name;
}

const char* const en = "en_US.UTF-8";
const char* const de = "de_DE.UTF-8";

// Qts 0.4, Vas 50 l, fs 30 Hz; Qes·Qms/(Qes + Qms) = 0.4.
const char* const kDriver =
    "--fs 30 --qts 0.4 --qes 0.45 --qms 3.6 --vas 50 --re 6.2 --le 0.8 --sd 220 --xmax 5 --power 100";
// The same values as kDriver with decimal commas, read under the German locale; the results match
// the English rows, and the JSON keeps decimal points either way.
const char* const kDriverGerman =
    "--fs 30 --qts 0,4 --qes 0,45 --qms 3,6 --vas 50 --re 6,2 --le 0,8 --sd 220 --xmax 5 --power 100";
// Qts 0.43 from Qes 0.5 and Qms 3 at Re 6 ohm, for the Qts adjustment.
const char* const kDriverRg =
    "--fs 30 --qts 0.43 --qes 0.5 --qms 3 --vas 50 --re 6 --le 0.8 --sd 220 --xmax 5 --power 100";
// kDriver without --le; rows using it expect the calculation to fail.
const char* const kNoLe =
    "--fs 30 --qts 0.4 --qes 0.45 --qms 3.6 --vas 50 --re 6.2 --sd 220 --xmax 5 --power 100";

// Trace of SealedResonance: fr 60 = 30·√(50/V + 1) gives √(50/V + 1) = 2, so V = 50/3 ≈ 16.67 l
// and Qtc = 0.4·2 = 0.8. A leading "--lang de" switches the messages to German even though
// CORVANA_LANG=en is set for every run.
const BoxCase kCases[] = {
    // 50/((0.707/0.4)² − 1) = 23.54 l, net 23.54/1.2 = 19.62 l, 0.707/0.4·30 = 53.025 Hz.
    {"SealedQTotal", "sealed DRIVER --qtc 0.707 --damping 20", en, 0,
     "{\"volume\":23.539865,\"netVolume\":19.616554,\"fr\":53.025,\"qtc\":0.707}\n", ""},
    {"SealedQTotalGerman", "sealed GERMAN --qtc 0,707 --damping 20", de, 0,
     "{\"volume\":23.539865,\"netVolume\":19.616554,\"fr\":53.025,\"qtc\":0.707}\n", ""},
    // 20 l net act as 24 l: Qtc = 0.4·√(50/24 + 1), fr = 30·√(50/24 + 1).
    {"SealedNetVolume", "sealed DRIVER --vn 20 --damping 20", en, 0,
     "{\"volume\":24,\"netVolume\":20,\"fr\":52.67827,\"qtc\":0.7023769}\n", ""},
    {"SealedResonance", "sealed DRIVER --fr 60", en, 0,
     "{\"volume\":16.666668,\"netVolume\":16.666668,\"fr\":60,\"qtc\":0.8}\n", ""},
    // Rg 1 ohm raises Qts from 0.43 to 0.49 (shown with 2 decimals): 29.35 l become 46.22 l.
    {"SealedWithoutRg", "sealed RG --qtc 0.707", en, 0,
     "{\"volume\":29.353958,\"netVolume\":29.353958,\"fr\":49.32558,\"qtc\":0.707}\n", ""},
    {"SealedWithRg", "sealed RG --qtc 0.707 --rg 1", en, 0,
     "{\"volume\":46.217693,\"netVolume\":46.217693,\"fr\":43.285713,\"qtc\":0.707}\n", ""},
    {"SealedQtcEqualsQts", "sealed DRIVER --qtc 0.4", en, 1, "",
     "error: Enclosure total Q factor less then driver Qts! Adjust total Q factor.\n"},
    {"SealedQtcBelowQtsInGerman", "--lang de sealed GERMAN --qtc 0,3", de, 1, "",
     "error: Gesamtgüte des Gehäuses kleiner als Qts des Chassis! Gesamtgüte anpassen.\n"},
    {"SealedWithoutLe", "sealed NOLE --qtc 0.707", en, 1, "",
     "error: Calculation failed! Correct red tagged T-S parameter!\n"},
    {"SealedNetVolumeUnreadable", "sealed DRIVER --vn 20l", en, 1, "", "error: Volume input wrong!\n"},
    {"SealedRgUnreadable", "sealed RG --qtc 0.707 --rg -1", en, 1, "", "error: Rg input wrong!\n"},
    {"SealedTwoModes", "sealed DRIVER --qtc 0.707 --vn 3", en, 2, "",
     "error: box sealed takes one of --qtc, --vn and --fr\n"},
    {"SealedNoMode", "sealed DRIVER", en, 2, "", "error: box sealed needs --qtc, --vn or --fr\n"},

    // Automatic: 15·50·0.4^2.87 = 54.07 l, fb 28.74 Hz, f3 28.13 Hz; the 7 cm port is 19.48 cm.
    {"VentedAutomatic", "vented DRIVER --port round:7", en, 0,
     "{\"vb\":54.07213,\"fb\":28.741972,\"f3\":28.132648,\"portArea\":38.48451,\"portLength\":19.480497}\n",
     ""},
    // Vb = Vas tunes to fb = fs = 30 Hz: 29830·38.48/(900·50) − √38.48 = 19.30 cm.
    {"VentedAreaAtFs", "vented GERMAN --port area:38,48 --vb 50", de, 0,
     "{\"vb\":50,\"fb\":30,\"f3\":30,\"portArea\":38.48,\"portLength\":19.304739,\"ripple\":0.29250595}\n",
     ""},
    {"VentedSquareWithVolume", "vented DRIVER --port square:5x10 --vb 40", en, 0,
     "{\"vb\":40,\"fb\":32.220512,\"f3\":33.54102,\"portArea\":50,\"portLength\":28.84579,\"ripple\":0."
     "83520204}\n",
     ""},
    {"VentedPortZero", "vented DRIVER --port round:0", en, 1, "", "error: Port size input wrong!\n"},
    {"VentedFatalInGerman", "--lang de vented NOLE --port round:7", de, 1, "",
     "error: Berechnung nicht möglich (Fehler in den T-S-Daten)! Rot markierte T-S-Parameter korrigieren.\n"},
    {"VentedUnknownPort", "vented DRIVER --port hex:3", en, 2, "",
     "error: box vented needs --port round:D, square:HxW or area:A\n"},

    // 343·0.8/(4·40) − 0.15 = 1.565 m; 220 mm driver and 22 mm panels give 26.4 cm outside.
    {"LineDefaults", "tl --width-mm 220 --thickness-mm 22 --fs 40 --sd 340", en, 0,
     "{\"outerWidth\":26.4,\"innerWidth\":22,\"areaExit\":340,\"areaDriver\":510,\"depthExit\":15.454545,"
     "\"depthDriver\":23.181818,\"boxDepth\":45.236362,\"lineLength\":1.565}\n",
     ""},
    // 300·1/160 − 0.1 = 1.775 m.
    {"LineFactors", "tl --width-mm 220 --thickness-mm 22 --fs 40 --sd 340 --c 300 --rf 1 --vf 0,1", de, 0,
     "{\"outerWidth\":26.4,\"innerWidth\":22,\"areaExit\":340,\"areaDriver\":510,\"depthExit\":15.454545,"
     "\"depthDriver\":23.181818,\"boxDepth\":45.236362,\"lineLength\":1.775}\n",
     ""},
    {"LineSdWithDecimals", "tl --width-mm 220 --thickness-mm 22 --fs 40 --sd 123,5", en, 1, "",
     "error: Transmission-Line: Driver Sd wrong!\n"},
    {"LineTooShort", "tl --width-mm 220 --thickness-mm 22 --fs 1000 --sd 340", en, 1, "",
     "error: Design invalid. Check line length. Change the parameter or select another driver.\n"},
    {"LineWithoutFs", "tl --width-mm 220 --thickness-mm 22 --sd 340", en, 1, "",
     "error: Transmission-Line: fs missing! Enter \"fs\" in Hz\n"},
    {"LineWithoutThickness", "tl --width-mm 220 --fs 40 --sd 340", en, 2, "",
     "error: box tl needs --width-mm and --thickness-mm\n"},
    {"LineSpeedOfSoundNoNumber", "tl --width-mm 220 --thickness-mm 22 --fs 40 --sd 340 --c fast", en, 2, "",
     "error: --c takes a whole number of m/s up to 65535: fast\n"},
};

// gtest builds a new fixture for each case, so every run gets its own TestFolder.
class BoxCli : public ::testing::TestWithParam<BoxCase> {
protected:
    TestFolder folder;
};

TEST_P(BoxCli, PrintsTheResultOrTheMessage)
{
    const BoxCase& c = GetParam();
    QString arguments = QString::fromUtf8(c.arguments);
    // replace is case-sensitive and the inserted options are lower-case, so "--rg 1" is left alone
    // and no later placeholder can match inside an earlier expansion.
    arguments.replace(QStringLiteral("DRIVER"), QString::fromUtf8(kDriver));
    arguments.replace(QStringLiteral("GERMAN"), QString::fromUtf8(kDriverGerman));
    arguments.replace(QStringLiteral("RG"), QString::fromUtf8(kDriverRg));
    arguments.replace(QStringLiteral("NOLE"), QString::fromUtf8(kNoLe));
    // Split at single spaces: rows must use exactly one blank between words, and no option value
    // may contain a blank.
    const QStringList words = QStringList{QStringLiteral("box")} + arguments.split(QLatin1Char(' '));
    // LC_ALL sets the locale the number arguments are read in; CORVANA_LANG=en fixes the message
    // language unless --lang is given.
    const CliResult result = runCorvanaCli(
        words, {QStringLiteral("LC_ALL=") + QLatin1String(c.lang), QStringLiteral("CORVANA_LANG=en"),
                QStringLiteral("CORVANA_CONFIG_DIR=") + folder.file(QStringLiteral("config")),
                QStringLiteral("CORVANA_DOCUMENTS_DIR=") + folder.file(QStringLiteral("documents"))});
    // Exact comparisons: the trailing newline and every printed digit must match.
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(result.out, QString::fromUtf8(c.out));
    EXPECT_EQ(result.err, QString::fromUtf8(c.err));
}

// Test names come from the rows, so a failing case is reported as, e.g.,
// Cases/BoxCli.PrintsTheResultOrTheMessage/SealedWithRg.
INSTANTIATE_TEST_SUITE_P(Cases, BoxCli, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
