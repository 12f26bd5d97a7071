#pragma once

#include "db/remote_deletions.h"
#include "remote/remote_connection.h"
#include "shell/app_config.h"
#include "shell/user_dialogs.h"

#include <memory>

// The deletions of renamed and deleted own records on the remote database. Each call connects,
// deletes within the user-ID condition and disconnects; a connection that fails is reported with
// the driver's message as an error box. The names are bound values, and the name alternatives
// stay inside the user-ID condition: another user's record or a shared record of the same name
// is never touched. While `InternetAvailable` is false (switched off for the run) nothing is sent.
class RemoteDatabaseDeletions : public RemoteDeletions {
public:
    RemoteDatabaseDeletions(const AppConfig& config, RemoteConnectionValues remote, UserDialogs& dialogs);

    bool deleteDrivers(const QStringList& names) override;
    bool deleteArticles(const QStringList& orderIds) override;

private:
    bool remove(const QString& table, const QString& column, const QStringList& names);

    const AppConfig& m_config;
    RemoteConnectionValues m_remote;
    UserDialogs& m_dialogs;
};

// RemoteDatabaseDeletions when a remote database is configured, else NoRemoteDeletions.
std::unique_ptr<RemoteDeletions>
makeRemoteDeletions(const AppConfig& config, const RemoteConnectionValues& remote, UserDialogs& dialogs);
