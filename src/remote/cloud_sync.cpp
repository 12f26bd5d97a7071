/*
 * Synchronises one local catalogue table, either drivers or articles, with its remote table in two
 * passes over a single remote connection. synchroniseCatalogue checks the configuration gates,
 * opens a RemoteSession, runs a SyncRun on it, and turns the run's result into a SyncOutcome with
 * the matching message box. SyncRun first reads the remote rows selected by the user-id slots. It
 * then copies remote rows to the local table wherever the remote side is newer or missing, and
 * afterwards uploads or updates from the selected local rows up to syncRecordLimit. All counts and
 * the error text go into the caller's SyncReport.
 */
#include "remote/cloud_sync.h"

#include "db/sql_statement.h"
#include "db/user_id_slots.h"
#include "remote/remote_texts.h"
#include "remote/stand_time.h"
#include "remote/sync_tables.h"

#include <algorithm>

namespace {

const QString kSync = QStringLiteral("SYNC");
const QString kTrash = QStringLiteral("DEL");

struct CatalogueLayout {
    QString localTable;
    QString remoteTable;
    SyncColumns columns;
    QString caption;
    TextDef failed;
    TextDef limit;
};

// Any catalogue other than Drivers gets the article layout. The two named columns are handed to
// both tables, so both sides must share them.
CatalogueLayout layoutOf(SyncCatalogue catalogue)
{
    if (catalogue == SyncCatalogue::Drivers)
        return {QStringLiteral("speaker"),
                QStringLiteral("speaker"),
                SyncColumns{QStringLiteral("BEZ"), QStringLiteral("MEMSICKE")},
                QStringLiteral("Snyc driver with cloud..."),
                texts::DriverSyncFailed,
                texts::DriverSyncLimit};
    return {QStringLiteral("parts"),
            QStringLiteral("article"),
            SyncColumns{QStringLiteral("OrderId"), QStringLiteral("MATERIAL")},
            QStringLiteral("Snyc article with cloud..."),
            texts::ArticleSyncFailed,
            texts::ArticleSyncLimit};
}

// Steps 5 to 7 on an open remote connection; false at the first error.
class SyncRun {
public:
    SyncRun(SyncCatalogue catalogue, const CatalogueLayout& layout, const QString& localFile,
            QSqlDatabase remote, const AppConfig& config, UserDialogs& dialogs, SyncWindow& window,
            SyncReport& report)
        : m_catalogue(catalogue), m_local(localFile, layout.localTable, layout.columns),
          m_remote(std::move(remote), layout.remoteTable, layout.columns), m_slots(userIdSlots(config)),
          m_dialogs(dialogs), m_window(window), m_report(report)
    {
    }

    // The column-count check runs before either pass, because rows are copied whole between the
    // tables in both directions. Both passes rely on the remote rows read here.
    bool run()
    {
        if (!m_local.open())
            return fail(m_local.error());
        if (!m_remote.read(userIdCondition(m_slots)))
            return fail(m_remote.error());
        if (m_remote.columnCount() != m_local.columns().size())
            return fail(QStringLiteral("the remote table has %1 columns, the local one %2")
                            .arg(m_remote.columnCount())
                            .arg(m_local.columns().size()));
        return remoteToLocal() && localToRemote();
    }

    bool limitReached() const { return m_limitReached; }
    bool cancelled() const { return m_cancelled; }

private:
    // Returns false like fail, so a cancelled pass unwinds the same way. The flag is what lets the
    // caller tell a cancel from an error, since the report error stays untouched.
    bool cancel()
    {
        m_cancelled = true;
        return false;
    }

    bool fail(const QString& error)
    {
        m_report.error = error;
        return false;
    }

    bool remoteToLocal()
    {
        // A fixed count keeps the progress bar stable. It also keeps rows replaced or appended on
        // the remote side during this pass from being compared twice.
        const int count = m_remote.rowCount(); // records appended on the way are not revisited
        for (int i = 0; i < count; ++i) {
            m_dialogs.processEvents();
            if (!m_window.progress(i, count))
                return cancel();
            if (m_remote.isDeleted(i))
                continue;
            const SyncRow remote = m_remote.row(i);
            bool ok = true;
            // ok separates a failed lookup from a key with no local row. Only the first local row
            // with that key is compared.
            const std::optional<SyncRow> local = m_local.firstByKey(syncKey(remote, m_remote.keyIndex()), ok);
            if (!ok)
                return fail(m_local.error());
            if (!local) {
                // The new local row is marked SYNC, so the second pass treats it as already
                // uploaded if its remote partner is later missing.
                if (!m_local.insert(remote, kSync))
                    return fail(m_local.error());
                ++m_report.downloaded;
                continue;
            }
            // Equal stand values leave both rows alone. The local row is replaced through the id
            // in its first column.
            const int order =
                compareStand(remote.value(m_remote.standIndex()), local->value(m_local.standIndex()));
            if (order > 0) {
                if (!m_local.replace(local->value(0).toLongLong(), remote))
                    return fail(m_local.error());
                ++m_report.replacedLocal;
            } else if (order < 0) {
                if (!m_remote.replace(i, *local))
                    return fail(m_remote.error());
                ++m_report.replacedRemote;
            }
        }
        return true;
    }

    SqlStatement phaseTwoFilter() const
    {
        // Local rows marked DEL are never uploaded. Articles are additionally narrowed to the
        // user-id slots, as the remote read was.
        if (m_catalogue == SyncCatalogue::Drivers)
            return SqlStatement(QStringLiteral("( MEMSICKE <> 'DEL') or (MEMSICKE is  NULL) "));
        SqlStatement filter(QStringLiteral("( "));
        filter.add(articleUserFilter(m_slots));
        filter.add(QStringLiteral(" ) and ( (MATERIAL<>'DEL') or (material is NULL) ) "));
        return filter;
    }

