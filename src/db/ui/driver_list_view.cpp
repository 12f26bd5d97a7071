#include "db/ui/driver_list_view.h"

#include "db/db_window_texts.h"
#include "db/ui/driver_icons.h"

#include <QHeaderView>
#include <QKeyEvent>

#include <array>

namespace {

constexpr std::array<int, driverListColumnCount> columnWidths = {200, 100, 200, 80, 80, 80, 100};
constexpr int nameRole = Qt::UserRole + 1;
constexpr int groupCount = 8;

} // namespace

DriverListView::DriverListView(QWidget* parent) : QTreeWidget(parent)
{
    setObjectName(QStringLiteral("lvDriver"));
    setColumnCount(driverListColumnCount);
    QStringList headers;
    for (int c = 0; c < driverListColumnCount; ++c)
        headers << shownDbCaption(driverListHeader(c));
    setHeaderLabels(headers);
    for (int c = 0; c < driverListColumnCount; ++c)
        setColumnWidth(c, columnWidths[c]);
    setSortingEnabled(false);
    header()->setSectionsClickable(true);
    header()->setSortIndicatorShown(false);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    connect(header(), &QHeaderView::sectionClicked, this, [this](int column) {
        if (onHeaderClicked)
            onHeaderClicked(column);
    });
    connect(this, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item, int) {
        const QString name = item->data(0, nameRole).toString();
        if (item->data(0, nameRole).isValid() && onEntryChosen)
            onEntryChosen(name);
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
    const QString current = currentItem() ? currentItem()->data(0, nameRole).toString() : QString();
    const std::vector<DriverListEntry> entries = m_entries;
    fill(entries, current);
}

QTreeWidgetItem* DriverListView::entryItem(const DriverListEntry& entry) const
{
    auto* item = new QTreeWidgetItem;
    for (int c = 0; c < driverListColumnCount; ++c)
        item->setText(c, driverListCell(entry, c));
    for (int c = 3; c < driverListColumnCount - 1; ++c)
        item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    item->setData(0, nameRole, entry.name);
    if (m_mode != Mode::Table) {
        const DriverGroupIcon g = driverGroupOf(entry.type, entry.name, entry.isShared());
        item->setIcon(0, driverIcon(g.icon, g.sharedForm));
    }
    return item;
}

void DriverListView::fill(const std::vector<DriverListEntry>& entries, const QString& current)
{
    m_entries = entries;
    const QSignalBlocker block(this);
    clear();
    QTreeWidgetItem* currentItemOfName = nullptr;
    if (m_mode == Mode::Grouped) {
        std::array<QTreeWidgetItem*, groupCount> groups = {};
        for (const DriverListEntry& entry : entries) {
            const int g = static_cast<int>(driverGroupOf(entry.type, entry.name, entry.isShared()).group);
            if (!groups[g]) {
                groups[g] = new QTreeWidgetItem;
                groups[g]->setText(0, shownDbCaption(driverGroupName(static_cast<DriverGroup>(g))));
                QFont bold = groups[g]->font(0);
                bold.setBold(true);
                groups[g]->setFont(0, bold);
                groups[g]->setFlags(Qt::ItemIsEnabled);
                groups[g]->setFirstColumnSpanned(true);
            }
            QTreeWidgetItem* item = entryItem(entry);
            groups[g]->addChild(item);
            if (entry.name == current && !currentItemOfName)
                currentItemOfName = item;
        }
        for (QTreeWidgetItem* group : groups) {
            if (group) {
                addTopLevelItem(group);
                group->setFirstColumnSpanned(true);
                group->setExpanded(true);
            }
        }
    } else {
        for (const DriverListEntry& entry : entries) {
            QTreeWidgetItem* item = entryItem(entry);
            addTopLevelItem(item);
            if (entry.name == current && !currentItemOfName)
                currentItemOfName = item;
        }
    }
    if (currentItemOfName) {
        setCurrentItem(currentItemOfName);
        scrollToItem(currentItemOfName);
    }
}

QStringList DriverListView::selectedNames() const
{
    QStringList names;
    for (QTreeWidgetItemIterator it(const_cast<DriverListView*>(this)); *it; ++it) {
        if ((*it)->isSelected() && (*it)->data(0, nameRole).isValid())
            names << (*it)->data(0, nameRole).toString();
    }
    return names;
}

QTreeWidgetItem* DriverListView::itemOf(const QString& name) const
{
    for (QTreeWidgetItemIterator it(const_cast<DriverListView*>(this)); *it; ++it) {
        if ((*it)->data(0, nameRole).isValid() && (*it)->data(0, nameRole).toString() == name)
            return *it;
    }
    return nullptr;
}

QStringList DriverListView::groupCaptions() const
{
    QStringList captions;
    if (m_mode != Mode::Grouped)
        return captions;
    for (int i = 0; i < topLevelItemCount(); ++i)
        captions << topLevelItem(i)->text(0);
    return captions;
}

void DriverListView::keyPressEvent(QKeyEvent* event)
{
    QTreeWidgetItem* before = currentItem();
    QTreeWidget::keyPressEvent(event);
    QTreeWidgetItem* after = currentItem();
    if (after && after != before && after->data(0, nameRole).isValid() && onEntryChosen)
        onEntryChosen(after->data(0, nameRole).toString());
}
