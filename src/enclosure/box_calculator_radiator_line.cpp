/*
 * Radiator, transmission-line and project-transfer operations of the enclosure calculator, all
 * working on the shared `m_state.fields` texts. `CalcPassiv` checks the radiator fields, fills the
 * calculator driver's enclosure record and runs the simulation once, or as a series of six volumes
 * around the planned one. It writes the planned text back afterwards. `CalcTransmission` first
 * recomputes the outer width through `calculateEnclosureWidth` and stores the factors through
 * `readLineFactors`. It then derives the line's areas and depths from Sd and the inner width, and
 * the line length from `boxformula::lineLength`. `acTransfer2ProjExecute` writes a page's volume
 * into a project way after the user agrees, and remembers the text so that the same volume is not
 * offered again.
 */
#include "enclosure/box_calculator.h"

#include "enclosure/box_formulas.h"
#include "enclosure/enclosure_texts.h"
#include "shell/app_config.h"
#include "shell/text_helpers.h"
#include "shell/user_dialogs.h"

#include <cmath>

namespace {

// Length of a stepped series; the runs go into diagram channels 1 to 6.
constexpr int volumeStepRuns = 6;

// Items of the volume step: "-", "2", "4", "6", "8", "10" litres.
int volumeStep(int index)
{
    // Index 0 and any index outside 1..5 give 0, which means no series; index 3 gives a 6 l step.
    return index >= 1 && index <= 5 ? 2 * index : 0;
}

bool isRadiatorType(const QString& typeCode)
{
    // The type code is compared after `FoldUmlautsUpper`, not as stored.
    return FoldUmlautsUpper(typeCode) == QLatin1String("RADIATOR");
}

bool hasNoDriver(const LSPtyp& way)
{
    // A way counts as empty when its name is blank after trimming or is exactly "?".
    return way.LSPBezeichnung.trimmed().isEmpty() || way.LSPBezeichnung == QLatin1String("?");
}

} // namespace

bool BoxCalculator::CalcPassiv()
{
    EnclosureCalculatorFields& f = m_state.fields;
    const auto fsp = boxFieldValue(f.edfsp, 2);
    const auto qmp = boxFieldValue(f.edqmp, 4);
    const auto mmp = boxFieldValue(f.edmmp, 4);
    const auto sdp = boxFieldValue(f.edsdp, 2);
    // fs must be above 1 and the others above 0. The negated comparisons also refuse NaN, and an
    // unreadable text gives no value and is refused too.
    if (!fsp || !qmp || !mmp || !sdp || !(*fsp > 1) || !(*qmp > 0) || !(*mmp > 0) || !(*sdp > 0)) {
        ShowErrorBox(m_dialogs, GetText(texts::RadiatorParameterWrong));
        return false;
    }
    // An unreadable planned volume becomes 0, so it ends in the "planned volume first" message
    // below.
    const double volume = boxFieldValue(f.edpassivvol, 1).value_or(0.0);
    // The enclosure record is written before the volume check, so a refused run still leaves the
    // radiator type and that volume in the calculator driver.
    GehaeuseTyp& box = m_state.CalculatorDriver.Gehaeuse;
    box.Typ = static_cast<std::uint8_t>(BoxPage::Radiator);
    box.Volumen = static_cast<float>(volume);
    box.f1 = 0;
    box.Boxdaten = QStringLiteral("Radiator: ") + f.stpassiv;
    box.Daempfung = 0;
    box.QtsKorrekturR = qtsCorrectionResistance();
    box.QBox = 0;
    if (!(volume > 0)) {
        m_dialogs.information(GetText(texts::PlannedVolumeFirst));
        return false;
    }

    // The planned text is written back after the runs, whatever they left in the field.
    const QString planned = f.edpassivvol;
    const int step = volumeStep(f.cbPassivVolOffset);
    bool ok = true;
    if (step == 0) {
        // Without a step the planned volume itself is simulated, in the channel already selected.
        f.edpassivvol2 = f.edpassivvol;
        ok = simulate(BoxPage::Radiator);
    } else {
        // Six volumes around the planned one, each into its own channel, whole litres. A run
        // that fails would fail the same way for the next volumes, so the series stops there.
        double first = volume - 2 * step;
        // Planned 20 l with step 4 gives 12, 16, 20, 24, 28 and 32 l. Planned 5 l with step 4
        // gives -3, so the series starts at 4 l instead: 4 to 24 l.
        if (first <= 0)
            first = step;
        for (int k = 0; k < volumeStepRuns && ok; ++k) {
            f.cbxyKanalRE = k + 1;
            // Zero decimals, so each volume of the series is a whole number of litres.
            f.edpassivvol2 = boxFieldText(first + k * step, 0);
            ok = simulate(BoxPage::Radiator);
            m_dialogs.processEvents();
        }
    }
    f.edpassivvol = planned;
    return ok;
}

