#pragma once

#include "shell/app_config.h"

#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <array>

// The ten user-ID slots as they stand before every use: slot 0 "0" (the shared records),
// slot 1 the own user ID, slots 2..9 the further IDs of the configuration.
std::array<QString, 10> remoteUserIdSlots(const AppConfig& config);

// A piece of SQL text with its positional placeholders and the values to bind to them, in order.
struct BoundSql {
    QString text;
    QVariantList values;

    // Prepares text on the query and binds the values; false when the statement was refused.
    bool prepareOn(QSqlQuery& query) const;
};

// The user-ID condition of the remote tables: " WHERE userid IN (? ,? ,? )" with one placeholder
// per non-empty slot, in slot order, each bound to that slot's ID.
BoundSql remoteUserIdCondition(const std::array<QString, 10>& slots);

// The row filter of the local article view: " ( USerID = ? )  OR  ( USerID = ? ) " over the
// non-empty slots, in slot order.
BoundSql localArticleUserFilter(const std::array<QString, 10>& slots);

// "(`column` = ?)  or (`column` = ?) ..." for the names, the whole in one pair of parentheses so
// that it stays inside the user-ID condition it is joined to with "and".
BoundSql remoteNameAlternatives(const QString& column, const QStringList& names);
