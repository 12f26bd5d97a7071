/*
 * Builds a crossover document from the assistant's inputs. The fields are checked first, then a
 * template chosen by filter type and order is read, and columns are moved aside to insert level
 * divider and equalizer sections. After relabelling, the filter calculator fills in the values,
 * and the design figures go into the document's basis. The same file also holds the page checks,
 * the Linkwitz-Riley order rule and the template naming. A linear interpolation reads an impedance
 * off a measured curve at a given frequency.
 */
#include "crossover/crossover_assistant.h"

#include "crossover/crossover_assistant_texts.h"
#include "crossover/fw_file.h"
#include "shell/app_config.h"
#include "shell/app_paths.h"
#include "shell/number_text.h"
#include "shell/user_dialogs.h"

#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <limits>
#include <tuple>

namespace {

// Orientation values passed to SetzeBauteil for lines and parts.
constexpr quint8 lying = 0;
constexpr quint8 standing = 1;
// T-pieces by the three ends they join: left, right and down; up, down and right; left, right
// and up.
constexpr quint8 teeDown = 0;
constexpr quint8 teeRight = 3;
constexpr quint8 teeUp = 2;
constexpr quint8 cornerDown = 0; // from the left, down

// Inserted sections start at this column; a band-pass template leaves two more columns before
// them.
constexpr int firstSectionColumn = 6;
constexpr int firstBandPassSectionColumn = 8;

// The decimals the assistant reads its fields with.
constexpr int frequencyDecimals = 0;
constexpr int impedanceDecimals = 1;
constexpr int attenuationDecimals = 2;
constexpr int resistanceDecimals = 2;
constexpr int inductanceDecimals = 4;
constexpr int qDecimals = 4;

bool isBandPass(const AssistantInputs& in)
{
    return in.type == AssistFilterType::BandPass;
}

// Each page message reads as the field name, a space, then the invalid-input text.
QString invalid(const QString& field)
{
    return field + QLatin1Char(' ') + GetText(texts::AssistInvalid);
}

// The same label names the lower frequency both in the invalid message and in the list of missing
// fields.
QString lowerFrequencyField()
{
    return QStringLiteral("fg/") + GetText(texts::AssistLower);
}

QString lowerFrequencyInvalid()
{
    return invalid(lowerFrequencyField());
}

QString upperFrequencyInvalid()
{
    return invalid(GetText(texts::AssistUpperField));
}

// Only the four fields a section moves: kind, orientation, number and unit text.
void moveColumn(FWArray& grid, int from, int to)
{
    // Rows are 1-based. Other fields of the target, such as its value and label, are left as they
    // were; relabel later rewrites every label.
    for (int row = 1; row <= FWArray::rows; ++row) {
        TFWBauteil& source = grid.at(from, row);
        TFWBauteil& target = grid.at(to, row);
        target.kind = source.kind;
        target.orientation = source.orientation;
        target.number = source.number;
        target.unit = source.unit;
        source.kind = PartKind::Empty;
        source.orientation = 0;
        source.number = 0;
        source.unit.clear();
    }
}

// A moved part keeps its number, and the part it replaced gives its number back; the masks are
// rebuilt rather than patched.
void moveColumns(FWDocument& document, int from, int count, int by)
{
    // Working from the last column down means a target inside the moved block has already been
    // emptied. For example, with from 6, count 2 and by 1, column 7 moves to 8 first, then 6 to 7.
    for (int column = from + count - 1; column >= from; --column)
        moveColumn(document.grid, column, column + by);
    document.rebuildNumberMasks();
}

void relabel(FWArray& grid)
{
    // A kind with a label prefix gets the prefix followed by its number; a kind without one gets
    // an empty label.
    for (int row = 1; row <= FWArray::rows; ++row) {
        for (int column = 1; column <= FWArray::columns; ++column) {
            TFWBauteil& cell = grid.at(column, row);
            const QString prefix = labelPrefixOf(cell.kind);
            cell.label = prefix.isEmpty() ? QString() : prefix + QString::number(cell.number);
        }
    }
}

// Unlike the realizer's ApplyKindThresholds, which switches at the threshold itself, the
// assistant switches only beyond it: a value equal to a threshold keeps its kind.
void applyAssistantKindThresholds(FWArray& grid, float lThreshold, float cThreshold)
{
    // The else-if chain changes a cell's kind at most once per call, so a part switched here is
    // not switched back in the same pass.
    for (int row = 1; row <= FWArray::rows; ++row) {
        for (int column = 1; column <= FWArray::columns; ++column) {
            TFWBauteil& cell = grid.at(column, row);
            if (cell.kind == PartKind::AirCoreInductor && cell.value > lThreshold)
                cell.kind = PartKind::FerriteCoreInductor;
            else if (cell.kind == PartKind::FerriteCoreInductor && cell.value < lThreshold)
                cell.kind = PartKind::AirCoreInductor;
            else if (cell.kind == PartKind::FilmCapacitor && cell.value > cThreshold)
                cell.kind = PartKind::ElectrolyticCapacitor;
            else if (cell.kind == PartKind::ElectrolyticCapacitor && cell.value < cThreshold)
                cell.kind = PartKind::FilmCapacitor;
        }
    }
}

// The frequencies and impedances the build works with, rounded as the assistant reads them.
struct DesignFigures {
    double f1 = 0.0;
    double f2 = 0.0;
    double z1 = 0.0;
    double z2 = 0.0;
};

// Step 2 of the build. A field that is no number stops at once with its page message; fields
// not above 0 are collected first and reported together.
std::optional<DesignFigures> checkBuildInputs(const AssistantInputs& in, AssistBuild& result,
                                              UserDialogs& dialogs)
{
    // Shows the message and records the page to return to; it returns nullopt, so a caller can
    // return it directly.
    const auto unreadable = [&](const QString& message, int page) {
        ShowErrorBox(dialogs, message);
        result.showPage = page;
        return std::optional<DesignFigures>();
    };
    DesignFigures figures;
    QString missing;
    // Each missing entry ends with the page it sits on and a newline, so the box lists one field
    // per line.
    const QString onTab1 = QLatin1Char(' ') + GetText(texts::AssistOnTab1) + QLatin1Char('\n');
    const QString onTab3 = QLatin1Char(' ') + GetText(texts::AssistOnTab3) + QLatin1Char('\n');

    // An unreadable impedance sends the user to page 3; a value of 0 or below is only collected.
    const auto z1 = readNumber(in.z1, impedanceDecimals);
    if (!z1)
        return unreadable(invalid(QStringLiteral("Z1")), 3);
    if (*z1 <= 0.0)
        missing += QStringLiteral("Z1") + onTab3;
    figures.z1 = *z1;
    // Z2 starts as Z1, so a high- or low-pass carries the same impedance into basis.Zo.
    figures.z2 = *z1;
    if (isBandPass(in)) {
        // An empty Z2 field on a band-pass falls back to the Z1 text.
        const auto z2 = readNumber(in.z2.trimmed().isEmpty() ? in.z1 : in.z2, impedanceDecimals);
        if (!z2)
            return unreadable(invalid(QStringLiteral("Z2")), 3);
        if (*z2 <= 0.0)
            missing += QStringLiteral("Z2") + onTab3;
        figures.z2 = *z2;
    }

    const auto f1 = readNumber(in.f1, frequencyDecimals);
    if (!f1)
        return unreadable(lowerFrequencyInvalid(), 1);
    if (*f1 <= 0.0)
        missing += lowerFrequencyField() + onTab1;
    figures.f1 = *f1;
    // f2 is read for every type, but only a band-pass refuses it when unreadable or not above 0.
    const auto f2 = readNumber(in.f2, frequencyDecimals);
    if (isBandPass(in)) {
        if (!f2)
            return unreadable(upperFrequencyInvalid(), 1);
        if (*f2 <= 0.0)
            missing += GetText(texts::AssistUpper) + onTab1;
    }
    // The hidden field of a high- or low-pass still gives fo.
    figures.f2 = f2.value_or(0.0);

    // All fields not above 0 appear in one box; showPage is left as it was here.
    if (!missing.isEmpty()) {
        ShowErrorBox(dialogs, GetText(texts::AssistInputMissed) + QLatin1Char('\n') + missing);
        return std::nullopt;
    }
    return figures;
}

// A field the routine cannot use is passed as NaN, which its input check refuses with its own
// message.
double fieldValue(const QString& text, int decimals)
{
    // With NaN, the routine's own check is the one that refuses the value, so that check's message
    // is the one shown.
    return readNumber(text, decimals).value_or(std::numeric_limits<double>::quiet_NaN());
}

bool calculate(FWDocument& document, const AssistantInputs& in, const DesignFigures& figures,
               double attenuation, int milliohm, RcEqualizerParts rc, LcrEqualizerParts lcr,
               UserDialogs& dialogs)
{
    // The family and the default inductor resistance (milliohm) must be set before any Calc call
    // uses them.
    FilterCalculator calculator(dialogs);
    calculator.SelectFilterFamily(in.family);
    calculator.setDefaultInductorResistance(milliohm);
    FWArray& grid = document.grid;
    CalcResult result = CalcResult::Done;
    switch (in.type) {
    case AssistFilterType::HighPass:
        result = calculator.CalcHighPass(in.order, grid, figures.f1, figures.z1);
        break;
    case AssistFilterType::LowPass:
        result = calculator.CalcLowPass(in.order, grid, figures.f1, figures.z1);
        break;
    case AssistFilterType::BandPass:
        // For a band-pass, the upper frequency and Z2 come before the lower frequency and Z1 in
        // the argument order.
        result = calculator.CalcBandPass(in.order, grid, figures.f2, figures.f1, figures.z2, figures.z1);
        break;
    }
    // Each later step runs only while every step before it returned Done, so the first failure
    // stops the chain.
    if (result == CalcResult::Done && in.levelDivider)
        result = calculator.CalcLevelDivider(grid, levelDividerImpedance, attenuation);
    // Re and Le are read whatever equalizer is chosen; their NaN matters only when a routine that
    // uses them runs.
    const double re = fieldValue(in.re, resistanceDecimals);
    const double le = fieldValue(in.le, inductanceDecimals);
    if (result == CalcResult::Done && in.equalizer == AssistEqualizer::RC)
        result = calculator.CalcImpedanceRC(grid, le, re, rc);
    // With RC and LCR, only the resonance routine runs, and it is also handed the Zobel parts.
    if (result == CalcResult::Done && in.equalizer == AssistEqualizer::RCandLCR)
        result = calculator.CalcResonanceLCR(grid, fieldValue(in.fmc, frequencyDecimals),
                                             fieldValue(in.qmc, qDecimals), fieldValue(in.qec, qDecimals), le,
                                             re, rc, lcr);
    if (result == CalcResult::Done)
        return true;
    // Any result other than Done ends in this one message.
    dialogs.error(GetText(texts::AssistParameterIssue));
    return false;
}

bool invertsPolarity(const AssistantInputs& in)
{
    // Only second-order designs with auto polarity invert, and only the even ways: way 2 and way 4
    // invert, ways 1 and 3 do not.
    return in.autoPolarity && in.order == 2 && in.currentWay > 1 && in.currentWay % 2 == 0;
}

void setDesignFigures(FWDocument& document, const AssistantInputs& in, const DesignFigures& figures,
                      double attenuation)
{
    TFWBasis& basis = document.basis;
    // Polung 1 marks an inverted way.
    basis.Polung = invertsPolarity(in) ? 1 : 0;
    basis.fu = static_cast<float>(figures.f1);
    basis.fo = static_cast<float>(figures.f2);
    basis.Zu = static_cast<float>(figures.z1);
    basis.Zo = static_cast<float>(figures.z2);
    basis.Filterart = in.family;
    // The slope is stored in dB per octave: a third order gives 18.
    basis.FilterOrdnungdB = in.order * 6;
    // Without a level divider, the stored attenuation is 0 whatever the field held.
    basis.db = in.levelDivider ? static_cast<float>(attenuation) : 0.0f;
    basis.Filtertyp = static_cast<int>(in.type);
    // The filter type is kept twice, as an int in the basis and as a byte in the document.
    document.filterTypeByte = static_cast<quint8>(in.type);
    // The Z1 text is stored as typed, not as the rounded value.
    document.simu.R = in.z1;
}

} // namespace

