/*
 * Runs the driver database's calculators on the text of the value editor's rows.
 * runDriverCalculator picks one by the enum. Each calculator reads its inputs through the
 * DriverRowText callback, rounds them with readNumber and rejects missing or non-positive ones
 * with an error box. It then computes through the formula helpers, formats the result with
 * formatFixed and hands it to offer, which turns a Yes answer into a DriverRowWrite. The shared
 * CalcCms, CalcLe and CalcQms return text in which "0" means an error box was already shown, and
 * CalcQms can also return an empty text after a cancelled question; the row calculators offer
 * nothing in either case.
 */
#include "db/driver_calculators.h"

#include "db/db_calculator_texts.h"
#include "db/driver_parameter_formulas.h"
#include "shell/number_text.h"
#include "shell/user_dialogs.h"

#include <cmath>

namespace {

// Messages that have always been fixed English texts without an id.
const QString qtsParametersMissing = QStringLiteral("Parameter Qes or Qms missing");
const QString zInputWrong = QStringLiteral("Z input wrong");
// Prompt of the impedance question in calculateLe, whose caption comes from the ReadImpedanceAt10k
// text.
const QString impedancePrompt = QStringLiteral("Z@10kHz=");
// The result is a compliance in mm/N, the unit of the record's Cms row.
const QString inputCms = QStringLiteral("Input Cms (N/mm)=");

// A row's number as the record holds it: rounded to `decimals`, as a single float; 0 for a text
// that is not a number, which the callers then report as missing.
float rowValue(const QString& text, int decimals)
{
    // Through value_or, a text that is no number becomes 0, which fails every caller's "> 0" test,
    // so "abc" is reported the same way as an empty row; negative numbers fail that test too.
    return static_cast<float>(readNumber(text, decimals).value_or(0.0));
}

// The question text already ends with the formatted result; a No answer returns nullopt so no row
// is written, and a Yes answer writes exactly the offered text into the given row.
std::optional<DriverRowWrite> offer(const QString& question, int row, const QString& text,
                                    UserDialogs& dialogs)
{
    if (!dialogs.askYesNo(question))
        return std::nullopt;
    return DriverRowWrite{row, text, true};
}

std::optional<DriverRowWrite> calculateQts(const DriverRowText& row, UserDialogs& dialogs)
{
    const float qms = rowValue(row(DriverEditorRow::qms), 5);
    const float qes = rowValue(row(DriverEditorRow::qes), 5);
    // The negated comparisons also reject a NaN, since every comparison with NaN is false.
    if (!(qms > 0) || !(qes > 0)) {
        ShowErrorBox(dialogs, qtsParametersMissing);
        return std::nullopt;
    }
    // Qts is shown with three decimals and offered for the Qts row; the question is the prompt
    // text followed directly by the number.
    const QString result = formatFixed(qtsFromQmsQes(qms, qes), 8, 3);
    return offer(GetText(texts::UseCalculatedQts) + result, DriverEditorRow::qts, result, dialogs);
}

std::optional<DriverRowWrite> calculateNref(const DriverRowText& row, UserDialogs& dialogs)
{
    const float vas = rowValue(row(DriverEditorRow::vas), 2);
    const float qes = rowValue(row(DriverEditorRow::qes), 5);
    // Each input is rounded to the decimals it is entered with: Vas to 2, Qes to 5 and fs to 1, so
    // an fs of 25.46 is used as 25.5.
    const float fs = rowValue(row(DriverEditorRow::fs), 1);
    if (!(fs > 0) || !(qes > 0) || !(vas > 0)) {
        ShowErrorBox(dialogs, GetText(texts::NrefParametersMissing));
        return std::nullopt;
    }
    const QString result = formatFixed(nrefPercent(fs, vas, qes), 8, 3);
    return offer(GetText(texts::AcceptNref) + result + QLatin1Char('?'), DriverEditorRow::nref, result,
                 dialogs);
}

std::optional<DriverRowWrite> calculateEbp(const DriverRowText& row, UserDialogs& dialogs)
{
    const float fs = rowValue(row(DriverEditorRow::fs), 1);
    const float qes = rowValue(row(DriverEditorRow::qes), 5);
    if (!(fs > 0) || !(qes > 0)) {
        ShowErrorBox(dialogs, GetText(texts::EbpParametersMissing));
        return std::nullopt;
    }
    const QString result = formatFixed(ebpFromFsQes(fs, qes), 8, 1);
    return offer(GetText(texts::AcceptEbp) + result + QLatin1Char('?'), DriverEditorRow::ebp, result,
                 dialogs);
}

std::optional<DriverRowWrite> calculateSd(const DriverRowText& row, UserDialogs& dialogs)
{
    const QString typeCode = row(DriverEditorRow::typeCode);
    const auto typed = dialogs.inputBox(typeCode, GetText(texts::InnerDiaphragmDiameter), QString());
    // Cancel ends the calculator without an error box; the typed diameter is read with two
    // decimals.
    if (!typed)
        return std::nullopt;
    const auto diameter = readNumber(*typed, 2);
    // A diameter of 0 or less would still give the area of the surround alone.
    if (!diameter || !(static_cast<float>(*diameter) > 0)) {
        ShowErrorBox(dialogs, GetText(texts::ValueFaulty));
        return std::nullopt;
    }
    // A type code that starts with M after trimming, in either case, selects the midrange form of
    // the area formula: " m21" does, "W21" does not.
    const bool midrange = typeCode.trimmed().startsWith(QLatin1Char('M'), Qt::CaseInsensitive);
    const QString result = formatFixed(sdFromInnerDiameter(static_cast<float>(*diameter), midrange), 8, 1);
    return offer(GetText(texts::AcceptSd) + result + QLatin1Char('?'), DriverEditorRow::sd, result, dialogs);
}

std::optional<DriverRowWrite> calculateSpl(const DriverRowText& row, UserDialogs& dialogs)
{
    const float nref = rowValue(row(DriverEditorRow::nref), 4);
    // The logarithm needs a positive efficiency; a negative one is as unusable as a missing one.
    if (!(nref > 0)) {
        ShowErrorBox(dialogs, GetText(texts::NrefMissing));
        return std::nullopt;
    }
    const QString result = formatFixed(splFromNrefPercent(nref), 8, 1);
    return offer(GetText(texts::AcceptSpl) + result + QLatin1Char('?'), DriverEditorRow::spl, result,
                 dialogs);
}

std::optional<DriverRowWrite> calculateQms(const DriverRowText& row, UserDialogs& dialogs)
{
    // Hands the five rows to CalcQms, which chooses between the Qes/Qts formula and the
    // impedance-curve questions.
    const QString result =
        CalcQms(row(DriverEditorRow::zres), row(DriverEditorRow::fs), row(DriverEditorRow::qes),
                row(DriverEditorRow::qts), row(DriverEditorRow::re), dialogs);
    // An empty result means a frequency question was cancelled, and "0" means CalcQms already
    // showed an error box; neither is offered.
    if (result.isEmpty() || result == QLatin1String("0"))
        return std::nullopt;
    return offer(GetText(texts::InputQms) + result, DriverEditorRow::qms, result, dialogs);
}

std::optional<DriverRowWrite> calculateCms(const DriverRowText& row, UserDialogs& dialogs)
{
    // Both rows pass through NormalizeNumberText with four decimals before CalcCms parses them;
    // Mms is taken in grams, as CalcCms expects.
    const QString mms = NormalizeNumberText(row(DriverEditorRow::mms), 4);
    const QString fs = NormalizeNumberText(row(DriverEditorRow::fs), 4);
    const QString result = CalcCms(fs, mms, dialogs);
    if (result == QLatin1String("0"))
        return std::nullopt;
    return offer(inputCms + result, DriverEditorRow::cms, result, dialogs);
}

std::optional<DriverRowWrite> calculateLe(const DriverRowText& row, UserDialogs& dialogs)
{
    const auto impedance = dialogs.inputBox(GetText(texts::ReadImpedanceAt10k), impedancePrompt, QString());
    if (!impedance)
        return std::nullopt;
    // The frequency is fixed at 10 kHz to match the question, and the row's Bl and Re go along
    // with the typed impedance; CalcLe reports its own errors and then returns "0".
    const QString result = CalcLe(QStringLiteral("10000"), *impedance, row(DriverEditorRow::bl),
                                  row(DriverEditorRow::re), dialogs);
    if (result == QLatin1String("0"))
        return std::nullopt;
    return offer(GetText(texts::InputLe) + result, DriverEditorRow::le, result, dialogs);
}

// The frequency at which the user reads the impedance curve; empty when the question was
// cancelled or left empty.
std::optional<QString> askCrossing(const QString& caption, const QString& prompt, UserDialogs& dialogs)
{
    const auto answer = dialogs.inputBox(caption, prompt, QString());
    // A whitespace-only answer counts as cancelled, so CalcQms ends with an empty result and no
    // error box.
    if (!answer || answer->trimmed().isEmpty())
        return std::nullopt;
    return answer;
}

} // namespace

