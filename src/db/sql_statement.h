#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>

// A statement built from fixed text and values. The values are bound as positional parameters
// ("?") when the statement runs; `display` is the same statement with the values written in,
// as the SQL line of a window shows it. Only `text` is ever executed.
class SqlStatement {
public:
    enum class Quote { Double, Single, None };

    SqlStatement() = default;
    explicit SqlStatement(const QString& fixed) { add(fixed); }

    // Fixed statement text, written as it stands into both forms.
    SqlStatement& add(const QString& fixed);
    // A value: a placeholder in the executed text, the quoted value in the display text.
    SqlStatement& addValue(const QVariant& value, Quote quote = Quote::Double);
    SqlStatement& add(const SqlStatement& other);

    // A statement of the given text and values, displayed as its text.
    static SqlStatement withValues(const QString& text, const QVariantList& values)
    {
        SqlStatement s(text);
        s.m_values = values;
        return s;
    }

    const QString& text() const { return m_text; }
    const QString& display() const { return m_display; }
    const QVariantList& values() const { return m_values; }

private:
    QString m_text;
    QString m_display;
    QVariantList m_values;
};

class QSqlQuery;
// Prepares the query with the statement and binds its values; false when preparing failed.
bool prepareStatement(QSqlQuery& query, const SqlStatement& statement);
