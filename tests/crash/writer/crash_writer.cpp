// Saves one kind of file again and again, alternating between two versions, until it is killed:
// the crash tests kill it at a random moment and look at what is left.
//
//   corvana_crash_writer KIND FILE [VERSION]   KIND: crossover enclosure project equalizer
//                                              configuration drivers
// With VERSION (0 or 1) it writes that version once and ends: the test's reference files.
// Prints "ready" once the first version is on the disk; for "drivers" then prints the name of
// every driver after its insert has returned.

#include "crossover/fw_document.h"
#include "crossover/fw_file.h"
#include "db/driver_database.h"
#include "db/driver_import.h"
#include "enclosure/enclosure_document.h"
#include "eq/eq_file.h"
#include "project/project_document.h"
#include "shell/app_config.h"
#include "shell/config_store.h"
#include "shell/scripted_dialogs.h"

#include <QCoreApplication>

#include <cstdio>
#include <functional>

namespace {

// Two versions of a document of the kind; `version` 0 or 1. Each is large enough that a save
// takes a moment, so the kills land inside saves too.
std::function<bool(int)> saverFor(const QString& kind, const QString& file, ScriptedDialogs& dialogs)
{
    const QString filler = QString(2000, QLatin1Char('x'));
    if (kind == QLatin1String("crossover")) {
        return [=, &dialogs](int version) {
            FWDocument document;
            document.basis.Preis = version ? QStringLiteral("222.00") : QStringLiteral("111.00");
            return writeCrossoverFile(file, document, dialogs);
        };
    }
    if (kind == QLatin1String("enclosure")) {
        return [=](int version) {
            EnclosureDocument document;
            document.clearForNew();
            document.BoxHeight = version ? 40.0f : 30.0f;
            document.BoxMaterial = filler;
            return WriteEnclosureFile(file, document);
        };
    }
    if (kind == QLatin1String("project")) {
        return [=, &dialogs](int version) {
            ProjectDocument project;
            project.clearValues();
            project.enclosureFile = version ? QStringLiteral("new.gh") : QStringLiteral("old.gh");
            for (int i = 0; i < ProjectDocument::maxNoteLines; ++i)
                project.notes << filler;
            return writeProject(file, project, dialogs);
        };
    }
    if (kind == QLatin1String("equalizer")) {
        return [=](int version) {
            TEQSetup setup;
            setup.Target = version ? 90.0f : 80.0f;
            return writeEqFile(file, setup).ok;
        };
    }
    if (kind == QLatin1String("configuration")) {
        return [=](int version) {
            ConfigStore store;
            store.openKey(file);
            store.writeString(QStringLiteral("System"), QStringLiteral("Waehrung"),
                              version ? QStringLiteral("CHF") : QStringLiteral("EUR"));
            store.writeString(QStringLiteral("Notes"), QStringLiteral("Filler"), filler);
            return store.closeKey();
        };
    }
    return {};
}

int writeDrivers(const QString& file)
{
    ScriptedDialogs dialogs;
    AppConfig config;
    config.system.UserId = QStringLiteral("U1");
    config.datenbank.Datei = file;
    LSPtyp selected;
    DriverDatabase db(config, dialogs, selected);
    if (!db.SetDataBaseFile())
        return 3;
    std::printf("ready\n");
    std::fflush(stdout);
    for (int n = 1;; ++n) {
        ImportedDriver driver;
        driver.startsFromEmptyEditor = true;
        driver.BEZ = QStringLiteral("CRASH %1").arg(n);
        driver.FIRMA = QStringLiteral("MAKER");
        driver.KAT = QStringLiteral("TT");
        driver.KORBFORM = QStringLiteral("ROUND");
        if (!db.insertDriver(driver))
            return 4;
        std::printf("%s\n", qPrintable(*driver.BEZ));
        std::fflush(stdout);
    }
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 3 && argc != 4)
        return 2;
    const QString kind = QString::fromLocal8Bit(argv[1]);
    const QString file = QString::fromLocal8Bit(argv[2]);
    if (kind == QLatin1String("drivers"))
        return writeDrivers(file);
    ScriptedDialogs dialogs;
    const std::function<bool(int)> save = saverFor(kind, file, dialogs);
    if (argc == 4)
        return save && save(QString::fromLocal8Bit(argv[3]).toInt()) ? 0 : 1;
    if (!save || !save(0))
        return 2;
    std::printf("ready\n");
    std::fflush(stdout);
    for (int version = 1;; version ^= 1) {
        if (!save(version))
            return 1;
    }
}
