#pragma once

#include "db/article_database.h"
#include "db/driver_list.h"

#include <QTreeWidget>

#include <functional>
#include <vector>

// The article list: order code, description, manufacturer and value of each article, grouped by
// type with the type's icon ("Grouped"), or as plain detail rows ("List", "Table"). A click on a
// column header sorts by it ("Value" as numbers, the others as text); every further click on the
// same column reverses the order. Several entries can be selected.
class ArticleListView : public QTreeWidget {
public:
    enum class Mode : int { Grouped = 0, List = 1, Table = 2 };
    static constexpr int columnCount = 4;

    explicit ArticleListView(QWidget* parent = nullptr);

    // The cell text of a column: 0 order code, 1 description, 2 manufacturer, 3 value.
    static QString cellText(const ArticleListEntry& entry, int column);

    void setMode(Mode mode);
    Mode mode() const { return m_mode; }
    // Shows the entries in the current order of the sort column.
    void fill(const std::vector<ArticleListEntry>& entries);
    // As a header click does.
    void sortByColumn(int column);

    QStringList selectedOrderIds() const;
    // The order codes in the order shown (group by group when grouped).
    QStringList shownOrderIds() const;
    // Makes the entry current and the only selected one, without reporting it as a user's choice.
    void showEntry(const QString& orderId);
    // Called when the user makes an entry current.
    void setEntryChosen(std::function<void(const QString&)> chosen) { m_chosen = std::move(chosen); }

private:
    void rebuild();
    QTreeWidgetItem* makeItem(const ArticleListEntry& entry, bool icon) const;
    QTreeWidgetItem* itemOf(const QString& orderId) const;

    std::vector<ArticleListEntry> m_entries;
    Mode m_mode = Mode::Grouped;
    ListSortState m_sort;
    bool m_ascending = true;
    bool m_quiet = false;
    std::function<void(const QString&)> m_chosen;
};