// Returns an empty string when the page is fine, else its messages one per line. The lower
// frequency must be at least 1. A band-pass upper frequency must be readable, not negative and,
// when the lower one reads, not below it: f1 500 with f2 300 reports the upper field.
QString checkFrequencyPage(const AssistantInputs& in)
{
    QStringList faults;
    const auto f1 = readNumber(in.f1, frequencyDecimals);
    if (!f1 || *f1 < 1.0)
        faults << lowerFrequencyInvalid();
    if (isBandPass(in)) {
        const auto f2 = readNumber(in.f2, frequencyDecimals);
        if (!f2 || *f2 < 0.0 || (f1 && *f2 < *f1))
            faults << upperFrequencyInvalid();
    }
    return faults.join(QLatin1Char('\n'));
}

// Only readability is checked here, not values above 0. Z2 is read as typed, without the fallback
// to Z1 that the build uses.
QString checkImpedancePage(const AssistantInputs& in)
{
    QStringList faults;
    if (!readNumber(in.z1, impedanceDecimals))
        faults << invalid(QStringLiteral("Z1"));
    if (isBandPass(in) && !readNumber(in.z2, impedanceDecimals))
        faults << invalid(QStringLiteral("Z2"));
    return faults.join(QLatin1Char('\n'));
}

// Orders 1 and 3 are raised to 2 through the reference, and the message depends on whether the
// slope or the family was the change. Any other family or order returns nullopt and leaves order
// alone.
std::optional<QString> linkwitzRileyRule(int family, int& order, bool slopeChanged)
{
    if (family != linkwitzRileyFamily || (order != 1 && order != 3))
        return std::nullopt;
    order = 2;
    return GetText(slopeChanged ? texts::AssistLinkwitzRileySlope : texts::AssistLinkwitzRileyFamily);
}

