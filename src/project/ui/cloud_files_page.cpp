/*
 * Shows the files held by a remote store in two stacked views, an icon list and a grouped table,
 * switched by a checkable button. refresh fetches the entries under the busy cursor and sorts them
 * by group. fillViews then rebuilds both views from m_entries, with a caption per group and icons
 * painted in code. Both views share m_selectedId: their selection signals write it, and
 * showSelection writes it back into both views with signals blocked. Upload, download and delete
 * call the store, whose boxes go through a wrapper that lifts the busy cursor while a dialog is
 * open.
 */
#include "project/ui/cloud_files_page.h"

#include "remote/remote_texts.h"
#include "shell/busy_cursor.h"
#include "shell/language_texts.h"

#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QListWidget>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPushButton>
#include <QShowEvent>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

namespace {

// The data role that carries the record id on each row and item; 0 marks group captions and means
// nothing is selected.
constexpr int idRole = Qt::UserRole + 1;
constexpr int largeIcon = 48;
constexpr int smallIcon = 16;
// Widths of the Name, upload date and type columns; the array's size also sets the column count.
constexpr std::array<int, 3> columnWidths = {200, 200, 50};
// Order of the group captions in both views; a group with no entries gets no caption.
constexpr std::array<CloudFileGroup, 4> groupOrder = {CloudFileGroup::Unknown, CloudFileGroup::Project,
                                                      CloudFileGroup::Enclosure, CloudFileGroup::Crossover};

// A design sheet with a loudspeaker on it: the project that ties the ways together.
void drawProject(QPainter& p)
{
    // Drawn in a 32 by 32 space that groupPixmap scales to the wanted size.
    QPainterPath sheet;
    sheet.moveTo(6, 2);
    sheet.lineTo(20, 2);
    sheet.lineTo(26, 8);
    sheet.lineTo(26, 30);
    // The top-right corner is cut off between (20, 2) and (26, 8), and the two lines after the
    // path draw the fold.
    sheet.lineTo(6, 30);
    sheet.closeSubpath();
    p.setPen(QPen(QColor(60, 60, 60), 1.2));
    p.setBrush(QColor(250, 250, 245));
    p.drawPath(sheet);
    p.drawLine(QPointF(20, 2), QPointF(20, 8));
    p.drawLine(QPointF(20, 8), QPointF(26, 8));
    p.setBrush(QColor(120, 80, 45));
    // The loudspeaker on the sheet: a cabinet with a small and a large driver.
    p.drawRect(QRectF(10, 11, 12, 16));
    p.setBrush(QColor(40, 40, 40));
    p.drawEllipse(QPointF(16, 15), 2, 2);
    p.drawEllipse(QPointF(16, 22.5), 3.5, 3.5);
}

// A cabinet in perspective with a tweeter and a woofer on its front.
void drawEnclosure(QPainter& p)
{
    const QColor wood(196, 140, 82);
    p.setPen(QPen(QColor(70, 45, 20), 1.2));
    p.setBrush(wood.lighter(120));
    // Top face, light; then the side face, darker; then the front, so the front is painted over
    // the shared edges.
    p.drawPolygon(QPolygonF({QPointF(5, 7), QPointF(10, 2), QPointF(27, 2), QPointF(22, 7)}));
    p.setBrush(wood.darker(125));
    p.drawPolygon(QPolygonF({QPointF(22, 7), QPointF(27, 2), QPointF(27, 25), QPointF(22, 30)}));
    p.setBrush(wood);
    p.drawRect(QRectF(5, 7, 17, 23));
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(50, 50, 50));
    p.drawEllipse(QPointF(13.5, 12), 2.5, 2.5);
    p.drawEllipse(QPointF(13.5, 22.5), 5.5, 5.5);
    p.setBrush(QColor(120, 120, 120));
    // Centre of the woofer.
    p.drawEllipse(QPointF(13.5, 22.5), 1.8, 1.8);
}

