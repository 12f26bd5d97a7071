/*
 * Holds the db commands for drivers and articles. Each command builds a CliDatabases, which loads
 * the start-up configuration and provisions the databases. It then opens only the database it
 * needs and prints JSON to standard output. The drivers command removes its verb word first and
 * dispatches on it; options that belong only to fit-ths are rejected for the other verbs. Database
 * values pass through numberOf, so empty or non-numeric values come out as null.
 */
#include "cli/cli_databases.h"
#include "cli/cli_app.h"
#include "cli/json_writer.h"

#include "db/article_database.h"
#include "db/driver_database.h"
#include "db/driver_import.h"
#include "project/project_types.h"
#include "shell/config_io.h"
#include "shell/provisioning.h"
#include "shell/shipped_data.h"

#include <QFileInfo>

#include <optional>

AppConfig cliDatabaseConfig()
{
    ConfigContext context = ConfigContext::system();
    context.enterProgramDir = false; // relative file arguments stay relative to the caller
    AppConfig config = loadStartupConfiguration(context, false);
    // Provisioning runs after loading, so it works on the database paths the loaded configuration
    // names.
    provisionDatabases(config, shippedDatabaseDir());
    return config;
}

namespace {

// A database value as a JSON number; empty and non-numeric values are null.
std::optional<double> numberOf(const QVariant& value)
{
    // A null variant gives nullopt, a failed conversion such as "abc" gives nullopt, and "12.5"
    // gives 12.5.
    if (value.isNull())
        return std::nullopt;
    bool ok = false;
    const double d = value.toDouble(&ok);
    return ok ? std::optional<double>(d) : std::nullopt;
}

Json numberOrNull(const QVariant& value)
{
    const std::optional<double> d = numberOf(value);
    return d ? Json::number(*d) : Json::null();
}

// This writes the same result as numberOrNull, but straight into the text without building a Json
// value.
void appendNumberOrNull(QString& out, const QVariant& value)
{
    if (const std::optional<double> d = numberOf(value))
        appendJsonNumber(out, *d);
    else
        out += QLatin1String("null");
}

// {"BEZ","KAT","FIRMA","Vas","Qts","Preis1","UserID"}, written straight into the output text.
void appendDriverListItem(QString& out, const DriverListEntry& e)
{
    // Strings go through appendJsonQuoted so their quotes and escapes are written correctly; the
    // keys are fixed and in a fixed order.
    out += QLatin1String("{\"BEZ\":");
    appendJsonQuoted(out, e.name);
    out += QLatin1String(",\"KAT\":");
    appendJsonQuoted(out, e.type);
    out += QLatin1String(",\"FIRMA\":");
    appendJsonQuoted(out, e.manufacturer);
    out += QLatin1String(",\"Vas\":");
    appendNumberOrNull(out, e.vas);
    out += QLatin1String(",\"Qts\":");
    appendNumberOrNull(out, e.qts);
    out += QLatin1String(",\"Preis1\":");
    appendNumberOrNull(out, e.price);
    out += QLatin1String(",\"UserID\":");
    appendJsonQuoted(out, e.userId);
    out += QLatin1Char('}');
}

// The list is written entry by entry as the query steps through the table: 100 000 drivers never
// stand in memory at once, neither as entries nor as text.
int driversList(CliContext& cli)
{
    CliDatabases databases(cli.dialogs);
    DriverDatabase& db = databases.drivers;
    if (!db.openForReading())
        return ExitFailed;
    // The buffer is written out once it reaches 64 KiB. The extra 1024 reserved characters leave
    // room for the item that crosses that threshold.
    QString text = QStringLiteral("[");
    constexpr qsizetype chunk = 64 * 1024;
    text.reserve(chunk + 1024);
    bool first = true;
    // --trash is passed on to the query. A comma goes before every item except the first.
    const bool listed = db.forEachInAllView(cli.has(QStringLiteral("trash")), [&](const DriverListEntry& e) {
        if (!first)
            text += QLatin1Char(',');
        first = false;
        appendDriverListItem(text, e);
        if (text.size() >= chunk) {
            cli.out << text;
            text.resize(0);
        }
    });
    if (!listed)
        return ExitFailed; // nothing was written: a failing query reports before its first row
    // The last partial chunk and the closing bracket are written together, so an empty table
    // prints "[]".
    cli.out << text << "]\n";
    cli.out.flush();
    return ExitDone;
}

Json thsJson(const THSTyp& t)
{
    // Each float field becomes a JSON number under its fixed key, in the order listed.
    Json o = Json::object();
    const std::pair<const char*, float> fields[] = {
        {"fms", t.fms},  {"Qms", t.Qms}, {"Qes", t.Qes},
        {"Qts", t.Qts},  {"Vas", t.Vas}, {"Re", t.Re},
        {"Res", t.Res},  {"Le", t.Le},   {"Cms", t.Cms},
        {"Mms", t.Mms},  {"Rms", t.Rms}, {"Xmax", t.Xmax},
        {"SD", t.SD},    {"SPL", t.SPL}, {"Nref", t.Nref},
        {"BL", t.BL},    {"EBP", t.EBP}, {"Power_Sinus", t.Power_Sinus},
        {"fmc", t.fmc},  {"qec", t.qec}, {"qmc", t.qmc},
        {"volc", t.volc}};
    for (const auto& [name, value] : fields)
        o.add(QLatin1String(name), Json::number(value));
    return o;
}

int driversShow(CliContext& cli)
{
    CliDatabases databases(cli.dialogs);
    DriverDatabase& db = databases.drivers;
    const LSPtyp& selected = databases.selected;
    // The driver is found by its BEZ field. The lookup fills databases.selected, because the
    // driver database was constructed with a reference to that member; it is read here only after
    // the lookup.
    if (!db.SetDataBaseFile())
        return ExitFailed;
    if (!db.GeheZumDatensatz(QStringLiteral("BEZ"), cli.args[0], true, true))
        return ExitFailed;
    Json wandler = Json::object();
    wandler.add(QStringLiteral("A"), Json::string(selected.Wandler.A));
    wandler.add(QStringLiteral("B"), Json::string(selected.Wandler.B));
    wandler.add(QStringLiteral("C"), Json::string(selected.Wandler.C));
    wandler.add(QStringLiteral("D"), Json::string(selected.Wandler.D));
    wandler.add(QStringLiteral("E"), Json::string(selected.Wandler.E));
    wandler.add(QStringLiteral("Typ"), Json::string(selected.Wandler.Typ));
    wandler.add(QStringLiteral("Form"), Json::number(selected.Wandler.Form));
    Json json = Json::object();
    json.add(QStringLiteral("BEZ"), Json::string(selected.LSPBezeichnung));
    json.add(QStringLiteral("THS"), thsJson(selected.THS));
    json.add(QStringLiteral("Wandler"), std::move(wandler));
    cli.out << json.toString() << '\n';
    return ExitDone;
}

std::optional<DriverImportFormat> importFormatOf(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("spk"))
        return DriverImportFormat::Spk;
    if (suffix == QLatin1String("sdrv"))
        return DriverImportFormat::SpeakerSim;
    if (suffix == QLatin1String("wdr"))
        return DriverImportFormat::WinIsd;
    return std::nullopt;
}

