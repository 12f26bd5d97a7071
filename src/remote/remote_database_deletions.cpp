/*
 * Deletes the current user's own drivers or articles from the remote tables, matched by name or
 * order ID. deleteDrivers and deleteArticles choose the table and key column and pass the values
 * to remove. remove opens a short-lived RemoteSession and builds one Delete statement: the user-ID
 * condition, then "and" and a parenthesised OR of bound values. makeRemoteDeletions returns a
 * NoRemoteDeletions instead when no server is configured.
 */
#include "remote/remote_database_deletions.h"

#include "db/sql_statement.h"
#include "db/user_id_slots.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

// "(`column` = ?)  or (`column` = ?) ..." for the names, the whole in one pair of parentheses so
// that it stays inside the user-ID condition it is joined to with "and".
SqlStatement nameAlternatives(const QString& column, const QStringList& names)
{
    // Example: names {"A","B"} with column bez give " (  (`bez` = ?)  or (`bez` = ?) ) ", with A
    // and B as the bound values.
    SqlStatement sql(QStringLiteral(" ( "));
    for (qsizetype i = 0; i < names.size(); ++i) {
        sql.add((i == 0 ? QStringLiteral(" (`") : QStringLiteral(" or (`")) + column +
                QStringLiteral("` = "));
        sql.addValue(names[i]).add(QStringLiteral(") "));
    }
    sql.add(QStringLiteral(") "));
    return sql;
}

} // namespace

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
    // An empty list, or a run with the remote functions off, counts as success without connecting.
    if (names.isEmpty() || !m_config.InternetAvailable)
        return true;
    RemoteSession session(m_remote);
    if (!session.open()) {
        ShowErrorBox(m_dialogs, session.error());
        return false;
    }
    SqlStatement sql(QStringLiteral("Delete from ") + table);
    // The user-ID condition comes first, and the name alternatives are joined to it with "and"
    // inside their own parentheses.
    sql.add(userIdCondition(userIdSlots(m_config)))
        .add(QStringLiteral(" and "))
        .add(nameAlternatives(column, names));
    QSqlQuery query(session.database());
    if (!prepareStatement(query, sql) || !query.exec()) {
        // The query's own error text is shown; the session closes on return either way.
        ShowErrorBox(m_dialogs, query.lastError().text());
        return false;
    }
    return true;
}

std::unique_ptr<RemoteDeletions>
makeRemoteDeletions(const AppConfig& config, const RemoteConnectionValues& remote, UserDialogs& dialogs)
{
    // Decided once, from the configuration, when the object is created; InternetAvailable is
    // checked again on each call.
    if (!remote.isConfigured())
        return std::make_unique<NoRemoteDeletions>();
    return std::make_unique<RemoteDatabaseDeletions>(config, remote, dialogs);
}