QString assistantTemplatePrefix(AssistFilterType type)
{
    // Band-pass, and any value outside the listed types, falls through to "BP".
    switch (type) {
    case AssistFilterType::HighPass:
        return QStringLiteral("HP");
    case AssistFilterType::LowPass:
        return QStringLiteral("TP");
    case AssistFilterType::BandPass:
        break;
    }
    return QStringLiteral("BP");
}

QString assistantTemplateFile(const QString& directory, AssistFilterType type, int order)
{
    // A slash is added only to a non-empty directory without one: "t", LowPass, order 3 gives
    // "t/TP3." and the template extension.
    QString file = directory;
    if (!file.isEmpty() && !file.endsWith(QLatin1Char('/')))
        file += QLatin1Char('/');
    return file + assistantTemplatePrefix(type) + QString::number(order) + QLatin1Char('.') +
           QLatin1String(crossoverTemplateExtension);
}

QString assistantTemplateDirectory()
{
    return dataDir() + QStringLiteral("templates/");
}

// The field holds whole milliohms. Text that does not read as an integer shows a message and gives
// the default instead.
int inductorResistanceOf(const QString& text, UserDialogs& dialogs)
{
    bool ok = false;
    const int milliohm = text.trimmed().toInt(&ok);
    if (ok)
        return milliohm;
    ShowErrorBox(dialogs, QStringLiteral("L default resistor value wrong"));
    return defaultInductorResistance;
}

