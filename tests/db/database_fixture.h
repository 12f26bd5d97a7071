#pragma once

#include "db/remote_deletions.h"
#include "project/project_types.h"
#include "shell/app_config.h"
#include "shell/scripted_dialogs.h"
#include "test_support.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

#include <gtest/gtest.h>

// Runs the statements of SQL files (one statement ends with ";" at a line end) on a new database
// file.
inline void runSqlFiles(const QString& database, const QStringList& sqlFiles)
{
    const QString connection = QUuid::createUuid().toString();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(database);
        ASSERT_TRUE(db.open());
        for (const QString& sqlFile : sqlFiles) {
            QFile file(sqlFile);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << sqlFile.toStdString();
            const QStringList statements = QString::fromUtf8(file.readAll()).split(QStringLiteral(";\n"));
            for (const QString& statement : statements) {
                if (statement.trimmed().isEmpty())
                    continue;
                QSqlQuery query(db);
                ASSERT_TRUE(query.exec(statement)) << query.lastError().text().toStdString();
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
}

// Reads one value with a bound parameter, for checking what a database file holds.
inline QVariant sqlValue(const QString& database, const QString& sql, const QVariantList& values = {})
{
    const QString connection = QUuid::createUuid().toString();
    QVariant result;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(database);
        if (db.open()) {
            QSqlQuery query(db);
            query.prepare(sql);
            for (int i = 0; i < values.size(); ++i)
                query.bindValue(i, values[i]);
            if (query.exec() && query.next())
                result = query.value(0);
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    return result;
}

// Records what the databases pass on to the remote database.
class RecordingRemoteDeletions : public RemoteDeletions {
public:
    bool deleteDrivers(const QStringList& names) override
    {
        drivers.append(names);
        return reachable;
    }
    bool deleteArticles(const QStringList& orderIds) override
    {
        articles.append(orderIds);
        return reachable;
    }
    QStringList drivers, articles;
    bool reachable = true;
};

// A configuration for user "U1" with a further user "U4" in slot 4, databases in the folder.
inline AppConfig databaseTestConfig(const TestFolder& folder)
{
    AppConfig config;
    config.system.UserId = QStringLiteral("U1");
    config.system.Spkey[4] = QStringLiteral("U4");
    config.system.Waehrung = QStringLiteral("EUR");
    config.datenbank.Datei = folder.file(QStringLiteral("lsp_db.db"));
    config.bauteilDB.Datei = folder.file(QStringLiteral("bauteil_db.db"));
    return config;
}
