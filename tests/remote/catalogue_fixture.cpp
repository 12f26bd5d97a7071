/*
 * Implements the catalogue test fixture. Each test starts with empty remote speaker, article and
 * files tables, fresh local SQLite catalogues built from the schema files, and a configuration
 * with cloud sync on for user U1. One INSERT text built from per-catalogue column names lets the
 * same Seed fill either the local or the remote table. local() and remote() read records back
 * keyed by name, and disagreements() compares both sides column by column. Each LocalFile opens a
 * Qt SQL connection under a name of its own and removes it when destroyed. sync() runs
 * synchroniseCatalogue against the test server's connection values and the fixture's recording
 * window.
 */
#include "catalogue_fixture.h"

#include "remote/stand_time.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>

namespace {

// Table and column names that differ between the two catalogues: local table, remote table, key,
// value, note, user and mark columns.
struct Names {
    QString local, remote, key, value, note, user, mark;
};

// Drivers use the table "speaker" on both sides, while articles are "parts" locally and "article"
// remotely. Any value other than Drivers gets the article names.
Names namesOf(SyncCatalogue catalogue)
{
    if (catalogue == SyncCatalogue::Drivers)
        return {"speaker", "speaker", "BEZ", "fms", "Bemerkung", "UserID", "MEMSICKE"};
    return {"parts", "article", "OrderId", "Price", "Note", "UserId", "MATERIAL"};
}

// The column order key, value, note, Stand, user, mark matches the order seedValues returns. For
// drivers this gives "INSERT INTO speaker (BEZ, fms, Bemerkung, Stand, UserID, MEMSICKE) VALUES
// (?, ?, ?, ?, ?, ?)".
QString insertText(const QString& table, const Names& n)
{
    return QStringLiteral("INSERT INTO %1 (%2, %3, %4, Stand, %5, %6) VALUES (?, ?, ?, ?, ?, ?)")
        .arg(table, n.key, n.value, n.note, n.user, n.mark);
}

QVariantList seedValues(const Seed& s, bool remote)
{
    // A null note and an invalid mark are bound as typed null strings, so the column receives NULL
    // instead of an empty text. The Stand text is bound as it is locally and passes through
    // remoteStandValue for the remote side.
    const QVariant note = s.note.isNull() ? QVariant(QMetaType::fromType<QString>()) : QVariant(s.note);
    const QVariant stand = remote ? remoteStandValue(s.stand) : QVariant(s.stand);
    const QVariant mark = s.mark.isValid() ? s.mark : QVariant(QMetaType::fromType<QString>());
    return {s.name, s.value, note, stand, s.userId, mark};
}

// Expects rows in the order ID, key, value, note, Stand, user, mark, as the SELECTs in local() and
// remote() produce them. With duplicate names the first row is kept, which is the lowest ID
// because those queries sort by ID.
QMap<QString, Found> found(const QList<QVariantList>& rows)
{
    QMap<QString, Found> result;
    for (const QVariantList& r : rows) {
        Found f{r[0].toLongLong(), r[2].toDouble(), r[3].toString(), r[4], r[5].toString(), r[6]};
        if (!result.contains(r[1].toString()))
            result.insert(r[1].toString(), f);
    }
    return result;
}

// NULL matches only NULL. If either side is numeric both are compared as doubles, so an integer 1
// on one side equals 1.0 on the other. Everything else is compared as text.
bool sameValue(const QVariant& a, const QVariant& b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    const auto numeric = [](const QVariant& v) {
        return v.metaType().id() == QMetaType::Double || v.metaType().id() == QMetaType::LongLong ||
               v.metaType().id() == QMetaType::Int;
    };
    if (numeric(a) || numeric(b))
        return a.toDouble() == b.toDouble();
    return a.toString() == b.toString();
}

} // namespace

// A UUID in the connection name lets several LocalFile objects, even on the same path, exist side
// by side. An open failure is only recorded in m_error.
LocalFile::LocalFile(const QString& path)
    : m_name(QStringLiteral("test-local-") + QUuid::createUuid().toString(QUuid::WithoutBraces))
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
    db.setDatabaseName(path);
    if (!db.open())
        m_error = db.lastError().text();
}

