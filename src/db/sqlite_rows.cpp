/*
 * Runs one statement directly on the sqlite3 handle behind a Qt SQLite connection. The constructor
 * finds the handle, prepares the statement, checks it is a single one, and binds the values. next
 * steps row by row, and column and value read the current row. Status starts as NotSqlite and
 * becomes Failed once a handle is found, and Ready only after every bind succeeded. A step error
 * turns it back to Failed, and every read method checks for Ready first.
 */
#include "db/sqlite_rows.h"

#include <QByteArray>
#include <QSqlDriver>

#include <sqlite3.h>

namespace {

// The handle of an open connection of Qt's SQLite driver, or nullptr.
sqlite3* handleOf(const QSqlDatabase& db)
{
    if (!db.isOpen() || !db.driver())
        return nullptr;
    const QVariant handle = db.driver()->handle();
    // The type-name check makes sure the variant really holds a sqlite3* before its data is read
    // as one.
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(handle.constData());
}

int bind(sqlite3_stmt* statement, int position, const QVariant& value)
{
    // A null variant of any type binds SQL NULL.
    if (value.isNull())
        return sqlite3_bind_null(statement, position);
    switch (value.metaType().id()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        // Bool binds as 0 or 1, and all integer types as 64-bit integers.
        return sqlite3_bind_int64(statement, position, value.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return sqlite3_bind_double(statement, position, value.toDouble());
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        // SQLITE_TRANSIENT makes SQLite copy the bytes, since the local QByteArray is freed when
        // bind returns.
        return sqlite3_bind_blob64(statement, position, bytes.constData(), sqlite3_uint64(bytes.size()),
                                   SQLITE_TRANSIENT);
    }
    default: {
        // Any other type binds as UTF-8 text, with its length in bytes rather than in characters.
        const QByteArray text = value.toString().toUtf8();
        return sqlite3_bind_text64(statement, position, text.constData(), sqlite3_uint64(text.size()),
                                   SQLITE_TRANSIENT, SQLITE_UTF8);
    }
    }
}

} // namespace

SqliteRows::SqliteRows(const QSqlDatabase& db, const QString& text, const QVariantList& values)
{
    sqlite3* handle = handleOf(db);
    // No usable handle leaves the status at NotSqlite, the caller's cue to fall back on QSqlQuery.
    if (!handle)
        return;
    // From here on, any early return leaves Failed.
    m_status = Status::Failed;
    const QByteArray sql = text.toUtf8();
    const char* tail = nullptr;
    // SQL that is empty or only a comment prepares without error but yields no statement, hence
    // the null check.
    if (sqlite3_prepare_v2(handle, sql.constData(), int(sql.size()), &m_statement, &tail) != SQLITE_OK ||
        !m_statement)
        return;
    // Like Qt's driver: one statement at a time.
    if (tail && !QByteArray(tail).trimmed().isEmpty())
        return;
    // A count that differs from the values given fails instead of leaving placeholders NULL or
    // dropping values.
    if (sqlite3_bind_parameter_count(m_statement) != values.size())
        return;
    for (int i = 0; i < values.size(); ++i) {
        // SQLite numbers parameters from 1.
        if (bind(m_statement, i + 1, values.at(i)) != SQLITE_OK)
            return;
    }
    m_status = Status::Ready;
}

SqliteRows::~SqliteRows()
{
    // Finalising a null statement does nothing, so objects that never prepared one are fine.
    sqlite3_finalize(m_statement);
}

int SqliteRows::column(const QString& name) const
{
    if (m_status != Status::Ready)
        return -1;
    const int count = sqlite3_column_count(m_statement);
    for (int c = 0; c < count; ++c) {
        // Compares against the result column names, such as an alias given by AS.
        if (name.compare(QString::fromUtf8(sqlite3_column_name(m_statement, c)), Qt::CaseInsensitive) == 0)
            return c;
    }
    return -1;
}

bool SqliteRows::next()
{
    if (m_status != Status::Ready)
        return false;
    const int result = sqlite3_step(m_statement);
    if (result == SQLITE_ROW)
        return true;
    // SQLITE_DONE ends the rows without failure; any other code marks the object Failed, so later
    // next calls return false at once.
    if (result != SQLITE_DONE)
        m_status = Status::Failed;
    return false;
}

QVariant SqliteRows::value(int column) const
{
    // Reads the row of the last next that returned true, using the type of the stored value, not
    // the declared column type.
    switch (sqlite3_column_type(m_statement, column)) {
    case SQLITE_INTEGER:
        return QVariant(qint64(sqlite3_column_int64(m_statement, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(m_statement, column));
    case SQLITE_NULL:
        // A null variant of type QString, as Qt's SQLite driver returns for NULL.
        return QVariant(QMetaType::fromType<QString>());
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char*>(sqlite3_column_blob(m_statement, column)),
                          sqlite3_column_bytes(m_statement, column));
    default:
        // The text pointer first, then its length, as SQLite asks.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column));
        return QString::fromUtf8(text, sqlite3_column_bytes(m_statement, column));
    }
}