bool BoxCalculator::prepareRadiatorFromDatabase()
{
    if (m_state.fields.Editlsp.isEmpty()) {
        ShowErrorBox(m_dialogs, GetText(texts::SelectActiveDriver));
        return false;
    }
    // The planned volume is reset to "0", so `CalcPassiv` asks for a planned volume until the user
    // enters one.
    m_state.fields.edpassivvol = QStringLiteral("0");
    return true;
}

// The radiator's frame goes into the project way so that the enclosure assistant can place
// it. A way that holds another driver keeps it: the calculator is usually opened from the way
// of the driver being boxed, and overwriting that way's name with the radiator's would lose the
// driver from the project while its parameters and crossover stayed.
void BoxCalculator::DatenUebernahmePassiv(const RadiatorTakeOver& radiator, LSPtyp* currentWay)
{
    EnclosureCalculatorFields& f = m_state.fields;
    f.edfsp = radiator.fs;
    f.edmmp = radiator.Mms;
    f.edqmp = radiator.Qms;
    f.edsdp = radiator.SD;
    f.edXpmax = radiator.Xmax;
    f.stpassiv = radiator.name;
    if (!currentWay)
        return;
    // The way is only overwritten when it is empty, already carries this radiator's name, or its
    // transducer type is RADIATOR.
    if (!hasNoDriver(*currentWay) && currentWay->LSPBezeichnung != radiator.name &&
        !isRadiatorType(currentWay->Wandler.Typ))
        return;
    currentWay->LSPBezeichnung = radiator.name;
    currentWay->Wandler.A = WandlerParTyp::dimension(radiator.innerDimension);
    currentWay->Wandler.B = WandlerParTyp::dimension(radiator.outerDimension);
    currentWay->Wandler.C = WandlerParTyp::dimension(radiator.depth);
    currentWay->Wandler.Form = radiator.shapeIndex;
}

int BoxCalculator::findRadiatorWay(const std::array<LSPtyp, 6>& ways)
{
    // Way 0 is never looked at; only indices 1 to 5.
    for (int n = 1; n <= 5; ++n) {
        if (isRadiatorType(ways[n].Wandler.Typ))
            return n;
    }
    return 0;
}

bool BoxCalculator::calculateEnclosureWidth()
{
    EnclosureCalculatorFields& f = m_state.fields;
    if (f.Editlsp.isEmpty()) {
        ShowErrorBox(m_dialogs, GetText(texts::DriverNotSelected));
        return false;
    }
    const auto driverWidth = boxFieldValue(f.Editwandlerbreite, 2);
    const auto thickness = boxFieldValue(f.ComboBoxholz, 2);
    if (!driverWidth || !thickness) {
        ShowErrorBox(m_dialogs, GetText(texts::DriverWidthWrong));
        return false;
    }
    // Driver width in mm becomes cm, plus two panels of `thickness` mm. For example, 200 mm and 19
    // mm give 20 + 3.8 = 23.8 cm.
    f.EditTransGehBreit = boxFieldText(*driverWidth / 10 + 0.2 * *thickness, 1);
    return true;
}

