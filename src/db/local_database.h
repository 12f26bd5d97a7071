#pragma once

#include <QSqlDatabase>
#include <QString>

// A connection of its own to an existing SQLite database file, removed with the object. Files
// are opened, never created: SQLite would make an empty database of a mistyped name.
class LocalDatabase {
public:
    enum class OpenResult { Opened, Missing, Failed };

    explicit LocalDatabase(const QString& purpose);
    ~LocalDatabase();
    LocalDatabase(const LocalDatabase&) = delete;
    LocalDatabase& operator=(const LocalDatabase&) = delete;

    // Opens the file; Failed also when it holds no table of that name.
    OpenResult open(const QString& file, const QString& table);
    QSqlDatabase database() const { return QSqlDatabase::database(m_name, false); }

private:
    QString m_name;
};
