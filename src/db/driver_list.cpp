/*
 * Turns driver records into the rows of the driver list. Each entry gets a group and icon from its
 * type code, name and share state, a text for each of the seven columns, and a place in an order
 * chosen by header clicks. appendDriverGroups grows a group vector step by step and caches the
 * rule's result within each call. ListSortState turns clicks into a direction, and sortDriverList
 * reorders the entries by one column's cell texts.
 */
#include "db/driver_list.h"

#include "db/driver_row.h"
#include "shell/number_text.h"
#include "shell/text_helpers.h"

#include <QHash>
#include <QPair>

#include <algorithm>
#include <optional>

QString driverGroupName(DriverGroup group)
{
    switch (group) {
    case DriverGroup::New:
        return QStringLiteral("New");
    case DriverGroup::Woofer:
        return QStringLiteral("Woofer");
    case DriverGroup::MidRange:
        return QStringLiteral("Mid-range");
    case DriverGroup::Tweeter:
        return QStringLiteral("Tweeter");
    case DriverGroup::AirMotion:
        return QStringLiteral("AIRMOTION");
    case DriverGroup::Other:
        return QStringLiteral("OTHER");
    case DriverGroup::Radiator:
        return QStringLiteral("RADIATOR");
    case DriverGroup::Coaxial:
        return QStringLiteral("COAXIAL");
    }
    return QString();
}

DriverGroupIcon driverGroupOf(const QString& typeCode, const QString& name, bool shared)
{
    const QString type = FoldUmlautsUpper(typeCode);
    DriverGroupIcon result;
    // Every matching rule overwrites both group and icon, so the last match wins: "MIDWOOFER"
    // matches WOO and then MID, and ends in MidRange.
    auto rule = [&](const char* part, DriverGroup group, DriverIcon icon) {
        if (type.contains(QLatin1String(part))) {
            result.group = group;
            result.icon = icon;
        }
    };
    rule("AIR", DriverGroup::AirMotion, DriverIcon::AirMotion);
    rule("RADIA", DriverGroup::Radiator, DriverIcon::Radiator);
    rule("NEW", DriverGroup::New, DriverIcon::Question);
    rule("WOO", DriverGroup::Woofer, DriverIcon::Woofer);
    rule("COA", DriverGroup::Coaxial, DriverIcon::Woofer);
    rule("MID", DriverGroup::MidRange, DriverIcon::Midrange);
    rule("TWE", DriverGroup::Tweeter, DriverIcon::Tweeter);
    // Any of these letter pairs overrides every rule above.
    if (type.contains(QLatin1String("MT")) || type.contains(QLatin1String("HT")) ||
        type.contains(QLatin1String("TT"))) {
        result.group = DriverGroup::Other;
        result.icon = DriverIcon::Other;
    }
    // A leading "#" overrides whatever the type gave and never takes the shared icon form.
    if (name.startsWith(QLatin1Char('#'))) {
        result.group = DriverGroup::New;
        result.icon = DriverIcon::Radiator;
        result.sharedForm = false;
        return result;
    }
    // Only an icon set by a type rule, other than the question mark of NEW, gets the shared form;
    // an unmatched type stays without icon and unshared.
    result.sharedForm = shared && result.icon != DriverIcon::Question && result.icon != DriverIcon::None;
    return result;
}

std::vector<DriverGroupIcon> driverGroupsOf(const std::vector<DriverListEntry>& entries)
{
    std::vector<DriverGroupIcon> groups;
    appendDriverGroups(entries, entries.size(), groups);
    return groups;
}

