/*
 * Checks the Thiele-Small formulas and the value-editor calculators built on them. The formula
 * tests build drivers from mass, compliance, motor strength, resistance, area and losses, derive
 * the textbook parameters independently, and compare each formula with them. The calculator tests
 * feed a row lookup, scripted input answers and a final Yes or No into runDriverCalculator. They
 * then compare the recorded dialog journal and the returned row write with a table of cases. Each
 * calculator test runs once under a German and once under an English locale, and n() turns the
 * decimal points in expectations into the locale's sign.
 */
#include "db/driver_calculators.h"
#include "db/driver_parameter_formulas.h"
#include "shell/language_texts.h"
#include "shell/number_text.h"
#include "shell/scripted_dialogs.h"
#include "shell/text_catalog.h"

#include "test_support.h"

#include <QMap>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <string_view>
#include <vector>

namespace {

constexpr double pi = 3.14159265358979323846;
constexpr double airDensity = 1.18;  // kg/m³
constexpr double soundSpeed = 344.7; // m/s, the speed of sound behind the efficiency constant

// ---- Plain formulas against textbook Thiele-Small relations -----------------------------

// Drivers built from their mechanical and electrical data, from which the textbook gives every
// small-signal parameter independently of the formulas under test.
struct PhysicalDriver {
    const char* name;
    // SI units throughout: kilograms, metres per newton, tesla-metres, ohms, square metres and
    // mechanical ohms; the table below gives one driver per row in this order.
    double mmsKg, cmsMetrePerNewton, bl, re, sdSquareMetre, rms;