LocalFile::~LocalFile()
{
    // database(name, false) fetches the connection without reopening it. The handle is a
    // temporary, so no copy is left when removeDatabase runs.
    QSqlDatabase::database(m_name, false).close();
    QSqlDatabase::removeDatabase(m_name);
}

// Values are bound positionally in list order. A failed prepare skips exec. m_error is only
// written on failure, with the SQL appended, so it keeps the last error.
bool LocalFile::exec(const QString& sql, const QVariantList& values)
{
    QSqlQuery query(QSqlDatabase::database(m_name, false));
    bool ok = query.prepare(sql);
    for (const QVariant& value : values)
        query.addBindValue(value);
    ok = ok && query.exec();
    if (!ok)
        m_error = query.lastError().text() + QStringLiteral(" in ") + sql;
    return ok;
}

// On failure the result is empty and m_error is set, so an empty list alone does not tell a
// failure from no rows. Each row holds every column in record order.
QList<QVariantList> LocalFile::rows(const QString& sql, const QVariantList& values)
{
    QList<QVariantList> result;
    QSqlQuery query(QSqlDatabase::database(m_name, false));
    bool ok = query.prepare(sql);
    for (const QVariant& value : values)
        query.addBindValue(value);
    if (!ok || !query.exec()) {
        m_error = query.lastError().text();
        return result;
    }
    while (query.next()) {
        QVariantList row;
        for (int i = 0; i < query.record().count(); ++i)
            row << query.value(i);
        result << row;
    }
    return result;
}

// addLocal wraps all of its inserts in one transaction opened here and closed by commit().
bool LocalFile::begin()
{
    return QSqlDatabase::database(m_name, false).transaction();
}

bool LocalFile::commit()
{
    return QSqlDatabase::database(m_name, false).commit();
}

// Lines whose trimmed text starts with "--" are dropped. The rest is split at every ';' and each
// non-blank piece is run, so a statement must not contain a ';' of its own. The function returns
// false if the schema cannot be read or at the first failing statement; statements that already
// ran stay applied.
bool createLocalCatalogue(const QString& path, const QString& schemaFile)
{
    QFile file(sourcePath(schemaFile));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QString text;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        if (!line.trimmed().startsWith(QLatin1String("--")))
            text += line + QLatin1Char('\n');
    }
    LocalFile db(path);
    for (const QString& statement : text.split(QLatin1Char(';'))) {
        if (!statement.trimmed().isEmpty() && !db.exec(statement))
            return false;
    }
    return true;
}

void CatalogueTest::SetUp()
{
    // Remote rows are deleted rather than the tables recreated. The local catalogues are built new
    // in the test's own folder.
    tables = std::make_unique<RemoteTables>();
    ASSERT_TRUE(tables->ok()) << tables->error().toStdString();
    for (const char* table : {"speaker", "article", "files"})
        ASSERT_TRUE(tables->exec(QStringLiteral("DELETE FROM ") + QLatin1String(table)))
            << tables->error().toStdString();
    ASSERT_TRUE(createLocalCatalogue(localFile(SyncCatalogue::Drivers),
                                     QStringLiteral("data/db/speaker_schema.sql")));
    ASSERT_TRUE(
        createLocalCatalogue(localFile(SyncCatalogue::Articles), QStringLiteral("data/db/parts_schema.sql")));
    // These settings turn the remote functions on and point both catalogue entries at the
    // fixture's local files, so synchroniseCatalogue works on the test data.
    config.system.CloudSync = 1;
    config.system.UserId = QStringLiteral("U1");
    config.InternetAvailable = true;
    config.driverDatabasePresent = true;
    config.articleDatabasePresent = true;
    config.datenbank.Datei = localFile(SyncCatalogue::Drivers);
    config.bauteilDB.Datei = localFile(SyncCatalogue::Articles);
}

QString CatalogueTest::localFile(SyncCatalogue catalogue) const
{
    return folder.file(catalogue == SyncCatalogue::Drivers ? QStringLiteral("lsp_db.db")
                                                           : QStringLiteral("bauteil_db.db"));
}

