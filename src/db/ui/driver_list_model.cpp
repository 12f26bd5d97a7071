/*
 * An item model over a vector of DriverListEntry that it does not own, shown either flat or as
 * groups with their members. It keeps a pointer to the vector and m_count, the number of entries
 * made visible. appendEntries publishes the entries added past m_count as rows. In grouped form,
 * top rows are groups with internal id 0, and each member row's id is its group code + 1. m_shown
 * holds the groups in code order with their entry positions ascending, and m_shownRow maps a group
 * code back to its row. The group and icon for each entry in m_groups are computed only when
 * grouping or icons are on, and each icon is drawn once and cached.
 */
#include "db/ui/driver_list_model.h"

#include "db/db_window_texts.h"
#include "db/ui/driver_icons.h"

#include <QFont>

#include <algorithm>

namespace {

constexpr int groupCount = 8;
// An empty default, so m_entries is never null before the first setEntries.
const std::vector<DriverListEntry> noEntries;

} // namespace

DriverListModel::DriverListModel(QObject* parent) : QAbstractItemModel(parent), m_entries(&noEntries)
{
}

void DriverListModel::setEntries(const std::vector<DriverListEntry>& entries, bool grouped, bool icons)
{
    beginResetModel();
    // Only the address is kept: the vector must stay alive, and every entry up to m_count must
    // stay in place, until the next setEntries.
    m_entries = &entries;
    m_count = static_cast<int>(entries.size());
    m_grouped = grouped;
    m_icons = icons;
    // Group data starts over for the new vector; arrange computes it for the first m_count
    // entries.
    m_groups.clear();
    arrange();
    endResetModel();
}

void DriverListModel::setForm(bool grouped, bool icons)
{
    beginResetModel();
    m_grouped = grouped;
    m_icons = icons;
    arrange();
    endResetModel();
}

void DriverListModel::arrange()
{
    m_shown.clear();
    if (m_grouped || m_icons)
        appendDriverGroups(*m_entries, std::size_t(m_count), m_groups);
    if (m_grouped) {
        // Entry positions are bucketed by group code in ascending order, so every member list is
        // sorted, which the binary search in indexOfName relies on. A group without members gets
        // no row.
        std::array<std::vector<int>, groupCount> members;
        for (int i = 0; i < m_count && std::size_t(i) < m_groups.size(); ++i)
            members[static_cast<int>(m_groups[i].group)].push_back(i);
        for (int g = 0; g < groupCount; ++g) {
            if (!members[g].empty())
                m_shown.push_back({static_cast<DriverGroup>(g), std::move(members[g])});
        }
    }
    placeGroups();
}

void DriverListModel::placeGroups()
{
    // -1 marks a group code that has no row.
    m_shownRow.fill(-1);
    for (std::size_t row = 0; row < m_shown.size(); ++row)
        m_shownRow[static_cast<int>(m_shown[row].group)] = static_cast<int>(row);
}

const DriverListModel::Group& DriverListModel::groupOf(const QModelIndex& entryIndex) const
{
    // The child's internal id minus one is its group code.
    return m_shown[m_shownRow[entryIndex.internalId() - 1]];
}

void DriverListModel::appendEntries()
{
    const int total = static_cast<int>(m_entries->size());
    // Nothing to do when the vector has not grown past m_count, and also when it has shrunk.
    if (total <= m_count)
        return;
    const int from = m_count;
    if (m_grouped || m_icons)
        appendDriverGroups(*m_entries, std::size_t(total), m_groups);
    if (!m_grouped) {
        // Flat form: the new entries are appended as one block of top-level rows.
        beginInsertRows(QModelIndex(), from, total - 1);
        m_count = total;
        endInsertRows();
        return;
    }
    std::array<std::vector<int>, groupCount> added;
    // Every new position is higher than the existing ones, so appending keeps each member list
    // sorted.
    for (int i = from; i < total; ++i)
        added[static_cast<int>(m_groups[i].group)].push_back(i);
    for (int g = 0; g < groupCount; ++g) {
        if (added[g].empty())
            continue;
        // A group that is already shown gets the new members as rows at its end.
        const int row = m_shownRow[g];
        if (row >= 0) {
            std::vector<int>& members = m_shown[row].members;
            const int size = static_cast<int>(members.size());
            beginInsertRows(index(row, 0), size, size + static_cast<int>(added[g].size()) - 1);
            members.insert(members.end(), added[g].begin(), added[g].end());
            endInsertRows();
        } else {
            // Groups keep their order: the new one goes below those of lower codes.
            const int place = static_cast<int>(
                std::count_if(m_shown.begin(), m_shown.end(), [g](const Group& s) { return int(s.group) < g; }));
            beginInsertRows(QModelIndex(), place, place);
            m_shown.insert(m_shown.begin() + place, Group{static_cast<DriverGroup>(g), std::move(added[g])});
            // The rows after the insert point have moved down, so the code-to-row map is rebuilt
            // before views are told the insert is done.
            placeGroups();
            endInsertRows();
        }
    }
    // Grouped rows are counted from m_shown, so m_count is raised only after all groups have been
    // inserted.
    m_count = total;
}