    // Resonance of mass on spring, 1/(2π√(Mms·Cms)); for the 30 cm woofer √(0.060·0.00040) =
    // 4.9e-3, which gives about 32.5 Hz.
    double fs() const { return 1.0 / (2 * pi * std::sqrt(mmsKg * cmsMetrePerNewton)); }
    // Electrical Q, 2π·fs·Mms·Re/Bl²; for the woofer 2π·32.5·0.060·6/144 ≈ 0.51.
    double qes() const { return 2 * pi * fs() * mmsKg * re / (bl * bl); }
    // Mechanical Q in the same form, with the suspension loss Rms in place of Bl²/Re.
    double qms() const { return 2 * pi * fs() * mmsKg / rms; }
    // Vas = ρ·c²·Sd²·Cms in cubic metres, times 1000 for litres; the woofer gives about 61 L.
    double vasLitres() const
    {
        return airDensity * soundSpeed * soundSpeed * sdSquareMetre * sdSquareMetre * cmsMetrePerNewton *
               1000.0;
    }
    // Reference efficiency from the motor: ρ·Bl²·Sd² / (2π·c·Re·Mms²).
    double efficiency() const
    {
        return airDensity * bl * bl * sdSquareMetre * sdSquareMetre /
               (2 * pi * soundSpeed * re * mmsKg * mmsKg);
    }
};

// One large woofer, one midwoofer and one small tweeter, so each formula is checked over several
// decades of mass and compliance.
const PhysicalDriver kDrivers[] = {
    // name          Mms     Cms      Bl    Re   Sd       Rms
    {"woofer 30 cm", 0.060, 0.00040, 12.0, 6.0, 0.0330, 1.5},
    {"midwoofer", 0.012, 0.00090, 6.5, 5.6, 0.0085, 0.9},
    {"tweeter", 0.0004, 0.00012, 3.2, 4.2, 0.00070, 0.6},
};

TEST(DriverParameterFormulas, EfficiencyConstantIsFourPiSquaredOverCCubed)
{
    // The constant behind nrefPercent is 4π²/c³ per litre, about 9.64e-10 for c = 344.7 m/s; the
    // 5e-4 relative tolerance allows for its rounded form.
    EXPECT_NEAR(4 * pi * pi / std::pow(soundSpeed, 3) / 1000.0, nrefPerLitre, nrefPerLitre * 5e-4);
}

TEST(DriverParameterFormulas, AgreeWithTextbookRelations)
{
    for (const PhysicalDriver& d : kDrivers) {
        SCOPED_TRACE(d.name);
        const double fs = d.fs();
        // Q of two losses in parallel: 1/Qts = 1/Qes + 1/Qms.
        const double qts = 1.0 / (1.0 / d.qes() + 1.0 / d.qms());
        EXPECT_NEAR(qtsFromQmsQes(d.qms(), d.qes()), qts, qts * 1e-12);
        EXPECT_NEAR(qmsFromQesQts(d.qes(), qts), d.qms(), d.qms() * 1e-9);
        // EBP is the plain quotient fs/Qes, so an absolute tolerance of 1e-9 is enough.
        EXPECT_NEAR(ebpFromFsQes(fs, d.qes()), fs / d.qes(), 1e-9);

        // η0 from fs, Vas and Qes equals η0 from Bl, Sd, Re and Mms.
        const double nref = nrefPercent(fs, d.vasLitres(), d.qes());
        // The relative tolerance 5e-4 matches the rounding of the efficiency constant checked in
        // the test above.
        EXPECT_NEAR(nref, d.efficiency() * 100.0, d.efficiency() * 100.0 * 5e-4);

        // 1 W of electrical power, η0 of it radiated into half space, pressure at 1 m against 20 µPa.
        const double pressure = std::sqrt(d.efficiency() * airDensity * soundSpeed / (2 * pi));
        // A hemisphere of 1 m radius has an area of 2π m², so the intensity is η0/(2π) W/m² and p²
        // = intensity·ρ·c; the level only has to agree within 0.1 dB.
        EXPECT_NEAR(splFromNrefPercent(nref), 20 * std::log10(pressure / 20e-6), 0.1);

        // The compliance back from fs and Mms; 6.283 for 2π costs less than 1e-4.
        EXPECT_NEAR(cmsFromMmsFs(d.mmsKg, fs), d.cmsMetrePerNewton * 1000.0,
                    d.cmsMetrePerNewton * 1000.0 * 1e-4);
    }
}

TEST(DriverParameterFormulas, InductanceFromTheImpedanceMagnitude)
{
    // The last case has no inductance, so Z equals Re; the absolute 1e-9 added to the tolerance
    // lets Le 0 pass.
    const struct {
        double re, leMilliHenry, frequency;
    } cases[] = {{6.0, 0.084, 10000}, {3.2, 1.5, 10000}, {7.5, 0.02, 2000}, {4.0, 0.0, 10000}};
    for (const auto& c : cases) {
        // Impedance Re + jωLe, with Le converted from millihenry to henry; only its magnitude is
        // passed, as a user would read it from a chart.
        const std::complex<double> z(c.re, 2 * pi * c.frequency * c.leMilliHenry / 1000.0);
        // 6.28 for 2π: 5.1e-4 relative.
        EXPECT_NEAR(leFromImpedance(c.frequency, std::abs(z), c.re), c.leMilliHenry,
                    c.leMilliHenry * 6e-4 + 1e-9);
    }
}

TEST(DriverParameterFormulas, SurroundWidensTheDiaphragm)
{
    // With the flag true the 10 cm inner diameter grows to a radius of 5.5 cm, and without it to 6
    // cm; both results are in square centimetres.
    EXPECT_NEAR(sdFromInnerDiameter(10, true), pi * 5.5 * 5.5, 1e-9);
    EXPECT_NEAR(sdFromInnerDiameter(10, false), pi * 6 * 6, 1e-9);
}

// ---- The calculators as the value editor runs them ----------------------------------------

// The text with the decimal points of its numbers (a point between digits) in the locale's form.
QString n(const char* text)
{
    // The lookbehind and lookahead limit the change to points between digits, so the final full
    // stop in "Qes or fs missing." stays; the expression is static so it is built once.
    static const QRegularExpression decimalPoint(QStringLiteral("(?<=\\d)\\.(?=\\d)"));
    // The default QLocale at call time decides the separator.
    return QString::fromUtf8(text).replace(decimalPoint, QLocale().decimalPoint());
}

// Each dialog as one line: "E " error box, "? " Yes/No question, "> " input box (caption: prompt).
QStringList journal(const ScriptedDialogs& dialogs)
{
    QStringList lines;
    // Records come in the order the dialogs were shown, so comparing the journal also checks their
    // sequence.
    for (const ScriptedDialogs::Record& r : dialogs.records()) {
        switch (r.kind) {
        case ScriptedDialogs::RecordKind::ErrorBox:
            lines << QStringLiteral("E ") + r.text;
            break;
        case ScriptedDialogs::RecordKind::Confirmation:
            // Every confirmation must offer exactly Yes and No; a different button set fails here
            // but is still added to the journal.
            EXPECT_EQ(r.buttons, UserDialogs::Buttons(UserDialogs::Button::Yes) | UserDialogs::Button::No);
            lines << QStringLiteral("? ") + r.text;
            break;
        case ScriptedDialogs::RecordKind::Input:
            lines << QStringLiteral("> ") + r.text;
            break;
        default:
            // Unexpected kinds still appear, marked "other", so they make the comparison fail
            // rather than vanish.
            lines << QStringLiteral("other ") + r.text;
        }
    }
    return lines;
}

// One calculator run: the rows it finds (numbers written with a point, shown in the locale),
// what the user types, and what it tells and writes when every question is answered Yes.
struct CalculatorCase {
    // Used as the trace label and as the key for named().
    const char* name;
    DriverCalculator calculator;
    // Pairs of row number and text written with a point; any row not listed reads as "0" in run().
    std::vector<std::pair<int, const char*>> rows;
    std::vector<const char*> typed; // nullptr cancels the input box
    // Expected journal lines, in the form journal() writes them, with points that n() converts.
    std::vector<const char*> dialogs;
    int writtenRow; // 0: nothing written
    // Text expected in the write before locale conversion; it is empty when writtenRow is 0.
    const char* writtenText;
};

// A named nullptr, so a typed entry in the table reads as a cancelled input box.
const char* const cancel = nullptr;

// clang-format off
const CalculatorCase kCases[] = {
    // The values a user has at hand, with the results a hand calculation gives.
    {"EBP", DriverCalculator::Ebp, {{11, "40"}, {15, "0.4"}}, {},
     {"? Accept EBP(Hz) 100.0?"}, 21, "100.0"},
    {"Nref", DriverCalculator::Nref, {{11, "40"}, {12, "50"}, {15, "0.4"}}, {},
     {"? Accept Nref(%) 0.771?"}, 20, "0.771"},
    {"SPL from Nref", DriverCalculator::Spl, {{20, "0.771"}}, {},
     {"? Accept SPL(dB) 90.9?"}, 9, "90.9"},
    {"Qts", DriverCalculator::Qts, {{14, "4"}, {15, "0.4"}}, {},
     {"? Use calculated Qts? 0.364"}, 13, "0.364"},
    // 0.4·0.364/0.036 = 4.044: the rounded Qts does not give back Qms 4 exactly.
    {"Qms from Qes and Qts", DriverCalculator::Qms, {{13, "0.364"}, {15, "0.4"}}, {},
     {"? Input Qms? 4.04"}, 14, "4.04"},
    {"Sd midrange", DriverCalculator::Sd, {{1, "MID130"}}, {"10"},
     {"> MID130: Inner effective diaph. diameter in cm without bead !", "? Accept Sd(cm2) 95.0?"}, 22, "95.0"},
    {"Sd woofer", DriverCalculator::Sd, {{1, "WOOFER300"}}, {"10"},
     {"> WOOFER300: Inner effective diaph. diameter in cm without bead !", "? Accept Sd(cm2) 113.1?"}, 22, "113.1"},
    {"Cms", DriverCalculator::Cms, {{18, "20"}, {11, "40"}}, {},
     {"? Input Cms (N/mm)=0.79"}, 17, "0.79"},
    {"Le", DriverCalculator::Le, {{26, "6"}, {19, "7.5"}}, {"8"},
     {"> Read from Z chart impedance at 10kHz: Z@10kHz=", "? Input Le(mH)? 0.084"}, 27, "0.084"},
    {"Le of Z equal to Re is offered", DriverCalculator::Le, {{26, "6"}}, {"6"},
     {"> Read from Z chart impedance at 10kHz: Z@10kHz=", "? Input Le(mH)? 0.000"}, 27, "0.000"},
    {"Le without BL", DriverCalculator::Le, {{26, "6"}, {19, ""}}, {"8"},
     {"> Read from Z chart impedance at 10kHz: Z@10kHz=", "? Input Le(mH)? 0.084"}, 27, "0.084"},
    // Z1 = 6·√10 = 18.97 ohm; Qms = 40·√10 / (55 − 30) = 5.06, either order of the answers.
    {"Qms from the impedance curve", DriverCalculator::Qms, {{25, "60"}, {11, "40"}, {26, "6"}}, {"30", "55"},
     {"> Frequency 1 at displayed impedance: Frequency 1 at Z= 19.0 Ohm",
      "> Frequency 2 at displayed impedance: Frequency 2 at Z=19.0 Ohm", "? Input Qms? 5.06"}, 14, "5.06"},
    {"Qms answers in either order", DriverCalculator::Qms, {{25, "60"}, {11, "40"}, {26, "6"}}, {"55", "30"},
     {"> Frequency 1 at displayed impedance: Frequency 1 at Z= 19.0 Ohm",
      "> Frequency 2 at displayed impedance: Frequency 2 at Z=19.0 Ohm", "? Input Qms? 5.06"}, 14, "5.06"},

    // Missing and faulty inputs: the error box, nothing offered, nothing written.
    {"Qts without Qes", DriverCalculator::Qts, {{14, "4"}, {15, "0"}}, {},
     {"E Parameter Qes or Qms missing"}, 0, ""},
    {"Qts with Qms no number", DriverCalculator::Qts, {{14, "four"}, {15, "0.4"}}, {},
     {"E Parameter Qes or Qms missing"}, 0, ""},
    {"Qts with negative Qms", DriverCalculator::Qts, {{14, "-0.4"}, {15, "0.4"}}, {},
     {"E Parameter Qes or Qms missing"}, 0, ""},
    {"Nref without Vas", DriverCalculator::Nref, {{11, "40"}, {12, "0"}, {15, "0.4"}}, {},
     {"E Parameter fs, Qes or Vas missing"}, 0, ""},
    {"Nref with fs below its decimal", DriverCalculator::Nref, {{11, "0.04"}, {12, "50"}, {15, "0.4"}}, {},
     {"E Parameter fs, Qes or Vas missing"}, 0, ""},
    {"EBP without fs", DriverCalculator::Ebp, {{11, ""}, {15, "0.4"}}, {},
     {"E Parameter Qes or fs missing."}, 0, ""},
    {"EBP without Qes", DriverCalculator::Ebp, {{11, "40"}}, {},
     {"E Parameter Qes or fs missing."}, 0, ""},
    {"SPL without Nref", DriverCalculator::Spl, {{20, "0"}}, {},
     {"E Parameter \"Nref\" missing"}, 0, ""},
    {"SPL of a negative Nref", DriverCalculator::Spl, {{20, "-0.5"}}, {},
     {"E Parameter \"Nref\" missing"}, 0, ""},
    {"Sd not a number", DriverCalculator::Sd, {{1, "WOOFER300"}}, {"ten"},
     {"> WOOFER300: Inner effective diaph. diameter in cm without bead !", "E Value faulty"}, 0, ""},
    {"Sd of no diameter", DriverCalculator::Sd, {{1, "WOOFER300"}}, {"0"},
     {"> WOOFER300: Inner effective diaph. diameter in cm without bead !", "E Value faulty"}, 0, ""},
    {"Sd cancelled", DriverCalculator::Sd, {{1, "WOOFER300"}}, {cancel},
     {"> WOOFER300: Inner effective diaph. diameter in cm without bead !"}, 0, ""},
    {"Cms without Mms", DriverCalculator::Cms, {{18, "0"}, {11, "40"}}, {},
     {"E Mms or fs wrong!"}, 0, ""},
    {"Cms with fs no number", DriverCalculator::Cms, {{18, "20"}, {11, "forty"}}, {},
     {"E Mms or fs wrong!"}, 0, ""},
    {"Le of Z 0", DriverCalculator::Le, {{26, "6"}}, {"0"},
     {"> Read from Z chart impedance at 10kHz: Z@10kHz=", "E Z input wrong"}, 0, ""},
    {"Le of Z no number", DriverCalculator::Le, {{26, "6"}}, {"eight"},
     {"> Read from Z chart impedance at 10kHz: Z@10kHz=", "E Z input wrong"}, 0, ""},
    {"Le of Z below Re", DriverCalculator::Le, {{26, "6"}}, {"5.9"},
     {"> Read from Z chart impedance at 10kHz: Z@10kHz=", "E Error: Z > Re expected!"}, 0, ""},
    {"Le cancelled", DriverCalculator::Le, {{26, "6"}}, {cancel},
     {"> Read from Z chart impedance at 10kHz: Z@10kHz="}, 0, ""},
    {"Qms with Qts equal to Qes", DriverCalculator::Qms, {{13, "0.4"}, {15, "0.4"}}, {},
     {"E Qts must be smaller than Qes."}, 0, ""},
    {"Qms with Qts above Qes", DriverCalculator::Qms, {{13, "0.5"}, {15, "0.4"}}, {},
     {"E Qts must be smaller than Qes."}, 0, ""},
    {"Qms curve without Zres", DriverCalculator::Qms, {{25, "0"}, {11, "40"}, {26, "6"}}, {},
     {"E Abort Qms calculation: Wrong Zres, fres or Re input."}, 0, ""},
    {"Qms curve with Re no number", DriverCalculator::Qms, {{25, "60"}, {11, "40"}, {26, "six"}}, {},
     {"E Abort Qms calculation: Wrong Zres, fres or Re input."}, 0, ""},
    {"Qms first frequency cancelled", DriverCalculator::Qms, {{25, "60"}, {11, "40"}, {26, "6"}}, {cancel},
     {"> Frequency 1 at displayed impedance: Frequency 1 at Z= 19.0 Ohm"}, 0, ""},
    {"Qms second frequency left empty", DriverCalculator::Qms, {{25, "60"}, {11, "40"}, {26, "6"}}, {"30", " "},
     {"> Frequency 1 at displayed impedance: Frequency 1 at Z= 19.0 Ohm",
      "> Frequency 2 at displayed impedance: Frequency 2 at Z=19.0 Ohm"}, 0, ""},
    {"Qms of a peak without width", DriverCalculator::Qms, {{25, "60"}, {11, "40"}, {26, "6"}}, {"30", "30"},
     {"> Frequency 1 at displayed impedance: Frequency 1 at Z= 19.0 Ohm",
      "> Frequency 2 at displayed impedance: Frequency 2 at Z=19.0 Ohm",
      "E Abort Qms calculation: Wrong Zres, fres or Re input."}, 0, ""},
    {"Qms answer no number", DriverCalculator::Qms, {{25, "60"}, {11, "40"}, {26, "6"}}, {"30", "fifty"},
     {"> Frequency 1 at displayed impedance: Frequency 1 at Z= 19.0 Ohm",
      "> Frequency 2 at displayed impedance: Frequency 2 at Z=19.0 Ohm",
      "E Abort Qms calculation: Wrong Zres, fres or Re input."}, 0, ""},
};
// clang-format on

const CalculatorCase* named(const char* name)
{
    // Linear search by name; a missing name records a failure and returns the first case, so the
    // caller never gets a null pointer.
    for (const CalculatorCase& c : kCases) {
        if (std::string_view(c.name) == name)
            return &c;
    }
    ADD_FAILURE() << "no case " << name;
    return &kCases[0];
}

class DriverCalculatorTest : public ::testing::TestWithParam<const char*> {
protected:
    // The parameter picks the locale; m_locale lives as long as the fixture, so every case in one
    // test runs under it.
    DriverCalculatorTest()
        : m_locale(QString::fromLatin1(GetParam()) == QLatin1String("de") ? LocaleScope::german()
                                                                          : LocaleScope::english())
    {
    }