QString driverCalculatorCaption(DriverCalculator calculator)
{
    // The ampersand marks the accelerator letter; the eight letters Q, N, E, S, P, M, C and L all
    // differ.
    switch (calculator) {
    case DriverCalculator::Qts:
        return QStringLiteral("&Qts");
    case DriverCalculator::Nref:
        return QStringLiteral("&Nref");
    case DriverCalculator::Ebp:
        return QStringLiteral("&EBP");
    case DriverCalculator::Sd:
        return QStringLiteral("&Sd");
    case DriverCalculator::Spl:
        return QStringLiteral("S&PL");
    case DriverCalculator::Qms:
        return QStringLiteral("Q&ms");
    case DriverCalculator::Cms:
        return QStringLiteral("&Cms");
    case DriverCalculator::Le:
        return QStringLiteral("&Le");
    }
    // Reached only for a value outside the eight enumerators.
    return QString();
}

std::optional<DriverRowWrite> runDriverCalculator(DriverCalculator calculator, const DriverRowText& row,
                                                  UserDialogs& dialogs)
{
    switch (calculator) {
    case DriverCalculator::Qts:
        return calculateQts(row, dialogs);
    case DriverCalculator::Nref:
        return calculateNref(row, dialogs);
    case DriverCalculator::Ebp:
        return calculateEbp(row, dialogs);
    case DriverCalculator::Sd:
        return calculateSd(row, dialogs);
    case DriverCalculator::Spl:
        return calculateSpl(row, dialogs);
    case DriverCalculator::Qms:
        return calculateQms(row, dialogs);
    case DriverCalculator::Cms:
        return calculateCms(row, dialogs);
    case DriverCalculator::Le:
        return calculateLe(row, dialogs);
    }
    // Likewise reached only for a value outside the enumerators, and then nothing is written.
    return std::nullopt;
}

