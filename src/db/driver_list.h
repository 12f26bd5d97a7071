#pragma once

#include <QString>
#include <QVariant>

#include <vector>

// One line of the driver list: the columns shown plus what the operations need.
struct DriverListEntry {
    qint64 id = 0;
    QString name;         // BEZ
    QString type;         // KAT
    QString manufacturer; // FIRMA
    QVariant vas, qts, price;
    QString userId;
    QString mark; // MEMSICKE

    bool isShared() const { return userId == QLatin1String("0"); }
};

// List groups in their order, and the icons.
enum class DriverGroup : int { New = 0, Woofer, MidRange, Tweeter, AirMotion, Other, Radiator, Coaxial };
enum class DriverIcon : int { None, AirMotion, Radiator, Question, Woofer, Midrange, Tweeter, Other };

struct DriverGroupIcon {
    DriverGroup group = DriverGroup::Other;
    DriverIcon icon = DriverIcon::None;
    bool sharedForm = false; // the icon's second form for shared records
};

QString driverGroupName(DriverGroup group);
// The group and icon of a record by its type code (a later matching test overriding an earlier
// one) and name (a leading "#" puts it into New with the radiator icon). A type matching none of
// the tests keeps group OTHER without icon.
DriverGroupIcon driverGroupOf(const QString& typeCode, const QString& name, bool shared);
// The group and icon of every entry, in list order, by the rule above; the rule runs once per
// distinct type code, share state and leading "#", not once per entry.
std::vector<DriverGroupIcon> driverGroupsOf(const std::vector<DriverListEntry>& entries);
// Extends `groups` (the groups of the first groups.size() entries) to the first `count` entries.
void appendDriverGroups(const std::vector<DriverListEntry>& entries, std::size_t count,
                        std::vector<DriverGroupIcon>& groups);

// List columns: 0 name, 1 type, 2 manufacturer, 3 Vas, 4 Qts, 5 price, 6 user ID.
inline constexpr int driverListColumnCount = 7;
QString driverListHeader(int column);
QString driverListCell(const DriverListEntry& entry, int column);

// Header clicks: the first click on a column sorts text ascending and numbers descending, every
// further click on the same column reverses the order.
struct ListSortState {
    int column = -1;
    bool reversed = false;
    // Records a click and returns whether the new order is ascending.
    bool click(int column, bool numeric);
};

// Compares two cell texts as the list does: as text, or as numbers (a text that is no number
// counts as 0; two non-numbers are equal). Negative, 0 or positive.
int compareListCells(const QString& a, const QString& b, bool numeric);

// Sorts stably by the column.
void sortDriverList(std::vector<DriverListEntry>& entries, int column, bool ascending);
