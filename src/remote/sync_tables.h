#pragma once

#include "db/sql_statement.h"

#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <optional>
#include <vector>

// One record with every column, the key `ID` first, in the table's column order.
using SyncRow = QVariantList;

// Which columns of a catalogue table the synchronisation reads by name; every other column is
// copied by position.
struct SyncColumns {
    QString key;  // BEZ / OrderId
    QString mark; // MEMSICKE / MATERIAL
    QString stand = QStringLiteral("Stand");
};

// The local catalogue table in its SQLite file, opened by path (never created).
class LocalSyncTable {
public:
    LocalSyncTable(const QString& file, const QString& table, const SyncColumns& columns);
    ~LocalSyncTable();
    LocalSyncTable(const LocalSyncTable&) = delete;
    LocalSyncTable& operator=(const LocalSyncTable&) = delete;

    bool open();
    QString error() const { return m_error; }
    const QStringList& columns() const { return m_columns; }
    int keyIndex() const { return m_key; }
    int markIndex() const { return m_mark; }
    int standIndex() const { return m_stand; }

    // The first record (lowest ID) of this name, whatever its mark and user ID; nullopt with
    // `ok` true when there is none.
    std::optional<SyncRow> firstByKey(const QString& key, bool& ok);
    // Appends a record with columns 2..n of `row` (remote values, converted); `mark` replaces the
    // mark when given.
    bool insert(const SyncRow& row, const std::optional<QString>& mark = std::nullopt);
    // Deletes the record `id` and inserts columns 2..n of `row` in its place, both or neither.
    bool replace(qint64 id, const SyncRow& row);
    bool setMark(qint64 id, const QString& mark);
    // Every record matching the row filter, in table order.
    bool select(const SqlStatement& filter, std::vector<SyncRow>& rows);

private:
    bool fail(const QString& what, const QString& error);
    QSqlDatabase database() const;

    QString m_file;
    QString m_table;
    SyncColumns m_names;
    QString m_connection;
    QStringList m_columns;
    int m_key = -1, m_mark = -1, m_stand = -1;
    QString m_error;
};

// The remote table as read once at the start, kept in step with every change the
// synchronisation posts, so that later look-ups see them (the records are filtered on the client).
class RemoteSyncTable {
public:
    RemoteSyncTable(QSqlDatabase db, const QString& table, const SyncColumns& columns);

    // "select * from <table> " + user-ID condition.
    bool read(const SqlStatement& condition);
    QString error() const { return m_error; }
    int columnCount() const { return int(m_columns.size()); }
    int keyIndex() const { return m_key; }
    int standIndex() const { return m_stand; }

    int rowCount() const { return int(m_rows.size()); }
    const SyncRow& row(int index) const { return m_rows[std::size_t(index)].values; }
    bool isDeleted(int index) const { return m_rows[std::size_t(index)].deleted; }
    // The first record of this name that is still there; -1 for none.
    int find(const QString& key) const;

    // Appends a record with columns 2..n of a local record.
    bool append(const SyncRow& local);
    // Deletes record `index` and inserts columns 2..n of a local record in its place, as one
    // transaction, so that a connection lost in between leaves the old record.
    bool replace(int index, const SyncRow& local);

private:
    struct Entry {
        SyncRow values;
        bool deleted = false;
    };
    QVariant remoteValue(const SyncRow& local, int column) const;
    bool fail(const QString& what, const QString& error);

    QSqlDatabase m_db;
    QString m_table;
    SyncColumns m_names;
    QStringList m_columns;
    std::vector<QMetaType> m_types;
    int m_key = -1, m_stand = -1;
    std::vector<Entry> m_rows;
    QHash<QString, QList<int>> m_byKey;
    QString m_error;
};

// The key of a record as the row filters compare it: its text, NULL as empty.
QString syncKey(const SyncRow& row, int keyIndex);
