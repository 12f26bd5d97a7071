#include "remote/remote_database_deletions.h"

#include "remote/user_id_condition.h"

#include <QSqlError>
#include <QSqlQuery>

RemoteDatabaseDeletions::RemoteDatabaseDeletions(const AppConfig& config, RemoteConnectionValues remote,
                                                 UserDialogs& dialogs)
    : m_config(config), m_remote(std::move(remote)), m_dialogs(dialogs)
{
}

bool RemoteDatabaseDeletions::deleteDrivers(const QStringList& names)
{
    return remove(QStringLiteral("speaker"), QStringLiteral("bez"), names);
}

bool RemoteDatabaseDeletions::deleteArticles(const QStringList& orderIds)
{
    return remove(QStringLiteral("article"), QStringLiteral("orderid"), orderIds);
}

bool RemoteDatabaseDeletions::remove(const QString& table, const QString& column, const QStringList& names)
{
    if (names.isEmpty() || !m_config.InternetAvailable)
        return true;
    RemoteSession session(m_remote);
    if (!session.open()) {
        ShowErrorBox(m_dialogs, session.error());
        return false;
    }
    const BoundSql condition = remoteUserIdCondition(remoteUserIdSlots(m_config));
    const BoundSql alternatives = remoteNameAlternatives(column, names);
    const BoundSql sql{QStringLiteral("Delete from ") + table + condition.text + QStringLiteral(" and ") +
                           alternatives.text,
                       condition.values + alternatives.values};
    QSqlQuery query(session.database());
    if (!sql.prepareOn(query) || !query.exec()) {
        ShowErrorBox(m_dialogs, query.lastError().text());
        return false;
    }
    return true;
}

std::unique_ptr<RemoteDeletions>
makeRemoteDeletions(const AppConfig& config, const RemoteConnectionValues& remote, UserDialogs& dialogs)
{
    if (!remote.isConfigured())
        return std::make_unique<NoRemoteDeletions>();
    return std::make_unique<RemoteDatabaseDeletions>(config, remote, dialogs);
}
