/*
 * Checks the crossover assistant end to end: the fault texts of its input pages, the
 * Linkwitz-Riley slope rule, template naming and byte-exact round trips, and the build that loads
 * a template and fills it with calculated parts. The build tests go through the AssistantTest
 * fixture, which owns one document, configuration and scripted dialog recorder and hands all three
 * to buildCrossover. Each test then reads results back from grid cells, the document's basis
 * figures and the recorded dialog texts. Reference values come from calling the filter calculator,
 * section builders and value helpers directly on a fresh copy of the same template. Refusals,
 * calculation failures, polarity, inductor resistance and reading impedance off a curve are
 * covered by parameter tables of their own.
 */
#include "crossover/crossover_assistant.h"

#include "crossover/filter_calculation.h"
#include "crossover/filter_design.h"
#include "crossover/fw_file.h"
#include "crossover/realizer.h"
#include "shell/app_config.h"
#include "shell/number_text.h"
#include "shell/scripted_dialogs.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <ostream>
#include <vector>

namespace {

using Type = AssistFilterType;

// The cases use numbers the assistant reads unrounded (whole hertz, impedances to 0.1 ohm).
double numberOf(const char* text)
{
    // Text that does not parse yields 0.0 instead of failing, so the reference calculation
    // receives 0 wherever the assistant would see an unreadable field.
    return parseNumberText(QString::fromUtf8(text)).value_or(0.0);
}

// Resolved against the source tree, so these tests read the templates kept with the code rather
// than the folder that assistantTemplateDirectory() reports.
QString templates()
{
    return sourcePath(QStringLiteral("data/templates"));
}

// Builds an input record from raw field texts exactly as typed. f2 and z2 default to empty texts,
// which is what the single-edge high and low pass cases pass.
AssistantInputs inputs(Type type, int order, const char* f1, const char* z1, const char* f2 = "",
                       const char* z2 = "")
{
    AssistantInputs in;
    in.type = type;
    in.order = order;
    in.f1 = QString::fromUtf8(f1);
    in.z1 = QString::fromUtf8(z1);
    in.f2 = QString::fromUtf8(f2);
    in.z2 = QString::fromUtf8(z2);
    return in;
}

// Scans row by row and column by column from 1, so a duplicated label returns its topmost,
// leftmost cell. Cells whose kind has no label prefix are skipped even if their label text
// matches. The position outputs are optional and are written only on a hit; nullptr means the
// label is nowhere in the grid.
const TFWBauteil* findLabel(const FWDocument& document, const QString& label, int* column = nullptr,
                            int* row = nullptr)
{
    for (int r = 1; r <= FWArray::rows; ++r) {
        for (int c = 1; c <= FWArray::columns; ++c) {
            const TFWBauteil& cell = document.grid.at(c, r);
            if (!labelPrefixOf(cell.kind).isEmpty() && cell.label == label) {
                if (column)
                    *column = c;
                if (row)
                    *row = r;
                return &cell;
            }
        }
    }
    return nullptr;
}

class AssistantTest : public ::testing::Test {
protected:
    // Passes the fixture's own document, config and dialogs, so after the call a test can inspect
    // all three. The directory parameter lets a test point the build at an empty folder.
    AssistBuild build(const AssistantInputs& in, const QString& directory = templates())
    {
        return buildCrossover(document, in, directory, config, dialogs);
    }

