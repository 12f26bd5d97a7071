// Build tool: executes SQL text files into a fresh SQLite database file.
//
//   corvana-makedb OUTPUT.db SCRIPT.sql...
//
// The database is built beside the output under a temporary name and renamed over it at the
// end, so an interrupted or failed build never leaves a half-filled database that the next
// build (or a first start copying it) would take for a good one.

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

#include <cstdio>
#include <cstdlib>

namespace {

// Splits a script into statements at semicolons outside quoted text and "--" comments.
QStringList statements(const QString& script)
{
    QStringList result;
    QString current;
    QChar quote;
    for (qsizetype i = 0; i < script.size(); ++i) {
        const QChar ch = script.at(i);
        if (!quote.isNull()) {
            current += ch;
            if (ch == quote)
                quote = QChar();
            continue;
        }
        if (ch == QLatin1Char('-') && i + 1 < script.size() && script.at(i + 1) == QLatin1Char('-')) {
            while (i < script.size() && script.at(i) != QLatin1Char('\n'))
                ++i;
            current += QLatin1Char('\n');
            continue;
        }
        if (ch == QLatin1Char('\'') || ch == QLatin1Char('"') || ch == QLatin1Char('`'))
            quote = ch;
        if (ch == QLatin1Char(';')) {
            if (!current.trimmed().isEmpty())
                result << current.trimmed();
            current.clear();
            continue;
        }
        current += ch;
    }
    if (!current.trimmed().isEmpty())
        result << current.trimmed();
    return result;
}

int fail(const QString& message)
{
    std::fprintf(stderr, "corvana-makedb: %s\n", qPrintable(message));
    return EXIT_FAILURE;
}

int build(const QString& output, const QStringList& scripts)
{
    const QString temporary = output + QStringLiteral(".building");
    QFile::remove(temporary);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("makedb"));
        db.setDatabaseName(temporary);
        if (!db.open())
            return fail(QStringLiteral("can not create ") + temporary + QStringLiteral(": ") +
                        db.lastError().text());
        db.transaction();
        QSqlQuery query(db);
        for (const QString& path : scripts) {
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                return fail(QStringLiteral("can not read ") + path);
            const QStringList list = statements(QString::fromUtf8(file.readAll()));
            for (const QString& statement : list) {
                if (!query.exec(statement))
                    return fail(path + QStringLiteral(": ") + query.lastError().text() +
                                QStringLiteral("\n  in: ") + statement.left(200));
            }
        }
        if (!db.commit())
            return fail(QStringLiteral("can not write ") + temporary + QStringLiteral(": ") +
                        db.lastError().text());
        query.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("makedb"));
    // rename() replaces the target in one step on POSIX file systems.
    if (std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(output).constData()) != 0) {
        QFile::remove(temporary);
        return fail(QStringLiteral("can not replace ") + output);
    }
    return EXIT_SUCCESS;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() < 2)
        return fail(QStringLiteral("usage: corvana-makedb OUTPUT.db SCRIPT.sql..."));
    return build(args.first(), args.mid(1));
}
