/*
 * Matches each named way of a loaded project against the driver database by its name. The found
 * record's THS and Wandler are copied into the way. A name that is not found is emptied, yet it
 * still counts in the returned number.
 */
#include "project/project_drivers.h"

#include "db/driver_database.h"
#include "project/project_document.h"

int takeOverProjectDrivers(ProjectDocument& project, DriverDatabase& drivers)
{
    int named = 0;
    for (int way = 1; way <= 5; ++way) {
        LSPtyp& entry = project.ways[way];
        if (entry.LSPBezeichnung.isEmpty() || entry.LSPBezeichnung == QLatin1String("?"))
            continue;
        ++named;
        if (drivers.GeheZumDatensatz(QStringLiteral("BEZ"), entry.LSPBezeichnung, false, true)) {
            entry.THS = drivers.selectedDriver().THS;
            entry.Wandler = drivers.selectedDriver().Wandler;
        } else {
            entry.LSPBezeichnung.clear();
        }
    }
    return named;
}
