/*
 * Loads and stores the program configuration by walking the entry table against a ConfigStore,
 * then repairing values the table alone cannot check. readconfig reads each readable entry, using
 * the same entry of a freshly built default configuration as its fallback. It then applies the
 * value fallbacks before the directory rules, closes the key and may change the current directory.
 * saveconfig resets unusable fields, writes each writable entry as text and closes the key, which
 * is when the file is stored. Everything that depends on the environment comes through
 * ConfigContext, so tests can fix the folders, the time, the randomness and the hardware address.
 */
#include "shell/config_io.h"

#include "shell/app_paths.h"
#include "shell/config_table.h"
#include "shell/hardware_address.h"
#include "shell/number_text.h"
#include "shell/path_helpers.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

namespace {

const QString kDefaultHome = QStringLiteral("https://www.veltro-engineering.example/");
const QString kDefaultSpeakerFiles = QStringLiteral("https://www.veltro-engineering.example/speaker-files/");

void readEntry(const ConfigEntry& entry, AppConfig& config, AppConfig& defaults, ConfigStore& store)
{
    // Visited with a pointer into config. fallback is the same entry's slot in defaults, so it
    // holds the same alternative, and each std::get below matches the type its operator was chosen
    // for.
    struct Reader {
        const ConfigEntry& e;
        ConfigStore& store;
        ConfigSlot fallback;
        // Number-text entries go through readNumberText, which normalises a stored number and
        // returns any other text as stored.
        void operator()(QString* v) const
        {
            const QString def = *std::get<QString*>(fallback);
            *v = e.numberText ? store.readNumberText(e.section, e.key, def)
                              : store.readString(e.section, e.key, def);
        }
        void operator()(int* v) const { *v = store.readInteger(e.section, e.key, *std::get<int*>(fallback)); }
        void operator()(bool* v) const { *v = store.readBool(e.section, e.key, *std::get<bool*>(fallback)); }
        // Byte and 16-bit fields are read as int and checked by ranged, so a stored 300 for a byte
        // keeps the default instead of wrapping.
        void operator()(std::uint8_t* v) const { *v = ranged(*std::get<std::uint8_t*>(fallback), 255); }
        void operator()(std::uint16_t* v) const { *v = ranged(*std::get<std::uint16_t*>(fallback), 65535); }
        // The default is offered as shortest text, so a missing key parses back to it. A stored
        // text that is no number gives the entry's parseFallback, not the default: "L Schwelle"
        // holding "abc" becomes 3.3.
        void operator()(float* v) const
        {
            const float def = *std::get<float*>(fallback);
            const QString text = store.readString(e.section, e.key, formatShortest(def));
            const auto parsed = parseNumberText(text);
            *v = parsed ? static_cast<float>(*parsed) : e.parseFallback;
        }
        // A stored value out of the field's range is a range error: the default stays.
        int ranged(int def, int max) const
        {
            const int stored = store.readInteger(e.section, e.key, def);
            return stored >= 0 && stored <= max ? stored : def;
        }
    };
    std::visit(Reader{entry, store, entry.slot(defaults)}, entry.slot(config));
}

// Blank text is refused before parsing, so empty or whitespace-only fields count as no number.
bool isNumber(const QString& text)
{
    return !text.trimmed().isEmpty() && parseNumberText(text).has_value();
}

// Runs after applyValueFallbacks. A value with no folder part, whether empty or a bare name, is
// replaced by the matching subfolder of the documents folder.
void applyDirectoryRules(AppConfig& c, const ConfigContext& ctx)
{
    const QString docs = ctx.documentsDir;
    auto directoryOrDefault = [&](QString& value, const char* sub) {
        if (directoryPart(value).isEmpty())
            value = docs + QLatin1String("Corvana/") + QLatin1String(sub);
    };
    directoryOrDefault(c.projekt.Pfad, "project/");
    directoryOrDefault(c.gehaeuse.Pfad, "enclosure/");
    directoryOrDefault(c.fwEditor.Pfad, "crossover/");
    directoryOrDefault(c.datenbank.PdfPfad, "PDF files/");

    // A database given as a bare file name is put into the database subfolder, while one with a
    // folder keeps it. The presence flags and databaseDir are derived from the resulting names.
    auto placeDatabase = [&](QString& file) {
        if (directoryPart(file).isEmpty())
            file = docs + QLatin1String("Corvana/database/") + file;
    };
    placeDatabase(c.datenbank.Datei);
    placeDatabase(c.bauteilDB.Datei);
    c.driverDatabasePresent = QFileInfo::exists(c.datenbank.Datei);
    c.articleDatabasePresent = QFileInfo::exists(c.bauteilDB.Datei);
    c.databaseDir = directoryPart(c.datenbank.Datei);
}

// ProgramDir always mirrors path after this, whether path was read or filled from the context.
void applyValueFallbacks(AppConfig& c, const ConfigContext& ctx)
{
    if (c.path.isEmpty())
        c.path = ctx.programDir;
    c.ProgramDir = c.path;
    if (c.system.Waehrung.isEmpty())
        c.system.Waehrung = QStringLiteral("EUR");

    INIGehaeuseDesigner& g = c.gehaeuse;
    if (!isNumber(g.boxhoch))
        g.boxhoch = QStringLiteral("100");
    if (!isNumber(g.boxtief))
        g.boxtief = QStringLiteral("30");
    if (!isNumber(g.boxbreit))
        g.boxbreit = QStringLiteral("20");
    // A wood thickness below 0.5 becomes 1.9 with one decimal, and any other number is
    // renormalised with its own decimal count. Text that is no number is left untouched, so "0.3"
    // is replaced while "2.25" keeps two decimals.
    const auto holz = parseNumberText(g.boxholzcm);
    if (holz && *holz < 0.5)
        g.boxholzcm = NormalizeNumberText(QStringLiteral("1.9"), 1);
    else if (holz)
        g.boxholzcm = NormalizeNumberText(g.boxholzcm, decimalsOf(g.boxholzcm));
    if (g.Intervall3D < 1)
        g.Intervall3D = 100;

    // A missing user ID is generated and copied into Spkey[1]. An existing ID leaves Spkey[1] as
    // it was read.
    if (c.system.UserId.isEmpty()) {
        c.system.UserId = makeUserId(ctx);
        c.system.Spkey[1] = c.system.UserId;
    }
    if (c.system.Waehrung.isEmpty())
        c.system.Waehrung = QStringLiteral("EUR");
}

} // namespace

