/*
 * Builds the SQL pieces and bound values that limit synchronisation to configured user IDs and
 * record names. remoteUserIdSlots fixes the ten slots. The two user-ID builders skip empty slots
 * and add one "?" per used value, in order. prepareOn then binds the values by position, so the
 * order of values must match the order of placeholders in the text.
 */
#include "remote/user_id_condition.h"

std::array<QString, 10> remoteUserIdSlots(const AppConfig& config)
{
    // Starts from the configured keys, then overwrites slots 0 and 1.
    std::array<QString, 10> slots = config.system.Spkey;
    slots[0] = QStringLiteral("0");
    slots[1] = config.system.UserId;
    return slots;
}

bool BoundSql::prepareOn(QSqlQuery& query) const
{
    if (!query.prepare(text))
        return false;
    // Values bind by position 0, 1 and so on, matching the "?" marks from left to right.
    for (qsizetype i = 0; i < values.size(); ++i)
        query.bindValue(int(i), values[i]);
    return true;
}

// For example, slots "0" and "7" with all others empty give " WHERE userid IN (? ,? )" bound to
// "0" and "7".
BoundSql remoteUserIdCondition(const std::array<QString, 10>& slots)
{
    BoundSql sql{QStringLiteral(" WHERE userid IN ("), {}};
    bool first = true;
    for (const QString& slot : slots) {
        if (slot.isEmpty())
            continue;
        sql.text += first ? QStringLiteral("? ") : QStringLiteral(",? ");
        sql.values << slot;
        first = false;
    }
    sql.text += QLatin1Char(')');
    return sql;
}

BoundSql localArticleUserFilter(const std::array<QString, 10>& slots)
{
    // If every slot is empty, the text stays empty and no values are bound.
    BoundSql sql;
    for (const QString& slot : slots) {
        if (slot.isEmpty())
            continue;
        if (!sql.values.isEmpty())
            sql.text += QStringLiteral(" OR ");
        sql.text += QStringLiteral(" ( USerID = ? ) ");
        sql.values << slot;
    }
    return sql;
}

// The column is quoted with backticks. An empty name list gives " ( ) ".
BoundSql remoteNameAlternatives(const QString& column, const QStringList& names)
{
    BoundSql sql{QStringLiteral(" ( "), {}};
    for (qsizetype i = 0; i < names.size(); ++i) {
        sql.text +=
            (i == 0 ? QStringLiteral(" (`") : QStringLiteral(" or (`")) + column + QStringLiteral("` = ?) ");
        sql.values << names[i];
    }
    sql.text += QStringLiteral(") ");
    return sql;
}