void appendDriverGroups(const std::vector<DriverListEntry>& entries, std::size_t count,
                        std::vector<DriverGroupIcon>& groups)
{
    // A count beyond the entries is clamped, and nothing is added when groups already reaches it.
    count = std::min(count, entries.size());
    if (groups.size() >= count)
        return;
    // The name enters the rule only through its leading "#"; the key holds that and the share
    // state beside the type code.
    QHash<QPair<QString, int>, DriverGroupIcon> known;
    if (groups.empty())
        groups.reserve(count);
    for (std::size_t i = groups.size(); i < count; ++i) {
        const DriverListEntry& entry = entries[i];
        const bool shared = entry.isShared();
        const QPair<QString, int> key(entry.type,
                                      (shared ? 1 : 0) | (entry.name.startsWith(QLatin1Char('#')) ? 2 : 0));
        // The cache lives only for this call, so the rule runs once per distinct key among the
        // entries added now.
        auto found = known.constFind(key);
        if (found == known.constEnd())
            found = known.insert(key, driverGroupOf(entry.type, entry.name, shared));
        groups.push_back(*found);
    }
}

QString driverListHeader(int column)
{
    static const char* headers[driverListColumnCount] = {"Name", "Type",  "Manufacturer", "Vas",
                                                         "Qts",  "Price", "USerId"};
    // A column outside 0 to 6 gives an empty header.
    return column >= 0 && column < driverListColumnCount ? QString::fromLatin1(headers[column]) : QString();
}

QString driverListCell(const DriverListEntry& entry, int column)
{
    switch (column) {
    case 0:
        return entry.name;
    case 1:
        return entry.type;
    case 2:
        return entry.manufacturer;
    case 3:
        // The three numeric columns are QVariants formatted by editorNumberText; the other columns
        // are shown as stored.
        return editorNumberText(entry.vas);
    case 4:
        return editorNumberText(entry.qts);
    case 5:
        return editorNumberText(entry.price);
    case 6:
        return entry.userId;
    }
    return QString();
}

bool ListSortState::click(int clicked, bool numeric)
{
    if (clicked == column) {
        reversed = !reversed;
    } else {
        column = clicked;
        reversed = false;
    }
    // Text columns start ascending and numeric ones descending: on a numeric column the first
    // click returns false and the second returns true.
    const bool firstAscending = !numeric;
    return reversed ? !firstAscending : firstAscending;
}

int compareListCells(const QString& a, const QString& b, bool numeric)
{
    if (!numeric)
        return QString::compare(a, b, Qt::CaseInsensitive);
    const auto x = parseNumberText(a.trimmed());
    const auto y = parseNumberText(b.trimmed());
    // Two non-numbers are equal, but a single non-number counts as 0: "abc" against "-2" is 0
    // against -2, giving 1.
    if (!x && !y)
        return 0;
    const double u = x.value_or(0), v = y.value_or(0);
    return u < v ? -1 : (u > v ? 1 : 0);
}

void sortDriverList(std::vector<DriverListEntry>& entries, int column, bool ascending)
{
    // Keys are computed once: parsing numbers inside the comparison would parse each cell
    // log n times.
    const bool numeric = column >= 3;
    struct Key {
        QString text;
        std::optional<double> number;
        std::size_t index;
    };
    // Columns 3 onward, the user ID included, compare as numbers; each key holds only the text or
    // only the parsed number, plus the entry's original index.
    std::vector<Key> keys;
    keys.reserve(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const QString cell = driverListCell(entries[i], column);
        keys.push_back(
            {numeric ? QString() : cell, numeric ? parseNumberText(cell.trimmed()) : std::nullopt, i});
    }
    auto compare = [numeric](const Key& a, const Key& b) {
        if (!numeric)
            return QString::compare(a.text, b.text, Qt::CaseInsensitive);
        if (!a.number && !b.number)
            return 0;
        const double u = a.number.value_or(0), v = b.number.value_or(0);
        return u < v ? -1 : (u > v ? 1 : 0);
    };
    // Descending inverts the test rather than the order afterwards, so stable_sort keeps equal
    // cells in their incoming order either way.
    std::stable_sort(keys.begin(), keys.end(), [&](const Key& a, const Key& b) {
        const int c = compare(a, b);
        return ascending ? c < 0 : c > 0;
    });
    std::vector<DriverListEntry> sorted;
    sorted.reserve(entries.size());
    // Entries are moved into the new vector by their original index, and the old vector is
    // replaced as a whole.
    for (const Key& key : keys)
        sorted.push_back(std::move(entries[key.index]));
    entries = std::move(sorted);
}