// Two columns are vacated at g. The series resistor sits in row 1 of column g. The shunt resistor
// runs down column g+1 from a T-piece in row 1 to a T-piece in row 6, with lines above and below
// it, and a line in row 6 of column g closes the return path.
void LevelDividerSection(FWDocument& document, int g, UserDialogs& dialogs)
{
    moveColumns(document, g, 2, 2);
    SetzeBauteil(document, g, 1, PartKind::Resistor, lying, dialogs);
    SetzeBauteil(document, g + 1, 3, PartKind::Resistor, standing, dialogs);
    SetzeBauteil(document, g + 1, 1, PartKind::TPiece, teeDown, dialogs);
    SetzeBauteil(document, g + 1, 2, PartKind::Line, standing, dialogs);
    SetzeBauteil(document, g + 1, 4, PartKind::Line, standing, dialogs);
    SetzeBauteil(document, g + 1, 5, PartKind::Line, standing, dialogs);
    SetzeBauteil(document, g + 1, 6, PartKind::TPiece, teeUp, dialogs);
    SetzeBauteil(document, g, 6, PartKind::Line, lying, dialogs);
}

// One column is vacated at g, and a branch is placed there from row 1 down to row 6 with the
// resistor in row 3 and the capacitor in row 4. The returned parts are the ones the RC routine
// later sets.
RcEqualizerParts RcSection(FWDocument& document, int g, UserDialogs& dialogs)
{
    moveColumns(document, g, 1, 1);
    RcEqualizerParts parts;
    SetzeBauteil(document, g, 1, PartKind::TPiece, teeDown, dialogs);
    SetzeBauteil(document, g, 2, PartKind::Line, standing, dialogs);
    parts.resistor = SetzeBauteil(document, g, 3, PartKind::Resistor, standing, dialogs);
    parts.capacitor = SetzeBauteil(document, g, 4, PartKind::FilmCapacitor, standing, dialogs);
    SetzeBauteil(document, g, 5, PartKind::Line, standing, dialogs);
    SetzeBauteil(document, g, 6, PartKind::TPiece, teeUp, dialogs);
    return parts;
}

