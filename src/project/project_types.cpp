/*
 * Turns an enclosure type code into its display name in German or English; TL is the same in both,
 * and any other code, noEnclosure included, gives n/A.
 */
#include "project/project_types.h"

QString enclosureTypeName(std::uint8_t typ, bool german)
{
    switch (typ) {
    case 0:
        return german ? QStringLiteral("Geschlossen") : QStringLiteral("Sealed");
    case 1:
        return german ? QStringLiteral("Bassreflex") : QStringLiteral("Vented");
    case 2:
        return german ? QStringLiteral("Passivmembran") : QStringLiteral("Radiator");
    case 3:
        return QStringLiteral("TL");
    default:
        return QStringLiteral("n/A");
    }
}
