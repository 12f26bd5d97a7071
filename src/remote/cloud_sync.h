#pragma once

#include "remote/remote_connection.h"
#include "remote/sync_window.h"
#include "shell/app_config.h"
#include "shell/user_dialogs.h"

#include <QString>

// The synchronisation of a local catalogue with its remote table: phase 1 brings remote records
// in (new ones, and those with a later `Stand`), phase 2 takes local ones out (new ones, and those
// with a later `Stand`) and moves records that were exchanged before but have vanished remotely
// into the local trash. Records are posted one by one: what was posted before an error stays, and
// the next synchronisation continues from there. A record that is replaced on one side is
// deleted and inserted again in one transaction, so a lost connection never loses it.

enum class SyncCatalogue { Drivers, Articles };

enum class SyncOutcome {
    Skipped,          // switched off, no internet, or no local database: nothing was touched
    Done,             // ran without error
    LimitExceeded,    // ran, but only the first syncRecordLimit local records were examined
    ConnectionFailed, // the remote database could not be reached: remote functions are off now
    Failed,           // an error after the connection ended it (the warning was shown)
    Cancelled,        // the user cancelled between two records: what was posted before stays
};

// What one synchronisation did.
struct SyncReport {
    SyncOutcome outcome = SyncOutcome::Skipped;
    int downloaded = 0;     // remote records new to the local side
    int replacedLocal = 0;  // local records replaced by later remote ones
    int replacedRemote = 0; // remote records replaced by later local ones
    int uploaded = 0;       // local records new to the remote side
    int trashed = 0;        // exchanged records that had vanished remotely
    int examined = 0;       // local records examined in phase 2
    QString error;          // the failing step and the database's message, for logs
};

// Local records examined by one synchronisation in phase 2, at most.
inline constexpr int syncRecordLimit = 500;

// One synchronisation of the local file's table (`speaker` or `parts`) with the remote table
// (`speaker` or `article`). Needs `CloudSync` above 0, `InternetAvailable` and the database
// present; otherwise nothing happens. Shows its own messages.
SyncReport synchroniseCatalogue(SyncCatalogue catalogue, const QString& localFile, AppConfig& config,
                                const RemoteConnectionValues& remote, UserDialogs& dialogs,
                                SyncWindow& window);

// The driver database's synchronisation: true when it was skipped or ran without error.
bool DBSyncWithCloud(const QString& localFile, AppConfig& config, const RemoteConnectionValues& remote,
                     UserDialogs& dialogs, SyncWindow& window);
// The article database's synchronisation; the caller rebuilds the article list afterwards.
void DBSyncCloudBauteil(const QString& localFile, AppConfig& config, const RemoteConnectionValues& remote,
                        UserDialogs& dialogs, SyncWindow& window);
