// Parameter check, sealed box and Qts adjustment of the enclosure calculator.
#include "box_fixture.h"

#include "shell/language_texts.h"

#include <functional>

namespace {

// ---- Parameter check --------------------------------------------------------------------

struct CheckCase {
    // The name is passed to SCOPED_TRACE, so a failure in the shared loop shows which row produced
    // it.
    const char* name;
    // Pointer to member that selects the text field this row overwrites. This lets one table drive
    // every driver field through the same code.
    QString EnclosureCalculatorFields::*field;
    const char* text;
    // The one driver field expected to carry a non-Normal mark. Every other index of
    // ParameterCheck::marks must stay Normal.
    DriverField marked;
    FieldMark mark;
    // warning and fatal are independent. The rows show a warning without fatal (Qes or Qms zero),
    // fatal without warning, and a Yellow mark with neither (Xmax zero).
    bool warning;
    bool fatal;
};

using F = EnclosureCalculatorFields;
// Each field is rounded to its own decimals before it is checked. With fs read at 0 decimals,
// "0,4" becomes 0 and is fatal. An unreadable Qes is fatal while a zero Qes is only a warning. An
// empty Xmax is fatal while a zero Xmax only gets a Yellow mark.
const CheckCase kChecks[] = {
    // name              field             text    marked             mark               warn   fatal
    {"QtsZero", &F::Editqts, "0", DriverField::Qts, FieldMark::Red, false, true},
    {"VasNegative", &F::EditVas, "-50", DriverField::Vas, FieldMark::Red, false, true},
    {"FsRoundsToZero", &F::Editfms, "0,4", DriverField::fs, FieldMark::Red, false, true},
    {"QesZero", &F::Editqes, "0", DriverField::Qes, FieldMark::Red, true, false},
    {"QmsNegative", &F::Editqms, "-1", DriverField::Qms, FieldMark::Red, true, false},
    {"SdZero", &F::Editsd, "0", DriverField::Sd, FieldMark::Red, false, true},
    {"XmaxZero", &F::editXmax, "0", DriverField::Xmax, FieldMark::Yellow, false, false},
    {"ReZero", &F::Editre, "0", DriverField::Re, FieldMark::Red, false, true},
    {"PowerZero", &F::EditPower, "0,04", DriverField::Power, FieldMark::Red, false, true},
    {"DatabaseLeZero", &F::Editle, "0", DriverField::Le, FieldMark::Red, false, true},
    {"QesUnreadable", &F::Editqes, "abc", DriverField::Qes, FieldMark::Red, false, true},
    {"XmaxEmpty", &F::editXmax, "", DriverField::Xmax, FieldMark::Yellow, false, true},
};

// Takes state, calculator, dialogs and calls from BoxFixture. Its TEST_P cases run for each
// parameter that BOX_LOCALES supplies.
class ParameterCheckTest : public BoxFixture {};

TEST_P(ParameterCheckTest, EveryFieldIsReadWithItsDecimalsAndMarked)
{
    // The fixture's default fields must pass with no flag and no mark. The THS values asserted
    // below are those defaults as read from the fields.
    const ParameterCheck check = calculator.SetTHSParameter();
    EXPECT_FALSE(check.warning);
    EXPECT_FALSE(check.fatal);
    for (FieldMark mark : check.marks)
        EXPECT_EQ(mark, FieldMark::Normal);
    // A reference into state, so the values written by the second SetTHSParameter call are seen
    // through ths.
    const THSTyp& ths = state.CalculatorDriver.THS;
    EXPECT_FLOAT_EQ(ths.Qts, 0.4f);
    EXPECT_FLOAT_EQ(ths.Vas, 50.0f);
    EXPECT_FLOAT_EQ(ths.fms, 30.0f);
    EXPECT_FLOAT_EQ(ths.Qes, 0.45f);
    EXPECT_FLOAT_EQ(ths.Qms, 3.6f);
    EXPECT_FLOAT_EQ(ths.SD, 220.0f);
    EXPECT_FLOAT_EQ(ths.Xmax, 5.0f);
    EXPECT_FLOAT_EQ(ths.Re, 6.2f);
    EXPECT_FLOAT_EQ(ths.Power_Sinus, 100.0f);
    EXPECT_FLOAT_EQ(ths.Le, 0.8f);

    // The decimals of each field: Qts 3, Vas 1, fs 0, Xmax 2.
    state.fields.Editqts = n("0.4126");
    state.fields.EditVas = n("50.46");
    state.fields.Editfms = n("29.5");
    state.fields.editXmax = n("5.125");
    // The returned check is not needed here; only the stored THS values are compared.
    calculator.SetTHSParameter();
    EXPECT_FLOAT_EQ(ths.Qts, 0.413f);
    EXPECT_FLOAT_EQ(ths.Vas, 50.5f);
    EXPECT_FLOAT_EQ(ths.fms, 30.0f);
    EXPECT_FLOAT_EQ(ths.Xmax, 5.13f);
}

TEST_P(ParameterCheckTest, FaultyFieldsAreMarkedAndFlagged)
{
    for (const CheckCase& c : kChecks) {
        SCOPED_TRACE(c.name);
        // A fresh state per row keeps marks and stored values of one row from leaking into the
        // next.
        EnclosureCalculatorState fresh;
        fresh.fields = state.fields;
        // The stored Qes is preset to 0.7 so each row runs against the same stored value that the
        // follow-up check below inspects.
        fresh.CalculatorDriver.THS.Qes = 0.7f;
        // Writes the row's text into the field chosen by the pointer to member.
        fresh.fields.*(c.field) = QString::fromUtf8(c.text);
        BoxCalculator calc(fresh, dialogs);
        const ParameterCheck check = calc.SetTHSParameter();
        EXPECT_EQ(check.warning, c.warning);
        EXPECT_EQ(check.fatal, c.fatal);
        for (int i = 0; i < driverFieldCount; ++i)
            EXPECT_EQ(check.marks[i], i == int(c.marked) ? c.mark : FieldMark::Normal) << i;
        // lastCheck must hold the same fatal flag as the value just returned.
        EXPECT_EQ(calc.lastCheck().fatal, c.fatal);
    }
    // A field that cannot be read keeps the value stored before.
    EnclosureCalculatorState fresh;
    fresh.fields = state.fields;
    fresh.fields.Editqes = QStringLiteral("abc");
    fresh.CalculatorDriver.THS.Qes = 0.7f;
    // A temporary calculator is enough, since only its effect on fresh is checked.
    BoxCalculator(fresh, dialogs).SetTHSParameter();
    // The unreadable text leaves the stored 0.7. It does not turn it into 0 or the fixture's 0.45.
    EXPECT_FLOAT_EQ(fresh.CalculatorDriver.THS.Qes, 0.7f);
    // The check reports only through its return value and opens no dialog.
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

// Instantiates the TEST_P cases of this suite with the parameters BOX_LOCALES provides.
BOX_LOCALES(ParameterCheckTest);

// ---- Sealed box ---------------------------------------------------------------------------

class SealedTest : public BoxFixture {};

// Qts 0.4, Vas 50 l, fs 30 Hz, Qtc 0.707, 20 % damping: V = 50/((0.707/0.4)² − 1) = 23.5 l,
// Vn = V/1.2 = 19.6 l, fr = 0.707/0.4·30 = 53.0 Hz.
TEST_P(SealedTest, QTotalWithDamping)
{
    // Typed with a comma. The expectation further down shows the Q field is left exactly as typed
    // in this mode.
    state.fields.EditQ = QStringLiteral("0,707");
    state.fields.CheckBoxDaempfung = true;
    state.fields.EditGeschlossenDaempfung = QStringLiteral("20");
    // The result converts to false on failure. Otherwise it carries the unrounded volume, net
    // volume, fr and qtc.
    const auto result = calculator.CalcGeschlossen();
    ASSERT_TRUE(result);
    EXPECT_EQ(state.fields.EditVolGeschlossen, n("23.5"));
    EXPECT_EQ(state.fields.Editvolnettogeschlossen, n("19.6"));
    EXPECT_EQ(state.fields.Editfrgeschlossen, n("53.0"));
    EXPECT_EQ(state.fields.EditQ, QStringLiteral("0,707"));
    // The unrounded 23.53987 is shown with one decimal as 23.5. Likewise fr 53.025 becomes 53.0.
    EXPECT_NEAR(result->volume, 23.53987, 1e-4);
    EXPECT_NEAR(result->netVolume, 23.53987 / 1.2, 1e-4);
    EXPECT_NEAR(result->fr, 53.025, 1e-4);
    EXPECT_FLOAT_EQ(result->qtc, 0.707f);

    // Gehaeuse records the computed box for the simulation. Typ 0 is the sealed box.
    const GehaeuseTyp& box = state.CalculatorDriver.Gehaeuse;
    EXPECT_EQ(box.Typ, 0);
    // Volumen holds the net volume (19.6 l), not the gross 23.5 l.
    EXPECT_FLOAT_EQ(box.Volumen, result->netVolume);
    EXPECT_FLOAT_EQ(box.f1, result->fr);
    EXPECT_EQ(box.Boxdaten, QStringLiteral("with damping: 20%"));
    EXPECT_FLOAT_EQ(box.Daempfung, 20.0f);
    EXPECT_FLOAT_EQ(box.QtsKorrekturR, 0.0f);
    EXPECT_FLOAT_EQ(box.QBox, 0.707f);
    // SealedVolume is set to the net volume. A nonzero SealedVolume makes the Qts adjustment ask
    // before recalculating.
    EXPECT_FLOAT_EQ(state.SealedVolume, result->netVolume);
    // A successful calculation records exactly one simulation call, on the Sealed page.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].page, BoxPage::Sealed);
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

TEST_P(SealedTest, QTotalWithoutDampingGivesTheNetVolumeAsTheVolume)
{
    // Without CheckBoxDaempfung the damping counts as 0, so Vn equals V and Boxdaten says "without
    // damping".
    state.fields.EditQ = n("0.707");
    ASSERT_TRUE(calculator.CalcGeschlossen());
    EXPECT_EQ(state.fields.EditVolGeschlossen, n("23.5"));
    EXPECT_EQ(state.fields.Editvolnettogeschlossen, n("23.5"));
    EXPECT_EQ(state.CalculatorDriver.Gehaeuse.Boxdaten, QStringLiteral("without damping"));
    EXPECT_FLOAT_EQ(state.CalculatorDriver.Gehaeuse.Daempfung, 0.0f);
}

// Vn 20 l with 20 % damping acts as V = 24 l: Qtc = 0.4·√(50/24 + 1) = 0.70,
// fr = 30·√(50/24 + 1) = 52.7 Hz.
TEST_P(SealedTest, NetVolumeMode)
{
    // VorgabeGeschlossen 1 takes the net volume as input and derives Qtc and fr from it.
    state.fields.VorgabeGeschlossen = 1;
    state.fields.Editvolnettogeschlossen = QStringLiteral("20");
    state.fields.CheckBoxDaempfung = true;
    state.fields.EditGeschlossenDaempfung = QStringLiteral("20");
    const auto result = calculator.CalcGeschlossen();
    ASSERT_TRUE(result);
    // In this mode the gross volume 24 is shown as "24" and fr 52.68 as "53".
    EXPECT_EQ(state.fields.EditVolGeschlossen, QStringLiteral("24"));
    EXPECT_EQ(state.fields.EditQ, n("0.70"));
    EXPECT_EQ(state.fields.Editfrgeschlossen, QStringLiteral("53"));
    EXPECT_NEAR(result->qtc, 0.702377, 1e-5);
    EXPECT_NEAR(result->fr, 52.67827, 1e-4);
    EXPECT_FLOAT_EQ(result->netVolume, 20.0f);
    // QBox stores Qtc at three decimals (0.702), while the field shows two (0.70).
    EXPECT_FLOAT_EQ(state.CalculatorDriver.Gehaeuse.QBox, 0.702f);
    EXPECT_EQ(calls.size(), 1u);
}

// fr 60 Hz: Qtc = 60/30·0.4 = 0.80, α = (0.8/0.4)² − 1 = 3, V = 50/3 = 16.7 l.
TEST_P(SealedTest, ResonanceMode)
{
    // VorgabeGeschlossen 2 takes fr as input and derives Qtc and the volume from it.
    state.fields.VorgabeGeschlossen = 2;
    state.fields.Editfrgeschlossen = QStringLiteral("60");
    const auto result = calculator.CalcGeschlossen();
    ASSERT_TRUE(result);
    EXPECT_EQ(state.fields.EditQ, n("0.80"));
    // 16.67 l is shown as "17". With no damping the net volume equals the gross one.
    EXPECT_EQ(state.fields.EditVolGeschlossen, QStringLiteral("17"));
    EXPECT_EQ(state.fields.Editvolnettogeschlossen, QStringLiteral("17"));
    EXPECT_NEAR(result->volume, 50.0 / 3, 1e-4);
    EXPECT_FLOAT_EQ(result->fr, 60.0f);
    EXPECT_EQ(calls.size(), 1u);
}

// One failing sealed-box setup, applied to a copy of the fixture's fields.
struct SealedFailure {
    const char* name;
    std::function<void(EnclosureCalculatorFields&)> setUp;
    const char* message;
    // Expected EditVolGeschlossen text after the failure. It is empty unless the gross volume was
    // already written.
    const char* volumeField; // EditVolGeschlossen afterwards
};

const char* const kVolumeZero =
    "Enclosure volume zero! Please check T-S parameter or selected driver type (e.g. Tweeter is not allowed)";

// Qtc 0.4 against Qts 0.4 gives (Qtc/Qts)² − 1 = 0, so it is refused before dividing; an
// unreadable Qtc gets the same message. With Vas 0.1, V = 0.1/((0.707/0.4)² − 1) = 0.047 l, shown
// "0.0", before the net volume is refused.
const SealedFailure kSealedFailures[] = {
    {"FatalParameter", [](F& f) { f.Editre = ""; }, "Calculation failed! Correct red tagged T-S parameter!",
     ""},
    {"QtcEqualsQts", [](F& f) { f.EditQ = "0,4"; },
     "Enclosure total Q factor less then driver Qts! Adjust total Q factor.", ""},
    {"QtcUnreadable", [](F& f) { f.EditQ = "x"; },
     "Enclosure total Q factor less then driver Qts! Adjust total Q factor.", ""},
    // The gross volume is already shown when the net volume is found too small.
    {"VolumeTooSmall", [](F& f) { f.EditVas = "0,1"; }, kVolumeZero, "0.0"},
    {"DampingUnreadable",
     [](F& f) {
         // Damping is only read when its box is checked, so both settings are needed to reach the
         // damping error.
         f.CheckBoxDaempfung = true;
         f.EditGeschlossenDaempfung = "x";
     },
     "Damping input wrong!", ""},
    {"NetVolumeUnreadable",
     [](F& f) {
         // The net-volume text is only read in mode 1.
         f.VorgabeGeschlossen = 1;
         f.Editvolnettogeschlossen = "zwanzig";
     },
     "Volume input wrong!", ""},
    {"NetVolumeTooSmall",
     [](F& f) {
         f.VorgabeGeschlossen = 1;
         // 0.05 l net volume is read but refused as a zero volume.
         f.Editvolnettogeschlossen = "0,05";
     },
     kVolumeZero, ""},
    {"ResonanceNegative",
     [](F& f) {
         f.VorgabeGeschlossen = 2;
         // A negative resonance is refused with the same message as an unreadable one.
         f.Editfrgeschlossen = "-5";
     },
     "Resonance frequency input wrong", ""},
    {"ResonanceUnreadable",
     [](F& f) {
         f.VorgabeGeschlossen = 2;
         f.Editfrgeschlossen = "abc";
     },
     "Resonance frequency input wrong", ""},
    // fr = fs gives Qtc = Qts: no box, not an infinite one.
    {"ResonanceAtFs",
     [](F& f) {
         f.VorgabeGeschlossen = 2;
         // 30/30·0.4 = 0.4 = Qts, so α = 0 and the box is refused as zero volume.
         f.Editfrgeschlossen = "30";
     },
     kVolumeZero, ""},
};

TEST_P(SealedTest, FailuresShowTheirMessageAndRunNoSimulation)
{
    // Snapshot of the fixture fields; each row restarts from it.
    const EnclosureCalculatorFields start = state.fields;
    for (const SealedFailure& c : kSealedFailures) {
        SCOPED_TRACE(c.name);
        state.fields = start;
        // Cleared so texts() and records() hold only this row's dialog.
        dialogs.clear();
        c.setUp(state.fields);
        EXPECT_FALSE(calculator.CalcGeschlossen());
        EXPECT_EQ(dialogs.texts(), QStringList{QString::fromUtf8(c.message)});
        ASSERT_EQ(dialogs.records().size(), 1u);
        // Each failure is shown as an error box.
        EXPECT_EQ(dialogs.records()[0].kind, ScriptedDialogs::RecordKind::ErrorBox);
        EXPECT_EQ(state.fields.EditVolGeschlossen, n(c.volumeField));
        // SealedVolume stays 0 on every failure, so later Qts adjustments ask no question.
        EXPECT_FLOAT_EQ(state.SealedVolume, 0.0f);
    }
    // No row starts a simulation.
    EXPECT_TRUE(calls.empty());
}

TEST_P(SealedTest, GermanTexts)
{
    // Loads the German texts and unloads them on scope exit. This also happens when an ASSERT
    // returns early, so later tests see the default texts.
    struct GermanTextsLoaded {
        explicit GermanTextsLoaded(UserDialogs& d) { LoadLanguageFile(sourcePath("data/DE.txt"), true, d); }
        ~GermanTextsLoaded() { languageTexts().unload(); }
    } german(dialogs);
    // The "20%" in the expected text comes from the fixture's damping field.
    state.fields.CheckBoxDaempfung = true;
    ASSERT_TRUE(calculator.CalcGeschlossen());
    EXPECT_EQ(state.CalculatorDriver.Gehaeuse.Boxdaten, QStringLiteral("mit Dämpfung: 20%"));
    // 0.3 is below Qts 0.4, so the calculation fails with the German form of the Qtc message.
    state.fields.EditQ = QStringLiteral("0,3");
    EXPECT_FALSE(calculator.CalcGeschlossen());
    EXPECT_EQ(dialogs.texts(),
              QStringList{QStringLiteral(
                  "Gesamtgüte des Gehäuses kleiner als Qts des Chassis! Gesamtgüte anpassen.")});
}

BOX_LOCALES(SealedTest);

// ---- Qts adjustment ---------------------------------------------------------------------

class QtsAdjustmentTest : public BoxFixture {
protected:
    // A driver whose Qts 0.43 follows from Qes 0.5 and Qms 3 with Re 6 ohm.
    void SetUp() override
    {
        // Qts = 0.5·3/(0.5 + 3) = 0.4286, entered as 0.43.
        state.fields.Editqes = QStringLiteral("0,5");
        state.fields.Editqms = QStringLiteral("3");
        state.fields.Editqts = QStringLiteral("0,43");
        state.fields.Editre = QStringLiteral("6");
        // The stored Re is what the adjustment reads. The StoredReZero row refuses on it even
        // though the field holds "6".
        state.CalculatorDriver.THS.Re = 6;
        // Rg, the series resistance added to Re during the adjustment.
        state.fields.EditRl = QStringLiteral("1,0");
        state.fields.CheckBoxQtsKorrektur = true;
    }
};

// Rg 1 ohm: Qes' = 7·0.5/6 = 0.583, Qts' = Qes'·3/(Qes' + 3) = 0.488. The sealed box for
// Qtc 0.707 grows from 50/((0.707/0.43)² − 1) = 29.4 l to 50/((0.707/0.49)² − 1) = 46.2 l.
TEST_P(QtsAdjustmentTest, SeriesResistanceRaisesQtsAndTheBox)
{
    // Reads the fields into THS before any calculation.
    ASSERT_TRUE(calculator.SetTHSParameter().fatal == false);
    // Unchecked, so this first box uses the unadjusted Qts 0.43 and gives 29.4 l.
    state.fields.CheckBoxQtsKorrektur = false;
    ASSERT_TRUE(calculator.CalcGeschlossen());
    EXPECT_EQ(state.fields.Editvolnettogeschlossen, n("29.4"));

    state.fields.CheckBoxQtsKorrektur = true;
    // No sealed volume yet, so the click below asks no question.
    state.SealedVolume = 0;
    EXPECT_TRUE(calculator.CheckBoxQtsKorrekturClick(true));
    // Qes' = 7·0.5/6 = 0.58333 and Qts' = 0.58333·3/3.58333 = 0.48837.
    EXPECT_NEAR(state.CalculatorDriver.THS.Qts, 0.4883721, 1e-6);
    EXPECT_EQ(state.fields.Editqts, n("0.49"));
    // Only Qts changes; the stored Qes stays 0.5.
    EXPECT_FLOAT_EQ(state.CalculatorDriver.THS.Qes, 0.5f);
    EXPECT_TRUE(dialogs.texts().isEmpty()); // no sealed volume yet: no question

    ASSERT_TRUE(calculator.CalcGeschlossen());
    // The sealed calculation reads the field "0.49", not 0.48837. So fr = 0.707/0.49·30 = 43.3 Hz,
    // as the next expectation shows.
    EXPECT_EQ(state.fields.Editvolnettogeschlossen, n("46.2"));
    EXPECT_EQ(state.fields.Editfrgeschlossen, n("43.3"));
    // The Rg used is recorded with the box.
    EXPECT_FLOAT_EQ(state.CalculatorDriver.Gehaeuse.QtsKorrekturR, 1.0f);
}

TEST_P(QtsAdjustmentTest, AsksToRecalculateAnExistingSealedBox)
{
    // A nonzero sealed volume makes the click ask whether to recalculate.
    state.SealedVolume = 20;
    // Answering No still accepts the adjustment but starts no simulation.
    dialogs.queueAnswer(UserDialogs::Button::No);
    EXPECT_TRUE(calculator.CheckBoxQtsKorrekturClick(true));
    EXPECT_EQ(dialogs.texts(),
              QStringList{
                  QStringLiteral("Qts correction: Re-start volume calculation with adjusted speaker Qts?")});
    EXPECT_TRUE(calls.empty());

    dialogs.clear();
    // Answering Yes recalculates and simulates the sealed box once.
    dialogs.queueAnswer(UserDialogs::Button::Yes);
    EXPECT_TRUE(calculator.CheckBoxQtsKorrekturClick(true));
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].page, BoxPage::Sealed);
}

// The recalculation the question offers must also work in the "Vn" mode when the Q field still
// holds a Qtc below the new Qts: that mode computes Qtc itself.
TEST_P(QtsAdjustmentTest, RecalculationInNetVolumeModeIgnoresTheOldQtc)
{
    // The Q field holds 0.45, below the new Qts 0.49. Mode 1 must not reject it, because it
    // derives Qtc itself.
    state.fields.VorgabeGeschlossen = 1;
    state.fields.Editvolnettogeschlossen = QStringLiteral("20");
    state.fields.EditQ = n("0.45");
    state.SealedVolume = 20;
    dialogs.queueAnswer(UserDialogs::Button::Yes);
    EXPECT_TRUE(calculator.CheckBoxQtsKorrekturClick(true));
    // Only the question appears, no Qtc error.
    EXPECT_EQ(dialogs.texts().size(), 1); // the question only
    ASSERT_EQ(calls.size(), 1u);
    // 0.49·√(50/20 + 1) = 0.92
    EXPECT_EQ(state.fields.EditQ, n("0.92"));
}

struct AdjustFailure {
    const char* name;
    std::function<void(EnclosureCalculatorState&)> setUp;
    const char* message;
    // Whether CheckBoxQtsKorrektur is still checked after the refusal. Rows with false expect the
    // click to uncheck it.
    bool staysChecked;
};

// StoredReZero works on THS.Re, not on the Re field. A fatal parameter check keeps the box
// checked. An unreadable or negative Rg unchecks it.
const AdjustFailure kAdjustFailures[] = {
    {"StoredReZero", [](EnclosureCalculatorState& s) { s.CalculatorDriver.THS.Re = 0; }, "Re input wrong!",
     false},
    {"FatalParameter", [](EnclosureCalculatorState& s) { s.fields.EditVas = "0"; },
     "Calculation not possible!\nCheck the red tagged T-S parameter", true},
    {"RgUnreadable", [](EnclosureCalculatorState& s) { s.fields.EditRl = "1 Ohm"; }, "Rg input wrong!",
     false},
    {"RgNegative", [](EnclosureCalculatorState& s) { s.fields.EditRl = "-1"; }, "Rg input wrong!", false},
    // Qes 0 is only a warning of the check, but would turn Qts into 0.
    {"QesZero", [](EnclosureCalculatorState& s) { s.fields.Editqes = "0"; },
     "Calculation not possible!\nCheck the red tagged T-S parameter", true},
};

TEST_P(QtsAdjustmentTest, RefusalsLeaveQtsAsItWas)
{
    // Full state snapshot, including THS.Re, which the first row changes.
    const EnclosureCalculatorState start = state;
    for (const AdjustFailure& c : kAdjustFailures) {
        SCOPED_TRACE(c.name);
        state = start;
        dialogs.clear();
        c.setUp(state);
        EXPECT_FALSE(calculator.CheckBoxQtsKorrekturClick(true));
        EXPECT_EQ(dialogs.texts(), QStringList{QString::fromUtf8(c.message)});
        // The Qts field keeps its SetUp text "0,43" on every refusal.
        EXPECT_EQ(state.fields.Editqts, QStringLiteral("0,43"));
        EXPECT_EQ(state.fields.CheckBoxQtsKorrektur, c.staysChecked);
    }
}

TEST_P(QtsAdjustmentTest, UncheckingTellsHowToGetTheOriginalQtsBack)
{
    // First adjusts Qts to 0.49.
    ASSERT_TRUE(calculator.CheckBoxQtsKorrekturClick(true));
    state.fields.CheckBoxQtsKorrektur = false;
    // The unchecked click returns false and only shows the hint. Qts stays adjusted until the data
    // are reloaded.
    EXPECT_FALSE(calculator.CheckBoxQtsKorrekturClick(true));
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral(
                                   "Press \"Reload T-S\" to get the original T-S data from the database")});
    EXPECT_EQ(state.fields.Editqts, n("0.49"));
}