QString CalcCms(const QString& fs, const QString& mmsGrams, UserDialogs& dialogs)
{
    const auto frequency = parseNumberText(fs);
    const auto grams = parseNumberText(mmsGrams);
    // Mms is typed in grams and converted to kilograms, so "12.5" becomes 0.0125; a missing gram
    // value becomes 0 and is rejected below.
    const float mmsKg = grams ? static_cast<float>(*grams / 1000.0) : 0.0f;
    if (!frequency || !grams || !(*frequency > 0) || !(mmsKg > 0)) {
        ShowErrorBox(dialogs, GetText(texts::MmsOrFsWrong));
        return QStringLiteral("0");
    }
    return formatFixed(cmsFromMmsFs(mmsKg, static_cast<float>(*frequency)), 7, 2);
}

QString CalcLe(const QString& frequency, const QString& impedance, const QString& bl, const QString& re,
               UserDialogs& dialogs)
{
    const auto f = readNumber(frequency, 4);
    const auto z = readNumber(impedance, 4);
    const auto resistance = readNumber(re, 4);
    (void)readNumber(bl, 4);
    // A typed impedance that is no number is as wrong as a negative one and is told as such.
    if (!f || !z || !(static_cast<float>(*f) > 0) || !(static_cast<float>(*z) > 0)) {
        ShowErrorBox(dialogs, zInputWrong);
        return QStringLiteral("0");
    }
    // An Re that is no number ends the calculation with "0" but no message, so calculateLe
    // silently offers nothing.
    if (!resistance)
        return QStringLiteral("0");
    const float zValue = static_cast<float>(*z);
    const float reValue = static_cast<float>(*resistance);
    // A Z equal to Re passes and reaches leFromImpedance; only a Z strictly below Re is refused.
    if (zValue < reValue) {
        ShowErrorBox(dialogs, GetText(texts::ZAboveReExpected));
        return QStringLiteral("0");
    }
    return formatFixed(leFromImpedance(static_cast<float>(*f), zValue, reValue), 7, 3);
}

