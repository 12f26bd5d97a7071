/*
 * Gives each object its own named Qt SQLite connection, unique through the purpose and a UUID.
 * open points it at an existing file and checks for a table, and the destructor closes and removes
 * the connection.
 */
#include "db/local_database.h"

#include <QFileInfo>
#include <QStringList>
#include <QUuid>

LocalDatabase::LocalDatabase(const QString& purpose)
    : m_name(purpose + QLatin1Char('-') + QUuid::createUuid().toString(QUuid::WithoutBraces))
{
}

LocalDatabase::~LocalDatabase()
{
    if (QSqlDatabase::contains(m_name)) {
        // The false fetches the connection without reopening it just to close it.
        QSqlDatabase::database(m_name, false).close();
        QSqlDatabase::removeDatabase(m_name);
    }
}

LocalDatabase::OpenResult LocalDatabase::open(const QString& file, const QString& table)
{
    if (!QFileInfo(file).isFile())
        return OpenResult::Missing;
    QSqlDatabase db = QSqlDatabase::contains(m_name)
                          ? QSqlDatabase::database(m_name, false)
                          : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
    // Closing first lets a later open point the same connection at another file.
    db.close();
    db.setDatabaseName(file);
    // The table check ignores case, so "Parts" also finds "parts". A file without it is closed
    // again so no half-usable connection is left.
    if (!db.open() || !db.tables().contains(table, Qt::CaseInsensitive)) {
        db.close();
        return OpenResult::Failed;
    }
    return OpenResult::Opened;
}