TEST_P(QtsAdjustmentTest, ChangedReRunsTheAdjustmentSilentlyWhenUnchecked)
{
    // Unchecked, EditreChange just stores the new Re without any dialog.
    state.fields.CheckBoxQtsKorrektur = false;
    state.fields.Editre = n("4.5");
    calculator.EditreChange();
    EXPECT_FLOAT_EQ(state.CalculatorDriver.THS.Re, 4.5f);
    EXPECT_TRUE(dialogs.texts().isEmpty());

    // An unreadable Re puts the last stored value back into the field.
    state.fields.Editre = QStringLiteral("vier");
    calculator.EditreChange();
    EXPECT_EQ(state.fields.Editre, n("4.5"));

    // Checked: the new Re gives a new Qts. Qes' = 5.5·0.5/4.5 = 0.611, Qts' = 0.508.
    state.fields.CheckBoxQtsKorrektur = true;
    // Checked, Rg 1 is added to the new Re, and Qts is recomputed from the field Qes 0.5 and Qms
    // 3.
    state.fields.Editre = n("4.5");
    calculator.EditreChange();
    EXPECT_EQ(state.fields.Editqts, n("0.51"));
}

TEST_P(QtsAdjustmentTest, RgMenuStoresTheAnswer)
{
    // The stored default Rg text is passed by reference and replaced only on valid input.
    QString stored = QStringLiteral("1");
    // A valid answer is written both to the stored text and to EditRl.
    dialogs.queueInput(n("0.5"));
    EXPECT_TRUE(calculator.askDefaultRg(stored));
    EXPECT_EQ(stored, n("0.5"));
    EXPECT_EQ(state.fields.EditRl, n("0.5"));
    ASSERT_EQ(dialogs.records().size(), 1u);
    EXPECT_EQ(dialogs.records()[0].kind, ScriptedDialogs::RecordKind::Input);

    // An unreadable answer keeps the stored 0.5 and shows the Rg error.
    dialogs.queueInput(QStringLiteral("viel"));
    EXPECT_FALSE(calculator.askDefaultRg(stored));
    EXPECT_EQ(stored, n("0.5"));
    EXPECT_EQ(dialogs.texts().last(), QStringLiteral("Rg input wrong!"));
    // A cancelled input also returns false.
    dialogs.queueCancelledInput();
    EXPECT_FALSE(calculator.askDefaultRg(stored));
}

TEST_P(QtsAdjustmentTest, TwoDriversInParallelHalveVasAndRe)
{
    // Fills THS from the fields first, so the halving acts on stored values.
    calculator.SetTHSParameter();
    calculator.zweiTreiberParallel();
    // Vas 50 becomes 25.0 and Re 6 becomes 3.0, shown with one decimal.
    EXPECT_EQ(state.fields.EditVas, n("25.0"));
    EXPECT_EQ(state.fields.Editre, n("3.0"));
    EXPECT_FLOAT_EQ(state.CalculatorDriver.THS.Vas, 25.0f);
}

BOX_LOCALES(QtsAdjustmentTest);

} // namespace
