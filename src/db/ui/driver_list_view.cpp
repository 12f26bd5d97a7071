/*
 * Shows the driver entries of a DriverListModel as a tree in three modes and passes the user's
 * choices on through the onEntryChosen and onHeaderClicked callbacks. fill, setMode and
 * showAppended each hand the model its entries or form while the view's own signals are blocked,
 * then make a named entry current. A name that is not yet among the entries is kept in
 * m_awaitedCurrent. showAppended makes it current once it arrives, and any click or key move to
 * another row drops it first. In grouped mode the group rows are spanned and expanded at each
 * fill, and also as they are inserted later.
 */
#include "db/ui/driver_list_view.h"

#include "db/ui/driver_list_model.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QStyledItemDelegate>

#include <algorithm>
#include <array>

namespace {

// Pixel widths in column order; the array's length is driverListColumnCount, so the constructor's
// loop over the columns stays inside it.
constexpr std::array<int, driverListColumnCount> columnWidths = {200, 100, 200, 80, 80, 80, 100};

// Every row has one height, which lets the view place 100 000 rows without measuring each; a
// group row (no icon) takes the height of the entries below it.
class DriverListDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        // Row 0 under this row's first column is a group's first entry, so a group row gets at
        // least an entry's height; an entry has no children, the index is invalid and its own hint
        // stands.
        const QModelIndex first = index.model()->index(0, index.column(), index.siblingAtColumn(0));
        if (first.isValid())
            size.setHeight(std::max(size.height(), QStyledItemDelegate::sizeHint(option, first).height()));
        return size;
    }
};

} // namespace

DriverListView::DriverListView(QWidget* parent) : QTreeView(parent), m_model(new DriverListModel(this))
{
    setObjectName(QStringLiteral("lvDriver"));
    setModel(m_model);
    setItemDelegate(new DriverListDelegate(this));
    // With uniform heights the view measures one row for all, which is why the delegate above
    // lifts group rows to the entries' height.
    setUniformRowHeights(true);
    for (int c = 0; c < driverListColumnCount; ++c)
        setColumnWidth(c, columnWidths[c]);
    // The view never sorts; a header click only reaches onHeaderClicked, and the caller fills the
    // list again in its order.
    setSortingEnabled(false);
    header()->setSectionsClickable(true);
    header()->setSortIndicatorShown(false);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    connect(header(), &QHeaderView::sectionClicked, this, [this](int column) {
        if (onHeaderClicked)
            onHeaderClicked(column);
    });
    // A group that first appears in a later part of the list opens as those shown at the fill.
    connect(m_model, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex& parent, int first, int last) {
        // Only top-level rows in the grouped form are group rows; entries inserted into a group
        // come with a valid parent and need no span.
        if (m_mode != Mode::Grouped || parent.isValid())
            return;
        for (int row = first; row <= last; ++row) {
            setFirstColumnSpanned(row, QModelIndex(), true);
            expand(m_model->index(row, 0));
        }
    });
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        // A click is the user's own choice, so a name still awaited from the fill must no longer
        // take the current row.
        m_awaitedCurrent.clear();
        // Group rows give an invalid name, so clicking one reports nothing.
        const QVariant name = index.data(DriverListModel::nameRole);
        if (name.isValid() && onEntryChosen)
            onEntryChosen(name.toString());
    });
    setMode(Mode::Grouped);
}

void DriverListView::setMode(Mode mode)
{
    m_mode = mode;
    const int icon = mode == Mode::Grouped ? 24 : 16;
    setIconSize(QSize(icon, icon));
    setRootIsDecorated(mode == Mode::Grouped);
    setAlternatingRowColors(mode == Mode::Table);
    setStyleSheet(
        mode == Mode::Table
            ? QStringLiteral("QTreeView::item { border-right: 1px solid #c0c0c0; border-bottom: 1px solid "
                             "#c0c0c0; } QTreeView::item:selected { background: palette(highlight); "
                             "color: palette(highlighted-text); }")
            : QString());
    // The name is read before the model takes its new form, so the same entry can be found again
    // afterwards.
    const QString current = nameAt(currentIndex());
    const QSignalBlocker block(this);
    m_model->setForm(mode == Mode::Grouped, mode != Mode::Table);
    showFilled(current);
}

void DriverListView::fill(const std::vector<DriverListEntry>& entries, const QString& current)
{
    const QSignalBlocker block(this);
    m_model->setEntries(entries, m_mode == Mode::Grouped, m_mode != Mode::Table);
    showFilled(current);
}

void DriverListView::showAppended()
{
    const QSignalBlocker block(this);
    m_model->appendEntries();
    if (!m_awaitedCurrent.isEmpty()) {
        const QModelIndex index = m_model->indexOfName(m_awaitedCurrent);
        if (index.isValid()) {
            m_awaitedCurrent.clear();
            setCurrentIndex(index);
            scrollTo(index);
        }
    }
}

void DriverListView::showFilled(const QString& current)
{
    if (m_mode == Mode::Grouped) {
        for (int row = 0; row < m_model->rowCount(); ++row)
            setFirstColumnSpanned(row, QModelIndex(), true);
        expandAll();
    }
    const QModelIndex index = m_model->indexOfName(current);
    // An empty string is stored when the name was found, so showAppended looks for nothing.
    m_awaitedCurrent = index.isValid() ? QString() : current;
    if (index.isValid()) {
        setCurrentIndex(index);
        scrollTo(index);
    }
}

QStringList DriverListView::selectedNames() const
{
    // Tree order: the group's row first, then the row within it.
    std::vector<std::pair<std::pair<int, int>, int>> chosen;
    for (const QModelIndex& index : selectionModel()->selectedRows()) {
        // Group rows give -1. The size check drops rows that the model still counts after the
        // vector has shrunk.
        const int position = m_model->entryAt(index);
        if (position >= 0 && std::size_t(position) < m_model->entries().size())
            chosen.push_back({{index.parent().row(), index.row()}, position});
    }
    std::sort(chosen.begin(), chosen.end());
    QStringList names;
    names.reserve(static_cast<qsizetype>(chosen.size()));
    for (const auto& c : chosen)
        names << m_model->entries()[c.second].name;
    return names;
}

QModelIndex DriverListView::indexOf(const QString& name) const
{
    return m_model->indexOfName(name);
}

QString DriverListView::nameAt(const QModelIndex& index) const
{
    return index.data(DriverListModel::nameRole).toString();
}

QStringList DriverListView::groupCaptions() const
{
    QStringList captions;
    // Outside the grouped form there are no group rows, so the list is empty.
    if (m_mode != Mode::Grouped)
        return captions;
    for (int row = 0; row < m_model->rowCount(); ++row)
        captions << m_model->index(row, 0).data().toString();
    return captions;
}

void DriverListView::keyPressEvent(QKeyEvent* event)
{
    // A persistent index keeps pointing at the same row if the key handling changes the rows.
    const QPersistentModelIndex before = currentIndex().siblingAtColumn(0);
    QTreeView::keyPressEvent(event);
    if (currentIndex().siblingAtColumn(0) != before)
        m_awaitedCurrent.clear();
    const QModelIndex after = currentIndex().siblingAtColumn(0);
    const QVariant name = after.data(DriverListModel::nameRole);
    // Only a move onto a different entry is reported; landing on a group row or staying put is
    // not.
    if (after.isValid() && after != before && name.isValid() && onEntryChosen)
        onEntryChosen(name.toString());
}