    // Declared first, so it is constructed before the other members and destroyed after them, and
    // numbers are parsed and formatted with the English locale for the whole test.
    LocaleScope locale{LocaleScope::english()};
    FWDocument document;
    AppConfig config;
    ScriptedDialogs dialogs;
};

// Page checks.

struct PageCase {
    const char* name;
    Type type;
    // The order here is f1, f2, z1, z2, while inputs() takes f1, z1, f2, z2; the test body
    // reorders them when it calls inputs().
    const char* f1;
    const char* f2;
    const char* z1;
    const char* z2;
    // The expected fault text for each page, where an empty text means the page passes. Several
    // faults are each a line ending in a comma, joined by newlines.
    const char* frequencyPage;
    const char* impedancePage;
};

// Lets gtest name a failing case by its name field instead of dumping raw bytes.
void PrintTo(const PageCase& c, std::ostream* os)
{
    *os << c.name;
}

// A decimal comma is accepted even under the English locale, and a high pass ignores unreadable
// upper fields. For a band pass, an upper edge below the lower one is a fault of the upper field.
const PageCase kPageCases[] = {
    {"LowPassFine", Type::LowPass, "1000", "", "8", "", "", ""},
    {"DecimalComma", Type::HighPass, "2500,5", "", "6,4", "", "", ""},
    {"HighPassIgnoresTheUpperFields", Type::HighPass, "2500", "x", "6", "x", "", ""},
    // 0.4 Hz is read as 0 Hz.
    {"LowerBelowOneHertz", Type::LowPass, "0.4", "", "8", "", "fg/Lower(Hz) invalid,", ""},
    {"NoNumbers", Type::LowPass, "abc", "", "abc", "", "fg/Lower(Hz) invalid,", "Z1 invalid,"},
    {"BandPassFine", Type::BandPass, "500", "500", "8", "6", "", ""},
    {"BandPassUpperBelowLower", Type::BandPass, "2000", "500", "8", "6", "f Upper(Hz) invalid,", ""},
    {"BandPassBothEdgesAndImpedances", Type::BandPass, "0", "x", "", "",
     "fg/Lower(Hz) invalid,\nf Upper(Hz) invalid,", "Z1 invalid,\nZ2 invalid,"},
    // Without a readable lower edge the upper one is only checked for itself.
    {"BandPassUpperAloneReadable", Type::BandPass, "x", "300", "8", "x", "fg/Lower(Hz) invalid,",
     "Z2 invalid,"},
};

// Needs no document, only the English locale, because the page checks work on the input record
// alone.
class AssistantPages : public ::testing::TestWithParam<PageCase> {
    LocaleScope locale{LocaleScope::english()};
};

TEST_P(AssistantPages, CollectTheFaultsOfThePage)
{
    const PageCase& c = GetParam();
    const AssistantInputs in = inputs(c.type, 2, c.f1, c.z1, c.f2, c.z2);
    EXPECT_EQ(checkFrequencyPage(in), QString::fromUtf8(c.frequencyPage));
    EXPECT_EQ(checkImpedancePage(in), QString::fromUtf8(c.impedancePage));
}

// The generator names each instance after its case, for example
// Cases/AssistantPages.CollectTheFaultsOfThePage/LowPassFine.
INSTANTIATE_TEST_SUITE_P(Cases, AssistantPages, ::testing::ValuesIn(kPageCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The Linkwitz-Riley rule.

struct RuleCase {
    // Only family 5 is corrected in the table below; families 0 and 4 pass any order unchanged.
    int family;
    int order;
    // Selects which message comes back: the slope wording when the order was changed, the family
    // wording when the family was changed.
    bool slopeChanged;
    // The order after the rule, which linkwitzRileyRule changes in place.
    int orderAfter;
    const char* message; // nullptr: nothing corrected
};

void PrintTo(const RuleCase& c, std::ostream* os)
{
    *os << "family " << c.family << " order " << c.order << (c.slopeChanged ? " slope" : " family");
}

// With family 5, orders 1 and 3 both become 2 and come with a message. Even orders and other
// families come back unchanged and with no message.
const RuleCase kRuleCases[] = {
    {5, 1, true, 2, "With a Linkwitz-Riley filter only slope 12dB/Oct and 24db/Oct are allowed"},
    {5, 3, true, 2, "With a Linkwitz-Riley filter only slope 12dB/Oct and 24db/Oct are allowed"},
    {5, 3, false, 2, "Only slope 2. and 4. allowed with a Linkwitz-Riley filter"},
    {5, 2, true, 2, nullptr},
    {5, 4, false, 4, nullptr},
    {0, 3, true, 3, nullptr},
    {4, 1, false, 1, nullptr},
};

class LinkwitzRileyRule : public ::testing::TestWithParam<RuleCase> {};

TEST_P(LinkwitzRileyRule, AllowsOnlyEvenSlopes)
{
    const RuleCase& c = GetParam();
    int order = c.order;
    const auto message = linkwitzRileyRule(c.family, order, c.slopeChanged);
    EXPECT_EQ(order, c.orderAfter);
    // An ASSERT, so the dereference below is reached only when the presence matches.
    ASSERT_EQ(message.has_value(), c.message != nullptr);
    if (message) {
        EXPECT_EQ(*message, QString::fromUtf8(c.message));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, LinkwitzRileyRule, ::testing::ValuesIn(kRuleCases));

// Templates.

TEST(AssistantTemplates, AreNamedByPrefixAndOrderInTheDataFolder)
{
    // The file name is the directory, the type prefix (HP, TP or BP) and the order, plus .fwv. The
    // directory may be given with or without a trailing slash.
    EXPECT_EQ(assistantTemplateFile(QStringLiteral("/data/"), Type::HighPass, 2),
              QStringLiteral("/data/HP2.fwv"));
    EXPECT_EQ(assistantTemplateFile(QStringLiteral("/data"), Type::LowPass, 4),
              QStringLiteral("/data/TP4.fwv"));
    EXPECT_EQ(assistantTemplateFile(QStringLiteral("/data/"), Type::BandPass, 1),
              QStringLiteral("/data/BP1.fwv"));
    // When the environment variable redirects the data folder, the existence loop below would
    // check a folder outside the source tree, so it is skipped.
    if (qEnvironmentVariableIsSet("CORVANA_DATA_DIR"))
        GTEST_SKIP() << "the data folder is set from outside";
    // Every type must ship one template for each order from 1 to maxFilterOrder.
    for (Type type : {Type::HighPass, Type::LowPass, Type::BandPass}) {
        for (int order = 1; order <= maxFilterOrder; ++order)
            EXPECT_TRUE(QFileInfo(assistantTemplateFile(assistantTemplateDirectory(), type, order)).isFile())
                << qPrintable(assistantTemplateFile(assistantTemplateDirectory(), type, order));
    }
}

// The shipped templates are exactly what the program writes. They carry no driver model (its
// keys are empty, so reading one keeps the model of the document), which the reader completes
// with the impedance table's defaults; the comparison clears the model again before writing.
TEST(AssistantTemplates, ReadAndWrittenAgainGiveTheSameBytes)
{
    // The whole loop runs under the English locale, so the numbers are written with the same
    // separators as the shipped files.
    LocaleScope locale(LocaleScope::english());
    TestFolder folder;
    for (const char* prefix : {"HP", "TP", "BP"}) {
        for (int order = 1; order <= maxFilterOrder; ++order) {
            const QString name = QLatin1String(prefix) + QString::number(order) + QStringLiteral(".fwv");
            SCOPED_TRACE(name.toStdString());
            // A fresh recorder and document for each file, so a message or state from one template
            // cannot leak into the next check.
            ScriptedDialogs dialogs;
            FWDocument document;
            ASSERT_EQ(readCrossoverFile(templates() + QLatin1Char('/') + name, document, dialogs),
                      FWReadResult::Read);
            DriverModelSettings noModel;
            noModel.R = noModel.Re = noModel.Qms = noModel.Zres = noModel.fres = QString();
            document.simu = noModel;
            ASSERT_TRUE(writeCrossoverFile(folder.file(name), document, dialogs));
            QFile shipped(templates() + QLatin1Char('/') + name);
            ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
            EXPECT_EQ(folder.read(name), shipped.readAll());
            // Any recorded text means the reader or writer complained, which fails the case and
            // prints what was said.
            EXPECT_TRUE(dialogs.texts().isEmpty()) << qPrintable(dialogs.texts().join('\n'));
        }
    }
}

// The build of every type and order: the parts the filter calculation gives, where the template
// labels them, with the kinds the thresholds choose.

struct BuildCase {
    // The family is set on the inputs after inputs() builds them; an empty z2 makes the build use
    // Z1's text for the upper impedance.
    Type type;
    int order;
    int family;
    const char* f1;
    const char* z1;
    const char* f2;
    const char* z2;
};

// Prints, for example, "HP2 family 5".
void PrintTo(const BuildCase& c, std::ostream* os)
{
    *os << assistantTemplatePrefix(c.type).toStdString() << c.order << " family " << c.family;
}

// Covers every type at orders 1 to 4, with a mix of families and decimal-comma impedances.
const BuildCase kBuildCases[] = {
    {Type::HighPass, 1, 0, "2500", "6", "", ""},     {Type::HighPass, 2, 5, "2500", "6", "", ""},
    {Type::HighPass, 3, 1, "3000", "4,0", "", ""},   {Type::HighPass, 4, 2, "2200", "8", "", ""},
    {Type::LowPass, 1, 0, "300", "8", "", ""},       {Type::LowPass, 2, 0, "1000", "8", "", ""},
    {Type::LowPass, 3, 3, "800", "6", "", ""},       {Type::LowPass, 4, 5, "400", "4", "", ""},
    {Type::BandPass, 1, 0, "500", "8", "4000", "6"}, {Type::BandPass, 2, 4, "300", "8", "3000", "7,5"},
    {Type::BandPass, 3, 1, "500", "6", "5000", ""}, // an empty Z2 takes Z1's text
    {Type::BandPass, 4, 0, "250", "8", "2500", "8"},
};

class AssistantBuild : public AssistantTest, public ::testing::WithParamInterface<BuildCase> {};

// The labels the calculation writes at ladder position h.
QStringList labelsAt(Type type, int h)
{
    // Worked positions: a low pass gives h=1 L1, h=2 C1, h=3 L2, h=4 C2, and a high pass swaps the
    // letters to C1, L1, C2, L2. A band pass falls out of the switch and writes both C h and L h
    // at every position, so order 2 gives C1, L1, C2, L2.
    const QString n = QString::number((h + 1) / 2);
    switch (type) {
    case Type::LowPass:
        return {(h % 2 ? QStringLiteral("L") : QStringLiteral("C")) + n};
    case Type::HighPass:
        return {(h % 2 ? QStringLiteral("C") : QStringLiteral("L")) + n};
    case Type::BandPass:
        break;
    }
    return {QStringLiteral("C") + QString::number(h), QStringLiteral("L") + QString::number(h)};
}

TEST_P(AssistantBuild, PutsTheCalculatedPartsIntoTheTemplate)
{
    const BuildCase& c = GetParam();
    AssistantInputs in = inputs(c.type, c.order, c.f1, c.z1, c.f2, c.z2);
    in.family = c.family;
    // Matches the reference calculator's setDefaultInductorResistance(120) below, so every part's
    // second value must be 120.
    in.inductorResistance = QStringLiteral("120");
    const AssistBuild result = build(in);
    // On failure, prints the dialog texts that explain why the build stopped.
    ASSERT_TRUE(result.built) << qPrintable(dialogs.texts().join('\n'));
    EXPECT_TRUE(dialogs.texts().isEmpty()) << qPrintable(dialogs.texts().join('\n'));

    // The reference: the calculator on the bare template with the same numbers.
    const double f1 = numberOf(c.f1), z1 = numberOf(c.z1);
    // An empty z2 text falls back to z1, mirroring the build; numberOf would otherwise turn it
    // into 0.
    const double f2 = numberOf(c.f2), z2 = *c.z2 ? numberOf(c.z2) : z1;
    FWDocument reference;
    // The reference calculation runs on its own copy of the template, and the calculator records
    // each write for the comparison below.
    ASSERT_EQ(readCrossoverFile(assistantTemplateFile(templates(), c.type, c.order), reference, dialogs),
              FWReadResult::Read);
    FilterCalculator calculator(dialogs);
    calculator.SelectFilterFamily(c.family);
    calculator.setDefaultInductorResistance(120);
    // The band pass routine takes the upper edge and impedance before the lower ones.
    if (c.type == Type::HighPass)
        calculator.CalcHighPass(c.order, reference.grid, f1, z1);
    else if (c.type == Type::LowPass)
        calculator.CalcLowPass(c.order, reference.grid, f1, z1);
    else
        calculator.CalcBandPass(c.order, reference.grid, f2, f1, z2, z1);

    // Every label the calculation writes is in the template once, at its ladder position.
    std::vector<QString> expected;
    // The expected labels in writing order: ladder position 1 upward, and C before L within a band
    // pass position.
    for (int h = 1; h <= c.order; ++h) {
        for (const QString& label : labelsAt(c.type, h))
            expected.push_back(label);
    }
    // The calculator's writes must come in the same order and number as the labels that labelsAt
    // predicts.
    ASSERT_EQ(calculator.writes().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const PartWrite& write = calculator.writes()[i];
        SCOPED_TRACE(write.label.toStdString());
        EXPECT_EQ(write.label, expected[i]);
        int column = 0, row = 0;
        // Each label must sit in the built document at the cell where the reference calculation
        // wrote it.
        const TFWBauteil* part = findLabel(document, write.label, &column, &row);
        ASSERT_NE(part, nullptr);
        EXPECT_EQ(column, write.column);
        EXPECT_EQ(row, write.row);
        EXPECT_EQ(part->value, write.value);
        EXPECT_EQ(part->value2, 120.0f);
        EXPECT_EQ(part->networkPosition, write.position);
        // The kind depends only on whether the value lies strictly above the editor's threshold
        // for its group: coils switch from air core to ferrite core, and capacitors from film to
        // electrolytic.
        const bool coil = numberGroupOf(part->kind) == NumberGroup::L;
        const float threshold = coil ? config.fwEditor.LSchwelle : config.fwEditor.CSchwelle;
        const quint8 small = coil ? PartKind::AirCoreInductor : PartKind::FilmCapacitor;
        const quint8 large = coil ? PartKind::FerriteCoreInductor : PartKind::ElectrolyticCapacitor;
        EXPECT_EQ(part->kind, write.value > threshold ? large : small);
    }
    // Series parts lie in the top line, shunt parts stand below it.
    for (const PartWrite& write : calculator.writes())
        EXPECT_EQ(write.row == 1, write.position % 2 == 1) << qPrintable(write.label);

    // The basis records the lower edge as fu, and records fo only for a band pass (0 otherwise).
    // Zo is the upper impedance for a band pass, after the fallback to z1, and z1 otherwise. The
    // slope is stored in dB as order × 6, so order 3 gives 18.
    const TFWBasis& basis = document.basis;
    EXPECT_EQ(basis.fu, static_cast<float>(f1));
    EXPECT_EQ(basis.fo, static_cast<float>(c.type == Type::BandPass ? f2 : 0.0));
    EXPECT_EQ(basis.Zu, static_cast<float>(z1));
    EXPECT_EQ(basis.Zo, static_cast<float>(c.type == Type::BandPass ? z2 : z1));
    EXPECT_EQ(basis.Filterart, c.family);
    EXPECT_EQ(basis.FilterOrdnungdB, c.order * 6);
    EXPECT_EQ(basis.Filtertyp, static_cast<int>(c.type));
    EXPECT_EQ(document.filterTypeByte, static_cast<int>(c.type));
    EXPECT_EQ(basis.db, 0.0f);
    EXPECT_EQ(basis.Polung, 0);
    // R keeps Z1's text exactly as typed, so "4,0" is not reformatted.
    EXPECT_EQ(document.simu.R, QString::fromUtf8(c.z1));
}

INSTANTIATE_TEST_SUITE_P(EveryTemplate, AssistantBuild, ::testing::ValuesIn(kBuildCases));

// With no family set, order 2 at 1000 Hz and 8 ohm gives √2·8/(2π·1000) ≈ 1.80e-3 for the coil and
// 1/(√2·2π·1000·8) ≈ 14.07e-6 for the capacitor. These are the textbook second-order Butterworth
// values, shown in mH and µF.
TEST_F(AssistantTest, SecondOrderButterworthLowPassAtOneKilohertz)
{
    AssistantInputs in = inputs(Type::LowPass, 2, "1000", "8");
    ASSERT_TRUE(build(in).built);
    // In the low-pass order 2 template the series coil sits at column 2 of the top line and the
    // shunt capacitor at column 3, row 3.
    const TFWBauteil& l1 = document.grid.at(2, 1);
    const TFWBauteil& c1 = document.grid.at(3, 3);
    EXPECT_EQ(l1.label, QStringLiteral("L1"));
    EXPECT_NEAR(l1.value, 1.80, 0.005);
    EXPECT_EQ(l1.networkPosition, 1);
    EXPECT_EQ(c1.label, QStringLiteral("C1"));
    EXPECT_NEAR(c1.value, 14.07, 0.005);
    EXPECT_EQ(c1.networkPosition, 2);
    EXPECT_EQ(document.grid.at(11, 3).kind, PartKind::Driver);
}

// The driver model of the document survives the template; only R takes Z1 as typed.
TEST_F(AssistantTest, KeepsTheDriverModelSplAndModelChoice)
{
    // Every field is set before the build, so any of them being overwritten by the template would
    // show.
    document.simu.SPL = QStringLiteral("3,5");
    document.simu.model = DriverModel::Parametric;
    document.simu.Re = QStringLiteral("6.2");
    document.simu.impedanceTable[0] = {QStringLiteral("700"), QStringLiteral("7")};
    document.basis.Lsp_Name = QStringLiteral("Woofer");
    // Z1 is typed with a decimal comma, so the check on R can tell the typed text from a
    // reformatted number.
    ASSERT_TRUE(build(inputs(Type::HighPass, 2, "2500", "6,0")).built);
    EXPECT_EQ(document.simu.SPL, QStringLiteral("3,5"));
    EXPECT_EQ(document.simu.model, DriverModel::Parametric);
    EXPECT_EQ(document.simu.Re, QStringLiteral("6.2"));
    EXPECT_EQ(document.simu.impedanceTable[0].frequency, QStringLiteral("700"));
    EXPECT_EQ(document.simu.R, QStringLiteral("6,0"));
}

// Sections after the ladder: where they land and what they compute.

struct SectionCase {
    const char* name;
    Type type;
    int order;
    bool divider;
    AssistEqualizer equalizer;
    // Columns are absolute grid columns in the built document.
    int dividerColumn;   // 0: none
    int equalizerColumn; // 0: none
    // Section parts are numbered after the ladder's parts. The divider takes R1 and R2, so the
    // Zobel resistor is R3, or R1 without a divider.
    const char* zobelResistor;
    const char* zobelCapacitor;
};

void PrintTo(const SectionCase& c, std::ostream* os)
{
    *os << c.name;
}

// Worked labels: a low pass of order 4 uses C1 and C2, the resonance capacitor takes C3, so the
// Zobel gets C4; a band pass of order 4 uses C1 to C4, so its Zobel gets C6. The divider starts at
// column 6, or column 8 for a band pass, and the equalizer follows two columns later.
const SectionCase kSectionCases[] = {
    {"DividerAndRc", Type::LowPass, 2, true, AssistEqualizer::RC, 6, 8, "R3", "C2"},
    {"RcAlone", Type::HighPass, 3, false, AssistEqualizer::RC, 0, 6, "R1", "C3"},
    {"BandPassDividerAndRc", Type::BandPass, 2, true, AssistEqualizer::RC, 8, 10, "R3", "C3"},
    {"DividerAndLcr", Type::LowPass, 4, true, AssistEqualizer::RCandLCR, 6, 8, "R3", "C4"},
    {"BandPassDividerAndLcr", Type::BandPass, 4, true, AssistEqualizer::RCandLCR, 8, 10, "R3", "C6"},
    {"DividerAlone", Type::HighPass, 1, true, AssistEqualizer::None, 6, 0, nullptr, nullptr},
};

class AssistantSections : public AssistantTest, public ::testing::WithParamInterface<SectionCase> {};

TEST_P(AssistantSections, LandAfterTheLadderWithTheirValues)
{
    const SectionCase& c = GetParam();
    // The edges 500 and 4000 and the 8 ohm impedances feed the ladder; the upper pair matters only
    // for a band pass.
    AssistantInputs in = inputs(c.type, c.order, "500", "8", "4000", "8");
    in.levelDivider = c.divider;
    in.equalizer = c.equalizer;
    // Re of 6 becomes the Zobel resistor as is. Le is typed with a comma and Qec with a dot, so
    // both separators are exercised.
    in.re = QStringLiteral("6");
    in.le = QStringLiteral("0,5");
    in.fmc = QStringLiteral("50");
    in.qmc = QStringLiteral("4");
    in.qec = QStringLiteral("0.5");
    ASSERT_TRUE(build(in).built) << qPrintable(dialogs.texts().join('\n'));
    EXPECT_TRUE(dialogs.texts().isEmpty()) << qPrintable(dialogs.texts().join('\n'));

    int column = 0, row = 0;
    if (c.divider) {
        // Calculated for 5 ohm, not for Z1.
        const TFWBauteil* r1 = findLabel(document, QStringLiteral("R1"), &column, &row);
        ASSERT_NE(r1, nullptr);
        EXPECT_EQ(column, c.dividerColumn);
        EXPECT_EQ(row, 1);
        // An L-pad for 5 ohm and −4 dB has k = 10^(−4/20) ≈ 0.631, series 5·(1−k) ≈ 1.85 and shunt
        // 5·k/(1−k) ≈ 8.55.
        EXPECT_NEAR(r1->value, 1.85, 0.005);
        EXPECT_EQ(r1->networkPosition, 5);
        const TFWBauteil* r2 = findLabel(document, QStringLiteral("R2"), &column, &row);
        ASSERT_NE(r2, nullptr);
        EXPECT_EQ(column, c.dividerColumn + 1);
        EXPECT_EQ(row, 3);
        EXPECT_NEAR(r2->value, 8.55, 0.005);
        EXPECT_EQ(r2->networkPosition, 6);
        // The attenuation is left at its default in these inputs, and the document records −4 dB.
        EXPECT_EQ(document.basis.db, -4.0f);
    }
    if (c.equalizer != AssistEqualizer::None) {
        // With the LCR branch the Zobel resistor moves up to row 2, leaving row 3 for the branch's
        // series resistor; the capacitor stays in row 4 either way.
        const bool lcr = c.equalizer == AssistEqualizer::RCandLCR;
        const TFWBauteil* r = findLabel(document, QString::fromUtf8(c.zobelResistor), &column, &row);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(column, c.equalizerColumn);
        EXPECT_EQ(row, lcr ? 2 : 3);
        EXPECT_EQ(r->value, 6.0f);
        EXPECT_EQ(r->networkPosition, 7);
        const TFWBauteil* capacitor = findLabel(document, QString::fromUtf8(c.zobelCapacitor), &column, &row);
        ASSERT_NE(capacitor, nullptr);
        EXPECT_EQ(column, c.equalizerColumn);
        EXPECT_EQ(row, 4);
        // Compared against zobelCapacitorUf fed Le and then Re, so this checks which inputs reach
        // the helper, not the formula itself.
        EXPECT_FLOAT_EQ(capacitor->value, static_cast<float>(zobelCapacitorUf(0.5, 6.0)));
        EXPECT_EQ(capacitor->networkPosition, 8);
        if (lcr) {
            // The resonance branch to the right of the Zobel: series R, then C and L down to the rail.
            const ResonanceEqualizerValues values = resonanceEqualizerValues(6.0, 50.0, 4.0, 0.5);
            const int g = c.equalizerColumn;
            EXPECT_EQ(document.grid.at(g + 1, 3).kind, PartKind::Resistor);
            EXPECT_FLOAT_EQ(document.grid.at(g + 1, 3).value, static_cast<float>(values.resistorOhm));
            EXPECT_FLOAT_EQ(document.grid.at(g + 2, 4).value, static_cast<float>(values.capacitorUf));
            EXPECT_EQ(document.grid.at(g + 2, 4).kind, PartKind::ElectrolyticCapacitor); // above 15 µF
            EXPECT_FLOAT_EQ(document.grid.at(g + 2, 5).value, static_cast<float>(values.inductorMh));
            EXPECT_EQ(document.grid.at(g + 2, 5).kind, PartKind::FerriteCoreInductor); // above 3.3 mH
            EXPECT_EQ(document.grid.at(g + 1, 3).networkPosition, 9);
            EXPECT_EQ(document.grid.at(g + 2, 4).networkPosition, 9);
            EXPECT_EQ(document.grid.at(g + 2, 5).networkPosition, 9);
        }
    }
    // The driver stays where the template has it, and the top line still reaches it.
    const int driverColumn = c.type == Type::BandPass ? 13 : 11;
    // Inserting sections must leave the driver at its template column and every top-line cell to
    // its left occupied, so the signal path stays unbroken.
    EXPECT_EQ(document.grid.at(driverColumn, 3).kind, PartKind::Driver);
    for (int col = 1; col < driverColumn; ++col)
        EXPECT_FALSE(document.grid.at(col, 1).isEmpty()) << "column " << col;
}

INSTANTIATE_TEST_SUITE_P(Cases, AssistantSections, ::testing::ValuesIn(kSectionCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The section builders draw exactly these cells, relative to column g: {column offset, row,
// kind, orientation}.
struct Placed {
    // The column offset from g, the row, the expected kind and the stored orientation code.
    int offset;
    int row;
    quint8 kind;
    quint8 orientation;
};

// Checks kind, orientation and unit text for each listed cell only; cells that are not listed are
// left unchecked.
void expectPlaced(const FWDocument& document, int g, const std::vector<Placed>& cells)
{
    for (const Placed& p : cells) {
        const TFWBauteil& cell = document.grid.at(g + p.offset, p.row);
        EXPECT_EQ(cell.kind, p.kind) << "cell " << g + p.offset << "," << p.row;
        EXPECT_EQ(cell.orientation, p.orientation) << "cell " << g + p.offset << "," << p.row;
        EXPECT_EQ(cell.unit, unitTextOf(p.kind)) << "cell " << g + p.offset << "," << p.row;
    }
}

class SectionBuilders : public AssistantTest {
protected:
    // A marker in column g, row 2 and one in column g + 1, row 5, to see where they move.
    void markColumns(int g)
    {
        // The last argument is the part number, so the markers are capacitor number 1 and inductor
        // number 2.
        SetzeBauteil(document, g, 2, PartKind::FilmCapacitor, 1, dialogs);
        SetzeBauteil(document, g + 1, 5, PartKind::AirCoreInductor, 2, dialogs);
    }
};

TEST_F(SectionBuilders, LevelDividerMovesTwoColumnsAndDrawsTheLPad)
{
    // The divider at column 6 pushes the marker at (6,2) to (8,2) and the one at (7,5) to (9,5),
    // which are offsets 2 and 3 below.
    markColumns(6);
    LevelDividerSection(document, 6, dialogs);
    expectPlaced(document, 6,
                 {{0, 1, PartKind::Resistor, 0},
                  {1, 3, PartKind::Resistor, 1},
                  {1, 1, PartKind::TPiece, 0},
                  {1, 2, PartKind::Line, 1},
                  {1, 4, PartKind::Line, 1},
                  {1, 5, PartKind::Line, 1},
                  {1, 6, PartKind::TPiece, 2},
                  {0, 6, PartKind::Line, 0},
                  {2, 2, PartKind::FilmCapacitor, 1},
                  {3, 5, PartKind::AirCoreInductor, 2}});
    for (int row = 2; row <= 5; ++row)
        EXPECT_TRUE(document.grid.at(6, row).isEmpty()) << "row " << row;
    EXPECT_EQ(document.grid.at(6, 1).number, 1);
    EXPECT_EQ(document.grid.at(7, 3).number, 2);
    // The moved parts keep their numbers, which stay taken.
    EXPECT_EQ(document.grid.at(8, 2).number, 1);
    // One bit per taken number: the moved marker keeps C1, and the divider's resistors take R1 and
    // R2.
    EXPECT_EQ(document.numberMask(NumberGroup::C), 0b1);
    EXPECT_EQ(document.numberMask(NumberGroup::R), 0b11);
}

TEST_F(SectionBuilders, RcMovesOneColumnAndNumbersItsParts)
{
    markColumns(8);
    // One column of shift moves the marker capacitor to offset 1 while it keeps C1, so the Zobel's
    // own capacitor is numbered 2.
    const RcEqualizerParts parts = RcSection(document, 8, dialogs);
    expectPlaced(document, 8,
                 {{0, 1, PartKind::TPiece, 0},
                  {0, 2, PartKind::Line, 1},
                  {0, 3, PartKind::Resistor, 1},
                  {0, 4, PartKind::FilmCapacitor, 1},
                  {0, 5, PartKind::Line, 1},
                  {0, 6, PartKind::TPiece, 2},
                  {1, 2, PartKind::FilmCapacitor, 1}});
    // The marker C1 moved on, so the Zobel's capacitor is C2.
    EXPECT_EQ(parts.resistor, 1);
    EXPECT_EQ(parts.capacitor, 2);
}

TEST_F(SectionBuilders, LcrMovesTwoColumnsAndNumbersInPlacingOrder)
{
    // No markers here, so the numbers show only the builder's own order. The Zobel resistor takes
    // R1 before the resonance resistor's R2, while the resonance capacitor takes C1 ahead of the
    // Zobel's C2.
    const auto [zobel, resonance] = LcrSection(document, 6, dialogs);
    expectPlaced(document, 6,
                 {{1, 1, PartKind::Line, 0},
                  {2, 1, PartKind::Line, 0},
                  {1, 6, PartKind::Line, 0},
                  {0, 1, PartKind::TPiece, 0},
                  {0, 2, PartKind::Resistor, 1},
                  {0, 3, PartKind::TPiece, 3},
                  {1, 3, PartKind::Resistor, 0},
                  {2, 3, PartKind::Corner, 0},
                  {2, 4, PartKind::FilmCapacitor, 1},
                  {2, 5, PartKind::AirCoreInductor, 1},
                  {2, 6, PartKind::TPiece, 2},
                  {0, 4, PartKind::FilmCapacitor, 1},
                  {0, 5, PartKind::Line, 1},
                  {0, 6, PartKind::TPiece, 2}});
    EXPECT_EQ(zobel.resistor, 1);
    EXPECT_EQ(zobel.capacitor, 2);
    EXPECT_EQ(resonance.resistor, 2);
    EXPECT_EQ(resonance.capacitor, 1);
    EXPECT_EQ(resonance.inductor, 1);
}

// Refused inputs: the message, the page to show, and the document left as it was.

struct RefusedCase {
    const char* name;
    Type type;
    const char* f1;
    const char* z1;
    const char* f2;
    const char* z2;
    // The whole error text expected in the single error box.
    const char* message;
    // The showPage the build must return: 0 with a missing-data list, otherwise the tab of the
    // field that did not parse.
    int page;
};

void PrintTo(const RefusedCase& c, std::ostream* os)
{
    *os << c.name;
}

// "0,04" parses, but at 0.1 ohm resolution it reads as zero, so it counts as missing. The
// missing-data list names the impedances before the frequencies, each on its own line ending in a
// newline.
const RefusedCase kRefusedCases[] = {
    {"ZeroImpedance", Type::LowPass, "1000", "0", "", "", "Input missed data:\nZ1 on tab 3\n", 0},
    {"ImpedanceRoundedToZero", Type::HighPass, "1000", "0,04", "", "", "Input missed data:\nZ1 on tab 3\n",
     0},
    {"EverythingZero", Type::BandPass, "0", "8", "0", "-1",
     "Input missed data:\nZ2 on tab 3\nfg/Lower(Hz) on tab 1\nUpper(Hz) on tab 1\n", 0},
    {"ImpedanceNoNumber", Type::LowPass, "1000", "8 ohm", "", "", "Z1 invalid,", 3},
    {"UpperImpedanceNoNumber", Type::BandPass, "500", "8", "4000", "x", "Z2 invalid,", 3},
    // A field that is no number ends the check at once, without what was collected before it.
    {"FrequencyNoNumberAfterAZeroImpedance", Type::LowPass, "1 kHz", "0", "", "", "fg/Lower(Hz) invalid,", 1},
    {"BandPassWithoutUpperEdge", Type::BandPass, "500", "8", "", "", "f Upper(Hz) invalid,", 1},
};

class AssistantRefusal : public AssistantTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(AssistantRefusal, ShowsTheMessageAndChangesNothing)
{
    const RefusedCase& c = GetParam();
    // A part and a basis figure set beforehand prove that a refusal leaves the document untouched.
    SetzeBauteil(document, 4, 4, PartKind::Resistor, 0, dialogs);
    document.basis.fu = 123.0f;
    const AssistBuild result = build(inputs(c.type, 2, c.f1, c.z1, c.f2, c.z2));
    EXPECT_FALSE(result.built);
    EXPECT_FALSE(result.templateMissing);
    EXPECT_EQ(result.showPage, c.page);
    // Exactly one record, an error box, with nothing shown before or after it.
    ASSERT_EQ(dialogs.records().size(), 1u);
    EXPECT_EQ(dialogs.records()[0].kind, ScriptedDialogs::RecordKind::ErrorBox);
    EXPECT_EQ(dialogs.records()[0].text, QString::fromUtf8(c.message));
    EXPECT_EQ(document.grid.at(4, 4).kind, PartKind::Resistor);
    EXPECT_EQ(document.basis.fu, 123.0f);
}

INSTANTIATE_TEST_SUITE_P(Cases, AssistantRefusal, ::testing::ValuesIn(kRefusedCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AssistantTest, MissingTemplateStopsWithItsNameAndLeavesTheDocumentCleared)
{
    TestFolder folder;
    SetzeBauteil(document, 4, 4, PartKind::Resistor, 0, dialogs);
    document.simu.SPL = QStringLiteral("2");
    // Built into an empty folder, so the expected template path TP2.fwv does not exist there.
    const AssistBuild result = build(inputs(Type::LowPass, 2, "1000", "8"), folder.path());
    EXPECT_FALSE(result.built);
    EXPECT_TRUE(result.templateMissing);
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Crossover template missing <") + folder.path() +
                                           QStringLiteral("/TP2.fwv> !")});
    // Even though the build stopped, every grid cell ends empty, while simu.SPL keeps its value.
    for (int row = 1; row <= FWArray::rows; ++row) {
        for (int column = 1; column <= FWArray::columns; ++column)
            EXPECT_TRUE(document.grid.at(column, row).isEmpty());
    }
    EXPECT_EQ(document.simu.SPL, QStringLiteral("2"));
}

// A routine that refuses is reported with its own message and the assistant's; the build stops
// with the parts it could not compute at their template values.
struct CalcFailureCase {
    const char* name;
    // "-0 " with a trailing space still reads as zero dB, which the level divider routine refuses.
    const char* attenuation;
    AssistEqualizer equalizer;
    const char* re;
    const char* routineMessage;
};

void PrintTo(const CalcFailureCase& c, std::ostream* os)
{
    *os << c.name;
}

// Each case makes exactly one routine refuse: the divider with zero attenuation, the RC equalizer
// with an empty Re, and the LCR equalizer with Re 0.
const CalcFailureCase kCalcFailures[] = {
    {"ZeroAttenuation", "-0 ", AssistEqualizer::None, "6",
     "Abort calculation level divider.\nAttentuation faulty  (0.00)dB"},
    {"RcWithoutRe", "-4", AssistEqualizer::RC, "",
     "Abort calculation impedance EQ (RC).\nParameter faulty Re and/or Le"},
    {"LcrWithoutRe", "-4", AssistEqualizer::RCandLCR, "0",
     "Abort calculation impedance EQ (LCR)\nParameter faulty Re,Le,Qec,Qmc or fmc"},
};

class AssistantCalculationFailure : public AssistantTest,
                                    public ::testing::WithParamInterface<CalcFailureCase> {};

TEST_P(AssistantCalculationFailure, ShowsTheParameterIssueAndStops)
{
    const CalcFailureCase& c = GetParam();
    AssistantInputs in = inputs(Type::LowPass, 2, "1000", "8");
    in.levelDivider = true;
    in.attenuation = QString::fromUtf8(c.attenuation);
    in.equalizer = c.equalizer;
    in.re = QString::fromUtf8(c.re);
    // Every other equalizer parameter is a readable 1, so only Re or the attenuation can be at
    // fault.
    in.le = in.fmc = in.qmc = in.qec = QStringLiteral("1");
    EXPECT_FALSE(build(in).built);
    // The routine's own message comes first and the assistant's general notice second; the last
    // record is an error.
    EXPECT_EQ(dialogs.texts(), (QStringList{QString::fromUtf8(c.routineMessage),
                                            QStringLiteral("Parameter issue! Please check the inputs.")}));
    EXPECT_EQ(dialogs.records().back().kind, ScriptedDialogs::RecordKind::Error);
    // The ladder was filled before the failing section, while the basis still holds the template's
    // figures: slope 12 and fu 0.
    EXPECT_NEAR(document.grid.at(2, 1).value, 1.80, 0.005); // the ladder before it was computed
    EXPECT_EQ(document.basis.FilterOrdnungdB, 12);          // from the template; no figures were set
    EXPECT_EQ(document.basis.fu, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Cases, AssistantCalculationFailure, ::testing::ValuesIn(kCalcFailures),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AssistantTest, UnreadableAttenuationCountsAsMinusOneDecibel)
{
    AssistantInputs in = inputs(Type::LowPass, 2, "1000", "8");
    in.levelDivider = true;
    // A word that is no number does not stop the build; it is taken as −1 dB and flagged in the
    // result.
    in.attenuation = QStringLiteral("strong");
    const AssistBuild result = build(in);
    ASSERT_TRUE(result.built);
    EXPECT_TRUE(result.attenuationUnreadable);
    EXPECT_EQ(document.basis.db, -1.0f);
    // Column 6 of the top line holds the divider's series resistor in a low pass, computed for
    // levelDividerImpedance at −1 dB.
    EXPECT_FLOAT_EQ(document.grid.at(6, 1).value,
                    static_cast<float>(levelDividerValues(levelDividerImpedance, -1.0).seriesOhm));
}

// A value equal to a threshold keeps its kind here, while the realizer's pass switches it.
TEST_F(AssistantTest, KindThresholdsSwitchOnlyBeyondTheThreshold)
{
    // The first build only measures the calculated values, to use them as thresholds below.
    const AssistantInputs in = inputs(Type::LowPass, 2, "1000", "8");
    ASSERT_TRUE(build(in).built);
    const float l1 = document.grid.at(2, 1).value;
    const float c1 = document.grid.at(3, 3).value;

    // With the thresholds exactly equal to the values, the assistant's strict comparison keeps the
    // small kinds, while ApplyKindThresholds on a copy of the grid switches them.
    config.fwEditor.LSchwelle = l1;
    config.fwEditor.CSchwelle = c1;
    ASSERT_TRUE(build(in).built);
    EXPECT_EQ(document.grid.at(2, 1).kind, PartKind::AirCoreInductor);
    EXPECT_EQ(document.grid.at(3, 3).kind, PartKind::FilmCapacitor);
    FWArray realized = document.grid;
    ApplyKindThresholds(realized, l1, c1);
    EXPECT_EQ(realized.at(2, 1).kind, PartKind::FerriteCoreInductor);
    EXPECT_EQ(realized.at(3, 3).kind, PartKind::ElectrolyticCapacitor);

    // One float step below the value makes it lie strictly above the threshold, so the build now
    // picks the large kinds.
    config.fwEditor.LSchwelle = std::nextafter(l1, 0.0f);
    config.fwEditor.CSchwelle = std::nextafter(c1, 0.0f);
    ASSERT_TRUE(build(in).built);
    EXPECT_EQ(document.grid.at(2, 1).kind, PartKind::FerriteCoreInductor);
    EXPECT_EQ(document.grid.at(3, 3).kind, PartKind::ElectrolyticCapacitor);
}

// The expected Polung after the build: 1 only for auto polarity with order 2 on ways 2 and 4.
struct PolarityCase {
    bool autoPolarity;
    int order;
    int way;
    int polarity;
};

void PrintTo(const PolarityCase& c, std::ostream* os)
{
    *os << (c.autoPolarity ? "auto" : "manual") << " order " << c.order << " way " << c.way;
}

class AssistantPolarity : public AssistantTest, public ::testing::WithParamInterface<PolarityCase> {};

TEST_P(AssistantPolarity, InvertsEvenWaysOfSecondOrderWithAuto)
{
    const PolarityCase& c = GetParam();
    AssistantInputs in = inputs(Type::HighPass, c.order, "2500", "6");
    in.autoPolarity = c.autoPolarity;
    in.currentWay = c.way;
    // Preset to 1, so an expected 0 shows that the build writes the polarity rather than keeping
    // it.
    document.basis.Polung = 1;
    ASSERT_TRUE(build(in).built);
    EXPECT_EQ(document.basis.Polung, c.polarity);
}

INSTANTIATE_TEST_SUITE_P(Cases, AssistantPolarity,
                         ::testing::Values(PolarityCase{true, 2, 2, 1}, PolarityCase{true, 2, 4, 1},
                                           PolarityCase{true, 2, 3, 0}, PolarityCase{true, 2, 1, 0},
                                           PolarityCase{true, 4, 2, 0}, PolarityCase{false, 2, 2, 0}));

struct ResistanceCase {
    const char* text;
    // The expected second value of the ladder parts. Surrounding spaces are ignored and −5 gives 0
    // silently, while "1.5" and an empty text fall back to 100 with a message.
    float milliohm;
    const char* message; // nullptr: none
};

class AssistantInductorResistance : public AssistantTest,
                                    public ::testing::WithParamInterface<ResistanceCase> {};

TEST_P(AssistantInductorResistance, BecomesTheSecondValueOfTheParts)
{
    const ResistanceCase& c = GetParam();
    AssistantInputs in = inputs(Type::LowPass, 2, "1000", "8");
    in.inductorResistance = QString::fromUtf8(c.text);
    ASSERT_TRUE(build(in).built);
    // The coil and the capacitor both receive the same second value.
    EXPECT_EQ(document.grid.at(2, 1).value2, c.milliohm);
    EXPECT_EQ(document.grid.at(3, 3).value2, c.milliohm);
    EXPECT_EQ(dialogs.texts(), c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList());
}

INSTANTIATE_TEST_SUITE_P(Cases, AssistantInductorResistance,
                         ::testing::Values(ResistanceCase{"150", 150.0f, nullptr},
                                           ResistanceCase{" 80 ", 80.0f, nullptr},
                                           ResistanceCase{"-5", 0.0f, nullptr},
                                           ResistanceCase{"1.5", 100.0f, "L default resistor value wrong"},
                                           ResistanceCase{"", 100.0f, "L default resistor value wrong"}));

// Read Z on the curve 100 Hz 10 ohm, 200 Hz 20 ohm, 400 Hz 30 ohm, 800 Hz 50 ohm.

struct ReadZCase {
    // Worked points: 150 Hz lies between 100 and 200, giving 10 + 0.5·10 = 15; 700 Hz lies between
    // 400 and 800, giving 30 + 0.75·20 = 45. The first point, 100 Hz, and anything below it have
    // no point below them, and 800.5 Hz is out of range.
    double f;
    double z; // when found
    ReadZProblem problem;
};

void PrintTo(const ReadZCase& c, std::ostream* os)
{
    *os << c.f << " Hz";
}

class ReadZ : public ::testing::TestWithParam<ReadZCase> {};

TEST_P(ReadZ, InterpolatesWithThePointBelow)
{
    const float x[] = {100.0f, 200.0f, 400.0f, 800.0f};
    const float y[] = {10.0f, 20.0f, 30.0f, 50.0f};
    const ReadZCase& c = GetParam();
    // Preset to a problem, so an expected None proves that impedanceAt writes the output.
    ReadZProblem problem = ReadZProblem::OutOfRange;
    const auto z = impedanceAt(x, y, 4, c.f, &problem);
    EXPECT_EQ(problem, c.problem);
    ASSERT_EQ(z.has_value(), c.problem == ReadZProblem::None);
    if (z) {
        EXPECT_DOUBLE_EQ(*z, c.z);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ReadZ,
                         ::testing::Values(ReadZCase{150.0, 15.0, ReadZProblem::None},
                                           ReadZCase{300.0, 25.0, ReadZProblem::None},
                                           ReadZCase{200.0, 20.0, ReadZProblem::None},
                                           ReadZCase{700.0, 45.0, ReadZProblem::None},
                                           ReadZCase{800.0, 50.0, ReadZProblem::None},
                                           ReadZCase{100.0, 0.0, ReadZProblem::NoPreviousPoint},
                                           ReadZCase{20.0, 0.0, ReadZProblem::NoPreviousPoint},
                                           ReadZCase{800.5, 0.0, ReadZProblem::OutOfRange}));

TEST(ReadZTexts, NameTheProblem)
{
    // With no points and a null problem pointer, the call returns no value instead of reporting
    // through the pointer.
    EXPECT_EQ(impedanceAt(nullptr, nullptr, 0, 1000.0, nullptr), std::nullopt);
    EXPECT_EQ(readZNoValuesText(),
              QStringLiteral("Missing impedance values!\na) Choose the impedance model \"Z\" in "
                             "X-Over module \nb) Re-start the simulation"));
    EXPECT_EQ(readZProblemText(ReadZProblem::OutOfRange, false), QStringLiteral("Frequency out of range"));
    // The second argument selects between two texts for a missing lower point; None yields an
    // empty text.
    EXPECT_EQ(readZProblemText(ReadZProblem::NoPreviousPoint, false),
              QStringLiteral("Missing impedancy values \"gg\""));
    EXPECT_EQ(readZProblemText(ReadZProblem::NoPreviousPoint, true),
              QStringLiteral("Missing impedance values to the frequency!"));
    EXPECT_EQ(readZProblemText(ReadZProblem::None, true), QString());
}

} // namespace
