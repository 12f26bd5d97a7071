#pragma once

#include "db/sql_statement.h"

#include <QString>

#include <optional>
#include <vector>

// The filter boxes of the driver database.
struct DriverFilter {
    enum class Condition { Equal, Include, Range, YesNo };

    bool yours = false; // only the user's own records

    bool manufacturerActive = false;
    QString manufacturer; // the selected manufacturer node, else the label beside the tree

    bool typeActive = false;
    QString type;       // the selected type node, else the label
    bool family = true; // only the first three characters, matched anywhere in the type code

    bool parameterActive = false;
    QString field; // column name of the chosen description line; empty when none is chosen
    Condition condition = Condition::Equal;
    QString x, y;

    bool anyTicked() const { return yours || manufacturerActive || typeActive || parameterActive; }
};

// The filter statement, or the message that stopped it.
struct DriverFilterStatement {
    std::optional<SqlStatement> statement;
    QString error;
};

// Builds "SELECT * FROM speaker WHERE ... order by bez" from the ticked boxes; every value is
// bound. The field must be a plain column name.
DriverFilterStatement buildDriverFilter(const DriverFilter& filter, const QString& ownUserId);

// The texts the two value boxes get when a condition is chosen.
struct FilterBoxTexts {
    QString x, y;
    bool xEnabled = true, yEnabled = false;
};
FilterBoxTexts filterBoxTexts(DriverFilter::Condition condition);

// One line of the table description file: display name and 1-based column position.
struct TableDescriptionField {
    QString name;
    int field = 0;
};
// Reads "_lspdbx.def": lines "name;number". nullopt when the file cannot be read; lines
// without a valid number are skipped.
std::optional<std::vector<TableDescriptionField>> readTableDescription(const QString& path);
