#pragma once

#include "remote_test_server.h"

#include "remote/cloud_sync.h"
#include "shell/app_config.h"
#include "shell/scripted_dialogs.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <QMap>
#include <QVariant>

#include <memory>

// One catalogue record as the tests arrange it; the other columns stay NULL.
struct Seed {
    Seed(QString name, QString stand, QString userId = QStringLiteral("U1"), QVariant mark = {},
         double value = 1.0, QString note = {})
        : name(std::move(name)), stand(std::move(stand)), userId(std::move(userId)), mark(std::move(mark)),
          value(value), note(std::move(note))
    {
    }
    QString name;  // BEZ / OrderId
    QString stand; // local text; remote as DATETIME(3)
    QString userId;
    QVariant mark; // NULL unless given
    double value;  // fms / Price
    QString note;  // Bemerkung / Note
};

// A record as the tests read it back from either side.
struct Found {
    qint64 id = 0;
    double value = 0;
    QString note;
    QVariant stand;
    QString userId;
    QVariant mark;
};

// Fresh local catalogue files (built from data/db/*_schema.sql), empty remote tables, and a
// configuration with the remote functions on and the own user ID "U1".
class CatalogueTest : public ::testing::Test {
protected:
    void SetUp() override;

    QString localFile(SyncCatalogue catalogue) const;
    void addLocal(SyncCatalogue catalogue, const QList<Seed>& seeds);
    void addRemote(SyncCatalogue catalogue, const QList<Seed>& seeds);
    QMap<QString, Found> local(SyncCatalogue catalogue);
    QMap<QString, Found> remote(SyncCatalogue catalogue);
    // Every local record not in the trash has a remote twin with the same columns (the mark
    // aside) and every remote record a local one; the differences as text otherwise.
    QStringList disagreements(SyncCatalogue catalogue);

    SyncReport sync(SyncCatalogue catalogue, UserDialogs& dialogs);
    SyncReport sync(SyncCatalogue catalogue) { return sync(catalogue, dialogs); }

    TestFolder folder;
    AppConfig config;
    ScriptedDialogs dialogs;
    RecordingSyncWindow window{QStringLiteral("Corvana V25, UserId: U1")};
    std::unique_ptr<RemoteTables> tables;
};

// Runs SQL on a local SQLite file through a connection of its own.
class LocalFile {
public:
    explicit LocalFile(const QString& path);
    ~LocalFile();
    LocalFile(const LocalFile&) = delete;
    LocalFile& operator=(const LocalFile&) = delete;

    bool exec(const QString& sql, const QVariantList& values = {});
    QList<QVariantList> rows(const QString& sql, const QVariantList& values = {});
    bool begin();
    bool commit();
    QString error() const { return m_error; }

private:
    QString m_name;
    QString m_error;
};

// Builds a SQLite file from the statements of a schema file of the source tree.
bool createLocalCatalogue(const QString& path, const QString& schemaFile);