// A board with a coil in series and a capacitor across: the passive crossover.
void drawCrossover(QPainter& p)
{
    p.setPen(QPen(QColor(20, 80, 30), 1));
    p.setBrush(QColor(70, 150, 80));
    p.drawRoundedRect(QRectF(2, 5, 28, 22), 3, 3);
    QPen wire(QColor(240, 200, 90), 1.6);
    p.setPen(wire);
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(3, 11), QPointF(7, 11));
    for (int turn = 0; turn < 4; ++turn)
        p.drawArc(QRectF(7 + turn * 3.5, 8, 3.5, 6), 0, 180 * 16);
    p.drawLine(QPointF(21, 11), QPointF(29, 11));
    p.drawLine(QPointF(24, 11), QPointF(24, 17));
    p.setPen(QPen(QColor(240, 240, 240), 2));
    // The two plates of the capacitor, fed from the wire above and tied to the bottom line below.
    p.drawLine(QPointF(20, 17), QPointF(28, 17));
    p.drawLine(QPointF(20, 20), QPointF(28, 20));
    p.setPen(wire);
    p.drawLine(QPointF(24, 20), QPointF(24, 24));
    p.drawLine(QPointF(3, 24), QPointF(29, 24));
}

QPixmap groupPixmap(CloudFileGroup group, int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // Example: size 48 scales by 1.5, so the 32-unit drawing fills the pixmap.
    p.scale(size / 32.0, size / 32.0);
    switch (group) {
    case CloudFileGroup::Project:
        drawProject(p);
        break;
    case CloudFileGroup::Enclosure:
        drawEnclosure(p);
        break;
    case CloudFileGroup::Crossover:
        drawCrossover(p);
        break;
    case CloudFileGroup::Unknown:
        break; // an entry of no known type has no picture; the blank keeps the icons aligned
    }
    return pixmap;
}

QIcon groupIcon(CloudFileGroup group)
{
    QIcon icon;
    // Three sizes, so that Qt can pick a close one for the 16-pixel table and the 48-pixel list.
    for (const int size : {smallIcon, 32, largeIcon})
        icon.addPixmap(groupPixmap(group, size));
    return icon;
}

// Takes the font by value and returns the bold copy.
QFont boldFont(QFont font)
{
    font.setBold(true);
    return font;
}

} // namespace

// Remote operations run under the busy cursor, but a box or file dialog that the store opens in
// the middle of one must show the normal cursor: the user has to aim at it.
class CloudFilesPage::CursorAwareDialogs : public UserDialogs {
public:
    explicit CursorAwareDialogs(UserDialogs& inner) : m_inner(inner) {}

    void showErrorBox(const QString& text) override
    {
        const NormalCursor normal;
        m_inner.showErrorBox(text);
    }
    Button message(Kind kind, const QString& text, Buttons buttons) override
    {
        const NormalCursor normal;
        return m_inner.message(kind, text, buttons);
    }
    std::optional<QString> inputBox(const QString& caption, const QString& prompt,
                                    const QString& preset) override
    {
        const NormalCursor normal;
        return m_inner.inputBox(caption, prompt, preset);
    }
    std::optional<QString> openFileName(const QString& caption, const QString& directory,
                                        const QString& filter) override
    {
        const NormalCursor normal;
        return m_inner.openFileName(caption, directory, filter);
    }
    std::optional<QString> saveFileName(const QString& caption, const QString& directory,
                                        const QString& filter) override
    {
        const NormalCursor normal;
        return m_inner.saveFileName(caption, directory, filter);
    }
    std::optional<QString> folderName(const QString& caption, const QString& directory) override
    {
        const NormalCursor normal;
        return m_inner.folderName(caption, directory);
    }
    // These two open no dialog, so they keep the busy cursor.
    void progress(const QString& text) override { m_inner.progress(text); }
    void processEvents() override { m_inner.processEvents(); }

private:
    // Lifts the busy cursor for its life and puts it back afterwards.
    class NormalCursor {
    public:
        // Lifts the override cursor only when isBusy() reports one, and keeps that in m_lifted so
        // that the destructor puts a wait cursor back only in that case.
        NormalCursor() : m_lifted(isBusy())
        {
            if (m_lifted)
                QGuiApplication::restoreOverrideCursor();
        }
        ~NormalCursor()
        {
            if (m_lifted)
                QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        }
        // A copy would put the cursor back a second time, so copying is removed.
        NormalCursor(const NormalCursor&) = delete;
        NormalCursor& operator=(const NormalCursor&) = delete;