// The Zobel branch fills column g, with its resistor in row 2 and capacitor in row 4. The
// resonance branch leaves it at a right-facing T-piece in row 3, between those two parts. It runs
// through a lying resistor in column g+1 and down column g+2 through a capacitor and an inductor
// to row 6.
std::pair<RcEqualizerParts, LcrEqualizerParts> LcrSection(FWDocument& document, int g, UserDialogs& dialogs)
{
    moveColumns(document, g, 1, 2);
    RcEqualizerParts zobel;
    LcrEqualizerParts resonance;
    // The order of placing decides the numbers the parts get.
    SetzeBauteil(document, g + 1, 1, PartKind::Line, lying, dialogs);
    SetzeBauteil(document, g + 2, 1, PartKind::Line, lying, dialogs);
    SetzeBauteil(document, g + 1, 6, PartKind::Line, lying, dialogs);
    SetzeBauteil(document, g, 1, PartKind::TPiece, teeDown, dialogs);
    zobel.resistor = SetzeBauteil(document, g, 2, PartKind::Resistor, standing, dialogs);
    SetzeBauteil(document, g, 3, PartKind::TPiece, teeRight, dialogs);
    resonance.resistor = SetzeBauteil(document, g + 1, 3, PartKind::Resistor, lying, dialogs);
    SetzeBauteil(document, g + 2, 3, PartKind::Corner, cornerDown, dialogs);
    resonance.capacitor = SetzeBauteil(document, g + 2, 4, PartKind::FilmCapacitor, standing, dialogs);
    resonance.inductor = SetzeBauteil(document, g + 2, 5, PartKind::AirCoreInductor, standing, dialogs);
    SetzeBauteil(document, g + 2, 6, PartKind::TPiece, teeUp, dialogs);
    zobel.capacitor = SetzeBauteil(document, g, 4, PartKind::FilmCapacitor, standing, dialogs);
    SetzeBauteil(document, g, 5, PartKind::Line, standing, dialogs);
    SetzeBauteil(document, g, 6, PartKind::TPiece, teeUp, dialogs);
    return {zobel, resonance};
}

AssistBuild buildCrossover(FWDocument& document, const AssistantInputs& in, const QString& templateDirectory,
                           const AppConfig& config, UserDialogs& dialogs)
{
    // The template is named after the filter type and order inside the given directory.
    return buildCrossoverFromTemplate(
        document, in, assistantTemplateFile(templateDirectory, in.type, in.order), config, dialogs);
}

