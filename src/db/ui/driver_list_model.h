#pragma once

#include "db/driver_list.h"

#include <QAbstractItemModel>
#include <QIcon>

#include <array>
#include <vector>

// The driver list as a model over the entry vector. Flat (one row per entry) or grouped (the
// non-empty groups in their order at the top, their entries below in list order). Nothing is made
// per row up front and the entries are not copied: a cell's text and icon are built when the view
// asks for them, so a list of 100 000 drivers adds only their group codes and one index per
// grouped entry to the vector the database holds.
class DriverListModel : public QAbstractItemModel {
public:
    // The role holding an entry's name; group rows have none.
    static constexpr int nameRole = Qt::UserRole + 1;

    explicit DriverListModel(QObject* parent = nullptr);

    // Shows the entries; `grouped` chooses the two-level form, `icons` whether entries carry
    // their group's icon. The model reads the vector itself: it must live as long as the model
    // shows it, and be set again when it changes (until then the rows counted at this call are
    // shown, an entry that has gone as an empty row).
    void setEntries(const std::vector<DriverListEntry>& entries, bool grouped, bool icons);
    // The same entries in another form.
    void setForm(bool grouped, bool icons);
    // Shows the entries added to the end of the vector since it was set: inserted as rows (in
    // the grouped form into their groups, a group not shown yet inserted at its place), so that
    // the selection, the current row and the open groups stay.
    void appendEntries();
    int shownEntries() const { return m_count; }
    const std::vector<DriverListEntry>& entries() const { return *m_entries; }
    bool grouped() const { return m_grouped; }

    // The row of the first entry with this name, or an invalid index.
    QModelIndex indexOfName(const QString& name) const;
    // The position in entries() of the entry at this index, or -1 for a group row.
    int entryAt(const QModelIndex& index) const;
    bool isGroupRow(const QModelIndex& index) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    bool hasChildren(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    // Grouped entries carry their group's code + 1 in the internal id (not the group's row, which
    // moves when a group appears above it); group rows and flat entries carry 0.
    struct Group {
        DriverGroup group;
        std::vector<int> members; // positions in m_entries, in list order
    };

    // Groups the entries anew; inside a model reset.
    void arrange();
    // The shown row of each group, -1 for a group not shown.
    void placeGroups();
    // The shown group of a grouped entry's index.
    const Group& groupOf(const QModelIndex& entryIndex) const;
    QIcon iconOf(const DriverGroupIcon& g) const;

    // The entry at this position of the vector, or nullptr when the vector is shorter now.
    const DriverListEntry* entry(int position) const;

    const std::vector<DriverListEntry>* m_entries;
    int m_count = 0;                       // entries counted when they were set
    std::vector<DriverGroupIcon> m_groups; // per entry
    std::vector<Group> m_shown;            // grouped form only
    std::array<int, 8> m_shownRow = {};    // by group code, see placeGroups()
    bool m_grouped = false;
    bool m_icons = true;
    // The icons are drawn once, on first use.
    mutable std::array<std::array<QIcon, 2>, 8> m_iconCache;
    mutable std::array<std::array<bool, 2>, 8> m_iconDrawn = {};
};