ConfigContext ConfigContext::system()
{
    ConfigContext ctx;
    ctx.documentsDir = ::documentsDir();
    ctx.currentDir = currentDirectoryWithSeparator();
    ctx.programDir = dataDir();
    ctx.version = QStringLiteral(CORVANA_VERSION);
    ctx.hardwareAddress = [] { return firstHardwareAddress(); };
    ctx.now = [] { return QDateTime::currentDateTime(); };
    // bounded returns a value from 0 up to but excluding bound.
    ctx.random = [](int bound) { return static_cast<int>(QRandomGenerator::global()->bounded(bound)); };
    return ctx;
}

// Index 1 of FormL and FormT is 20 and 150. Any other index i gives i*20+1 and i*50+1, so index 3
// gives 61 and 151, and index 0 gives 1 and 1.
AppConfig defaultConfig(const ConfigContext& ctx)
{
    AppConfig c;
    c.path = ctx.programDir;
    for (int i = 0; i < 8; ++i) {
        c.system.FormL[i] = i == 1 ? 20 : i * 20 + 1;
        c.system.FormT[i] = i == 1 ? 150 : i * 50 + 1;
    }
    c.web.speakerFiles = kDefaultSpeakerFiles;
    c.web.home = kDefaultHome;
    c.datenbank.Bildpfad = ctx.currentDir;
    c.datenbank.Gehpfad = ctx.currentDir;
    c.datenbank.PdfPfad = ctx.documentsDir + QLatin1String("Corvana/PDF files/");
    c.bauteilDB.Bildpfad = ctx.currentDir;
    c.projekt.Messdaten = ctx.documentsDir + QLatin1String("Corvana/");
    c.projekt.Pfad = ctx.documentsDir + QLatin1String("Corvana/project/");
    c.gehaeuse.Pfad = ctx.documentsDir + QLatin1String("Corvana/enclosure/");
    c.fwEditor.Pfad = ctx.documentsDir + QLatin1String("Corvana/crossover/");
    return c;
}

void readconfig(AppConfig& config, ConfigStore& store, const ConfigContext& context)
{
    // Defaults are rebuilt on each call, so a key missing from the file falls back to them and not
    // to what config already holds. Entries with read off, such as Build, keep config's value.
    AppConfig defaults = defaultConfig(context);
    for (const ConfigEntry& entry : configTable()) {
        if (entry.read)
            readEntry(entry, config, defaults, store);
    }
    applyValueFallbacks(config, context);
    applyDirectoryRules(config, context);
    // Closing writes only when openKey found no file and the key may persist, because reads never
    // mark the store changed.
    store.closeKey();
    if (context.enterProgramDir && !config.ProgramDir.isEmpty() && QDir(config.ProgramDir).exists())
        QDir::setCurrent(config.ProgramDir);
}

