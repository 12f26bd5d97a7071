#pragma once

#include "db/sql_statement.h"

#include <QString>

#include <array>

struct AppConfig;

// The owners whose records the user sees: slot 0 is always "0" (shared records), slot 1 the
// user's own ID, slots 2 to 9 further IDs from the configuration (`Spkey2` .. `Spkey9`).
struct UserIdSlots {
    std::array<QString, 10> ids;
};

// The slots as every database operation uses them: the configured ones with slot 0 set to "0"
// and slot 1 to the own user ID.
UserIdSlots userIdSlots(const AppConfig& config);

// " WHERE userid IN (" + each filled slot double-quoted and followed by a blank, separated by
// commas, + ")"; the IDs are bound values.
SqlStatement userIdCondition(const UserIdSlots& slots);

// The article table's row filter: " ( USerID = '" + slot + "' ) " for each filled slot, joined
// by " OR "; the IDs are bound values.
SqlStatement articleUserFilter(const UserIdSlots& slots);
