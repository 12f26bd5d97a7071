/*
 * Opens a named QSQLITE connection of its own on the file in the constructor. value runs one
 * prepared query on that connection, and the destructor closes it and frees the name for reuse.
 */
#include "sqlite_file_reader.h"

#include <QSqlDatabase>
#include <QSqlQuery>

SqliteFileReader::SqliteFileReader(const QString& file, const QString& connectionName) : m_name(connectionName)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
    db.setDatabaseName(file);
    db.open();
}

SqliteFileReader::~SqliteFileReader()
{
    QSqlDatabase::database(m_name, false).close();
    QSqlDatabase::removeDatabase(m_name);
}

QVariant SqliteFileReader::value(const QString& sql, const QVariant& bound) const
{
    QSqlQuery q(QSqlDatabase::database(m_name, false));
    q.prepare(sql);
    if (bound.isValid())
        q.addBindValue(bound);
    return q.exec() && q.next() ? q.value(0) : QVariant();
}