int driversImport(CliContext& cli)
{
    // Every suffix is checked before the database is opened, so one unknown file type stops the
    // command with nothing imported.
    for (const QString& path : cli.args) {
        if (!importFormatOf(path))
            return cli.usage(QStringLiteral("unknown driver file type (use .spk, .sdrv or .wdr): ") + path);
    }
    CliDatabases databases(cli.dialogs);
    DriverDatabase& db = databases.drivers;
    if (!db.SetDataBaseFile())
        return ExitFailed;
    int imported = 0;
    for (const QString& path : cli.args) {
        // Files are imported one by one, so imported counts the files that gave a non-empty
        // result; ExitDone needs every file to succeed.
        if (!importDriverFiles({path}, *importFormatOf(path), cli.dialogs, db).isEmpty())
            ++imported;
    }
    return imported == cli.args.size() ? ExitDone : ExitFailed;
}

int articlesList(CliContext& cli)
{
    CliDatabases databases(cli.dialogs);
    ArticleDatabase& db = databases.articles;
    if (!db.SetDataBaseFile())
        return ExitFailed;
    Json list = Json::array();
    for (const ArticleListEntry& e : db.list()) {
        Json item = Json::object();
        item.add(QStringLiteral("OrderId"), Json::string(e.orderId));
        item.add(QStringLiteral("Type"), Json::string(e.type));
        item.add(QStringLiteral("Note"), Json::string(e.note));
        item.add(QStringLiteral("Price"), numberOrNull(e.price));
        item.add(QStringLiteral("R_W"), numberOrNull(e.rw));
        item.add(QStringLiteral("L"), numberOrNull(e.l));
        item.add(QStringLiteral("C"), numberOrNull(e.c));
        list.append(std::move(item));
    }
    cli.out << list.toString() << '\n';
    return ExitDone;
}