bool BoxCalculator::readLineFactors()
{
    EnclosureCalculatorFields& f = m_state.fields;
    const double vortex = boxFieldValue(f.Editvf, 3).value_or(0.0);
    // An unreadable text and 0 are both refused. The state gets the factors only when both pass.
    if (vortex == 0) {
        ShowErrorBox(m_dialogs, GetText(texts::VortexFactorWrong));
        return false;
    }
    const double reduction = boxFieldValue(f.Editrf, 3).value_or(0.0);
    if (reduction == 0) {
        ShowErrorBox(m_dialogs, GetText(texts::ReductionFactorWrong));
        return false;
    }
    m_state.VortexFactor = static_cast<float>(vortex);
    m_state.ReductionFactor = static_cast<float>(reduction);
    return true;
}

std::optional<LineResult> BoxCalculator::CalcTransmission()
{
    EnclosureCalculatorFields& f = m_state.fields;
    // Its result is not checked. When it fails, `EditTransGehBreit` keeps its previous text, and
    // the width check below reads that text.
    calculateEnclosureWidth();
    if (!readLineFactors())
        return std::nullopt;
    // Read with 0 decimals, so the line resonance is rounded to whole Hz. A missing value reads as
    // 0 and is refused.
    const double lineResonance = boxFieldValue(f.Editfs, 0).value_or(0.0);
    if (lineResonance == 0) {
        ShowErrorBox(m_dialogs, GetText(texts::LineFsMissing));
        return std::nullopt;
    }
    LineResult result;
    const double thickness = boxFieldValue(f.ComboBoxholz, 2).value_or(0.0);
    const auto outer = boxFieldValue(f.EditTransGehBreit, 2);
    // Two panels in cm come off the outer width, for example 23.8 − 2·19/10 = 20.0 cm. An
    // unreadable outer width gives 0 and is refused.
    const double inner = outer ? *outer - 2 * thickness / 10 : 0.0;
    if (!(inner > 0)) {
        ShowErrorBox(m_dialogs, GetText(texts::LineWidthWrong));
        return std::nullopt;
    }
    // Sd as a whole number of cm²; a text with decimals is refused, not rounded.
    bool whole = false;
    // `toInt` fails on "120.5" and on any text that is not an integer.
    const int sd = f.Editsd.trimmed().toInt(&whole);
    if (!whole || sd <= 0) {
        ShowErrorBox(m_dialogs, GetText(texts::LineSdWrong));
        return std::nullopt;
    }
    result.outerWidth = static_cast<float>(*outer);
    result.innerWidth = static_cast<float>(inner);
    result.areaExit = static_cast<float>(sd);
    // The line is 1.5 × Sd behind the driver, and each depth is area / inner width. Sd 120 cm² and
    // inner 20 cm give depths of 6 and 9 cm, and with 19 mm panels a box depth of 5.7 + 6 + 9 =
    // 20.7 cm.
    result.areaDriver = static_cast<float>(1.5 * sd);
    const double depthExit = sd / inner;
    const double depthDriver = 1.5 * sd / inner;
    result.depthExit = static_cast<float>(depthExit);
    result.depthDriver = static_cast<float>(depthDriver);
    result.boxDepth = static_cast<float>(3 * thickness / 10 + depthExit + depthDriver);
    f.flaecheende =
        GetText(texts::LineAreaExit) + QLatin1Char(' ') + QString::number(sd) + QStringLiteral("cm2");
    f.flaecheanfang =
        GetText(texts::LineAreaDriver) + QLatin1Char(' ') + boxFieldText(1.5 * sd, 0) + QStringLiteral("cm2");
    f.kanaltiefeanfang = GetText(texts::LineDepthDriver) + QLatin1Char(' ') + boxFieldText(depthDriver, 1) +
                         QStringLiteral("cm");
    f.kanaltiefeende =
        GetText(texts::LineDepthExit) + QLatin1Char(' ') + boxFieldText(depthExit, 1) + QStringLiteral("cm");
    f.Labeltranstiefebox =
        boxFieldText(3 * thickness / 10 + depthExit + depthDriver, 1) + QStringLiteral("cm");

    // A speed of sound of 0 in the state falls back to 343.
    const double c = m_state.SpeedOfSound == 0 ? 343.0 : m_state.SpeedOfSound;
    const double length =
        boxformula::lineLength(c, m_state.ReductionFactor, lineResonance, m_state.VortexFactor);
    // The length text is written before the check below, so an invalid length is still shown.
    f.Linelang = boxFieldText(length, 2) + QStringLiteral("m");
    result.lineLength = static_cast<float>(length);
    if (!(length > 0)) {
        ShowErrorBox(m_dialogs, GetText(texts::LineDesignInvalid));
        return std::nullopt;
    }
    return result;
}

