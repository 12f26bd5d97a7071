// The configuration store on the input as its file: a value read and one written, the file
// stored, and the stored file keeps every value it had besides the one written.

#include "fuzz_support.h"

#include "shell/config_store.h"
#include "shell/ini_file.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::ensureApplication();
    const QString path = fuzz::writeInput(data, size, "ini");
    // The store reads the file as this does: UTF-8 when it is valid UTF-8, else Windows-1252.
    const IniFile before = IniFile::load(path, IniFile::Encoding::Utf8);

    ConfigStore store;
    store.openKey(path);
    (void)store.readString(QStringLiteral("System"), QStringLiteral("UserId"), QString());
    (void)store.readInteger(QStringLiteral("System"), QStringLiteral("Build"), 0);
    (void)store.readNumberText(QStringLiteral("Enclosure"), QStringLiteral("CD"), QStringLiteral("1"));
    store.writeString(QStringLiteral("Fuzz"), QStringLiteral("Key"), QStringLiteral("1"));
    if (!store.closeKey())
        std::abort(); // a regular file in a writable folder is always stored

    const IniFile after = IniFile::load(path, IniFile::Encoding::Utf8);
    if (after.value(QStringLiteral("Fuzz"), QStringLiteral("Key")) != QStringLiteral("1"))
        std::abort();
    if (!fuzz::keepsValuesOf(before, after, QStringLiteral("Fuzz"), QStringLiteral("Key")))
        std::abort();
    return 0;
}
