/*
 * Moves values between AppConfig, a driver record and the text fields of EnclosureCalculatorState,
 * and checks the driver parameters before the calculations run. Fields are held as text, and
 * boxFieldText/boxFieldValue convert with a given number of decimals. SetTHSParameter reads every
 * checked field into THS and keeps the marks in m_check; the Qts correction relies on it. CalcGeh
 * dispatches to the page calculation, and simulate hands off to the injected run.
 */
#include "enclosure/box_calculator.h"

#include "enclosure/box_formulas.h"
#include "enclosure/enclosure_texts.h"
#include "shell/app_config.h"
#include "shell/number_text.h"
#include "shell/user_dialogs.h"

#include <cmath>

QString boxFieldText(double value, int decimals)
{
    return formatFixed(value, 8, decimals);
}

// readNumber takes the same decimals count that boxFieldText writes with.
std::optional<double> boxFieldValue(const QString& text, int decimals)
{
    return readNumber(text, decimals);
}

BoxCalculator::BoxCalculator(EnclosureCalculatorState& state, UserDialogs& dialogs, BoxSimulationRun simulate)
    : m_state(state), m_dialogs(dialogs), m_simulate(std::move(simulate))
{
}

void BoxCalculator::applySettings(const AppConfig& config)
{
    EnclosureCalculatorFields& f = m_state.fields;
    // More is read than storeSettings writes back: Rg, the simulation switches and the sound
    // constants are only loaded.
    f.EditQ = config.volumen.q;
    f.EditGeschlossenDaempfung = config.volumen.volkorprozent;
    f.CheckBoxDaempfung = config.volumen.volkorset;
    f.editdurchmesser = config.volumen.kanalrund;
    f.EditBreite = config.volumen.kanalbreite;
    f.EditHoehe = config.volumen.kanalhoehe;
    f.EditRl = config.volumen.Rg;
    f.acVolumenyAuto = config.volumen.Simu_Yauto;
    f.acSimuPortResonanz = config.volumen.Simu_PortRes;
    f.VorgabeGeschlossen = 0;
    m_state.SpeedOfSound = config.C;
    m_state.ReductionFactor = config.CD;
    m_state.VortexFactor = config.VF;
}

void BoxCalculator::storeSettings(AppConfig& config) const
{
    const EnclosureCalculatorFields& f = m_state.fields;
    config.volumen.q = f.EditQ;
    config.volumen.volkorprozent = f.EditGeschlossenDaempfung;
    config.volumen.volkorset = f.CheckBoxDaempfung;
    config.volumen.kanalrund = f.editdurchmesser;
    config.volumen.kanalbreite = f.EditBreite;
    config.volumen.kanalhoehe = f.EditHoehe;
}

void BoxCalculator::Reload(const LSPtyp& record)
{
    m_state.CalculatorDriver = record;
    const THSTyp& ths = record.THS;
    EnclosureCalculatorFields& f = m_state.fields;
    f.Editlsp = record.LSPBezeichnung;
    // Xmax is shown with 1 decimal, power and Sd with 0 and the rest with 2, while SetTHSParameter
    // reads them with its own decimals from kCheckedFields.
    f.editXmax = boxFieldText(ths.Xmax, 1);
    f.EditPower = boxFieldText(ths.Power_Sinus, 0);
    f.Editsd = boxFieldText(ths.SD, 0);
    f.Editle = boxFieldText(ths.Le, 2);
    f.Editqts = boxFieldText(ths.Qts, 2);
    f.EditVas = boxFieldText(ths.Vas, 2);
    f.Editfms = boxFieldText(ths.fms, 2);
    f.Editqes = boxFieldText(ths.Qes, 2);
    f.Editqms = boxFieldText(ths.Qms, 2);
    f.Editre = boxFieldText(ths.Re, 2);
    f.Editwandlerbreite = record.Wandler.B;
}

