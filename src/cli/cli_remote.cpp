/*
 * Provides the remote commands: catalogue sync, and listing, uploading, downloading and deleting
 * cloud files. Every handler calls startRemote first. That loads the start-up configuration,
 * provisions the databases and checks that a remote is configured and reachable, and otherwise
 * ends with the failure exit code. Handlers then work through a RemoteFileStore, or through
 * synchroniseCatalogue for sync, all sharing cli.dialogs, and print JSON or nothing.
 * addRemoteCommands adds the five entries to the command table.
 */
#include "cli/cli_app.h"
#include "cli/json_writer.h"

#include "remote/cloud_sync.h"
#include "remote/reachability.h"
#include "remote/remote_file_store.h"
#include "shell/app_paths.h"
#include "shell/config_io.h"
#include "shell/provisioning.h"
#include "shell/shipped_data.h"

namespace {

// The configuration as the desktop program has it after start-up: values read, databases
// provisioned, the reachability check run. false (with its message) when the remote functions
// are off.
bool startRemote(CliContext& cli, AppConfig& config, RemoteConnectionValues& remote)
{
    ConfigContext context = ConfigContext::system();
    context.enterProgramDir = false; // relative file arguments stay relative to the caller
    config = loadStartupConfiguration(context);
    // Provisioning runs before the remote check, so it still happens when the command then stops
    // for lack of a configured remote.
    provisionDatabases(config, shippedDatabaseDir());
    remote = loadRemoteConnectionValues();
    // An unconfigured remote is reported with the configuration file's path, and no reachability
    // check is attempted.
    if (!remote.isConfigured()) {
        cli.err << "error: no remote database configured: set Server, Port, Database, User and Password in "
                   "the [Remote] section of "
                << currentConfigFile() << Qt::endl;
        return false;
    }
    // The reachability check decides the result and is given the dialogs for its messages.
    return checkRemoteReachability(config, remote, cli.dialogs);
}

// Maps each sync outcome to the word printed in the JSON "outcome" field; a value the switch does
// not cover yields an empty string.
QString outcomeName(SyncOutcome outcome)
{
    switch (outcome) {
    case SyncOutcome::Skipped:
        return QStringLiteral("skipped");
    case SyncOutcome::Done:
        return QStringLiteral("done");
    case SyncOutcome::LimitExceeded:
        return QStringLiteral("limit");
    case SyncOutcome::ConnectionFailed:
        return QStringLiteral("disconnected");
    case SyncOutcome::Failed:
        return QStringLiteral("failed");
    case SyncOutcome::Cancelled:
        return QStringLiteral("cancelled");
    }
    return QString();
}

int syncCatalogue(CliContext& cli)
{
    // Anything other than drivers or articles is a usage error, raised before any configuration is
    // loaded.
    const QString which = cli.args[0];
    if (which != QLatin1String("drivers") && which != QLatin1String("articles"))
        return cli.usage(QStringLiteral("usage: corvana-cli sync drivers|articles"));
    AppConfig config;
    RemoteConnectionValues remote;
    if (!startRemote(cli, config, remote))
        return ExitFailed;
    RecordingSyncWindow window;
    const bool drivers = which == QLatin1String("drivers");
    // Drivers sync against the configured driver database file and articles against the parts
    // database file.
    const SyncReport report = synchroniseCatalogue(drivers ? SyncCatalogue::Drivers : SyncCatalogue::Articles,
                                                   drivers ? config.datenbank.Datei : config.bauteilDB.Datei,
                                                   config, remote, cli.dialogs, window);
    Json json = Json::object();
    json.add(QStringLiteral("outcome"), Json::string(outcomeName(report.outcome)));
    json.add(QStringLiteral("downloaded"), Json::number(report.downloaded));
    json.add(QStringLiteral("replacedLocal"), Json::number(report.replacedLocal));
    json.add(QStringLiteral("replacedRemote"), Json::number(report.replacedRemote));
    json.add(QStringLiteral("uploaded"), Json::number(report.uploaded));
    json.add(QStringLiteral("trashed"), Json::number(report.trashed));
    json.add(QStringLiteral("examined"), Json::number(report.examined));
    // "detail" appears only when the report carries an error text.
    if (!report.error.isEmpty())
        json.add(QStringLiteral("detail"), Json::string(report.error));
    cli.out << json.toString() << '\n';
    // Skipped counts as success along with Done; every other outcome gives the failure exit code.
    // The JSON is printed in every case.
    return report.outcome == SyncOutcome::Done || report.outcome == SyncOutcome::Skipped ? ExitDone
                                                                                         : ExitFailed;
}

// A record number as the list shows it: a whole number above 0.
bool validRecordId(const QString& text)
{
    bool ok = false;
    // Both tests are needed. For example, "12" passes, while "0", "-3" and "abc" fail.
    return text.toInt(&ok) > 0 && ok;
}

int cloudList(CliContext& cli)
{
    AppConfig config;
    RemoteConnectionValues remote;
    if (!startRemote(cli, config, remote))
        return ExitFailed;
    RemoteFileStore store(config, remote, cli.dialogs);
    const auto entries = store.CloudFilesViewAll();
    // An empty result means the listing failed, and then nothing is printed.
    if (!entries)
        return ExitFailed;
    Json json = Json::array();
    for (const CloudFileEntry& e : *entries) {
        // The JSON keys keep the store's field spellings as they are.
        json.append(Json::object()
                        .add(QStringLiteral("ID"), Json::number(e.id))
                        .add(QStringLiteral("FILENAME"), Json::string(e.fileName))
                        .add(QStringLiteral("TYP"), Json::string(e.typ))
                        .add(QStringLiteral("Stand"), Json::string(e.stand))
                        .add(QStringLiteral("UserId"), Json::string(e.userId)));
    }
    cli.out << json.toString() << '\n';
    return ExitDone;
}

int cloudUpload(CliContext& cli)
{
    AppConfig config;
    RemoteConnectionValues remote;
    if (!startRemote(cli, config, remote))
        return ExitFailed;
    RemoteFileStore store(config, remote, cli.dialogs);
    const auto entries = store.CloudFilesViewAll();
    // uploadAllowed is given the current number of stored files, so the list is fetched before any
    // upload and a failed listing stops the upload.
    if (!entries || !store.uploadAllowed(int(entries->size())))
        return ExitFailed;
    return store.uploadFile(cli.args[0]) ? ExitDone : ExitFailed;
}

int cloudDownload(CliContext& cli)
{
    // The ID is checked before any configuration is loaded or any connection made.
    if (!validRecordId(cli.args[0]))
        return cli.usage(QStringLiteral("ID must be a record number above 0: ") + cli.args[0]);
    AppConfig config;
    RemoteConnectionValues remote;
    if (!startRemote(cli, config, remote))
        return ExitFailed;
    RemoteFileStore store(config, remote, cli.dialogs);
    if (!store.available())
        return ExitFailed;
    const std::optional<tCloudFile> file = store.fetchFile(cli.args[0]);
    if (!file)
        return ExitFailed;
    QString error;
    // On failure writeCloudFile fills `error`, which is shown as an error box.
    if (!writeCloudFile(cli.args[1], file->stdata, &error)) {
        ShowErrorBox(cli.dialogs, error);
        return ExitFailed;
    }
    return ExitDone;
}

int cloudDelete(CliContext& cli)
{
    if (!validRecordId(cli.args[0]))
        return cli.usage(QStringLiteral("ID must be a record number above 0: ") + cli.args[0]);
    AppConfig config;
    RemoteConnectionValues remote;
    if (!startRemote(cli, config, remote))
        return ExitFailed;
    RemoteFileStore store(config, remote, cli.dialogs);
    // The ID is passed on as text; the store call's result alone decides the exit code.
    return store.CloudFileDelete(cli.args[0]) ? ExitDone : ExitFailed;
}

} // namespace

