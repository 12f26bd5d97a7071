// Rows read straight from SQLite come out as QSqlQuery gives them, on a real database file.
#include "db/sqlite_rows.h"

#include "test_support.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>

#include <gtest/gtest.h>

namespace {

// Each test gets a new SQLite file whose table t has four rows mixing non-ASCII and quote
// characters, an integer and a text value in the REAL column, null and empty values and blobs.
// This lets SqliteRows be compared with QSqlQuery on every kind of value.
class SqliteRowsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A new connection name per test keeps the fixture from reusing or replacing another
        // connection.
        connection = QUuid::createUuid().toString();
        db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(folder.file(QStringLiteral("rows.db")));
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        ASSERT_TRUE(
            q.exec(QStringLiteral("CREATE TABLE t (ID INTEGER PRIMARY KEY, BEZ VARCHAR(80), Vas REAL, "
                                  "UserID VARCHAR(20), note TEXT, pic BLOB)")));
        ASSERT_TRUE(
            q.prepare(QStringLiteral("INSERT INTO t (BEZ, Vas, UserID, note, pic) VALUES (?, ?, ?, ?, ?)")));
        const QVariantList rows[] = {
            {QStringLiteral("Grüße \"A\" 'b';"), 12.5, QStringLiteral("0"), QStringLiteral("x"),
             QByteArray("\x01\x02", 2)},
            {QStringLiteral("B"), 7, QStringLiteral("U1"), QVariant(QMetaType::fromType<QString>()),
             QByteArray()},
            {QStringLiteral("C"), QStringLiteral("n/a"), 0, QString(), QVariant()},
            {QString(), QVariant(QMetaType::fromType<double>()), QStringLiteral("U1"), QStringLiteral("€ ✓"),
             QVariant()},
        };
        for (const QVariantList& row : rows) {
            for (int i = 0; i < row.size(); ++i)
                q.bindValue(i, row[i]);
            ASSERT_TRUE(q.exec());
        }
    }
    void TearDown() override
    {
        // The member copy is dropped first, otherwise removeDatabase would find the connection
        // still in use.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(connection);
    }

    TestFolder folder;
    QString connection;
    QSqlDatabase db;
};

TEST_F(SqliteRowsTest, ValuesAndColumnsAreThoseOfQSqlQuery)
{
    const struct {
        const char* text;
        QVariantList values;
    } statements[] = {
        {"SELECT * FROM t ORDER BY ID", {}},
        {"SELECT BEZ, ID, pic FROM t WHERE UserID = ? ORDER BY BEZ", {QStringLiteral("U1")}},
        {"SELECT * FROM t WHERE Vas > ? OR BEZ = ?", {8.0, QStringLiteral("Grüße \"A\" 'b';")}},
        {"SELECT * FROM t WHERE ID IN (?, ?)", {2, qint64(3)}},
        {"SELECT * FROM t WHERE note IS ?", {QVariant()}},
        {"SELECT count(*) AS n, max(Vas) FROM t", {}},
    };
    // For each statement, SqliteRows and a forward-only QSqlQuery run the same text and bound
    // values. Column lookup must agree, including names in another case and a missing one, for
    // which indexOf gives -1. Then each value must match in type, nullness, equality and text.
    for (const auto& s : statements) {
        const QString text = QString::fromUtf8(s.text);
        SqliteRows rows(db, text, s.values);
        ASSERT_EQ(rows.status(), SqliteRows::Status::Ready) << s.text;
        QSqlQuery query(db);
        query.setForwardOnly(true);
        ASSERT_TRUE(query.prepare(text));
        for (int i = 0; i < s.values.size(); ++i)
            query.bindValue(i, s.values[i]);
        ASSERT_TRUE(query.exec()) << s.text;
        const QSqlRecord record = query.record();
        for (const char* name : {"id", "BEZ", "vas", "PIC", "n", "nowhere"})
            EXPECT_EQ(rows.column(QString::fromLatin1(name)), record.indexOf(QString::fromLatin1(name)))
                << s.text << ' ' << name;
        int count = 0;
        while (query.next()) {
            ASSERT_TRUE(rows.next()) << s.text << " row " << count;
            for (int c = 0; c < record.count(); ++c) {
                const QVariant expected = query.value(c);
                const QVariant got = rows.value(c);
                EXPECT_EQ(got.metaType(), expected.metaType())
                    << s.text << " row " << count << " column " << c;
                EXPECT_EQ(got.isNull(), expected.isNull()) << s.text << " row " << count << " column " << c;
                EXPECT_EQ(got, expected) << s.text << " row " << count << " column " << c;
                EXPECT_EQ(got.toString(), expected.toString())
                    << s.text << " row " << count << " column " << c;
            }
            ++count;
        }
        // When QSqlQuery has no more rows, SqliteRows must be at its end too and still report
        // Ready.
        EXPECT_FALSE(rows.next()) << s.text;
        EXPECT_EQ(rows.status(), SqliteRows::Status::Ready) << s.text;
        // Each statement must return at least one row, so the value comparisons are not skipped.
        EXPECT_GT(count, 0) << s.text;
    }
}

TEST_F(SqliteRowsTest, WhatQSqlQueryRefusesIsRefused)
{
    const struct {
        const char* text;
        QVariantList values;
    } refused[] = {
        {"SELECT nowhere FROM t", {}},
        {"SELECT * FROM t; DELETE FROM t", {}},
        {"SELECT * FROM t WHERE ID = ?", {}},
        {"SELECT * FROM t", {1}},
        {"SELEC * FROM t", {}},
    };
    // An unknown column, two statements, too few or too many bound values, and a syntax error each
    // give Failed, and next() then returns no row.
    for (const auto& r : refused) {
        SqliteRows rows(db, QString::fromUtf8(r.text), r.values);
        EXPECT_EQ(rows.status(), SqliteRows::Status::Failed) << r.text;
        EXPECT_FALSE(rows.next()) << r.text;
    }
    // The refused second statement ran neither.
    QSqlQuery count(db);
    ASSERT_TRUE(count.exec(QStringLiteral("SELECT count(*) FROM t")) && count.next());
    // Still four rows, so the DELETE after the semicolon was not executed.
    EXPECT_EQ(count.value(0).toInt(), 4);
}

TEST_F(SqliteRowsTest, AConnectionThatIsNoOpenSqliteFileIsLeftToQSqlQuery)
{
    // A closed connection and a default QSqlDatabase both give NotSqlite.
    db.close();
    EXPECT_EQ(SqliteRows(db, QStringLiteral("SELECT * FROM t"), {}).status(), SqliteRows::Status::NotSqlite);
    EXPECT_EQ(SqliteRows(QSqlDatabase(), QStringLiteral("SELECT 1"), {}).status(),
              SqliteRows::Status::NotSqlite);
}

} // namespace
