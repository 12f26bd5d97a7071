/*
 * Builds the ten owner ID slots from the configuration and two SQL fragments that limit rows to
 * those owners; empty slots are left out of both.
 */
#include "db/user_id_slots.h"

#include "shell/app_config.h"

UserIdSlots userIdSlots(const AppConfig& config)
{
    UserIdSlots slots;
    // All ten configured keys are copied, then slots 0 and 1 are overwritten.
    slots.ids = config.system.Spkey;
    slots.ids[0] = QStringLiteral("0");
    slots.ids[1] = config.system.UserId;
    return slots;
}

SqlStatement userIdCondition(const UserIdSlots& slots)
{
    SqlStatement condition(QStringLiteral(" WHERE userid IN ("));
    for (int i = 0; i < 10; ++i) {
        if (!slots.ids[i].isEmpty()) {
            condition.addValue(slots.ids[i]);
            condition.add(QStringLiteral(" "));
        }
        // The comma depends on the next slot being filled. With slots 0, 1 and 3 filled, the text
        // is v0 ",", v1 and then "," before v3, so an empty slot never leaves a doubled or
        // trailing comma.
        if (i < 9 && !slots.ids[i + 1].isEmpty())
            condition.add(QStringLiteral(","));
    }
    condition.add(QStringLiteral(")"));
    return condition;
}

SqlStatement articleUserFilter(const UserIdSlots& slots)
{
    SqlStatement filter;
    for (int i = 0; i < 10; ++i) {
        if (!slots.ids[i].isEmpty()) {
            filter.add(QStringLiteral(" ( USerID = "));
            filter.addValue(slots.ids[i], SqlStatement::Quote::Single);
            filter.add(QStringLiteral(" ) "));
        }
        // The same rule places " OR " before every filled slot after the first.
        if (i < 9 && !slots.ids[i + 1].isEmpty())
            filter.add(QStringLiteral(" OR "));
    }
    return filter;
}