    private:
        bool m_lifted;
    };

    // A reference: the wrapped dialogs must outlive the page.
    UserDialogs& m_inner;
};

// m_store is handed *m_dialogs, the wrapper, so every box the store shows gets the cursor
// handling. Because members are built in declaration order, m_dialogs must be declared before
// m_store.
CloudFilesPage::CloudFilesPage(const AppConfig& config, RemoteConnectionValues remote, UserDialogs& dialogs,
                               QWidget* parent)
    : QWidget(parent), m_config(config), m_dialogs(std::make_unique<CursorAwareDialogs>(dialogs)),
      m_store(config, std::move(remote), *m_dialogs), m_views(new QStackedWidget(this)),
      m_table(new QTreeWidget(m_views)), m_icons(new QListWidget(m_views))
{
    setObjectName(QStringLiteral("tsCloudFiles"));

    m_table->setObjectName(QStringLiteral("lvCloudTable"));
    m_table->setColumnCount(static_cast<int>(columnWidths.size()));
    m_table->setHeaderLabels(
        {QStringLiteral("Name"), GetText(texts::CloudUploadDate), GetText(texts::CloudFileType)});
    for (int c = 0; c < static_cast<int>(columnWidths.size()); ++c)
        m_table->setColumnWidth(c, columnWidths[static_cast<std::size_t>(c)]);
    // Without a stretching last column, the fixed widths stay as set.
    m_table->header()->setStretchLastSection(false);
    m_table->setIconSize(QSize(smallIcon, smallIcon));
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    // A flat table: group nodes show no expand marker and the user cannot fold them.
    m_table->setRootIsDecorated(false);
    m_table->setItemsExpandable(false);

    m_icons->setObjectName(QStringLiteral("lvCloudIcons"));
    m_icons->setViewMode(QListView::IconMode);
    m_icons->setMovement(QListView::Static);
    m_icons->setResizeMode(QListView::Adjust);
    m_icons->setWrapping(true);
    m_icons->setWordWrap(true);
    m_icons->setSpacing(6);
    m_icons->setIconSize(QSize(largeIcon, largeIcon));
    m_icons->setSelectionMode(QAbstractItemView::SingleSelection);
    // Viewport resizes reach eventFilter, which fits the captions again.
    m_icons->viewport()->installEventFilter(this);

    m_views->addWidget(m_icons);
    m_views->addWidget(m_table);

    connect(m_table, &QTreeWidget::itemSelectionChanged, this, [this] {
        const QList<QTreeWidgetItem*> selected = m_table->selectedItems();
        // An empty selection sets the id to 0. Group nodes carry no id and cannot be selected,
        // since they are only enabled.
        m_selectedId = selected.isEmpty() ? 0 : selected.first()->data(0, idRole).toInt();
    });
    connect(m_icons, &QListWidget::itemSelectionChanged, this, [this] {
        const QList<QListWidgetItem*> selected = m_icons->selectedItems();
        m_selectedId = selected.isEmpty() ? 0 : selected.first()->data(idRole).toInt();
    });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(
        addButton(QStringLiteral("btnCloudUpload"), QStringLiteral("Upload"), [this] { upload(); }));
    buttons->addWidget(
        addButton(QStringLiteral("btnCloudDownload"), QStringLiteral("Download"), [this] { download(); }));
    buttons->addWidget(addButton(QStringLiteral("btnCloudDelete"), GetText(QStringLiteral("Delete"), 404),
                                 [this] { deleteSelected(); }));
    buttons->addWidget(
        addButton(QStringLiteral("btnCloudRefresh"), GetText(texts::CloudRefresh), [this] { refresh(); }));
    // No click action; the button acts through its toggled signal below.
    m_tableButton = addButton(QStringLiteral("btnCloudTable"), GetText(texts::CloudTable), {});
    m_tableButton->setCheckable(true);
    connect(m_tableButton, &QPushButton::toggled, this, [this](bool table) { setTableMode(table); });
    buttons->addWidget(m_tableButton);
    buttons->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(m_views, 1);
    // Starts in the icon view; the unchecked button matches false, so this call switches directly.
    setTableMode(false);
}