QModelIndex DriverListModel::indexOfName(const QString& name) const
{
    // Only the visible entries are searched; entries not yet appended are not found.
    const auto end = m_entries->begin() + std::min<std::size_t>(m_count, m_entries->size());
    const auto found =
        std::find_if(m_entries->begin(), end, [&name](const DriverListEntry& e) { return e.name == name; });
    if (found == end)
        return QModelIndex();
    const int position = static_cast<int>(found - m_entries->begin());
    if (!m_grouped)
        return index(position, 0);
    for (std::size_t g = 0; g < m_shown.size(); ++g) {
        const std::vector<int>& members = m_shown[g].members;
        // Member lists are sorted, so a binary search finds the position.
        const auto at = std::lower_bound(members.begin(), members.end(), position);
        if (at != members.end() && *at == position)
            return createIndex(static_cast<int>(at - members.begin()), 0,
                               quintptr(static_cast<int>(m_shown[g].group) + 1));
    }
    return QModelIndex();
}

int DriverListModel::entryAt(const QModelIndex& index) const
{
    // An index of another model, or an invalid one, gives -1.
    if (!index.isValid() || index.model() != this)
        return -1;
    if (!m_grouped)
        return index.row();
    // Group rows stand for no entry.
    if (index.internalId() == 0)
        return -1;
    return groupOf(index).members[index.row()];
}

bool DriverListModel::isGroupRow(const QModelIndex& index) const
{
    return m_grouped && index.isValid() && index.internalId() == 0;
}

QModelIndex DriverListModel::index(int row, int column, const QModelIndex& parent) const
{
    // The row is checked against the parent's row count, so a request out of range gets an invalid
    // index.
    if (row < 0 || column < 0 || column >= driverListColumnCount || row >= rowCount(parent))
        return QModelIndex();
    if (!parent.isValid())
        return createIndex(row, column, quintptr(0));
    // A member row carries its group code + 1, since 0 marks top-level rows.
    return createIndex(row, column, quintptr(static_cast<int>(m_shown[parent.row()].group) + 1));
}

QModelIndex DriverListModel::parent(const QModelIndex& child) const
{
    // Flat rows and group rows have no parent.
    if (!m_grouped || !child.isValid() || child.internalId() == 0)
        return QModelIndex();
    return createIndex(m_shownRow[child.internalId() - 1], 0, quintptr(0));
}

int DriverListModel::rowCount(const QModelIndex& parent) const
{
    if (!parent.isValid())
        return m_grouped ? static_cast<int>(m_shown.size()) : m_count;
    // Only column 0 of a group row has children; entry rows have none.
    if (parent.column() != 0 || !isGroupRow(parent))
        return 0;
    return static_cast<int>(m_shown[parent.row()].members.size());
}

int DriverListModel::columnCount(const QModelIndex&) const
{
    return driverListColumnCount;
}

bool DriverListModel::hasChildren(const QModelIndex& parent) const
{
    return rowCount(parent) > 0;
}

QVariant DriverListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return QVariant();
    const int column = index.column();
    if (isGroupRow(index)) {
        // A group row shows the group name in column 0 and reports a bold font in every column.
        if (column == 0 && role == Qt::DisplayRole)
            return shownDbCaption(driverGroupName(m_shown[index.row()].group));
        if (role == Qt::FontRole) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return QVariant();
    }
    const int position = entryAt(index);
    const DriverListEntry* shown = entry(position);
    if (!shown)
        return QVariant();
    const DriverListEntry& entry = *shown;
    switch (role) {
    case Qt::DisplayRole:
        return driverListCell(entry, column);
    case Qt::TextAlignmentRole:
        // Columns from 3 up to the second-to-last are right-aligned; the first three and the last
        // keep the default.
        if (column >= 3 && column < driverListColumnCount - 1)
            return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
        return QVariant();
    case Qt::DecorationRole:
        // An icon is shown only in column 0, only with icons on, and only where group data exists
        // for the position.
        if (column == 0 && m_icons && std::size_t(position) < m_groups.size())
            return iconOf(m_groups[position]);
        return QVariant();
    // The plain record name, for callers that need the record rather than the cell text.
    case nameRole:
        return entry.name;
    }
    return QVariant();
}

QVariant DriverListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < driverListColumnCount)
        return shownDbCaption(driverListHeader(section));
    return QVariant();
}

Qt::ItemFlags DriverListModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    if (isGroupRow(index))
        return Qt::ItemIsEnabled;
    // Entries are marked childless, so views need not ask for their children.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

const DriverListEntry* DriverListModel::entry(int position) const
{
    if (position < 0 || std::size_t(position) >= m_entries->size())
        return nullptr;
    return &(*m_entries)[position];
}

QIcon DriverListModel::iconOf(const DriverGroupIcon& g) const
{
    const int icon = static_cast<int>(g.icon);
    const int form = g.sharedForm ? 1 : 0;
    // Each kind and form pair is drawn once, on first use, and cached; the cache arrays change
    // inside a const method.
    if (!m_iconDrawn[icon][form]) {
        m_iconCache[icon][form] = driverIcon(g.icon, g.sharedForm);
        m_iconDrawn[icon][form] = true;
    }
    return m_iconCache[icon][form];
}
