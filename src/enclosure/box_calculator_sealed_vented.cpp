/*
 * Sealed and vented calculations, and the vented page's mode switches. Each calculation first runs
 * `SetTHSParameter` and stops on a fatal result, then computes with the driver's THS values
 * through the `boxformula` functions. It writes the results into the fields as rounded texts and
 * fills the calculator driver's enclosure record. Last, it calls `simulate`, whose result is not
 * used. `dampingPercent` and `ventedPortArea` read and check their inputs, show the message
 * themselves and return no value on failure. `describeVentedBox` then builds the port description
 * from the same fields.
 */
#include "enclosure/box_calculator.h"

#include "enclosure/box_formulas.h"
#include "enclosure/enclosure_texts.h"
#include "shell/user_dialogs.h"

#include <cmath>

namespace {

constexpr double minimumVolume = 0.1; // l; anything smaller counts as no box

// The value as a whole text of `decimals` would read back.
double rounded(double value, int decimals)
{
    // For example, `rounded(0.7071, 3)` gives 0.707.
    const double scale = std::pow(10.0, decimals);
    return std::round(value * scale) / scale;
}

// Indexed by the port shape 0 to 2.
const char* const kPortShapes[] = {"Round", "Square", "Area"};

} // namespace

std::optional<double> BoxCalculator::dampingPercent()
{
    const EnclosureCalculatorFields& f = m_state.fields;
    // Without damping the percentage is 0 and its field is not read.
    if (!f.CheckBoxDaempfung)
        return 0.0;
    const auto percent = boxFieldValue(f.EditGeschlossenDaempfung, 2);
    // A negative or unreadable percentage is refused. The empty result tells the caller to stop,
    // since the message is already shown.
    if (!percent || *percent < 0) {
        ShowErrorBox(m_dialogs, GetText(texts::DampingInputWrong));
        return std::nullopt;
    }
    return *percent;
}

// The three ways to size a sealed box. Only the "Q total" way takes Qtc from the user, so only
// there can it be below the driver's Qts; the other two compute Qtc, and checking the Q field
// left over from an earlier run would refuse a valid volume or frequency (for example after the
// Qts adjustment raised Qts and asked to run the calculation again).
std::optional<SealedResult> BoxCalculator::CalcGeschlossen()
{
    EnclosureCalculatorFields& f = m_state.fields;
    if (SetTHSParameter().fatal) {
        ShowErrorBox(m_dialogs, GetText(texts::SealedParameterFatal));
        return std::nullopt;
    }
    const THSTyp& ths = m_state.CalculatorDriver.THS;
    // Any value other than 1 or 2 counts as mode 0, the "Q total" way.
    const int mode = f.VorgabeGeschlossen == 1 || f.VorgabeGeschlossen == 2 ? f.VorgabeGeschlossen : 0;
    SealedResult result;
    if (mode == 0) {
        // An unreadable Q becomes 0 and fails the check below. NaN fails it as well.
        result.qtc = static_cast<float>(boxFieldValue(f.EditQ, 3).value_or(0.0));
        if (!(result.qtc > ths.Qts)) {
            ShowErrorBox(m_dialogs, GetText(texts::QtcBelowQts));
            return std::nullopt;
        }
    }
    // Damping is read after the Q check, so a wrong Q is reported first.
    const auto damping = dampingPercent();
    if (!damping)
        return std::nullopt;

    if (mode == 0) {
        const double volume = boxformula::sealedVolume(ths.Vas, ths.Qts, result.qtc);
        if (!std::isfinite(volume)) {
            ShowErrorBox(m_dialogs, GetText(texts::VolumeZero));
            return std::nullopt;
        }
        // The gross volume is shown before the net check, so a refused run leaves this one field
        // updated.
        f.EditVolGeschlossen = boxFieldText(volume, 1);
        const double net = boxformula::netVolume(volume, *damping);
        const double fr = boxformula::sealedResonance(ths.fms, ths.Qts, result.qtc);
        if (!std::isfinite(net) || net < minimumVolume || !std::isfinite(fr)) {
            ShowErrorBox(m_dialogs, GetText(texts::VolumeZero));
            return std::nullopt;
        }
        f.Editvolnettogeschlossen = boxFieldText(net, 1);
        f.Editfrgeschlossen = boxFieldText(fr, 1);
        result.volume = static_cast<float>(volume);
        result.netVolume = static_cast<float>(net);
        result.fr = static_cast<float>(fr);
    } else if (mode == 1) {
        // Mode 1 takes the net volume and adds the damping back to get the gross volume. Qtc and
        // fr then follow from that gross volume.
        const auto net = boxFieldValue(f.Editvolnettogeschlossen, 2);
        if (!net || *net < minimumVolume) {
            ShowErrorBox(m_dialogs, GetText(net ? texts::VolumeZero : texts::VolumeInputWrong));
            return std::nullopt;
        }
        const double volume = boxformula::grossVolume(*net, *damping);
        f.EditVolGeschlossen = boxFieldText(volume, 0);
        const double qtc = boxformula::sealedQtcForVolume(ths.Qts, ths.Vas, volume);
        const double fr = boxformula::sealedResonanceForVolume(ths.fms, ths.Vas, volume);
        f.EditQ = boxFieldText(qtc, 2);
        f.Editfrgeschlossen = boxFieldText(fr, 0);
        result = {static_cast<float>(volume), static_cast<float>(*net), static_cast<float>(fr),
                  static_cast<float>(qtc)};
    } else {
        // Mode 2 takes fr. Qtc = fr / fs · Qts, so fr 60, fs 40 and Qts 0.4 give 0.60. Qtc is read
        // back from the field, so the volume uses the shown two-decimal value.
        const auto fr = boxFieldValue(f.Editfrgeschlossen, 0);
        if (!fr || *fr < 0) {
            ShowErrorBox(m_dialogs, GetText(texts::ResonanceInputWrong));
            return std::nullopt;
        }
        f.EditQ = boxFieldText(*fr / ths.fms * ths.Qts, 2);
        const double qtc = boxFieldValue(f.EditQ, 3).value_or(0.0);
        const double volume = boxformula::sealedVolume(ths.Vas, ths.Qts, qtc);
        // Qtc at or below Qts (fr at or below fs) gives a negative or infinite volume.
        if (!std::isfinite(volume) || volume < minimumVolume) {
            ShowErrorBox(m_dialogs, GetText(texts::VolumeZero));
            return std::nullopt;
        }
        f.EditVolGeschlossen = boxFieldText(volume, 0);
        const double net = boxformula::netVolume(volume, *damping);
        f.Editvolnettogeschlossen = boxFieldText(net, 0);
        result = {static_cast<float>(volume), static_cast<float>(net), static_cast<float>(*fr),
                  static_cast<float>(qtc)};
    }

    // Both the state's sealed volume and the enclosure record get the net volume.
    m_state.SealedVolume = result.netVolume;
    GehaeuseTyp& box = m_state.CalculatorDriver.Gehaeuse;
    box.Typ = static_cast<std::uint8_t>(BoxPage::Sealed);
    box.Volumen = result.netVolume;
    box.f1 = result.fr;
    box.Boxdaten = f.CheckBoxDaempfung
                       ? GetText(texts::WithDamping) + f.EditGeschlossenDaempfung + QLatin1Char('%')
                       : GetText(texts::WithoutDamping);
    box.Daempfung = static_cast<float>(*damping);
    box.QtsKorrekturR = qtsCorrectionResistance();
    // Stored with three decimals; 0.7071 becomes 0.707.
    box.QBox = static_cast<float>(rounded(result.qtc, 3));
    // The result is returned even when the simulation stopped with a message.
    simulate(BoxPage::Sealed);
    return result;
}

