#pragma once

#include <QString>

#include <optional>
#include <vector>

// One row of the article table as the crossover uses it. Numeric fields are nullopt when the
// field is missing or cannot be read as a number.
struct ArticleRecord {
    QString orderId; // article number, written into a part's note
    QString type;    // article kind text: "R", "L", "LK", "C", "CE"
    QString note;
    std::optional<double> price{};
    std::optional<double> rw{}; // ohm: a resistor's value, an inductor's DC resistance
    std::optional<double> l{};  // mH
    std::optional<double> c{};  // µF
};

// Read access to the article table. The article database implements it; values are passed as
// values and never spliced into query text by the caller.
class ArticleQuery {
public:
    virtual ~ArticleQuery() = default;
    // The articles in the table's own order (ordered by order code): all of them when `type` is
    // empty, else those whose Type equals it. nullopt when the table cannot be read.
    virtual std::optional<std::vector<ArticleRecord>> articles(const QString& type) = 0;
};

// An article table held in memory, in the order given; for tests and tools.
class MemoryArticleQuery : public ArticleQuery {
public:
    MemoryArticleQuery() = default;
    explicit MemoryArticleQuery(std::vector<ArticleRecord> records) : m_records(std::move(records)) {}

    std::optional<std::vector<ArticleRecord>> articles(const QString& type) override;

    void setRecords(std::vector<ArticleRecord> records) { m_records = std::move(records); }
    // Makes every query fail, as a table that cannot be opened would.
    void setFailing(bool failing) { m_failing = failing; }
    int queryCount() const { return m_queries; }

private:
    std::vector<ArticleRecord> m_records;
    bool m_failing = false;
    int m_queries = 0;
};