AssistBuild buildCrossoverFromTemplate(FWDocument& document, const AssistantInputs& in,
                                       const QString& templateFile, const AppConfig& config,
                                       UserDialogs& dialogs)
{
    AssistBuild result;
    // The inductor resistance is read first, so its message can show even when the other checks
    // fail; a negative value is clamped to 0.
    const int milliohm = std::max(0, inductorResistanceOf(in.inductorResistance, dialogs));
    // The fields are checked before anything is cleared, so a failed check leaves the document
    // untouched.
    const auto figures = checkBuildInputs(in, result, dialogs);
    if (!figures)
        return result;

    // The SPL curve and driver model survive the template read: they are saved before the clear
    // and restored after it.
    const QString spl = document.simu.SPL;
    const DriverModel model = document.simu.model;
    document.clear();
    // The document is already cleared when the template is missing.
    if (!QFileInfo::exists(templateFile)) {
        ShowErrorBox(dialogs, GetText(texts::AssistTemplateMissing) + QStringLiteral(" <") + templateFile +
                                  QStringLiteral("> !"));
        result.templateMissing = true;
        return result;
    }
    // Only a refused read stops the build here; any other read result goes on.
    if (readCrossoverFile(templateFile, document, dialogs) == FWReadResult::Refused)
        return result;
    document.simu.SPL = spl;
    document.simu.model = model;

    int g = isBandPass(in) ? firstBandPassSectionColumn : firstSectionColumn;
    // A level divider takes two columns, so any equalizer section starts two columns further
    // right.
    if (in.levelDivider) {
        LevelDividerSection(document, g, dialogs);
        g += 2;
    }
    RcEqualizerParts rc;
    LcrEqualizerParts lcr;
    if (in.equalizer == AssistEqualizer::RC)
        rc = RcSection(document, g, dialogs);
    else if (in.equalizer == AssistEqualizer::RCandLCR)
        std::tie(rc, lcr) = LcrSection(document, g, dialogs);
    // Labels are rebuilt once all sections are placed, so they match the numbers after the moves.
    relabel(document.grid);

    // An item that is no number counts as -1 dB, which the field then shows.
    const auto readAttenuation = readNumber(in.attenuation, attenuationDecimals);
    result.attenuationUnreadable = in.levelDivider && !readAttenuation;
    const double attenuation = readAttenuation.value_or(-1.0);
    // On failure, the document keeps the template and sections, but built stays false.
    if (!calculate(document, in, *figures, attenuation, milliohm, rc, lcr, dialogs))
        return result;

    // The kind thresholds compare calculated values, so they can only run after calculate.
    applyAssistantKindThresholds(document.grid, config.fwEditor.LSchwelle, config.fwEditor.CSchwelle);
    setDesignFigures(document, in, *figures, attenuation);
    result.built = true;
    return result;
}

// With x ascending, the search stops at the first point not below f and interpolates linearly from
// the point before it. For example, x 100 and 200 with y 8 and 10 give 9 at f 150. An f above the
// last point is out of range. An f at or below the first point, or two equal x values, has no
// previous point to interpolate from. problem may be null.
std::optional<double> impedanceAt(const float* x, const float* y, int count, double f, ReadZProblem* problem)
{
    const auto fail = [problem](ReadZProblem why) {
        if (problem)
            *problem = why;
        return std::optional<double>();
    };
    int i = 0;
    while (i < count && static_cast<double>(x[i]) < f)
        ++i;
    if (i >= count)
        return fail(ReadZProblem::OutOfRange);
    if (i == 0 || x[i] == x[i - 1])
        return fail(ReadZProblem::NoPreviousPoint);
    if (problem)
        *problem = ReadZProblem::None;
    const double x0 = x[i - 1];
    const double y0 = y[i - 1];
    return y0 + (static_cast<double>(y[i]) - y0) * (f - x0) / (static_cast<double>(x[i]) - x0);
}

QString readZNoValuesText()
{
    return GetText(texts::AssistMissingImpedanceValues) + QLatin1Char('\n') +
           GetText(texts::AssistChooseModelZ) + QLatin1Char('\n') + GetText(texts::AssistRestartSimulation);
}

QString readZProblemText(ReadZProblem problem, bool upperEdge)
{
    // None gives an empty text; at the lower edge, a missing previous point gets a fixed English
    // message.
    switch (problem) {
    case ReadZProblem::None:
        break;
    case ReadZProblem::OutOfRange:
        return GetText(texts::AssistFrequencyOutOfRange);
    case ReadZProblem::NoPreviousPoint:
        return upperEdge ? GetText(texts::AssistMissingImpedanceAtFrequency)
                         : QStringLiteral("Missing impedancy values \"gg\"");
    }
    return QString();
}
