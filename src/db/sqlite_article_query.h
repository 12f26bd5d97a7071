#pragma once

#include "crossover/article_query.h"

#include <QSqlDatabase>
#include <QString>

// The article table of an article database file, read-only. Active articles only (not those in
// the trash), in order of their order code; the type is bound as a parameter.
class SqliteArticleQuery : public ArticleQuery {
public:
    explicit SqliteArticleQuery(QString fileName);
    ~SqliteArticleQuery() override;

    std::optional<std::vector<ArticleRecord>> articles(const QString& type) override;

private:
    QString m_fileName;
    QString m_connection;
};

// The active articles (not in the trash) of the open article database, ordered by order code;
// all of them when `type` is empty, else those of that type (a bound value). nullopt when the
// table cannot be read.
std::optional<std::vector<ArticleRecord>> readActiveArticles(QSqlDatabase db, const QString& type);
