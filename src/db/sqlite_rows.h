#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <QVariantList>

struct sqlite3;
struct sqlite3_stmt;

// A statement run on the SQLite connection underneath a QSqlDatabase, read row by row straight
// from SQLite. QSqlQuery turns every value of every row into a cached QVariant and converts text
// to UTF-16 inside SQLite first; for the 100 000 rows of the driver list that is three quarters
// of the time. The values come out as Qt's SQLite driver gives them: integers as qint64, reals as
// double, text as QString, NULL as a null QString.
class SqliteRows {
public:
    enum class Status { Ready, NotSqlite, Failed };

    // Prepares and starts the statement (one statement; the values bound in order).
    // NotSqlite when `db` is no open SQLite connection: the caller reads through QSqlQuery.
    SqliteRows(const QSqlDatabase& db, const QString& text, const QVariantList& values);
    ~SqliteRows();
    SqliteRows(const SqliteRows&) = delete;
    SqliteRows& operator=(const SqliteRows&) = delete;

    Status status() const { return m_status; }
    // The column of this name (case ignored, as QSqlRecord::indexOf), or -1.
    int column(const QString& name) const;
    // Steps to the next row; false at the end or on an error (then status() is Failed).
    bool next();
    QVariant value(int column) const;

private:
    sqlite3_stmt* m_statement = nullptr;
    Status m_status = Status::NotSqlite;
};