namespace {

enum class Severity { Fatal, Warning, MarkOnly };

// The member pointers let one loop read each text field and write its float target.
struct CheckedField {
    DriverField field;
    QString EnclosureCalculatorFields::*text;
    int decimals;
    float THSTyp::*target;
    Severity severity;
};

// The order in which the window reads its driver fields.
const CheckedField kCheckedFields[] = {
    {DriverField::Qts, &EnclosureCalculatorFields::Editqts, 3, &THSTyp::Qts, Severity::Fatal},
    {DriverField::Vas, &EnclosureCalculatorFields::EditVas, 1, &THSTyp::Vas, Severity::Fatal},
    {DriverField::fs, &EnclosureCalculatorFields::Editfms, 0, &THSTyp::fms, Severity::Fatal},
    {DriverField::Qes, &EnclosureCalculatorFields::Editqes, 3, &THSTyp::Qes, Severity::Warning},
    {DriverField::Qms, &EnclosureCalculatorFields::Editqms, 3, &THSTyp::Qms, Severity::Warning},
    {DriverField::Sd, &EnclosureCalculatorFields::Editsd, 1, &THSTyp::SD, Severity::Fatal},
    {DriverField::Xmax, &EnclosureCalculatorFields::editXmax, 2, &THSTyp::Xmax, Severity::MarkOnly},
    {DriverField::Re, &EnclosureCalculatorFields::Editre, 2, &THSTyp::Re, Severity::Fatal},
    {DriverField::Power, &EnclosureCalculatorFields::EditPower, 1, &THSTyp::Power_Sinus, Severity::Fatal},
    {DriverField::Le, &EnclosureCalculatorFields::Editle, 3, &THSTyp::Le, Severity::Fatal},
};

} // namespace

// Every field is read and marked, also after a fatal one, so the window shows all faulty
// values at once. A field that cannot be read keeps its stored value and stops calculations.
ParameterCheck BoxCalculator::SetTHSParameter()
{
    ParameterCheck check;
    THSTyp& ths = m_state.CalculatorDriver.THS;
    for (const CheckedField& c : kCheckedFields) {
        const auto value = boxFieldValue(m_state.fields.*(c.text), c.decimals);
        if (value)
            ths.*(c.target) = static_cast<float>(*value);
        if (value && *value > 0)
            continue;
        // Examples: Qes "0" gives red and warning; Xmax "0" gives yellow and no flag; an
        // unreadable Xmax gives yellow and fatal.
        check.marks[static_cast<int>(c.field)] =
            c.severity == Severity::MarkOnly ? FieldMark::Yellow : FieldMark::Red;
        if (!value || c.severity == Severity::Fatal)
            check.fatal = true;
        else if (c.severity == Severity::Warning)
            check.warning = true;
    }
    // Kept for later queries, and the same result is returned.
    m_check = check;
    return check;
}

void BoxCalculator::CalcGeh(BoxPage page)
{
    switch (page) {
    case BoxPage::Sealed:
        CalcGeschlossen();
        break;
    case BoxPage::Vented:
        CalcBassreflex();
        break;
    case BoxPage::Radiator:
        CalcPassiv();
        break;
    case BoxPage::TransmissionLine:
        CalcTransmission();
        break;
    }
}

bool BoxCalculator::simulate(BoxPage page)
{
    // Without a configured run the simulation counts as successful.
    return !m_simulate || m_simulate(page, m_state, m_dialogs);
}

float BoxCalculator::qtsCorrectionResistance() const
{
    // An unchecked box or an unreadable Rg both give 0.
    if (!m_state.fields.CheckBoxQtsKorrektur)
        return 0.0f;
    return static_cast<float>(boxFieldValue(m_state.fields.EditRl, 3).value_or(0.0));
}

