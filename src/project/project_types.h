#pragma once

#include "db/driver_records.h"

#include <QString>

#include <cstdint>

// The enclosure chosen for one way, as the enclosure calculator hands it to the project.
struct GehaeuseTyp {
    static constexpr std::uint8_t noEnclosure = 255;

    std::uint8_t Typ = noEnclosure; // 0 sealed, 1 vented, 2 passive radiator, 3 transmission line
    float Volumen = 0;              // litre net; below 0.1 counts as none
    float f1 = 0;                   // sealed: fc (Hz); vented: port diameter, height or area (cm, cm²)
    float f2 = 0;                   // vented with rectangular port: port width (cm)
    QString Boxdaten;               // description shown in the project
    float QBox = 0;                 // sealed: box Q
    float Daempfung = 0;            // sealed with damping: volume allowance in percent
    float QtsKorrekturR = 0;        // ohm of the Qts correction when active
};

// Display names of the enclosure types; "n/A" for any other value.
QString enclosureTypeName(std::uint8_t typ, bool german);

// One driver entry: a way of the project, or the driver selected in the driver database.
struct LSPtyp {
    QString Dateiname;      // measurement file of this way
    QString LSPBezeichnung; // driver name as in the driver database; "?" or empty = none
    QString Bemerkungstext; // note text, not stored in the project file
    QString Kurventext;     // curve text, not stored in the project file
    THSTyp THS;
    WandlerParTyp Wandler;
    GehaeuseTyp Gehaeuse;
    QString FWDatei; // crossover file of this way; "?" or empty = none
    std::int32_t tag = 0;
};
