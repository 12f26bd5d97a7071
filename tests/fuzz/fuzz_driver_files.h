#pragma once

// The three driver import formats share one harness body: the file goes through the import as
// the driver window runs it, into a target that checks what would be stored.

#include "fuzz_support.h"

#include "db/driver_import.h"
#include "shell/scripted_dialogs.h"

#include <cstdlib>

namespace fuzz {

class CheckingTarget : public DriverImportTarget {
public:
    bool hasDriver(const QString&, bool) override { return false; }
    bool insertDriver(const ImportedDriver& driver) override
    {
        // No control character reaches the database.
        for (const QChar c : driver.name()) {
            if (c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() <= 0x9F))
                std::abort();
        }
        return true;
    }
};

inline int importDriverInput(const std::uint8_t* data, std::size_t size, DriverImportFormat format,
                             const char* extension)
{
    ensureApplication();
    ScriptedDialogs dialogs;
    CheckingTarget target;
    (void)importDriverFiles({writeInput(data, size, extension)}, format, dialogs, target);
    return 0;
}

} // namespace fuzz
