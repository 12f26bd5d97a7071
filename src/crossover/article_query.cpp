/*
 * Answers article queries from the records held in memory, counting every call, returning nullopt
 * while set to fail, and otherwise all records or those of exactly the given type.
 */
#include "crossover/article_query.h"

std::optional<std::vector<ArticleRecord>> MemoryArticleQuery::articles(const QString& type)
{
    ++m_queries;
    if (m_failing)
        return std::nullopt;
    if (type.isEmpty())
        return m_records;
    std::vector<ArticleRecord> matching;
    for (const ArticleRecord& record : m_records) {
        if (record.type == type)
            matching.push_back(record);
    }
    return matching;
}
