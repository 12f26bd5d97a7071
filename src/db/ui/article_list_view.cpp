/*
 * Shows article list entries in a QTreeWidget in three modes: Grouped (bold group rows with 32 px
 * icons), List (flat with small icons) and Table (flat, no icons, with grid lines). fill copies
 * the entries, sorts them by the remembered column and rebuilds all items. Each article row
 * carries its order id under Qt::UserRole in column 0, and group rows carry none, which is how
 * every lookup skips them. m_quiet is set during programmatic changes so that only user moves
 * reach the chosen callback.
 */
#include "db/ui/article_list_view.h"

#include "db/article_database_texts.h"
#include "db/article_value_editor.h"
#include "db/driver_row.h"
#include "db/ui/article_icons.h"

#include <QHeaderView>

#include <algorithm>
#include <array>

namespace {

constexpr int orderIdRole = Qt::UserRole;
// The value column is sorted numerically; the others are sorted as text.
constexpr int valueColumn = 3;
// rebuild indexes an array of this size with articleGroupOf, so that function must return 0..6.
constexpr int groupCount = 7;

} // namespace

ArticleListView::ArticleListView(QWidget* parent) : QTreeWidget(parent)
{
    setObjectName(QStringLiteral("lvArticles"));
    setColumnCount(columnCount);
    setHeaderLabels({GetText(texts::ArticleOrderCode), GetText(texts::ArticleDescription),
                     GetText(texts::ArticleManufacturerColumn), GetText(texts::ArticleValue)});
    const std::array<int, columnCount> widths = {200, 200, 200, 100};
    for (int c = 0; c < columnCount; ++c)
        setColumnWidth(c, widths[c]);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Qt's own sorting stays off; a header click calls sortByColumn, which sorts m_entries itself.
    setSortingEnabled(false);
    header()->setSectionsClickable(true);
    header()->setSortIndicatorShown(false);
    header()->setStretchLastSection(false);
    connect(header(), &QHeaderView::sectionClicked, this, [this](int column) { sortByColumn(column); });
    // Fires only for user changes to an item with an order id, so landing on a group row chooses
    // nothing.
    connect(this, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item, QTreeWidgetItem*) {
        if (m_quiet || !item || !m_chosen)
            return;
        const QString code = item->data(0, orderIdRole).toString();
        if (!item->data(0, orderIdRole).isNull())
            m_chosen(code);
    });
    setMode(Mode::Grouped);
}

QString ArticleListView::cellText(const ArticleListEntry& entry, int column)
{
    switch (column) {
    case 0:
        return entry.orderId;
    case 1:
        return entry.note;
    case 2:
        return entry.vendor;
    case 3:
        // Formatted with the value editor's number text, so the list shows values as the editor
        // does.
        return editorNumberText(entry.value());
    }
    return QString();
}

void ArticleListView::setMode(Mode mode)
{
    m_mode = mode;
    setRootIsDecorated(mode == Mode::Grouped);
    setIconSize(mode == Mode::Grouped ? QSize(32, 32) : QSize(16, 16));
    setAlternatingRowColors(mode == Mode::Table);
    setStyleSheet(mode == Mode::Table ? QStringLiteral("QTreeView::item { border-right: 1px solid #d0d0d0; "
                                                       "border-bottom: 1px solid #d0d0d0; }")
                                      : QString());
    rebuild();
}

void ArticleListView::fill(const std::vector<ArticleListEntry>& entries)
{
    m_entries = entries;
    // With a negative sort column, the database order is kept. stable_sort keeps the database
    // order among equal cells.
    if (m_sort.column >= 0) {
        const int column = m_sort.column;
        const bool numeric = column == valueColumn;
        std::stable_sort(
            m_entries.begin(), m_entries.end(), [&](const ArticleListEntry& a, const ArticleListEntry& b) {
                const int c = compareListCells(cellText(a, column), cellText(b, column), numeric);
                return m_ascending ? c < 0 : c > 0;
            });
    }
    rebuild();
}

