/*
 * Helpers shared by the fuzz entry points. ensureApplication builds one QCoreApplication per
 * process, with English as the language. writeInput stores each input under one fixed file name,
 * so every call overwrites the last input. keepsValuesOf compares two parsed INI files, leaving
 * out the single key a harness wrote.
 */
#include "fuzz_support.h"

#include "shell/ini_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

namespace fuzz {

void ensureApplication()
{
    // The lambda runs only on the first call. argc and argv are static because QCoreApplication
    // keeps references to them for its whole life.
    static std::unique_ptr<QCoreApplication> app = [] {
        static int argc = 1;
        static char name[] = "corvana-fuzz";
        static char* argv[] = {name, nullptr};
        qputenv("CORVANA_LANG", "en");
        return std::make_unique<QCoreApplication>(argc, argv);
    }();
}

QString writeInput(const std::uint8_t* data, std::size_t size, const char* extension)
{
    // The folder lives for the whole process; a truncating write means a shorter input leaves no
    // tail of the previous one.
    static QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/corvana-fuzz-XXXXXX"));
    const QString path = folder.filePath(QStringLiteral("input.") + QLatin1String(extension));
    QFile file(path);
    // If the open fails the path is still returned, and the reader then sees whatever file is
    // there or none.
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    return path;
}

bool keepsValuesOf(const IniFile& before, const IniFile& after, const QString& section, const QString& key)
{
    for (const QString& name : before.sectionNames()) {
        if (!after.hasSection(name))
            return false;
        // Names are compared case-insensitively. A section missing from `after` fails; keys added
        // in `after` are not checked.
        const bool written = name.compare(section, Qt::CaseInsensitive) == 0;
        for (const QString& k : before.keyNames(name)) {
            if (written && k.compare(key, Qt::CaseInsensitive) == 0)
                continue;
            if (after.value(name, k) != before.value(name, k))
                return false;
        }
    }
    return true;
}

} // namespace fuzz
