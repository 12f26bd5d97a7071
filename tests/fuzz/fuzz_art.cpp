// Article import files (.art): any bytes are imported line by line into a real SQLite database
// or refused, and no control character reaches a stored name.

#include "fuzz_support.h"

#include "db/article_database.h"
#include "shell/app_config.h"
#include "shell/scripted_dialogs.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <cstdlib>
#include <memory>

namespace {

// Built once per process, so the database file and its table grow across inputs until checkAndTrim
// empties them.
struct ArticleTarget {
    QTemporaryDir folder{QDir::tempPath() + QStringLiteral("/corvana-fuzz-art-XXXXXX")};
    AppConfig config;
    ScriptedDialogs dialogs;
    std::unique_ptr<ArticleDatabase> db;
    int runs = 0;

    ArticleTarget()
    {
        // The configuration values are set before the ArticleDatabase is built, because it is
        // given the config in its constructor.
        config.system.UserId = QStringLiteral("U1");
        config.system.Waehrung = QStringLiteral("EUR");
        config.bauteilDB.Datei = folder.filePath(QStringLiteral("bauteil_db.db"));
        // The schema is split on ";\n" and run statement by statement; blank pieces are skipped.
        // An unreadable schema aborts, because no input could be checked without it.
        run([](QSqlDatabase& sql) {
            QFile schema(QStringLiteral(CORVANA_SOURCE_DIR "/data/db/parts_schema.sql"));
            if (!schema.open(QIODevice::ReadOnly))
                std::abort();
            for (const QString& statement :
                 QString::fromUtf8(schema.readAll()).split(QStringLiteral(";\n"))) {
                if (!statement.trimmed().isEmpty())
                    QSqlQuery(sql).exec(statement);
            }
        });
        db = std::make_unique<ArticleDatabase>(config, dialogs);
        // Without a usable database file every import would fail, so the process stops at once.
        if (!db->SetDataBaseFile())
            std::abort();
    }

    // The inner scope destroys the QSqlDatabase handle before removeDatabase, as Qt requires; the
    // fixed connection name is then free for the next call.
    template <typename F> void run(F f)
    {
        {
            QSqlDatabase sql =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fuzz-art"));
            sql.setDatabaseName(config.bauteilDB.Datei);
            if (!sql.open())
                std::abort();
            f(sql);
            sql.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("fuzz-art"));
    }

    void checkAndTrim()
    {
        // Every few hundred runs: no stored code holds a control character; then start empty.
        if (++runs % 256 != 0)
            return;
        run([](QSqlDatabase& sql) {
            QSqlQuery query(sql);
            query.exec(QStringLiteral("SELECT OrderId, Note FROM parts"));
            while (query.next()) {
                for (int column = 0; column < 2; ++column) {
                    for (const QChar c : query.value(column).toString()) {
                        // Rejects C0 controls below 0x20, DEL and the C1 range 0x80..0x9F, in
                        // either column.
                        if (c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() <= 0x9F))
                            std::abort();
                    }
                }
            }
            // Emptying the table keeps later scans and imports from slowing as the runs
            // accumulate.
            QSqlQuery(sql).exec(QStringLiteral("DELETE FROM parts"));
        });
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::ensureApplication();
    static ArticleTarget target;
    // The dialog records are cleared for each input, so they do not pile up across the static
    // target's runs.
    target.dialogs.clear();
    (void)target.db->importArticleFile(fuzz::writeInput(data, size, "art"));
    target.checkAndTrim();
    return 0;
}
