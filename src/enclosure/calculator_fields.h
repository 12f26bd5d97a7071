#pragma once

#include "project/project_types.h"

#include <QString>
#include <QStringList>

#include <cstdint>

// The edit fields of the enclosure calculator, held as the texts the user typed, so that every
// calculation reads them exactly as the window would (NormalizeNumberText with the decimals the
// calculation states). Names follow the window's fields; defaults are those of a new window.
struct EnclosureCalculatorFields {
    // Driver, all pages.
    QString Editlsp;       // driver name
    QString EditVas;       // l
    QString Editfms;       // Hz
    QString Editqms;
    QString Editqes;
    QString Editqts;
    QString editXmax;      // mm one way ("Coil Lin (±mm)")
    QString Editsd;        // cm²
    QString Editre;        // ohm
    QString EditPower;     // W
    QString Editle;        // mH (hidden, from the database)
    QString EditmaxSPL;    // dB, read-only, written by the simulation

    // Qts adjustment.
    bool CheckBoxQtsKorrektur = false;
    QString EditRl = QStringLiteral("1,0"); // Rg, ohm
    QString Memoqtsinfo;                    // note, at most 56 characters

    // Sealed.
    int VorgabeGeschlossen = 0; // 0 "Q total ", 1 "Vn", 2 "fr"
    QString EditQ = QStringLiteral("0,707");
    bool CheckBoxDaempfung = false;
    QString EditGeschlossenDaempfung = QStringLiteral("20"); // %, at most 2 characters
    QString EditVolGeschlossen;     // "Volume with damping", read-only
    QString Editvolnettogeschlossen; // Vn, l
    QString Editfrgeschlossen;       // fr, Hz

    // Vented.
    int ComboBoxKanal = 0; // 0 "Round", 1 "Square", 2 "Area"
    QString editdurchmesser = QStringLiteral("10"); // cm
    QString EditBreite = QStringLiteral("10");      // cm
    QString EditHoehe = QStringLiteral("10");       // cm
    QString Editbassreflexkanal;                    // port area, cm²
    bool sbBassreflext_inputvol = false;            // "Input volume"
    QString EditBassreflexVolumen;                  // l
    QString Editbassreflexf3;                       // fu, Hz (label)
    QString EditBassreflexfb;                       // fb, Hz (label)
    QString LabelBassreflexKanallaenge;             // port length (label)
    QString LabelBassreflexRibble;                  // ripple (label)
    bool acSimuPortResonanz = false;                // "Simulation with port resonance"

    // Passive radiator.
    QString edfsp;   // Hz
    QString edmmp;   // g
    QString edqmp;
    QString edsdp;   // cm²
    QString edXpmax; // mm
    QString stpassiv; // radiator name
    QString edpassivvol = QStringLiteral("30"); // planned volume, l
    QString edpassivvol2;                        // volume actually simulated, l
    int cbPassivVolOffset = 0;                   // items "-", "2", "4", "6", "8", "10"

    // Transmission line.
    QString Editwandlerbreite;                 // driver width, mm
    QString ComboBoxholz = QStringLiteral("22"); // panel thickness, mm: "16", "19", "22", "25"
    QString EditTransGehBreit;                 // enclosure width outside, cm
    QString Editrf;
    QString Editvf;
    QString Editfs;                            // line resonance, Hz
    QString flaecheanfang, flaecheende, kanaltiefeanfang, kanaltiefeende, Labeltranstiefebox, Linelang;

    // Output.
    int cbSimulationR = 0; // simulation view, from the list files
    int cbxyKanalRE = 1;   // diagram channel 1..6
    bool acVolumenyAuto = true;
};

// The window state besides the fields.
struct EnclosureCalculatorState {
    EnclosureCalculatorFields fields;
    LSPtyp CalculatorDriver;           // working copy of the driver; Gehaeuse receives each result
    float SealedVolume = 0;            // l, from the last sealed calculation
    QString LastTransferredVolume;
    std::uint8_t LastTransferredType = 0;
    std::uint16_t SpeedOfSound = 343;  // m/s; 0 counts as 343
    float ReductionFactor = 0.8f;
    float VortexFactor = 0.15f;        // m
};
