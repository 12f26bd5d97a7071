/*
 * Maps frame-shape words to and from the DriverShape indices stored in WandlerParTyp::Form. It
 * also takes a type code's two-letter family, checks it against the families allowed for saving,
 * and supplies the type-code help text.
 */
#include "db/driver_records.h"

#include "shell/text_helpers.h"

#include <QStringList>

int shapeIndexFromWord(const QString& word)
{
    // Only a folded text equal to one of the four words matches; any other text gives
    // DriverShape::None (-1).
    const QString folded = FoldUmlautsUpper(word);
    if (folded == QLatin1String("RECTANGLE-RECTANGLE"))
        return static_cast<int>(DriverShape::RectangleRectangle);
    if (folded == QLatin1String("OTHER"))
        return static_cast<int>(DriverShape::Other);
    if (folded == QLatin1String("RECTANGLE"))
        return static_cast<int>(DriverShape::Rectangle);
    if (folded == QLatin1String("ROUND"))
        return static_cast<int>(DriverShape::Round);
    return static_cast<int>(DriverShape::None);
}

QString shapeWord(int index)
{
    // The indices follow DriverShape, so shapeWord(shapeIndexFromWord(w)) gives the upper-case
    // word for each of the four shapes.
    switch (index) {
    case 0: return QStringLiteral("ROUND");
    case 1: return QStringLiteral("RECTANGLE");
    case 2: return QStringLiteral("OTHER");
    case 3: return QStringLiteral("RECTANGLE-RECTANGLE");
    default: return QString();
    }
}

QString driverFamily(const QString& typeCode)
{
    // A code shorter than two characters gives a shorter family that matches no known one: "W"
    // gives "W".
    return typeCode.left(2).toUpper();
}

bool isKnownDriverFamily(const QString& typeCode)
{
    static const QStringList families = {QStringLiteral("TW"), QStringLiteral("DM"), QStringLiteral("MI"),
                                         QStringLiteral("WO"), QStringLiteral("CO"), QStringLiteral("RA"),
                                         QStringLiteral("AI")};
    // Case does not matter here, since driverFamily upper-cases: "woofer300" gives "WO" and is
    // accepted, while "SUB12" gives "SU" and is not.
    return families.contains(driverFamily(typeCode));
}

QString driverTypeHelpText()
{
    return QStringLiteral("Allowed driver types\r\nTWEETER: Like TWEETER25 = 25mm Dome Tweeter\r\nAIRMOTION: Heil "
                          "Airmotion transformer\r\nDMID: Dome-Midrange Dome tweeter\r\nMID: Midrange, MID130 = 130mm "
                          "Midrange loudspeaker\r\nWOOFER: Woofer, WOOFER300 = 300mm Woofer\r\nRADIATOR: Radiator "
                          "driver\r\nCOAXIAL: Coaxial driver\r\nOTHER   : Other driver");
}
