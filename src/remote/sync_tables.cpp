/*
 * Mirrors one catalogue table between a local SQLite file and a remote database connection.
 * LocalSyncTable opens its own SQLite connection, takes the column order from the table and finds
 * the key, mark and stand columns by name. Its writes copy columns by position from index 1 on and
 * leave ID to the database. RemoteSyncTable reads the matching remote rows once into memory and
 * indexes them by key text. It keeps that copy in step with each append or replace; a replaced row
 * is flagged deleted rather than erased, so stored indexes stay valid. open() and read() must run
 * first, because they fill the column lists and indexes that every other method uses. Each failure
 * stores its text through fail(), which returns false.
 */
#include "remote/sync_tables.h"

#include "remote/stand_time.h"

#include <QFileInfo>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>

namespace {

// Runs "DELETE FROM <table> WHERE ID = ?" for one key.
bool deleteById(QSqlQuery& query, const QString& table, const QVariant& id)
{
    // The table name is spliced into the text, not bound, so it arrives in the form the caller's
    // database expects: quoted locally, as it stands remotely.
    if (!query.prepare(QStringLiteral("DELETE FROM %1 WHERE ID = ?").arg(table)))
        return false;
    query.addBindValue(id);
    return query.exec();
}

// Returns -1 when no column matches. Callers reject any index below 1, which also rejects a match
// at column 0, where ID stands.
int indexOf(const QStringList& columns, const QString& name)
{
    for (qsizetype i = 0; i < columns.size(); ++i) {
        if (columns[i].compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}

// For example, a count of 3 gives "?, ?, ?", and 0 gives an empty text.
QString placeholders(qsizetype count)
{
    QStringList marks;
    for (qsizetype i = 0; i < count; ++i)
        marks << QStringLiteral("?");
    return marks.join(QStringLiteral(", "));
}

// Text columns with a binary collation (exact comparison) reach Qt as bytes; they hold UTF-8
// text, and SQLite would store bytes as a BLOB that no text comparison finds again.
SyncRow rowOf(const QSqlQuery& query)
{
    const QSqlRecord record = query.record();
    SyncRow row;
    row.reserve(record.count());
    for (int i = 0; i < record.count(); ++i) {
        const QVariant value = record.value(i);
        // A NULL byte value becomes a NULL of text type, so NULL stays NULL while the column keeps
        // its text type.
        if (value.metaType().id() == QMetaType::QByteArray)
            row << (value.isNull() ? QVariant(QMetaType::fromType<QString>())
                                   : QVariant(QString::fromUtf8(value.toByteArray())));
        else
            row << value;
    }
    return row;
}

bool isNumberType(QMetaType type)
{
    switch (type.id()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return true;
    default:
        return false;
    }
}

// A number column of the remote table refuses text; a local text such as "12,5" becomes the
// number it stands for, anything else NULL.
QVariant remoteNumber(const QVariant& value, QMetaType type)
{
    if (value.isNull() || value.metaType().id() != QMetaType::QString)
        return value;
    QString text = value.toString().trimmed();
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double number = text.toDouble(&ok);
    return ok ? QVariant(number) : QVariant(type);
}

} // namespace

// QVariantList::value gives an invalid QVariant for an index out of range, and that turns into an
// empty text, just as a NULL key does.
QString syncKey(const SyncRow& row, int keyIndex)
{
    return row.value(keyIndex).toString();
}

// The UUID makes the connection name unique, so several tables can be open at once without sharing
// a Qt connection.
LocalSyncTable::LocalSyncTable(const QString& file, const QString& table, const SyncColumns& columns)
    : m_file(file), m_table(table), m_names(columns),
      m_connection(QStringLiteral("sync-local-") + QUuid::createUuid().toString(QUuid::WithoutBraces))
{
}

// The inner block ends the local handle before removeDatabase; Qt warns when a connection is
// removed while a handle to it is still alive.
LocalSyncTable::~LocalSyncTable()
{
    {
        QSqlDatabase db = QSqlDatabase::database(m_connection, false);
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(m_connection);
}

QSqlDatabase LocalSyncTable::database() const
{
    // Passing false fetches the connection that open() added without trying to open it again.
    return QSqlDatabase::database(m_connection, false);
}

bool LocalSyncTable::fail(const QString& what, const QString& error)
{
    m_error = QStringLiteral("local %1: %2").arg(what, error);
    return false;
}

bool LocalSyncTable::open()
{
    // Checked first because the SQLite driver would otherwise create an empty file at this path.
    if (!QFileInfo(m_file).isFile())
        return fail(QStringLiteral("database"), QStringLiteral("no file ") + m_file);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    db.setDatabaseName(m_file);
    if (!db.open())
        return fail(QStringLiteral("database"), db.lastError().text());
    // A table that does not exist gives an empty record, which leaves all three indexes at -1 and
    // ends in "missing columns".
    const QSqlRecord record = db.record(m_table);
    for (int i = 0; i < record.count(); ++i)
        m_columns << record.fieldName(i);
    m_key = indexOf(m_columns, m_names.key);
    m_mark = indexOf(m_columns, m_names.mark);
    m_stand = indexOf(m_columns, m_names.stand);
    if (m_key < 1 || m_mark < 1 || m_stand < 1)
        return fail(QStringLiteral("table ") + m_table, QStringLiteral("missing columns"));
    return true;
}

std::optional<SyncRow> LocalSyncTable::firstByKey(const QString& key, bool& ok)
{
    QSqlQuery query(database());
    const QString column = m_columns[m_key];
    // An empty name also finds records without one, as the remote side has no NULL names
    // apart from empty ones either.
    const QString where = key.isEmpty() ? QStringLiteral("(\"%1\" = '' OR \"%1\" IS NULL)").arg(column)
                                        : QStringLiteral("\"%1\" = ?").arg(column);
    // An empty key uses the NULL-or-empty condition with no placeholder, so nothing is bound in
    // that case.
    ok = query.prepare(
        QStringLiteral("SELECT * FROM \"%1\" WHERE %2 ORDER BY ID LIMIT 1").arg(m_table, where));
    if (ok && !key.isEmpty())
        query.addBindValue(key);
    ok = ok && query.exec();
    if (!ok) {
        fail(QStringLiteral("select"), query.lastError().text());
        return std::nullopt;
    }
    // No match returns nullopt while ok stays true, which tells "not found" apart from an error.
    if (!query.next())
        return std::nullopt;
    return rowOf(query);
}

// Column 0 (ID) is skipped so that SQLite assigns a new one. Positions past the end of the row
// bind an invalid value, because QVariantList::value returns one.
bool LocalSyncTable::insert(const SyncRow& row, const std::optional<QString>& mark)
{
    QStringList names;
    for (int i = 1; i < m_columns.size(); ++i)
        names << QLatin1Char('"') + m_columns[i] + QLatin1Char('"');
    QSqlQuery query(database());
    if (!query.prepare(QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)")
                           .arg(m_table, names.join(QStringLiteral(", ")), placeholders(names.size()))))
        return fail(QStringLiteral("insert"), query.lastError().text());
    for (int i = 1; i < m_columns.size(); ++i) {
        QVariant value = row.value(i);
        // The stand goes to its local text form. A QDateTime in any other column is stored as ISO
        // text with milliseconds, which is how local columns hold times.
        if (i == m_stand)
            value = localStandValue(value);
        else if (i == m_mark && mark)
            value = *mark;
        else if (value.metaType().id() == QMetaType::QDateTime)
            value = value.toDateTime().toString(Qt::ISODateWithMs);
        query.addBindValue(value);
    }
    if (!query.exec())
        return fail(QStringLiteral("insert"), query.lastError().text());
    return true;
}

// The new record gets a fresh ID rather than `id`. A failed delete or insert rolls the transaction
// back, so the old record stays.
bool LocalSyncTable::replace(qint64 id, const SyncRow& row)
{
    QSqlDatabase db = database();
    if (!db.transaction())
        return fail(QStringLiteral("transaction"), db.lastError().text());
    QSqlQuery query(db);
    if (!deleteById(query, QLatin1Char('"') + m_table + QLatin1Char('"'), id)) {
        fail(QStringLiteral("delete"), query.lastError().text());
        db.rollback();
        return false;
    }
    if (!insert(row, std::nullopt)) {
        db.rollback();
        return false;
    }
    if (!db.commit())
        return fail(QStringLiteral("commit"), db.lastError().text());
    return true;
}

bool LocalSyncTable::setMark(qint64 id, const QString& mark)
{
    QSqlQuery query(database());
    if (!query.prepare(
            QStringLiteral("UPDATE \"%1\" SET \"%2\" = ? WHERE ID = ?").arg(m_table, m_columns[m_mark])))
        return fail(QStringLiteral("update"), query.lastError().text());
    query.addBindValue(mark);
    query.addBindValue(id);
    if (!query.exec())
        return fail(QStringLiteral("update"), query.lastError().text());
    return true;
}

// The filter is appended right after "WHERE", so it must be a complete condition. Rows are
// appended to `rows`, which is not cleared first.
bool LocalSyncTable::select(const SqlStatement& filter, std::vector<SyncRow>& rows)
{
    QSqlQuery query(database());
    query.setForwardOnly(true);
    SqlStatement sql(QStringLiteral("SELECT * FROM \"%1\" WHERE ").arg(m_table));
    sql.add(filter).add(QStringLiteral(" ORDER BY ID"));
    if (!prepareStatement(query, sql) || !query.exec())
        return fail(QStringLiteral("select"), query.lastError().text());
    while (query.next())
        rows.push_back(rowOf(query));
    return true;
}

RemoteSyncTable::RemoteSyncTable(QSqlDatabase db, const QString& table, const SyncColumns& columns)
    : m_db(std::move(db)), m_table(table), m_names(columns)
{
}

bool RemoteSyncTable::fail(const QString& what, const QString& error)
{
    m_error = QStringLiteral("remote %1: %2").arg(what, error);
    return false;
}

// The column names and types are taken from the result itself. The mark column is neither looked
// up nor required on this side.
bool RemoteSyncTable::read(const SqlStatement& condition)
{
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    SqlStatement sql(QStringLiteral("select * from ") + m_table + QLatin1Char(' '));
    sql.add(condition);
    if (!prepareStatement(query, sql) || !query.exec())
        return fail(QStringLiteral("select"), query.lastError().text());
    const QSqlRecord record = query.record();
    for (int i = 0; i < record.count(); ++i) {
        m_columns << record.fieldName(i);
        m_types.push_back(record.field(i).metaType());
    }
    m_key = indexOf(m_columns, m_names.key);
    m_stand = indexOf(m_columns, m_names.stand);
    if (m_key < 1 || m_stand < 1)
        return fail(QStringLiteral("table ") + m_table, QStringLiteral("missing columns"));
    while (query.next()) {
        // Each row's index is added to the list for its key, so rows with the same key keep
        // ascending order.
        m_byKey[syncKey(rowOf(query), m_key)] << int(m_rows.size());
        m_rows.push_back({rowOf(query), false});
    }
    // A fetch error ends the loop above early; it only shows up here.
    if (query.lastError().isValid())
        return fail(QStringLiteral("select"), query.lastError().text());
    return true;
}

// Walks the key's indexes in the order they were added. After a replace the old entry is flagged
// deleted and the new one sits later in the list, so the new one is found.
int RemoteSyncTable::find(const QString& key) const
{
    const auto it = m_byKey.constFind(key);
    if (it == m_byKey.cend())
        return -1;
    for (int index : *it) {
        if (!m_rows[std::size_t(index)].deleted)
            return index;
    }
    return -1;
}

// `column` is taken to mean the same position in the local row as in the remote table, since
// columns are copied by position.
QVariant RemoteSyncTable::remoteValue(const SyncRow& local, int column) const
{
    const QVariant value = local.value(column);
    if (column == m_stand)
        return remoteStandValue(value);
    // The decision uses the remote column types recorded in read().
    if (isNumberType(m_types[std::size_t(column)]))
        return remoteNumber(value, m_types[std::size_t(column)]);
    return value;
}

bool RemoteSyncTable::append(const SyncRow& local)
{
    QStringList names;
    for (int i = 1; i < m_columns.size(); ++i)
        names << QLatin1Char('`') + m_columns[i] + QLatin1Char('`');
    QSqlQuery query(m_db);
    if (!query.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                           .arg(m_table, names.join(QStringLiteral(", ")), placeholders(names.size()))))
        return fail(QStringLiteral("insert"), query.lastError().text());
    // `stored` holds exactly the values that were bound, so the in-memory copy matches what the
    // remote side received. Slot 0 is filled with the new ID after exec.
    SyncRow stored;
    stored << QVariant();
    for (int i = 1; i < m_columns.size(); ++i) {
        stored << remoteValue(local, i);
        query.addBindValue(stored.back());
    }
    if (!query.exec())
        return fail(QStringLiteral("insert"), query.lastError().text());
    stored[0] = query.lastInsertId();
    // The in-memory copy changes only after a successful exec, so a failed insert leaves the cache
    // untouched.
    m_byKey[syncKey(stored, m_key)] << int(m_rows.size());
    m_rows.push_back({stored, false});
    return true;
}

// The in-memory copy changes only after the commit succeeds, so on any failure the copy still
// matches the remote table.
bool RemoteSyncTable::replace(int index, const SyncRow& local)
{
    if (!m_db.transaction())
        return fail(QStringLiteral("transaction"), m_db.lastError().text());
    QSqlQuery query(m_db);
    if (!deleteById(query, m_table, row(index).value(0))) {
        fail(QStringLiteral("delete"), query.lastError().text());
        m_db.rollback();
        return false;
    }
    const std::size_t before = m_rows.size();
    if (!append(local)) {
        m_db.rollback();
        return false;
    }
    if (!m_db.commit()) {
        fail(QStringLiteral("commit"), m_db.lastError().text());
        // append() added the new index last under its key, so removeLast takes out exactly that
        // entry; the resize then drops its row.
        m_byKey[syncKey(m_rows.back().values, m_key)].removeLast();
        m_rows.resize(before);
        return false;
    }
    // The old row is flagged only here, once the commit has succeeded.
    m_rows[std::size_t(index)].deleted = true;
    return true;
}