CloudFilesPage::~CloudFilesPage() = default;

QPushButton* CloudFilesPage::addButton(const QString& objectName, const QString& text,
                                       const std::function<void()>& action)
{
    auto* button = new QPushButton(text, this);
    button->setObjectName(objectName);
    if (action)
        connect(button, &QPushButton::clicked, this, action);
    return button;
}

bool CloudFilesPage::serviceOn() const
{
    // Both the sync setting and internet availability are required.
    return m_config.system.CloudSync != 0 && m_config.InternetAvailable;
}

void CloudFilesPage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A window coming back from the task bar is no change of page.
    if (!event->spontaneous())
        activatePage();
}

void CloudFilesPage::activatePage()
{
    // The store's guard would tell the user that the service is off; opening the page is no
    // request of the user's, so it stays silent here.
    if (serviceOn())
        refresh();
}

void CloudFilesPage::refresh()
{
    std::optional<std::vector<CloudFileEntry>> found;
    {
        const BusyCursor busy;
        // The inner block ends the busy cursor before the views are refilled. A failed call gives
        // nullopt.
        found = m_store.CloudFilesViewAll();
    }
    // An empty result leaves the list as it was.
    if (!found || found->empty())
        return;
    m_entries = std::move(*found);
    // stable_sort keeps the store's order within a group, and leaves each group as one contiguous
    // run that fillViews walks.
    std::stable_sort(m_entries.begin(), m_entries.end(),
                     [](const CloudFileEntry& a, const CloudFileEntry& b) {
                         return static_cast<int>(a.group) < static_cast<int>(b.group);
                     });
    // The selection stays on its record while that is still listed.
    const bool listed = std::any_of(m_entries.begin(), m_entries.end(),
                                    [this](const CloudFileEntry& e) { return e.id == m_selectedId; });
    if (!listed)
        m_selectedId = 0;
    fillViews();
}

void CloudFilesPage::upload()
{
    bool stored = false;
    {
        const BusyCursor busy;
        // The list is read again only when the store reports the upload as stored.
        stored = m_store.spCloudFileUploadClick(static_cast<int>(m_entries.size()));
    }
    if (stored)
        refresh();
}

void CloudFilesPage::download()
{
    bool written = false;
    {
        const BusyCursor busy;
        // With nothing selected, the id sent is "0".
        written = m_store.CloudFileDownload(QString::number(m_selectedId));
    }
    if (written)
        selectEntry(0);
}

void CloudFilesPage::deleteSelected()
{
    // The id is read once, so the request and the check after it use the same record.
    const int id = m_selectedId;
    {
        const BusyCursor busy;
        m_store.CloudFileDelete(QString::number(id));
    }
    // A failed delete has shown its box; the list is read again either way, unless nothing was
    // selected or the store refused to work at all.
    if (id == 0 || !serviceOn())
        return;
    refresh();
    // The refresh keeps the selection while the record is still listed; this call clears it
    // afterwards.
    selectEntry(0);
}

void CloudFilesPage::setTableMode(bool table)
{
    // Example: setTableMode(true) with the button unchecked checks the button. Its toggled(true)
    // signal calls setTableMode(true) again, which passes this test and switches the view, so the
    // view is switched only once.
    if (m_tableButton->isChecked() != table) {
        m_tableButton->setChecked(table); // comes back through toggled
        return;
    }
    m_views->setCurrentWidget(table ? static_cast<QWidget*>(m_table) : m_icons);
    // The newly shown view marks the same record as the other one.
    showSelection();
}

bool CloudFilesPage::tableMode() const
{
    return m_tableButton->isChecked();
}

