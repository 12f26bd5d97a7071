#pragma once

#include "crossover/article_query.h"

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
