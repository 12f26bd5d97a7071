/*
 * Builds the executed text and the displayed text in step. Each addValue appends one "?" and one
 * value, so placeholders and values stay in the same order. For example, add("WHERE a =
 * ").addValue("x") gives the text "WHERE a = ?" and the display WHERE a = "x".
 */
#include "db/sql_statement.h"

#include <QSqlQuery>

SqlStatement& SqlStatement::add(const QString& fixed)
{
    m_text += fixed;
    m_display += fixed;
    return *this;
}

SqlStatement& SqlStatement::addValue(const QVariant& value, Quote quote)
{
    m_text += QLatin1Char('?');
    // The display form only writes the value in. Quotes inside it are not escaped, which is
    // harmless since it is never executed.
    const QString shown = value.toString();
    switch (quote) {
    case Quote::Double:
        m_display += QLatin1Char('"') + shown + QLatin1Char('"');
        break;
    case Quote::Single:
        m_display += QLatin1Char('\'') + shown + QLatin1Char('\'');
        break;
    case Quote::None:
        m_display += shown;
        break;
    }
    m_values.append(value);
    return *this;
}

SqlStatement& SqlStatement::add(const SqlStatement& other)
{
    m_text += other.m_text;
    m_display += other.m_display;
    // Appending the other's values after ours keeps them in the order of its placeholders within
    // the combined text.
    m_values += other.m_values;
    return *this;
}

bool prepareStatement(QSqlQuery& query, const SqlStatement& statement)
{
    if (!query.prepare(statement.text()))
        return false;
    // Positional index i binds the i-th "?" of the text, in the order addValue appended them.
    for (int i = 0; i < statement.values().size(); ++i)
        query.bindValue(i, statement.values().at(i));
    return true;
}