    std::optional<DriverRowWrite> run(const CalculatorCase& c, UserDialogs::Button answer)
    {
        // Only the listed rows go in here; the lookup below answers "0" for any other row, which
        // the calculators treat as missing, as the case "EBP without Qes" shows.
        QMap<int, QString> rows;
        for (const auto& [row, text] : c.rows)
            rows[row] = row == DriverEditorRow::typeCode ? QString::fromUtf8(text) : n(text);
        // Inputs are queued in table order, and each input box takes the next one; nullptr queues
        // a cancel.
        for (const char* typed : c.typed) {
            if (typed)
                dialogs.queueInput(n(typed));
            else
                dialogs.queueCancelledInput();
        }
        // A single answer follows the inputs and is used by the confirmation; cases that end in an
        // error box leave it unused.
        dialogs.queueAnswer(answer);
        // The lambda captures rows by reference, which holds because it is only called during this
        // synchronous run.
        return runDriverCalculator(
            c.calculator, [&rows](int row) { return rows.value(row, QStringLiteral("0")); }, dialogs);
    }

    // Expected lines go through n() like the row texts, so German runs expect decimal commas.
    static QStringList expectedDialogs(const CalculatorCase& c)
    {
        QStringList lines;
        for (const char* line : c.dialogs)
            lines << n(line);
        return lines;
    }

