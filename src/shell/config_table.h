#pragma once

#include "shell/app_config.h"

#include <QString>

#include <functional>
#include <variant>
#include <vector>

// One stored value of the configuration: where it lives, which field of AppConfig holds it,
// and whether it is read at start-up and written at exit. The table lists the values in the
// order of the configuration tables: the key itself, System, Web, Datenbank, BauteilDB,
// Projekt, Gehaeuseeditor, Volumenberechnung, FWEditor, EQ.
using ConfigSlot = std::variant<QString*, int*, bool*, std::uint8_t*, std::uint16_t*, float*>;

struct ConfigEntry {
    QString section; // empty: the configuration key itself
    QString key;
    std::function<ConfigSlot(AppConfig&)> slot;
    bool read = true;
    bool written = true;
    bool numberText = false;    // a QString that holds a number (either decimal mark accepted)
    int writeDecimals = -1;     // floats: fixed-point decimals when written; -1 shortest form
    float parseFallback = 0.0f; // floats: the value when the stored text is no number
};

const std::vector<ConfigEntry>& configTable();

// The stored text form of an entry's value in `config` (locale-dependent for floats).
QString configValueText(const ConfigEntry& entry, AppConfig& config);