bool BoxCalculator::CheckBoxQtsKorrekturClick(bool byUser)
{
    EnclosureCalculatorFields& f = m_state.fields;
    // Unchecking only shows a hint, and only when the user did it.
    if (!f.CheckBoxQtsKorrektur) {
        if (byUser)
            m_dialogs.information(GetText(texts::ReloadHint));
        return false;
    }
    THSTyp& ths = m_state.CalculatorDriver.THS;
    // The negated test also rejects NaN.
    if (!(ths.Re > 0)) {
        ShowErrorBox(m_dialogs, GetText(texts::ReInputWrong));
        f.CheckBoxQtsKorrektur = false;
        return false;
    }
    // This rereads every field, so the Qes and Qms used below are the typed ones.
    if (SetTHSParameter().fatal) {
        ShowErrorBox(m_dialogs, GetText(texts::QtsAdjustParameterFatal));
        return false;
    }
    const auto rg = boxFieldValue(f.EditRl, 3);
    if (!rg || *rg < 0) {
        ShowErrorBox(m_dialogs, GetText(texts::RgInputWrong));
        f.CheckBoxQtsKorrektur = false;
        return false;
    }
    // Qes or Qms not above 0 (marked red as a warning) would give a Qts of 0 or NaN and
    // overwrite the user's Qts with it.
    const double qes = boxformula::adjustedQes(ths.Qes, ths.Re, *rg);
    const double qts = boxformula::totalQ(qes, ths.Qms);
    // Rg can be 0 here; the result is accepted only if it is finite and positive with positive Qes
    // and Qms.
    if (!std::isfinite(qts) || !(qts > 0) || !(ths.Qes > 0) || !(ths.Qms > 0)) {
        ShowErrorBox(m_dialogs, GetText(texts::QtsAdjustParameterFatal));
        return false;
    }
    ths.Qts = static_cast<float>(qts);
    f.Editqts = boxFieldText(qts, 2);
    // Recalculates only when a sealed volume exists and the user agrees.
    if (m_state.SealedVolume > 0 && m_dialogs.askYesNo(GetText(texts::QtsRestartQuestion)))
        CalcGeschlossen();
    return true;
}

void BoxCalculator::EditreChange()
{
    EnclosureCalculatorFields& f = m_state.fields;
    const auto re = boxFieldValue(f.Editre, 2);
    if (!re) {
        // An unreadable entry is replaced by the stored Re, written with 1 decimal.
        f.Editre = boxFieldText(m_state.CalculatorDriver.THS.Re, 1);
        return;
    }
    m_state.CalculatorDriver.THS.Re = static_cast<float>(*re);
    // Called with false, so no hint appears when the correction is off.
    CheckBoxQtsKorrekturClick(false);
}

bool BoxCalculator::askDefaultRg(QString& storedRg)
{
    // storedRg is the default text and is changed only by a valid answer; cancelling returns
    // false.
    const auto answer =
        m_dialogs.inputBox(GetText(texts::RgDefaultCaption), GetText(texts::RgDefaultPrompt), storedRg);
    if (!answer)
        return false;
    const auto rg = boxFieldValue(*answer, 3);
    // Zero is accepted and only negative values are refused.
    if (!rg || *rg < 0) {
        ShowErrorBox(m_dialogs, GetText(texts::RgInputWrong));
        return false;
    }
    storedRg = *answer;
    m_state.fields.EditRl = *answer;
    return true;
}

void BoxCalculator::zweiTreiberParallel()
{
    THSTyp& ths = m_state.CalculatorDriver.THS;
    // Works in place: Vas 40 and Re 8 become 20 and 4, and a second call halves them again.
    ths.Vas /= 2;
    ths.Re /= 2;
    m_state.fields.EditVas = boxFieldText(ths.Vas, 1);
    m_state.fields.Editre = boxFieldText(ths.Re, 1);
}

bool BoxCalculator::confirmAssistant()
{
    // Only returns the user's answer; nothing is removed here.
    return m_dialogs.askYesNo(GetText(texts::RemoveEnclosureQuestion));
}