    // Shared by run() and the tests and cleared before each case, because it keeps its records
    // between calls.
    ScriptedDialogs dialogs;

private:
    LocaleScope m_locale;
};

TEST_P(DriverCalculatorTest, OffersTheResultAndWritesItOnYes)
{
    for (const CalculatorCase& c : kCases) {
        SCOPED_TRACE(c.name);
        // The fixture's dialogs persist across the loop, so each case must start from an empty
        // record.
        dialogs.clear();
        // Examples the table checks: EBP 40/0.4 = 100.0; Qts 4·0.4/(4 + 0.4) = 0.364; Sd π·5.5² =
        // 95.0 cm² for MID130 and π·6² = 113.1 cm² for WOOFER300, where the type code chooses the
        // width added for the surround.
        const auto write = run(c, UserDialogs::Button::Yes);
        EXPECT_EQ(journal(dialogs), expectedDialogs(c));
        // Cases with writtenRow 0 must write nothing, whatever the answer.
        if (c.writtenRow == 0) {
            EXPECT_FALSE(write.has_value());
            continue;
        }
        ASSERT_TRUE(write.has_value());
        // Nref example: 4π²·fs³·Vas/(c³·Qes) with 40³·50/0.4 = 8e6 and about 9.64e-10 per litre
        // gives 0.0077, written as 0.771 %.
        EXPECT_EQ(write->row, c.writtenRow);
        // Cms example: 1/((2π·40)²·0.020 kg) ≈ 7.9e-4 m/N is written as 0.79; Le example: √(8² −
        // 6²) = 5.29 Ω over 2π·10 kHz is 0.084 mH.
        EXPECT_EQ(write->text, n(c.writtenText));
        // Every accepted value must reach the save question, Nref included.
        EXPECT_TRUE(write->setsChangeFlag);
    }
}

TEST_P(DriverCalculatorTest, NoLeavesTheRecordAsItWas)
{
    for (const CalculatorCase& c : kCases) {
        // Only cases that write on Yes are used; answering No must give no write.
        if (c.writtenRow == 0)
            continue;
        SCOPED_TRACE(c.name);
        dialogs.clear();
        // The confirmation is still shown, so the journal matches the Yes run and only the answer
        // differs.
        EXPECT_FALSE(run(c, UserDialogs::Button::No).has_value());
        EXPECT_EQ(journal(dialogs), expectedDialogs(c));
    }
}

// The impedance of a driver without voice-coil inductance, Re + Res / (1 + jQms(f/fs − fs/f)), read
// where it crosses √(Re·Zres) as the user reads the chart (two decimals) gives back its Qms.
TEST_P(DriverCalculatorTest, QmsFromTheWidthOfTheImpedancePeak)
{
    const struct {
        double fs, re, qms, qes;
    } drivers[] = {{40, 6, 5, 0.4}, {25, 3.2, 8, 0.3}, {32.5, 7.1, 2.2, 0.9}, {1000, 4.5, 2.5, 1.2}};
    for (const auto& d : drivers) {
        SCOPED_TRACE(d.fs);
        // For the first driver Res = 6·5/0.4 = 75 Ω, so Zres = 81 Ω and the level read is √(6·81)
        // ≈ 22 Ω.
        const double res = d.re * d.qms / d.qes;
        const double zres = d.re + res;
        const auto magnitude = [&](double f) {
            return std::abs(d.re + res / std::complex<double>(1.0, d.qms * (f / d.fs - d.fs / f)));
        };
        const double level = std::sqrt(d.re * zres);
        // Bisection: risingAtLo records which side of the level lo lies on, and each step moves
        // whichever end keeps the crossing between them; 200 halvings exhaust double precision.
        const auto crossing = [&](double lo, double hi) {
            const bool risingAtLo = magnitude(lo) < level;
            for (int i = 0; i < 200; ++i) {
                const double mid = 0.5 * (lo + hi);
                ((magnitude(mid) < level) == risingAtLo ? lo : hi) = mid;
            }
            return 0.5 * (lo + hi);
        };
        dialogs.clear();
        // The lower crossing lies between fs/20 and fs and the upper one between fs and 20·fs;
        // each is typed with two decimals, as a user reads the chart.
        dialogs.queueInput(formatFixed(crossing(d.fs / 20, d.fs), 8, 2));
        dialogs.queueInput(formatFixed(crossing(d.fs, d.fs * 20), 8, 2));
        // Qes and Qts given as "0" make CalcQms take the impedance-curve route and ask for the two
        // frequencies.
        const QString qms = CalcQms(formatFixed(zres, 8, 2), formatFixed(d.fs, 8, 1), QStringLiteral("0"),
                                    QStringLiteral("0"), formatFixed(d.re, 8, 3), dialogs);
        const auto value = readLocaleNumber(qms);
        ASSERT_TRUE(value.has_value()) << qms.toStdString();
        EXPECT_NEAR(*value, d.qms, d.qms * 2e-3 + 0.005);
        // Exactly the two input boxes: CalcQms returns its text without an error box or
        // confirmation.
        EXPECT_EQ(dialogs.records().size(), 2u);
    }
}

TEST_P(DriverCalculatorTest, CalculationsShareTheirResultTexts)
{
    // Calc functions return the same texts the calculators offer, and with valid inputs they show
    // no dialog; the arguments are fs, then Mms.
    EXPECT_EQ(CalcCms(n("40"), n("20"), dialogs), n("0.79"));
    // Z 8 Ω at 10 kHz against Re 6 Ω gives 0.084 mH, as in the calculator table.
    EXPECT_EQ(CalcLe(QStringLiteral("10000"), n("8"), n("7.5"), n("6"), dialogs), n("0.084"));
    // Re that is no number: nothing calculated and nothing said.
    EXPECT_EQ(CalcLe(QStringLiteral("10000"), n("8"), n("7.5"), QStringLiteral("six"), dialogs),
              QStringLiteral("0"));
    // With Qes 0.4 and Qts 0.364 given, the result comes from them alone and no input box for the
    // curve is recorded.
    EXPECT_EQ(CalcQms(n("60"), n("40"), n("0.4"), n("0.364"), n("6"), dialogs), n("4.04"));
    // Inputs in the other convention are read as well.
    EXPECT_EQ(CalcCms(QStringLiteral("40.0"), QStringLiteral("20,0"), dialogs), n("0.79"));
    // This covers every call above, including the one with an unreadable Re.
    EXPECT_TRUE(dialogs.records().empty());
}

TEST_P(DriverCalculatorTest, GermanTexts)
{
    // Scope guard: the German texts are loaded for this test only and unloaded at scope end, so
    // other tests keep the English catalogue.
    struct GermanTextsLoaded {
        explicit GermanTextsLoaded(UserDialogs& d) { LoadLanguageFile(sourcePath("data/DE.txt"), true, d); }
        ~GermanTextsLoaded() { languageTexts().unload(); }
    } german(dialogs);
    const std::pair<const CalculatorCase*, QStringList> cases[] = {
        {named("EBP"), {n("? EBP(Hz) übernehmen 100.0?")}},
        {named("Nref"), {n("? Nref(%) übernehmen 0.771?")}},
        {named("SPL from Nref"), {n("? SPL(dB) übernehmen 90.9?")}},
        {named("Qts"), {n("? Berechneten Qts übernehmen? 0.364")}},
        {named("Sd midrange"),
         {"> MID130: Innerer wirksamer Membrandurchmesser in cm ohne Sicke !",
          n("? Sd(cm2) übernehmen 95.0?")}},
        {named("Le"),
         {"> Impedanz bei 10kHz aus dem Z-Diagramm ablesen: Z@10kHz=", n("? Le(mH) übernehmen? 0.084")}},
        {named("Qms from the impedance curve"),
         {n("> Frequenz 1 bei angezeigter Impedanz: Frequenz 1 bei Z= 19.0 Ohm"),
          n("> Frequenz 2 bei angezeigter Impedanz: Frequenz 2 bei Z=19.0 Ohm"),
          n("? Qms übernehmen? 5.06")}},
        {named("Nref without Vas"), {"E Parameter fs, Qes oder Vas fehlt"}},
        {named("EBP without fs"), {"E Parameter Qes oder fs fehlt."}},
        {named("SPL without Nref"), {"E Parameter \"Nref\" fehlt"}},
        {named("Sd not a number"),
         {"> WOOFER300: Innerer wirksamer Membrandurchmesser in cm ohne Sicke !", "E Wert fehlerhaft"}},
        {named("Cms without Mms"), {"E Mms oder fs falsch!"}},
        {named("Le of Z below Re"),
         {"> Impedanz bei 10kHz aus dem Z-Diagramm ablesen: Z@10kHz=", "E Fehler: Z > Re erwartet!"}},
        {named("Qms with Qts equal to Qes"), {"E Qts muss kleiner als Qes sein."}},
        {named("Qms curve without Zres"),
         {"E Abbruch der Qms-Berechnung: Falsche Eingabe von Zres, fres oder Re."}},
        // The fixed English texts stay English.
        {named("Qts without Qes"), {"E Parameter Qes or Qms missing"}},
        {named("Le of Z 0"),
         {"> Impedanz bei 10kHz aus dem Z-Diagramm ablesen: Z@10kHz=", "E Z input wrong"}},
        {named("Cms"), {n("? Input Cms (N/mm)=0.79")}},
    };
    // Answered No, because only the dialog texts matter here and not the write.
    for (const auto& [c, expected] : cases) {
        SCOPED_TRACE(c->name);
        dialogs.clear();
        run(*c, UserDialogs::Button::No);
        EXPECT_EQ(journal(dialogs), expected);
    }
}

// Suite names end in de or en, taken straight from the parameter string.
INSTANTIATE_TEST_SUITE_P(Locales, DriverCalculatorTest, ::testing::Values("de", "en"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });

TEST(DriverCalculators, ToolBarCaptionsInOrder)
{
    QStringList captions;
    // driverCalculators fixes the tool bar order; an ampersand marks each caption's access key.
    for (DriverCalculator c : driverCalculators)
        captions << driverCalculatorCaption(c);
    EXPECT_EQ(captions, QStringList({"&Qts", "&Nref", "&EBP", "&Sd", "S&PL", "Q&ms", "&Cms", "&Le"}));
}

TEST(DriverCalculators, TextsAreCatalogued)
{
    // Entries are looked up by number; the text keeps its trailing space, where a value follows in
    // the dialog.
    EXPECT_EQ(englishText(747), QStringLiteral("Accept EBP(Hz) "));
    EXPECT_EQ(englishText(1229), QStringLiteral("Abort Qms calculation: Wrong Zres, fres or Re input."));
}

} // namespace
