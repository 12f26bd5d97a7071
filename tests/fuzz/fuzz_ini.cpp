// The INI layer alone, in memory: whatever the bytes, parsing ends, and a file written back
// unchanged reads to the same sections, keys and values; a value written into it reads back
// and leaves every other value as it was. The documents kept in INI files and the configuration
// store have their own targets (ini_documents, config), so this one runs at full speed.

#include "fuzz_support.h"

#include "shell/ini_file.h"
#include "shell/win1252_codec.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::ensureApplication();
    const IniFile ini = IniFile::parse(decodeWindows1252(fuzz::bytes(data, size)));
    const IniFile again = IniFile::parse(ini.toText());
    if (again.sectionNames() != ini.sectionNames())
        std::abort();
    for (const QString& section : ini.sectionNames()) {
        for (const QString& key : ini.keyNames(section)) {
            if (again.value(section, key) != ini.value(section, key))
                std::abort();
        }
        (void)ini.readInteger(section, QStringLiteral("Build"), 0);
    }

    // A written value reads back through the text, the other values stay.
    IniFile edited = ini;
    const QString section = ini.sectionNames().value(int(size % 3), QStringLiteral("Fuzz"));
    edited.writeString(section, QStringLiteral("FuzzKey"), QStringLiteral("1"));
    const IniFile written = IniFile::parse(edited.toText());
    if (written.value(section, QStringLiteral("FuzzKey")) != QStringLiteral("1"))
        std::abort();
    if (!fuzz::keepsValuesOf(ini, written, section, QStringLiteral("FuzzKey")))
        std::abort();
    return 0;
}