    bool localToRemote()
    {
        std::vector<SyncRow> rows;
        if (!m_local.select(phaseTwoFilter(), rows))
            return fail(m_local.error());
        for (const SyncRow& local : rows) {
            // The check comes before counting. With a limit of L, exactly L rows end without the
            // flag, and L+1 rows stop at the last one with the flag set.
            if (m_report.examined == syncRecordLimit) {
                m_limitReached = true;
                break;
            }
            m_dialogs.processEvents();
            if (!m_window.progress(m_report.examined, std::min(static_cast<int>(rows.size()), syncRecordLimit)))
                return cancel();
            ++m_report.examined;
            if (!examine(local))
                return false;
        }
        return true;
    }

    // A row with a remote partner can only push its newer stand upward, because the first pass
    // already handled the opposite case.
    bool examine(const SyncRow& local)
    {
        const qint64 id = local.value(0).toLongLong();
        const int match = m_remote.find(syncKey(local, m_local.keyIndex()));
        if (match >= 0) {
            const QVariant remoteStand = m_remote.row(match).value(m_remote.standIndex());
            if (compareStand(remoteStand, local.value(m_local.standIndex())) < 0) {
                if (!m_remote.replace(match, local))
                    return fail(m_remote.error());
                ++m_report.replacedRemote;
            }
            return true;
        }
        // Any mark on a row without a remote partner marks it DEL locally instead of uploading it
        // again.
        if (!local.value(m_local.markIndex()).toString().isEmpty()) {
            if (!m_local.setMark(id, kTrash))
                return fail(m_local.error());
            ++m_report.trashed;
            return true;
        }
        // Appending comes before marking. When the append fails, the row stays unmarked and is
        // offered for upload again on a later run.
        if (!m_remote.append(local))
            return fail(m_remote.error());
        ++m_report.uploaded;
        if (!m_local.setMark(id, kSync))
            return fail(m_local.error());
        return true;
    }

    SyncCatalogue m_catalogue;
    LocalSyncTable m_local;
    RemoteSyncTable m_remote;
    UserIdSlots m_slots;
    UserDialogs& m_dialogs;
    SyncWindow& m_window;
    SyncReport& m_report;
    bool m_limitReached = false;
    bool m_cancelled = false;
};

bool databasePresent(SyncCatalogue catalogue, const AppConfig& config)
{
    return catalogue == SyncCatalogue::Drivers ? config.driverDatabasePresent : config.articleDatabasePresent;
}

} // namespace

SyncReport synchroniseCatalogue(SyncCatalogue catalogue, const QString& localFile, AppConfig& config,
                                const RemoteConnectionValues& remote, UserDialogs& dialogs,
                                SyncWindow& window)
{
    SyncReport report;
    // A skipped run returns the report untouched and shows nothing.
    if (config.system.CloudSync <= 0 || !config.InternetAvailable || !databasePresent(catalogue, config))
        return report;
    const CatalogueLayout layout = layoutOf(catalogue);
    window.setBusy(true);
    bool ok = false;
    bool limitReached = false;
    bool cancelled = false;
    QString savedCaption;
    {
        RemoteSession session(remote);
        if (!session.open()) {
            ShowErrorBox(dialogs, QStringLiteral("Internet disconnected! Sync with cloud temp. disabled."));
            // Clearing InternetAvailable makes every later call return at the gate above until the
            // flag is set again.
            config.InternetAvailable = false;
            window.setBusy(false);
            report.outcome = SyncOutcome::ConnectionFailed;
            report.error = session.error();
            return report;
        }
        savedCaption = window.caption();
        window.setCaption(layout.caption);
        dialogs.processEvents();
        SyncRun run(catalogue, layout, localFile, session.database(), config, dialogs, window, report);
        ok = run.run();
        limitReached = run.limitReached();
        cancelled = run.cancelled();
    } // the remote connection is dropped here
    window.setBusy(false);
    // A cancel also leaves ok false, so it is checked first and no failure warning is shown for
    // it.
    if (cancelled) {
        window.setCaption(savedCaption);
        report.outcome = SyncOutcome::Cancelled;
        return report;
    }
    if (!ok) {
        dialogs.warning(GetText(layout.failed));
        window.setCaption(savedCaption);
        report.outcome = SyncOutcome::Failed;
        return report;
    }
    window.setCaption(savedCaption);
    // A limited run is still successful. It only reports that local rows beyond the limit were not
    // examined.
    if (limitReached) {
        ShowErrorBox(dialogs, GetText(layout.limit) + QString::number(syncRecordLimit));
        report.outcome = SyncOutcome::LimitExceeded;
        return report;
    }
    report.outcome = SyncOutcome::Done;
    return report;
}

bool DBSyncWithCloud(const QString& localFile, AppConfig& config, const RemoteConnectionValues& remote,
                     UserDialogs& dialogs, SyncWindow& window)
{
    const SyncOutcome outcome =
        synchroniseCatalogue(SyncCatalogue::Drivers, localFile, config, remote, dialogs, window).outcome;
    // A cancelled or limited run counts as success here; only a connection failure or a failed run
    // gives false.
    return outcome != SyncOutcome::ConnectionFailed && outcome != SyncOutcome::Failed;
}

void DBSyncCloudBauteil(const QString& localFile, AppConfig& config, const RemoteConnectionValues& remote,
                        UserDialogs& dialogs, SyncWindow& window)
{
    // The report and its outcome are discarded. The user learns of failures only through the
    // message boxes shown during synchronisation.
    synchroniseCatalogue(SyncCatalogue::Articles, localFile, config, remote, dialogs, window);
}