void ArticleListView::sortByColumn(int column)
{
    if (column < 0 || column >= columnCount)
        return;
    // m_sort.click decides the new direction from the clicked column.
    m_ascending = m_sort.click(column, column == valueColumn);
    header()->setSortIndicatorShown(true);
    header()->setSortIndicator(column, m_ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
    // The current item and the selection are saved by order id, because fill deletes and recreates
    // every item.
    const QStringList selected = selectedOrderIds();
    const QTreeWidgetItem* current = currentItem();
    const QString currentCode = current ? current->data(0, orderIdRole).toString() : QString();
    const std::vector<ArticleListEntry> entries = m_entries;
    fill(entries);
    // Restored quietly, so re-sorting does not choose an entry. NoUpdate moves the current item
    // without touching the restored selection.
    m_quiet = true;
    if (QTreeWidgetItem* item = itemOf(currentCode))
        setCurrentItem(item, 0, QItemSelectionModel::NoUpdate);
    for (const QString& code : selected) {
        if (QTreeWidgetItem* item = itemOf(code))
            item->setSelected(true);
    }
    m_quiet = false;
}

QTreeWidgetItem* ArticleListView::makeItem(const ArticleListEntry& entry, bool icon) const
{
    auto* item = new QTreeWidgetItem;
    for (int c = 0; c < columnCount; ++c)
        item->setText(c, cellText(entry, c));
    item->setTextAlignment(valueColumn, Qt::AlignRight | Qt::AlignVCenter);
    item->setData(0, orderIdRole, entry.orderId);
    if (icon)
        item->setIcon(0, articleGroupIcon(articleGroupOf(entry.type, entry.orderId), entry.isShared()));
    return item;
}

void ArticleListView::rebuild()
{
    m_quiet = true;
    clear();
    if (m_mode == Mode::Grouped) {
        std::array<QTreeWidgetItem*, groupCount> groups{};
        for (const ArticleListEntry& entry : m_entries) {
            const int g = articleGroupOf(entry.type, entry.orderId);
            // A group row is created at its first entry. All groups are then added in group order
            // 0..6, whatever the sorted order of the entries.
            if (!groups[g]) {
                groups[g] = new QTreeWidgetItem;
                groups[g]->setText(0, articleGroupName(g));
                QFont font = groups[g]->font(0);
                font.setBold(true);
                groups[g]->setFont(0, font);
                // Only enabled: a group row cannot be selected or become a chosen entry.
                groups[g]->setFlags(Qt::ItemIsEnabled);
                groups[g]->setFirstColumnSpanned(false);
            }
            groups[g]->addChild(makeItem(entry, true));
        }
        for (QTreeWidgetItem* group : groups) {
            if (group) {
                addTopLevelItem(group);
                // Spanning only takes effect once the item is in the tree, so it is set after
                // addTopLevelItem.
                group->setFirstColumnSpanned(true);
                group->setExpanded(true);
            }
        }
    } else {
        QList<QTreeWidgetItem*> items;
        for (const ArticleListEntry& entry : m_entries)
            items.append(makeItem(entry, m_mode == Mode::List));
        addTopLevelItems(items);
    }
    m_quiet = false;
}

QStringList ArticleListView::selectedOrderIds() const
{
    // In the order shown, not in the order of clicking.
    QStringList codes;
    const QList<QTreeWidgetItem*> selected = selectedItems();
    for (const QString& code : shownOrderIds()) {
        // Every shown row is checked against the whole selection, so the result follows the
        // display order.
        if (std::any_of(selected.begin(), selected.end(),
                        [&](const QTreeWidgetItem* i) { return i->data(0, orderIdRole).toString() == code; }))
            codes.append(code);
    }
    return codes;
}

QStringList ArticleListView::shownOrderIds() const
{
    QStringList codes;
    // The iterator walks the tree depth-first, children included, and needs a non-const tree.
    for (QTreeWidgetItemIterator it(const_cast<ArticleListView*>(this)); *it; ++it) {
        if (!(*it)->data(0, orderIdRole).isNull())
            codes.append((*it)->data(0, orderIdRole).toString());
    }
    return codes;
}

QTreeWidgetItem* ArticleListView::itemOf(const QString& orderId) const
{
    // An empty id finds nothing, so an empty current code restores no current item.
    if (orderId.isEmpty())
        return nullptr;
    for (QTreeWidgetItemIterator it(const_cast<ArticleListView*>(this)); *it; ++it) {
        if (!(*it)->data(0, orderIdRole).isNull() && (*it)->data(0, orderIdRole).toString() == orderId)
            return *it;
    }
    return nullptr;
}

void ArticleListView::showEntry(const QString& orderId)
{
    QTreeWidgetItem* item = itemOf(orderId);
    if (!item)
        return;
    m_quiet = true;
    // Selects the whole row and scrolls to it without calling back into the window.
    setCurrentItem(item, 0, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollToItem(item);
    m_quiet = false;
}