QString CalcQms(const QString& zres, const QString& fres, const QString& qes, const QString& qts,
                const QString& re, UserDialogs& dialogs)
{
    const float qesValue = rowValue(qes, 5);
    const float qtsValue = rowValue(qts, 5);
    // When both values are above 0, the direct formula is used; a caller that lacks them can pass
    // "0" for either and gets the impedance-curve route instead.
    if (qesValue > 0 && qtsValue > 0) {
        // Qts is Qes and Qms in parallel and so always below Qes; anything else was mistyped and
        // would give an infinite or negative Qms.
        if (!(qtsValue < qesValue)) {
            ShowErrorBox(dialogs, GetText(texts::QtsNotBelowQes));
            return QStringLiteral("0");
        }
        return formatFixed(qmsFromQesQts(qesValue, qtsValue), 7, 2);
    }

    // Every faulty input on the curve route ends through this lambda: one error box and the "0"
    // result.
    const auto failed = [&dialogs] {
        ShowErrorBox(dialogs, GetText(texts::QmsInputWrong));
        return QStringLiteral("0");
    };
    // Re, Zres and fres are rounded to 3, 2 and 1 decimals before use.
    const auto reValue = readNumber(re, 3);
    const auto zresValue = readNumber(zres, 2);
    const auto fresValue = readNumber(fres, 1);
    if (!reValue || !zresValue || !fresValue)
        return failed();
    const float r = static_cast<float>(*reValue);
    const float z = static_cast<float>(*zresValue);
    const float f = static_cast<float>(*fresValue);
    if (!(r > 0) || !(z > 0) || !(f > 0))
        return failed();

    // The crossing level is shown with one decimal and its unit, and the same text ends both
    // frequency prompts.
    const QString level = formatFixed(impedanceCurveLevel(r, z), 8, 1) + QStringLiteral(" Ohm");
    const auto first =
        askCrossing(GetText(texts::Frequency1Caption), GetText(texts::Frequency1Prompt) + level, dialogs);
    // A cancelled first question returns an empty text at once, so the second question is never
    // asked.
    if (!first)
        return QString();
    const auto second =
        askCrossing(GetText(texts::Frequency2Caption), GetText(texts::Frequency2Prompt) + level, dialogs);
    if (!second)
        return QString();

    // Answers are rounded to two decimals before the equality test, so 100.001 and 100.004 both
    // become 100.00 and are refused as equal.
    const auto f1 = readNumber(*first, 2);
    const auto f2 = readNumber(*second, 2);
    // Equal frequencies give a peak of no width; frequencies of 0 or less are no frequencies.
    if (!f1 || !f2 || !(*f1 > 0) || !(*f2 > 0) || *f1 == *f2)
        return failed();
    // The two frequencies are passed in the order typed; neither check above requires the first to
    // be lower.
    const double qms = qmsFromImpedanceCurve(f, r, z, static_cast<float>(*f1), static_cast<float>(*f2));
    // An infinite or NaN result from the curve formula is reported like faulty input rather than
    // formatted.
    if (!std::isfinite(qms))
        return failed();
    return formatFixed(qms, 7, 2);
}