std::optional<double> BoxCalculator::ventedPortArea()
{
    EnclosureCalculatorFields& f = m_state.fields;
    std::optional<double> area;
    // Shape 2 takes the typed area, shape 1 uses width × height, and any other shape is round and
    // uses the diameter.
    if (f.ComboBoxKanal == 2) {
        area = boxFieldValue(f.Editbassreflexkanal, 2);
    } else if (f.ComboBoxKanal == 1) {
        const auto width = boxFieldValue(f.EditBreite, 3);
        const auto height = boxFieldValue(f.EditHoehe, 3);
        if (width && height && *width > 0 && *height > 0)
            area = *width * *height;
    } else {
        const auto diameter = boxFieldValue(f.editdurchmesser, 3);
        if (diameter && *diameter > 0)
            area = boxformula::roundPortArea(*diameter);
    }
    // A port without cross-section has no length and no tuning.
    if (!area || !std::isfinite(*area) || !(*area > 0)) {
        ShowErrorBox(m_dialogs, GetText(texts::PortSizeWrong));
        return std::nullopt;
    }
    // A computed area is shown with two decimals; a typed area stays as typed.
    if (f.ComboBoxKanal != 2)
        f.Editbassreflexkanal = boxFieldText(*area, 2);
    return area;
}

std::optional<VentedResult> BoxCalculator::CalcBassreflex()
{
    EnclosureCalculatorFields& f = m_state.fields;
    if (SetTHSParameter().fatal) {
        ShowErrorBox(m_dialogs, GetText(texts::VentedParameterFatal));
        return std::nullopt;
    }
    const THSTyp& ths = m_state.CalculatorDriver.THS;
    const auto area = ventedPortArea();
    if (!area)
        return std::nullopt;

    VentedResult result;
    double vb = 0, fu = 0, fb = 0;
    // Without a typed volume, the volume, f3 and fb come from Vas and Qts alone. Ripple is only
    // computed for a typed volume.
    if (!f.sbBassreflext_inputvol) {
        vb = boxformula::ventedVolume(ths.Vas, ths.Qts);
        if (!std::isfinite(vb) || vb < minimumVolume) {
            ShowErrorBox(m_dialogs, GetText(texts::VolumeZero));
            return std::nullopt;
        }
        fu = boxformula::ventedF3(ths.fms, ths.Qts);
        fb = boxformula::ventedFb(ths.fms, ths.Qts);
        f.EditBassreflexVolumen = boxFieldText(vb, 1);
    } else {
        const auto typed = boxFieldValue(f.EditBassreflexVolumen, 1);
        if (!typed || *typed < minimumVolume) {
            ShowErrorBox(m_dialogs, GetText(typed ? texts::VolumeZero : texts::VolumeInputWrong));
            return std::nullopt;
        }
        vb = *typed;
        fu = boxformula::ventedF3ForVolume(ths.fms, ths.Vas, vb);
        fb = boxformula::ventedFbForVolume(ths.fms, ths.Vas, vb);
        const double ripple = boxformula::ventedRipple(ths.Qts, ths.Vas, vb);
        f.LabelBassreflexRibble = boxFieldText(ripple, 1) + QStringLiteral("dB");
        result.ripple = static_cast<float>(ripple);
    }

    // The length is computed from the volume and area as the fields show them.
    const double shownVolume = boxFieldValue(f.EditBassreflexVolumen, 2).value_or(0.0);
    const double shownArea = boxFieldValue(f.Editbassreflexkanal, 2).value_or(0.0);
    // A computed 35.27 l is shown as "35.3", so the length uses 35.3 l.
    const double length = boxformula::portLength(ths.fms, fb, shownVolume, shownArea);
    f.LabelBassreflexKanallaenge = boxFieldText(length, 2) + QStringLiteral("cm");
    f.Editbassreflexf3 = boxFieldText(fu, 1);
    f.EditBassreflexfb = boxFieldText(fb, 1);

    result.vb = static_cast<float>(vb);
    result.fb = static_cast<float>(fb);
    result.fu = static_cast<float>(fu);
    result.portArea = static_cast<float>(*area);
    result.portLength = static_cast<float>(length);
    describeVentedBox(*area, vb);
    simulate(BoxPage::Vented);
    return result;
}

