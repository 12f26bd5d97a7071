/*
 * Edits single objects of the enclosure drawing: input-box dialogs for dimensions, material and
 * position, plus mouse selection, dragging, placing and switching panels. The dialogs work on a
 * copy and write it back only after every question is answered, so Cancel leaves the object as it
 * was. askValue repeats a question on an unreadable answer, and askPositive repeats it on a value
 * that is not positive. The mouse functions share the slots' activ flags and CurrentElement.
 * selectObjectsNear sets these, and dragCurrentObject and moveCurrentToOtherPanel act on them.
 */
#include "enclosure/enclosure_editor_objects.h"

#include "crossover/crossover_editor_texts.h"
#include "enclosure/enclosure_editor_texts.h"
#include "enclosure/enclosure_editor_window_texts.h"
#include "shell/number_text.h"
#include "shell/user_dialogs.h"

#include <cmath>

namespace {

using namespace EnclosureObjectType;

// Formats the preset shown in an input box.
QString fixed(double value, int decimals)
{
    return formatFixed(value, 15, decimals);
}

// One input box of the dialog: the answer read with `decimals`; an unreadable answer is asked
// again after "Wrong input!". nullopt on Cancel.
std::optional<float> askValue(UserDialogs& dialogs, const QString& caption, const QString& prompt, double preset,
                              int presetDecimals, int decimals = 2)
{
    // Repeats the question with the original preset after every unreadable answer; only Cancel
    // leaves the loop without a value.
    for (;;) {
        const auto answer = dialogs.inputBox(caption, prompt, fixed(preset, presetDecimals));
        if (!answer)
            return std::nullopt;
        if (const auto value = readNumber(*answer, decimals))
            return static_cast<float>(*value);
        dialogs.showErrorBox(GetText(texts::WrongInput));
    }
}

// Asks until the value is above 0; a preset of 0 or less becomes 10.
std::optional<float> askPositive(UserDialogs& dialogs, const QString& caption, const QString& prompt, double preset,
                                 int decimals)
{
    double current = preset;
    for (;;) {
        // After an answer of 0 or less, current is that answer, so every repeated question shows
        // the preset 10; here the preset and the answer both use `decimals`, unlike askValue's
        // fixed 2.
        const auto value = askValue(dialogs, caption, prompt, current > 0 ? current : 10.0, decimals, decimals);
        if (!value)
            return std::nullopt;
        if (*value > 0)
            return value;
        current = *value;
    }
}

// The fields of the dialog as (prompt, field) pairs in the order asked.
struct Question {
    // Pairs a prompt with a pointer to a float member, so one loop can ask any field and store the
    // answer in it.
    TextDef prompt;
    float Grafiktyp::*field;
};

} // namespace

// An empty order id means no list is shown, so the object is left alone without any message.
void chooseObjectMaterial(Grafiktyp& object, const EnclosureMaterialChoice& material, UserDialogs& dialogs)
{
    if (material.orderId.isEmpty())
        return;
    if (object.DBTag.isEmpty()) {
        object.DBTag = material.orderId;
        // A new board is cut from the chosen material, so it has the material's thickness.
        if (object.Typ == VolumeLimiter && material.thickness)
            object.A = static_cast<float>(*material.thickness);
        return;
    }
    if (object.DBTag == material.orderId) {
        dialogs.information(GetText(texts::SelectOtherWoodFirst));
        return;
    }
    const TextDef& question =
        object.Typ == MidrangeVolume ? texts::ReplaceEnclosureMaterialType : texts::ReplaceEnclosureMaterial;
    if (!dialogs.askYesNo(GetText(question) + QStringLiteral(" <") + object.DBTag + QStringLiteral("> ") +
                          GetText(texts::ReplaceWith) + QStringLiteral(" <") + material.orderId +
                          QStringLiteral("> ?")))
        return;
    object.DBTag = material.orderId;
    // The material has already been replaced when the thickness turns out unreadable; A then keeps
    // its old value.
    if (object.Typ == VolumeLimiter) {
        if (material.thickness)
            object.A = static_cast<float>(*material.thickness);
        else
            dialogs.showErrorBox(GetText(texts::MaterialThicknessError));
    }
}