void CloudFilesPage::fillViews()
{
    // Without the blockers, clearing the views would fire itemSelectionChanged and reset
    // m_selectedId to 0 before showSelection could use it.
    const QSignalBlocker blockTable(m_table);
    const QSignalBlocker blockIcons(m_icons);
    m_table->clear();
    m_icons->clear();
    for (const CloudFileGroup group : groupOrder) {
        const auto first = std::find_if(m_entries.begin(), m_entries.end(),
                                        [group](const CloudFileEntry& e) { return e.group == group; });
        if (first == m_entries.end())
            continue;
        const QString caption = cloudFileGroupCaption(group);
        const QIcon icon = groupIcon(group);

        auto* node = new QTreeWidgetItem(m_table, {caption});
        node->setFont(0, boldFont(node->font(0)));
        // Enabled but not selectable, and spanning all three columns.
        node->setFlags(Qt::ItemIsEnabled);
        node->setFirstColumnSpanned(true);
        auto* header = new QListWidgetItem(caption, m_icons);
        // Disabled, so that neither a click nor the keys nor the focus make a caption current;
        // its own colour keeps it from looking greyed out.
        header->setFont(boldFont(header->font()));
        header->setFlags(Qt::NoItemFlags);
        header->setForeground(m_icons->palette().brush(QPalette::Active, QPalette::Text));
        header->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        // Id 0 lets fitGroupHeaders find the captions. showSelection never matches them, because
        // it returns early on 0.
        header->setData(idRole, 0);

        // The run stops at the first entry of another group; this holds only because refresh
        // sorted by group.
        for (auto it = first; it != m_entries.end() && it->group == group; ++it) {
            auto* row = new QTreeWidgetItem(node, {it->caption, it->stand, it->typ});
            row->setIcon(0, icon);
            row->setData(0, idRole, it->id);
            auto* item = new QListWidgetItem(icon, it->caption, m_icons);
            item->setData(idRole, it->id);
            // The tooltip gives the upload date and type, which the icon view does not show.
            item->setToolTip(it->stand + QLatin1Char(' ') + it->typ);
        }
        node->setExpanded(true);
    }
    // Captions are sized before the selection is marked again in the rebuilt views.
    fitGroupHeaders();
    showSelection();
}

void CloudFilesPage::selectEntry(int id)
{
    m_selectedId = id;
    showSelection();
}

void CloudFilesPage::showSelection()
{
    const QSignalBlocker blockTable(m_table);
    const QSignalBlocker blockIcons(m_icons);
    m_table->clearSelection();
    m_icons->clearSelection();
    if (m_selectedId == 0)
        return;
    // The iterator visits the group nodes and their rows. Nodes have no id, so they read as 0 and
    // never match here.
    for (QTreeWidgetItemIterator it(m_table); *it; ++it) {
        if ((*it)->data(0, idRole).toInt() == m_selectedId) {
            m_table->setCurrentItem(*it);
            (*it)->setSelected(true);
        }
    }
    for (int row = 0; row < m_icons->count(); ++row) {
        QListWidgetItem* item = m_icons->item(row);
        if (item->data(idRole).toInt() == m_selectedId) {
            m_icons->setCurrentItem(item);
            item->setSelected(true);
        }
    }
}

// In the icon view a group caption takes a line of its own: as wide as the view, it makes the
// flow of icons wrap before and after it.
void CloudFilesPage::fitGroupHeaders()
{
    // Example: a 400-wide viewport with spacing 6 gives 400 - 12 - 1 = 387. A narrow view still
    // gets at least 100.
    const int width = std::max(m_icons->viewport()->width() - 2 * m_icons->spacing() - 1, 100);
    const int height = m_icons->fontMetrics().height() + 8;
    for (int row = 0; row < m_icons->count(); ++row) {
        QListWidgetItem* item = m_icons->item(row);
        if (item->data(idRole).toInt() == 0)
            item->setSizeHint(QSize(width, height));
    }
}

bool CloudFilesPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_icons->viewport() && event->type() == QEvent::Resize)
        fitGroupHeaders();
    // The base filter lets the resize go on to the viewport.
    return QWidget::eventFilter(watched, event);
}