void addRemoteCommands(std::vector<CliCommand>& commands)
{
    // Fields in order: group word, command word (empty when the group word alone is the command),
    // usage text, two argument counts that are equal in every entry here and match the usage's
    // words, two list fields left empty, and the runner.
    commands.push_back({QStringLiteral("sync"),
                        QString(),
                        QStringLiteral("sync drivers|articles"),
                        1,
                        1,
                        {},
                        {},
                        syncCatalogue});
    commands.push_back({QStringLiteral("cloud"),
                        QStringLiteral("list"),
                        QStringLiteral("cloud list"),
                        0,
                        0,
                        {},
                        {},
                        cloudList});
    commands.push_back({QStringLiteral("cloud"),
                        QStringLiteral("upload"),
                        QStringLiteral("cloud upload FILE"),
                        1,
                        1,
                        {},
                        {},
                        cloudUpload});
    commands.push_back({QStringLiteral("cloud"),
                        QStringLiteral("download"),
                        QStringLiteral("cloud download ID OUT"),
                        2,
                        2,
                        {},
                        {},
                        cloudDownload});
    commands.push_back({QStringLiteral("cloud"),
                        QStringLiteral("delete"),
                        QStringLiteral("cloud delete ID"),
                        1,
                        1,
                        {},
                        {},
                        cloudDelete});
}