bool BoxCalculator::showLineFactors()
{
    EnclosureCalculatorFields& f = m_state.fields;
    bool ok = true;
    // Each factor is checked on its own. A non-finite one leaves its field unchanged and shows its
    // own message, so both messages can appear.
    if (std::isfinite(m_state.ReductionFactor)) {
        f.Editrf = boxFieldText(m_state.ReductionFactor, 2);
    } else {
        ShowErrorBox(m_dialogs, GetText(texts::ReductionFactorInputWrong));
        ok = false;
    }
    if (std::isfinite(m_state.VortexFactor)) {
        f.Editvf = boxFieldText(m_state.VortexFactor, 2);
    } else {
        ShowErrorBox(m_dialogs, GetText(texts::VortexFactorInputWrong));
        ok = false;
    }
    return ok;
}

void BoxCalculator::setLineDefaults()
{
    // 0.15 is shown with two decimals and 0.8 with one.
    m_state.fields.Editvf = boxFieldText(0.15, 2);
    m_state.fields.Editrf = boxFieldText(0.8, 1);
}

void BoxCalculator::storeLineFactors(AppConfig& config)
{
    // Read with 3 decimals, so a value like 0.0004 reads as 0. A zero or unreadable factor changes
    // neither the state nor the settings.
    if (const auto rf = boxFieldValue(m_state.fields.Editrf, 3); rf && *rf != 0) {
        m_state.ReductionFactor = static_cast<float>(*rf);
        config.CD = m_state.ReductionFactor;
    }
    if (const auto vf = boxFieldValue(m_state.fields.Editvf, 3); vf && *vf != 0) {
        m_state.VortexFactor = static_cast<float>(*vf);
        config.VF = m_state.VortexFactor;
    }
}

// Declining a transfer leaves the project as it is. (Setting the way back to the last
// transferred volume would write that volume into whatever way is current now, which after a
// change of way or project is not the way it came from.)
bool BoxCalculator::acTransfer2ProjExecute(BoxPage page, LSPtyp& currentWay)
{
    const EnclosureCalculatorFields& f = m_state.fields;
    QString text;
    // A transmission line has no volume to hand over, so only a message is shown.
    switch (page) {
    case BoxPage::Sealed:
        text = f.Editvolnettogeschlossen;
        break;
    case BoxPage::Vented:
        text = f.EditBassreflexVolumen;
        break;
    case BoxPage::Radiator:
        text = f.edpassivvol;
        break;
    case BoxPage::TransmissionLine:
        m_dialogs.information(GetText(texts::NotPossibleForTl));
        return false;
    }
    // An empty field becomes "0", which gives volume 0 and returns without asking.
    if (text.isEmpty())
        text = QStringLiteral("0");
    const double volume = boxFieldValue(text, 1).value_or(0.0);
    // The same text as the last transfer is not offered again, and a non-positive volume is
    // dropped silently.
    if (text == m_state.LastTransferredVolume || !(volume > 0))
        return false;
    const QString question =
        QLatin1Char('<') + text + QStringLiteral("Ltr.> ") + GetText(texts::TransferQuestion);
    if (!m_dialogs.askYesNo(question)) {
        // The memory is cleared on refusal, so the same volume is offered again next time.
        m_state.LastTransferredVolume.clear();
        return false;
    }
    currentWay.Gehaeuse.Typ = static_cast<std::uint8_t>(page);
    currentWay.Gehaeuse.Volumen = static_cast<float>(volume);
    // The description is whatever the last calculation wrote into the calculator's enclosure
    // record.
    currentWay.Gehaeuse.Boxdaten = m_state.CalculatorDriver.Gehaeuse.Boxdaten;
    m_state.LastTransferredVolume = text;
    m_state.LastTransferredType = static_cast<std::uint8_t>(page);
    return true;
}