bool EingabeElementdaten(Grafiktyp& object, bool rear, const EnclosureMaterialChoice& material,
                         UserDialogs& dialogs)
{
    // The questions fill a copy; the object changes only once they are all answered.
    Grafiktyp edited = object;
    edited.byGehSeite = rear ? 2 : 0;
    const QString inCm = GetText(texts::InputInCm);
    // Stops at the first Cancel; answers given before it are dropped with the copy.
    const auto askAll = [&](std::initializer_list<Question> questions, int presetDecimals) {
        for (const Question& q : questions) {
            const auto value = askValue(dialogs, inCm, GetText(q.prompt), edited.*(q.field), presetDecimals);
            if (!value)
                return false;
            edited.*(q.field) = *value;
        }
        return true;
    };
    bool completed = true;
    switch (edited.Typ) {
    case TweeterRound:
    case ConeRound:
        // B is the front diameter that objectHalfHeight uses to keep round drivers inside the
        // panel while dragging.
        completed = askAll({{texts::DriverCutoutDiameter, &Grafiktyp::A},
                            {texts::DriverFrontDiameter, &Grafiktyp::B},
                            {texts::GeDriverDepth, &Grafiktyp::C}},
                           1);
        break;
    case TweeterSquare:
        completed = askAll({{texts::DriverEnclosureCutout, &Grafiktyp::A},
                            {texts::DriverFrontWidth, &Grafiktyp::B},
                            {texts::DriverFrontHeight, &Grafiktyp::D},
                            {texts::GeDriverDepth, &Grafiktyp::C}},
                           1);
        break;
    case TweeterSquare2:
        completed = askAll({{texts::DriverCutoutWidth, &Grafiktyp::A},
                            {texts::DriverCutoutHeight, &Grafiktyp::E},
                            {texts::DriverFrontWidth, &Grafiktyp::B},
                            {texts::DriverFrontHeight, &Grafiktyp::D},
                            {texts::GeDriverDepth, &Grafiktyp::C}},
                           1);
        break;
    case CutoutRectangle:
        completed = askAll({{texts::BomHeight, &Grafiktyp::A}, {texts::BomWidth, &Grafiktyp::B}}, 1);
        break;
    case CutoutRound:
        completed = askAll({{texts::DiameterInput, &Grafiktyp::A}}, 1);
        break;
    // A limiter asks no dimensions; its A comes only from the material's thickness.
    case VolumeLimiter:
        chooseObjectMaterial(edited, material, dialogs);
        break;
    case MidrangeVolume: {
        // Width is read with 2 decimals and the volume in litres with 1 decimal, each repeated
        // until it is above 0.
        const auto a = askPositive(dialogs, GetText(texts::MidrangeWidth), inCm, edited.A, 2);
        if (!a)
            return false;
        edited.A = *a;
        const auto b = askPositive(dialogs, GetText(texts::VolumeCaption), QStringLiteral("Liter"), edited.B, 1);
        if (!b)
            return false;
        edited.B = *b;
        chooseObjectMaterial(edited, material, dialogs);
        // Article-database failures fall back to the usual 2.2 cm.
        edited.D = static_cast<float>(material.thickness.value_or(2.2));
        break;
    }
    // Ports use their own caption and show presets with 2 decimals.
    case BassReflexPort: {
        const QString caption = QStringLiteral("Bass reflex");
        for (const Question& q : {Question{texts::PortMountingDiameter, &Grafiktyp::A},
                                  Question{texts::PortFrontDiameter, &Grafiktyp::B},
                                  Question{texts::PortLength, &Grafiktyp::C}}) {
            const auto value = askValue(dialogs, caption, GetText(q.prompt), edited.*(q.field), 2);
            if (!value)
                return false;
            edited.*(q.field) = *value;
        }
        break;
    }
    // Other types ask nothing, so they reach the copy and the A check unchanged apart from the
    // panel.
    default:
        break;
    }
    if (!completed)
        return false;
    object = edited;
    // The check comes after the copy, so the edited values stay in the object even when false is
    // returned; for example, a round cutout given diameter 0 keeps A 0.
    if (object.A <= 0) {
        dialogs.showErrorBox(GetText(texts::AbortInput));
        return false;
    }
    return true;
}