void BoxCalculator::describeVentedBox(double area, double vb)
{
    const EnclosureCalculatorFields& f = m_state.fields;
    GehaeuseTyp& box = m_state.CalculatorDriver.Gehaeuse;
    // A shape outside 1..2 is described as round, which also keeps the index inside `kPortShapes`.
    const int shape = f.ComboBoxKanal == 1 || f.ComboBoxKanal == 2 ? f.ComboBoxKanal : 0;
    const QString shapeText = QString::fromLatin1(kPortShapes[shape]);
    box.Typ = static_cast<std::uint8_t>(BoxPage::Vented);
    box.Volumen = static_cast<float>(vb);
    if (shape == 0) {
        // Round ports store the diameter in f1. Square ports store height and width in f1 and f2,
        // and area ports store the area in f1. Only the square case sets f2.
        box.Boxdaten = shapeText + QStringLiteral(" d=") + f.editdurchmesser + QStringLiteral("cm , l=") +
                       f.LabelBassreflexKanallaenge;
        box.f1 = static_cast<float>(boxFieldValue(f.editdurchmesser, 3).value_or(0.0));
    } else if (shape == 1) {
        box.Boxdaten = shapeText + QStringLiteral(", (cm) ") + GetText(texts::HeightTimesWidth) +
                       f.EditHoehe + QLatin1Char('x') + f.EditBreite + QStringLiteral("l=") +
                       f.LabelBassreflexKanallaenge;
        box.f1 = static_cast<float>(boxFieldValue(f.EditHoehe, 3).value_or(0.0));
        box.f2 = static_cast<float>(boxFieldValue(f.EditBreite, 3).value_or(0.0));
    } else {
        box.Boxdaten = shapeText + GetText(texts::AreaWord) + QStringLiteral("(cm2)=") +
                       f.Editbassreflexkanal + QStringLiteral(", l=:") + f.LabelBassreflexKanallaenge;
        box.f1 = static_cast<float>(area);
    }
}

void BoxCalculator::selectPortShape(int shape)
{
    m_state.fields.ComboBoxKanal = shape;
    // Choosing the area shape also shows the hint about typing the area.
    if (shape == 2)
        m_dialogs.information(GetText(texts::InputAreaHint));
}

void BoxCalculator::toggleInputVolume()
{
    EnclosureCalculatorFields& f = m_state.fields;
    // The hint appears on every toggle, before the mode flips.
    m_dialogs.information(GetText(texts::InputVolumeHint));
    f.sbBassreflext_inputvol = !f.sbBassreflext_inputvol;
    // Leaving input-volume mode resets the ripple label, because ripple exists only for a typed
    // volume.
    if (!f.sbBassreflext_inputvol)
        f.LabelBassreflexRibble = QStringLiteral("0dB");
}
