#pragma once

#include "db/driver_list.h"

#include <QTreeView>

#include <functional>
#include <vector>

class DriverListModel;

// The driver list: seven columns, shown "Grouped" (group nodes with large icons), as a "List"
// (detail rows with small icons) or as a "Table" (plain rows with grid lines). Several entries
// can be selected. Sorting is the database's: a header click is handed on, and the list is then
// filled again in the new order. The rows come from a model over the entries (see
// DriverListModel): a list of 100 000 drivers shows without building a row of widgets' items.
class DriverListView : public QTreeView {
public:
    enum class Mode { Grouped = 0, List = 1, Table = 2 };

    explicit DriverListView(QWidget* parent = nullptr);

    void setMode(Mode mode);
    Mode mode() const { return m_mode; }
    // Fills the list from the entries, keeps the given name current. The list reads the vector
    // itself (no copy): fill again whenever it changes, and before it goes.
    void fill(const std::vector<DriverListEntry>& entries, const QString& current);
    // Shows the entries added to the end of the filled vector since (a list read in parts);
    // the selection, the current row and the scroll position stay. A name to be kept current
    // that was not among the entries at the fill becomes current when it arrives (unless the
    // user has chosen another entry meanwhile).
    void showAppended();
    // The names of the selected entries, in list order.
    QStringList selectedNames() const;
    // The row showing this name (its first column), or an invalid index.
    QModelIndex indexOf(const QString& name) const;
    // The name of the entry at this index; empty for a group row.
    QString nameAt(const QModelIndex& index) const;
    // The group nodes shown (Grouped mode), by their captions.
    QStringList groupCaptions() const;
    DriverListModel* listModel() const { return m_model; }

    std::function<void(const QString& name)> onEntryChosen;
    std::function<void(int column)> onHeaderClicked;

protected:
    // Moving through the list with the keys chooses the entry as a click does.
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Spans and opens the group rows and makes the named entry current.
    void showFilled(const QString& current);

    Mode m_mode = Mode::Grouped;
    DriverListModel* m_model;
    QString m_awaitedCurrent; // see showAppended()
};
