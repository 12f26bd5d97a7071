#pragma once

#include "db/driver_list.h"

#include <QTreeWidget>

#include <functional>
#include <vector>

// The driver list: seven columns, shown "Grouped" (group nodes with large icons), as a "List"
// (detail rows with small icons) or as a "Table" (plain rows with grid lines). Several entries
// can be selected. Sorting is the database's: a header click is handed on, and the list is then
// filled again in the new order.
class DriverListView : public QTreeWidget {
public:
    enum class Mode { Grouped = 0, List = 1, Table = 2 };

    explicit DriverListView(QWidget* parent = nullptr);

    void setMode(Mode mode);
    Mode mode() const { return m_mode; }
    // Fills the list from the entries, keeps the given name current.
    void fill(const std::vector<DriverListEntry>& entries, const QString& current);
    // The names of the selected entries, in list order.
    QStringList selectedNames() const;
    // The item showing this name, or nullptr.
    QTreeWidgetItem* itemOf(const QString& name) const;
    // The group nodes shown (Grouped mode), by their captions.
    QStringList groupCaptions() const;

    std::function<void(const QString& name)> onEntryChosen;
    std::function<void(int column)> onHeaderClicked;

protected:
    // Moving through the list with the keys chooses the entry as a click does.
    void keyPressEvent(QKeyEvent* event) override;

private:
    QTreeWidgetItem* entryItem(const DriverListEntry& entry) const;

    Mode m_mode = Mode::Grouped;
    std::vector<DriverListEntry> m_entries;
};
