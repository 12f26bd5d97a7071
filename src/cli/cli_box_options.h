#pragma once

#include "cli/cli_app.h"

#include "enclosure/calculator_fields.h"

#include <span>

// The options every box command shares: the driver's values into the calculator's fields, as a
// user would type them, and the port description of the vented box.

struct BoxTextOption {
    const char* name;
    QString EnclosureCalculatorFields::*field;
};

// --fs --qts --qes --qms --vas --re --le --sd --xmax --power.
std::span<const BoxTextOption> boxDriverOptions();

// The option texts into their fields; a missing option leaves its field empty, which the
// parameter check reports as the window would.
void fillBoxFields(const CliContext& cli, EnclosureCalculatorFields& fields,
                   std::span<const BoxTextOption> options);

// round:D, square:HxW or area:A into the port fields; false for anything else.
bool fillPort(const QString& port, EnclosureCalculatorFields& fields);
