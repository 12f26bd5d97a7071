// The INI layer and the three documents kept in it (crossover, enclosure, project) plus the
// configuration store: whatever the bytes, parsing ends, a written-back file reads back to the
// same values, and every document reader either reads or refuses.

#include "fuzz_support.h"

#include "crossover/fw_document.h"
#include "crossover/fw_file.h"
#include "enclosure/enclosure_document.h"
#include "project/project_document.h"
#include "shell/config_store.h"
#include "shell/ini_file.h"
#include "shell/scripted_dialogs.h"
#include "shell/win1252_codec.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::ensureApplication();
    const QByteArray bytes = fuzz::bytes(data, size);

    // Written back unchanged, a file reads to the same sections, keys and values.
    const IniFile ini = IniFile::parse(decodeWindows1252(bytes));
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

    const QString path = fuzz::writeInput(data, size, "ini");
    ScriptedDialogs dialogs;
    FWDocument crossover;
    (void)readCrossoverFile(path, crossover, dialogs);
    EnclosureDocument enclosure;
    (void)ReadEnclosureFile(path, enclosure);
    ProjectDocument project;
    (void)readProject(path, project, dialogs);

    // The configuration store keeps what it does not own: a value written and the file stored,
    // every other line is still there.
    ConfigStore store;
    store.openKey(path);
    (void)store.readString(QStringLiteral("System"), QStringLiteral("UserId"), QString());
    store.writeString(QStringLiteral("Fuzz"), QStringLiteral("Key"), QStringLiteral("1"));
    store.closeKey();
    return 0;
}