void CatalogueTest::addLocal(SyncCatalogue catalogue, const QList<Seed>& seeds)
{
    const Names n = namesOf(catalogue);
    // All seeds go into one transaction. A failed ASSERT returns from this helper only, and the
    // test itself must check for fatal failures.
    LocalFile db(localFile(catalogue));
    ASSERT_TRUE(db.begin());
    for (const Seed& s : seeds)
        ASSERT_TRUE(db.exec(insertText(n.local, n), seedValues(s, false))) << db.error().toStdString();
    ASSERT_TRUE(db.commit());
}

void CatalogueTest::addRemote(SyncCatalogue catalogue, const QList<Seed>& seeds)
{
    const Names n = namesOf(catalogue);
    for (const Seed& s : seeds)
        ASSERT_TRUE(tables->exec(insertText(n.remote, n), seedValues(s, true)))
            << tables->error().toStdString();
}

QMap<QString, Found> CatalogueTest::local(SyncCatalogue catalogue)
{
    const Names n = namesOf(catalogue);
    LocalFile db(localFile(catalogue));
    // The selected column order is the order that found() indexes.
    return found(db.rows(QStringLiteral("SELECT ID, %1, %2, %3, Stand, %4, %5 FROM %6 ORDER BY ID")
                             .arg(n.key, n.value, n.note, n.user, n.mark, n.local)));
}

QMap<QString, Found> CatalogueTest::remote(SyncCatalogue catalogue)
{
    const Names n = namesOf(catalogue);
    return found(tables->rows(QStringLiteral("SELECT ID, %1, %2, %3, Stand, %4, %5 FROM %6 ORDER BY ID")
                                  .arg(n.key, n.value, n.note, n.user, n.mark, n.remote)));
}

QStringList CatalogueTest::disagreements(SyncCatalogue catalogue)
{
    const Names n = namesOf(catalogue);
    LocalFile db(localFile(catalogue));
    // 'DEL'-marked rows are the local trash and are left out. "IS NULL" is needed because NULL <>
    // 'DEL' is not true in SQL, so unmarked rows would otherwise vanish.
    const QList<QVariantList> localRows = db.rows(
        QStringLiteral("SELECT * FROM %1 WHERE %2 IS NULL OR %2 <> 'DEL' ORDER BY ID").arg(n.local, n.mark));
    const QList<QVariantList> remoteRows =
        tables->rows(QStringLiteral("SELECT * FROM %1 ORDER BY ID").arg(n.remote));
    // SELECT * must give both tables the ID in column 0 and the name in column 1. With duplicate
    // remote names, the later row replaces the earlier one in remoteByKey.
    const int keyColumn = 1;
    QMap<QString, QVariantList> remoteByKey;
    for (const QVariantList& r : remoteRows)
        remoteByKey.insert(r[keyColumn].toString(), r);
    QStringList problems;
    // A remote record without a local twin shows up only through this count line, since the loop
    // below walks local rows.
    if (localRows.size() != remoteRows.size())
        problems
            << QStringLiteral("%1 local, %2 remote records").arg(localRows.size()).arg(remoteRows.size());
    for (const QVariantList& l : localRows) {
        const QString key = l[keyColumn].toString();
        if (!remoteByKey.contains(key)) {
            problems << QStringLiteral("no remote ") + key;
            continue;
        }
        const QVariantList& r = remoteByKey[key];
        // Both tables end with Stand, the user ID and the mark; the mark may differ.
        for (int i = 1; i + 1 < l.size(); ++i) {
            const bool same = i == l.size() - 3 ? compareStand(l[i], r[i]) == 0 : sameValue(l[i], r[i]);
            if (!same)
                problems << QStringLiteral("%1 column %2: %3 / %4")
                                .arg(key)
                                .arg(i)
                                .arg(l[i].toString(), r[i].toString());
        }
    }
    return problems;
}

SyncReport CatalogueTest::sync(SyncCatalogue catalogue, UserDialogs& dialogsToUse)
{
    // Passes the fixture's window so tests can inspect what the sync displayed.
    return synchroniseCatalogue(catalogue, localFile(catalogue), config,
                                RemoteTestServer::instance().values(), dialogsToUse, window);
}