// Changes config before writing it: path and Build come from the context, and unusable box sizes
// or an empty currency are reset, so the file never holds them.
bool saveconfig(AppConfig& config, ConfigStore& store, const ConfigContext& context)
{
    config.path = context.programDir;
    config.system.Build = context.version;
    // Edit fields that do not hold a number are reset before they are stored.
    if (!isNumber(config.gehaeuse.boxhoch))
        config.gehaeuse.boxhoch = QStringLiteral("100");
    if (!isNumber(config.gehaeuse.boxtief))
        config.gehaeuse.boxtief = QStringLiteral("25");
    if (!isNumber(config.gehaeuse.boxbreit))
        config.gehaeuse.boxbreit = QStringLiteral("25");
    if (config.system.Waehrung.isEmpty())
        config.system.Waehrung = QStringLiteral("EUR");
    // Bildpfad and Gehpfad have written off, so the values already in the file for them stay as
    // they are.
    for (const ConfigEntry& entry : configTable()) {
        if (entry.written)
            store.writeString(entry.section, entry.key, configValueText(entry, config));
    }
    // The file is written here, and the result is false when the atomic write fails.
    return store.closeKey();
}

AppConfig loadStartupConfiguration(const ConfigContext& context, bool createMissing)
{
    // Both reads share one store, and openKey closes the previous key before opening the next.
    AppConfig previous = defaultConfig(context);
    ConfigStore store;
    // Opened with persist off, so the previous generation's file is never created or rewritten.
    // Only its two database file names are carried over.
    store.openKey(previousConfigFile(), false);
    readconfig(previous, store, context);

    AppConfig config = defaultConfig(context);
    config.PreviousDriverDatabase = previous.datenbank.Datei;
    config.PreviousArticleDatabase = previous.bauteilDB.Datei;
    store.openKey(currentConfigFile(), createMissing);
    readconfig(config, store, context);
    // Build is never read from the file, so it is set from the running program.
    config.system.Build = context.version;
    return config;
}

bool storeConfiguration(AppConfig& config, const ConfigContext& context, QString* error)
{
    ConfigStore store;
    store.openKey(currentConfigFile());
    const bool ok = saveconfig(config, store, context);
    // The message is copied even on success, when it holds whatever openKey or closeKey recorded.
    if (error)
        *error = store.lastError();
    return ok;
}

// Lists each table entry, including those never read or written, formatted as saveconfig would
// write it.
QStringList dumpConfiguration(AppConfig& config)
{
    QStringList lines;
    for (const ConfigEntry& entry : configTable())
        lines << entry.section + QLatin1Char('/') + entry.key + QLatin1Char('=') +
                     configValueText(entry, config);
    return lines;
}

QString makeUserId(const ConfigContext& context)
{
    QString mac = context.hardwareAddress ? context.hardwareAddress() : QString();
    // Dashes and colons are stripped, so both separator styles give 12 hex digits. Any other
    // length falls through to the date-based ID.
    mac.remove(QLatin1Char('-')).remove(QLatin1Char(':'));
    if (mac.size() == 12)
        return mac.toUpper();
    const QDateTime now = context.now ? context.now() : QDateTime::currentDateTime();
    // The days are counted from the epoch given in the code. The random part stays below 999999,
    // so 1000000 plus it is always seven digits starting with 1: 45000 days and a random 42 give
    // "450001000042".
    const qint64 days = QDate(1899, 12, 30).daysTo(now.date());
    const int random = context.random ? context.random(999999) : 0;
    return QString::number(days) + QString::number(1000000 + random);
}

int checkscreen(QChar format, int value, int screenWidth, int screenHeight)
{
    // The format letter is case-insensitive, and an unknown one returns value unchanged. For
    // example, 'W' with 0 on a 1920-wide screen gives 960, and 'L' with 2500 gives 5.
    switch (format.toUpper().unicode()) {
    case 'L':
        return value <= 0 || value > screenWidth ? 5 : value;
    case 'T':
        return value <= 0 || value > screenHeight ? 5 : value;
    case 'W':
        return value <= 0 || value > screenWidth ? screenWidth / 2 : value;
    case 'H':
        return value <= 0 || value > screenHeight ? screenHeight / 2 : value;
    default:
        return value;
    }
}