bool positionDialog(Grafiktyp& object, UserDialogs& dialogs)
{
    const QString inCm = GetText(texts::InputInCm);
    Grafiktyp edited = object;
    // Returns false on Cancel; fields answered before it are dropped because the copy is not
    // written back.
    const auto ask = [&](const QString& caption, const QString& prompt, float Grafiktyp::*field) {
        const auto value = askValue(dialogs, caption, prompt, edited.*field, 2);
        if (value)
            edited.*field = *value;
        return value.has_value();
    };
    const QString xPrompt = QStringLiteral("x-Position in cm");
    const QString yPrompt = QStringLiteral("y-Position in cm");
    switch (object.Typ) {
    case TweeterRound:
    case ConeRound:
    case TweeterSquare:
    case TweeterSquare2:
    case CutoutRectangle:
    case CutoutRound:
        if (!ask(inCm, xPrompt, &Grafiktyp::xp) || !ask(inCm, yPrompt, &Grafiktyp::yp))
            return false;
        break;
    // A limiter spans the inner width, so only its height is asked.
    case VolumeLimiter:
        if (!ask(inCm, GetText(texts::LimiterHeight), &Grafiktyp::yp))
            return false;
        break;
    case MidrangeVolume:
        if (!ask(inCm, xPrompt, &Grafiktyp::xp) ||
            !ask(GetText(texts::PositionFromTop), GetText(texts::PositionInCm), &Grafiktyp::yp))
            return false;
        break;
    // Ports, empty slots and unknown types ask nothing and give false.
    default:
        return false;
    }
    object = edited;
    return true;
}

// Example: a cone with front diameter B 12 gives 6; dragCurrentObject keeps that much room above
// and below yp.
double objectHalfHeight(const Grafiktyp& g)
{
    switch (g.Typ) {
    case TweeterRound:
    case ConeRound:
        return g.B / 2.0;
    case TweeterSquare:
        return g.D / 2.0;
    case TweeterSquare2:
        return g.E / 2.0;
    default:
        return 0;
    }
}

int selectObjectsNear(EnclosureDocument& document, double dx, double dy, int scale, std::uint8_t panel)
{
    // Compared in pixels: with scale 3, yp 10 cm lies at 30 px, so a mouse at dy 36 is 6 px away
    // and is within reach.
    constexpr double reach = 8;
    int current = 0;
    // Only slots up to ElementCount are scanned; each scanned slot's activ is rewritten, and the
    // last hit wins.
    for (int i = 1; i <= document.ElementCount; ++i) {
        Grafiktyp& g = document.slot(i);
        const bool near = g.Typ != Empty && g.byGehSeite == panel &&
                          std::abs(double(g.yp) * scale - dy) <= reach &&
                          (g.Typ == VolumeLimiter || std::abs(double(g.xp) * scale - dx) <= reach);
        g.activ = near;
        if (near)
            current = i;
    }
    // When nothing is hit, CurrentElement keeps its previous value.
    if (current > 0)
        document.CurrentElement = static_cast<std::uint8_t>(current);
    return current;
}

bool dragCurrentObject(EnclosureDocument& document, double x, double y)
{
    const int i = document.CurrentElement;
    // Guards slot(), which throws for an index outside 1..50; CurrentElement is a byte and is not
    // otherwise bounded.
    if (i < 1 || i > EnclosureDocument::slotCount)
        return false;
    Grafiktyp& g = document.slot(i);
    if (!g.activ || g.Typ == Empty)
        return false;
    const double half = objectHalfHeight(g);
    // Only the vertical range is checked; for example, BoxHeight 40, half height 6 and y 36 reach
    // 42 and are refused, while x is taken unchecked.
    if (y - half < 0 || y + half > document.BoxHeight)
        return false;
    g.xp = static_cast<float>(x);
    g.yp = static_cast<float>(y);
    return true;
}

void positionNewObject(Grafiktyp& object, const EnclosureDocument& document, double x, double y)
{
    object.xp = static_cast<float>(x);
    object.yp = static_cast<float>(y);
    // Example: a box 40 high and a mouse at y 45 put the object at y 20.
    if (object.yp > document.BoxHeight)
        object.yp = document.BoxHeight / 2;
    if (object.xp > document.BoxWidth)
        object.xp = document.BoxWidth / 2;
}

bool moveCurrentToOtherPanel(EnclosureDocument& document)
{
    const int i = document.CurrentElement;
    if (i < 1 || i > EnclosureDocument::slotCount)
        return false;
    Grafiktyp& g = document.slot(i);
    if (g.Typ == Empty)
        return false;
    // Any panel value other than 2 counts as front and becomes 2.
    g.byGehSeite = g.byGehSeite == 2 ? 0 : 2;
    return true;
}