int articlesImport(CliContext& cli)
{
    CliDatabases databases(cli.dialogs);
    ArticleDatabase& db = databases.articles;
    if (!db.SetDataBaseFile())
        return ExitFailed;
    // The count is reported even when it is zero; zero stored articles ends with ExitFailed.
    const int stored = db.importArticleFile(cli.args[0]);
    cli.dialogs.information(QStringLiteral("Articles imported: ") + QString::number(stored));
    return stored > 0 ? ExitDone : ExitFailed;
}

} // namespace

void addDatabaseCommands(std::vector<CliCommand>& commands)
{
    commands.push_back({QStringLiteral("db"),
                        QStringLiteral("drivers"),
                        QStringLiteral("db drivers list [--trash] | show NAME | import FILE... | fit-ths Z.zma "
                                       "[--added-mass G --loaded Z2.zma | --box-volume L --loaded Z2.zma] [--sd CM2]"),
                        1,
                        -1,
                        driversFitThsOptions,
                        {QStringLiteral("trash")},
                        [](CliContext& cli) {
                            // At least one argument is required, so the verb is always there;
                            // after removing it, the remaining arguments are checked for each
                            // verb.
                            const QString verb = cli.args.takeFirst();
                            if (verb == QLatin1String("fit-ths"))
                                return driversFitThs(cli);
                            for (const QString& option : driversFitThsOptions) {
                                if (cli.has(option))
                                    return cli.usage(QStringLiteral("--%1 belongs to db drivers fit-ths").arg(option));
                            }
                            // list takes no further arguments, show takes exactly one name, and
                            // import takes one or more files; anything else is a usage error.
                            if (verb == QLatin1String("list") && cli.args.isEmpty())
                                return driversList(cli);
                            if (verb == QLatin1String("show") && cli.args.size() == 1)
                                return driversShow(cli);
                            if (verb == QLatin1String("import") && !cli.args.isEmpty())
                                return driversImport(cli);
                            return cli.usage(QStringLiteral(
                                "usage: corvana-cli db drivers list [--trash] | show NAME | import FILE..."));
                        }});
    commands.push_back({QStringLiteral("db"),
                        QStringLiteral("articles"),
                        QStringLiteral("db articles list | import FILE.art"),
                        1,
                        2,
                        {},
                        {},
                        [](CliContext& cli) {
                            // list takes no further argument and import exactly one file, which is
                            // within the one to two arguments the registration allows.
                            const QString verb = cli.args.takeFirst();
                            if (verb == QLatin1String("list") && cli.args.isEmpty())
                                return articlesList(cli);
                            if (verb == QLatin1String("import") && cli.args.size() == 1)
                                return articlesImport(cli);
                            return cli.usage(
                                QStringLiteral("usage: corvana-cli db articles list | import FILE.art"));
                        }});
}
