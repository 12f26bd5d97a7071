#pragma once

#include <QString>
#include <QVariant>

// Reads an SQLite database file through a connection of its own, independent of the window or
// database object under test.
class SqliteFileReader {
public:
    SqliteFileReader(const QString& file, const QString& connectionName);
    ~SqliteFileReader();
    SqliteFileReader(const SqliteFileReader&) = delete;
    SqliteFileReader& operator=(const SqliteFileReader&) = delete;

    // The first column of the first row of `sql` with one optional bound value; invalid when
    // the query fails or returns no row.
    QVariant value(const QString& sql, const QVariant& bound = QVariant()) const;

private:
    QString m_name;
};
