/*
 * Places a driver from the article database as a new object in the enclosure drawing. PlaceDriver
 * checks that the editor's box width and height can be read and that a driver is named. It then
 * converts the driver's five frame dimensions from millimetre text to centimetres in
 * frameDimensions, picks the object type with driverObjectType and fills the first empty slot.
 * Successive drivers are stacked downwards by slot number. PlaceDriver updates ElementCount,
 * CurrentElement and the modified flag.
 */
#include "enclosure/enclosure_editor_texts.h"
#include "enclosure/enclosure_volume.h"
#include "shell/number_text.h"
#include "shell/text_helpers.h"
#include "shell/user_dialogs.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

using namespace EnclosureObjectType;

// When no slot is empty, this falls back to 50, so the new driver replaces the last slot's object.
int firstEmptySlot(const EnclosureDocument& d)
{
    for (int i = 1; i <= EnclosureDocument::slotCount; ++i) {
        if (d.slot(i).Typ == Empty)
            return i;
    }
    return EnclosureDocument::slotCount;
}

// The five frame dimensions in cm; an error naming the stored text for each one that cannot be read.
std::optional<std::array<float, 5>> frameDimensions(const WandlerParTyp& driver, UserDialogs& dialogs)
{
    const std::array<const QString*, 5> texts = {&driver.A, &driver.B, &driver.C, &driver.D, &driver.E};
    const std::array<TextDef, 5> faults = {texts::DriverInnerFaulty, texts::DriverOuterFaulty,
                                           texts::DriverDepthWrong, texts::DriverDimensionDWrong,
                                           texts::DriverParameterEWrong};
    std::array<float, 5> cm{};
    bool allRead = true;
    // Every dimension is checked even after a failure, so the user sees one error box per
    // unreadable value in a single attempt.
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const auto mm = parseNumberText(texts[i]->trimmed());
        if (!mm || !std::isfinite(*mm)) {
            dialogs.showErrorBox(GetText(faults[i]) + *texts[i]);
            allRead = false;
            continue;
        }
        // The stored texts are millimetres; for example, "125" becomes 12.5 cm.
        cm[i] = static_cast<float>(*mm / 10.0);
    }
    if (!allRead)
        return std::nullopt;
    return cm;
}

} // namespace

std::uint8_t driverObjectType(const WandlerParTyp& driver)
{
    // The double-rectangle shape wins before the name test, so such a driver is TweeterSquare2
    // whatever its type text.
    if (driver.Form == static_cast<int>(DriverShape::RectangleRectangle))
        return TweeterSquare2;
    // Umlaut folding and upper-casing make a type text starting with "tw" match as well.
    if (FoldUmlautsUpper(driver.Typ.left(2)) != QLatin1String("TW"))
        return ConeRound;
    // A round tweeter gets the round object, whose front is the diameter B; the square object draws
    // a front of B × D, and a round driver's D is normally 0.
    if (driver.Form == static_cast<int>(DriverShape::Rectangle) ||
        driver.Form == static_cast<int>(DriverShape::Other))
        return TweeterSquare;
    return TweeterRound;
}

PlaceDriverResult PlaceDriver(EnclosureDocument& document, const EnclosureEditorFields& fields,
                              const QString& driverName, const WandlerParTyp& driver, bool fromProject,
                              UserDialogs& dialogs, int* placedSlot)
{
    // Width and height are read with 0 decimals; the height is only checked for readability, while
    // the width is also used for the check and the centring below.
    const auto height = readNumber(fields.Edit1Hoch, 0);
    const auto width = readNumber(fields.Edit1Breit, 0);
    if (!height || !width) {
        dialogs.showErrorBox(GetText(texts::CheckEnclosureDimension));
        return PlaceDriverResult::BadBoxDimensions;
    }
    const int slot = firstEmptySlot(document);
    if (driverName.isEmpty() || driverName == QLatin1String("?")) {
        dialogs.information(
            GetText(fromProject ? texts::OpenProjectOrSelectDriver : texts::SelectDriverInDatabase));
        return PlaceDriverResult::NoDriver;
    }
    const auto cm = frameDimensions(driver, dialogs);
    if (!cm)
        return PlaceDriverResult::BadDriverDimension;
    const float b = (*cm)[1];
    // Only a warning: a driver wider than about 91% of the box is still placed; for example, width
    // 20 and B 19 warn because 20 < 20.9.
    if (*width < 1.1 * b)
        dialogs.warning(GetText(texts::IncreaseEnclosureWidth));

    Grafiktyp& g = document.slot(slot);
    // The slot is reset so that values of an object it held before cannot leak into the driver.
    g = Grafiktyp{};
    g.byGehSeite = fields.rearPressed ? 2 : 0;
    g.DBTag = driverName;
    g.A = (*cm)[0];
    g.B = b;
    g.C = (*cm)[2];
    g.D = (*cm)[3];
    g.E = (*cm)[4];
    g.Typ = driverObjectType(driver);
    // Centred horizontally and rounded to whole cm; nearbyint uses the current rounding mode, by
    // default round-half-to-even.
    g.xp = static_cast<float>(std::nearbyint(*width / 2));
    // Stacks drivers 6 cm apart by slot; for example, B 12 in slot 3 gives 6 + 18 = 24 cm from the
    // top.
    g.yp = static_cast<float>(std::nearbyint(b / 2.0 + 6.0 * slot));

    if (document.ElementCount < slot)
        document.ElementCount = static_cast<std::uint8_t>(slot);
    // The next driver goes to the next slot; past the last slot there is none to point at.
    document.CurrentElement = static_cast<std::uint8_t>(std::min(slot + 1, EnclosureDocument::slotCount));
    document.EnclosureModified = true;
    if (placedSlot)
        *placedSlot = slot;
    return PlaceDriverResult::Placed;
}
