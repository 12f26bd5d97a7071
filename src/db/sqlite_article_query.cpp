/*
 * Reads the article table of a database file through a read-only SQLite connection that is named
 * once per object and removed with it. articles checks that the file exists, opens or reuses the
 * connection, and hands it to readActiveArticles. That function selects rows not marked 'DEL' in
 * MATERIAL, optionally of one type, and turns the numeric columns into optional doubles.
 */
#include "db/sqlite_article_query.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUuid>
#include <QVariant>

namespace {

// NULL, or text that is no number, becomes nullopt, so an empty cell is told apart from 0.
std::optional<double> numberOf(const QVariant& value)
{
    if (value.isNull())
        return std::nullopt;
    bool ok = false;
    const double v = value.toDouble(&ok);
    return ok ? std::optional<double>(v) : std::nullopt;
}

} // namespace

SqliteArticleQuery::SqliteArticleQuery(QString fileName)
    : m_fileName(std::move(fileName)),
      m_connection(QStringLiteral("articles-") + QUuid::createUuid().toString())
{
}

SqliteArticleQuery::~SqliteArticleQuery()
{
    if (QSqlDatabase::contains(m_connection))
        QSqlDatabase::removeDatabase(m_connection);
}

std::optional<std::vector<ArticleRecord>> SqliteArticleQuery::articles(const QString& type)
{
    // Opened by path, never created: a missing file is a table that cannot be read.
    if (!QFileInfo(m_fileName).isFile())
        return std::nullopt;
    std::optional<std::vector<ArticleRecord>> result;
    {
        QSqlDatabase db = QSqlDatabase::contains(m_connection)
                              ? QSqlDatabase::database(m_connection)
                              : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
        db.setDatabaseName(m_fileName);
        // Read-only, so reading the list can never write to the file.
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        // A connection left open by an earlier call is reused instead of being reopened.
        if (!db.isOpen() && !db.open())
            return std::nullopt;
        result = readActiveArticles(db, type);
    }
    return result;
}

std::optional<std::vector<ArticleRecord>> readActiveArticles(QSqlDatabase db, const QString& type)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    const QString select = QStringLiteral(
        "SELECT OrderId, Type, Note, Price, R_W, L, C FROM parts WHERE COALESCE(MATERIAL, '') <> 'DEL'");
    if (type.isEmpty()) {
        query.prepare(select + QStringLiteral(" ORDER BY OrderId"));
    } else {
        query.prepare(select + QStringLiteral(" AND Type = :type ORDER BY OrderId"));
        // The type is bound, not pasted into the text, so any type string is compared literally.
        query.bindValue(QStringLiteral(":type"), type);
    }
    if (!query.exec())
        return std::nullopt;
    std::vector<ArticleRecord> records;
    while (query.next()) {
        ArticleRecord r;
        // Column indices follow the SELECT list: 0 OrderId, 1 Type, 2 Note, 3 Price, 4 R_W, 5 L, 6
        // C.
        r.orderId = query.value(0).toString();
        r.type = query.value(1).toString();
        r.note = query.value(2).toString();
        r.price = numberOf(query.value(3));
        r.rw = numberOf(query.value(4));
        r.l = numberOf(query.value(5));
        r.c = numberOf(query.value(6));
        records.push_back(std::move(r));
    }
    return records;
}
