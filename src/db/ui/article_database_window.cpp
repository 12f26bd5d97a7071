/*
 * Ties an ArticleDatabase to a list view, a value grid and a count label. Nearly every operation
 * first runs leaveEditedRecord, which commits the grid's pending edit and settles unsaved changes.
 * Only then does it ask the database to act and call refresh, which refills the list from the
 * database and selects the last selected order id again. m_trash records whether the Trash view is
 * shown. m_cloudSync, read again from the settings at each activation, gates the Cloud action.
 */
#include "db/ui/article_database_window.h"

#include "db/article_database_texts.h"
#include "db/db_window_texts.h"
#include "db/record_edit_leave.h"
#include "db/ui/article_list_view.h"
#include "db/ui/article_value_grid.h"
#include "shell/app_config.h"
#include "shell/language_texts.h"
#include "shell/ui/widget_translation.h"
#include "shell/user_dialogs.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QProgressDialog>
#include <QSplitter>
#include <QToolBar>
#include <QVBoxLayout>

#include <memory>

namespace {

// The busy cursor while a long operation runs.
struct BusyCursor {
    // Sets the override cursor on construction and restores it on destruction, so the cursor
    // returns even on an early return. Copying is deleted so that each set is matched by exactly
    // one restore.
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

} // namespace

// Members are built in their declared order, and m_grid is built from m_database.editor(), so
// m_database must stay declared before m_grid. The list and the grid start without a parent; the
// splitter below takes them over.
ArticleDatabaseWindow::ArticleDatabaseWindow(const AppConfig& config, UserDialogs& dialogs, QWidget* parent)
    : ModuleWindow(QStringLiteral("TBauteildb"), QString(), QSize(420, 480), parent), m_config(config),
      m_database(config, dialogs), m_dialogs(dialogs), m_view(new QComboBox(this)),
      m_list(new ArticleListView), m_grid(new ArticleValueGrid(m_database.editor())), m_count(new QLabel)
{
    buildActions();
    m_view->setObjectName(QStringLiteral("cbView"));
    // The index is cast straight to ArticleListView::Mode, so the order of these items must match
    // the order of its enumerators.
    m_view->addItems({QStringLiteral("Grouped"), QStringLiteral("List"), QStringLiteral("Table")});
    QToolBar* bar = addToolBar(QStringLiteral("View"));
    bar->setObjectName(QStringLiteral("tbView"));
    bar->setMovable(false);
    bar->addWidget(m_view);
    connect(m_view, &QComboBox::currentIndexChanged, this, [this](int index) {
        // A negative index means the combo has no current item, so nothing is cast.
        if (index >= 0)
            m_list->setMode(static_cast<ArticleListView::Mode>(index));
    });

    auto* top = new QWidget;
    auto* topLayout = new QVBoxLayout(top);
    topLayout->setContentsMargins(0, 0, 0, 0);
    topLayout->setSpacing(2);
    topLayout->addWidget(m_list, 1);
    m_count->setObjectName(QStringLiteral("lbArticleCount"));
    topLayout->addWidget(m_count);
    // No child may collapse to nothing. The stretch factors give any extra height to the list and
    // keep the grid at its own size.
    auto* split = new QSplitter(Qt::Vertical);
    split->setChildrenCollapsible(false);
    split->addWidget(top);
    split->addWidget(m_grid);
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 0);
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(split);
    setCentralWidget(central);

    // A click in the list reaches entryChosen, which settles the edit before it switches records.
    m_list->setEntryChosen([this](const QString& orderId) { entryChosen(orderId); });
    resize(780, 640);
    // The caption starts without the cloud suffix; changeEvent adds the suffix when the window is
    // activated.
    renewCaption(false);
    refresh();
}

void ArticleDatabaseWindow::buildActions()
{
    QToolBar* bar = addToolBar(QStringLiteral("Articles"));
    bar->setObjectName(QStringLiteral("tbArticles"));
    bar->setMovable(false);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Creates a text-only button, names it so it can be found, and binds it to a member function.
    // It returns the action so the caller can attach its catalog text id.
    auto add = [&](const QString& name, const QString& text, void (ArticleDatabaseWindow::*run)()) {
        QAction* action = bar->addAction(text);
        action->setObjectName(name);
        connect(action, &QAction::triggered, this, [this, run] { (this->*run)(); });
        return action;
    };
    // m_new and m_cloud are kept because enableActions switches them; every other action stays
    // enabled.
    m_new = add(QStringLiteral("acNew"), GetText(texts::ArticleGroupNew), &ArticleDatabaseWindow::newArticle);
    setTextId(m_new, texts::ArticleGroupNew.id);
    setTextId(add(QStringLiteral("acCopy"), QStringLiteral("Copy"), &ArticleDatabaseWindow::copyArticle),
              texts::DbCopy.id);
    setTextId(add(QStringLiteral("acSave"), QStringLiteral("Save"), &ArticleDatabaseWindow::saveArticle),
              texts::DbSave.id);
    setTextId(add(QStringLiteral("acDelete"), QStringLiteral("Delete"), &ArticleDatabaseWindow::deleteSelected),
              texts::DbDelete.id);
    setTextId(add(QStringLiteral("acUnDelete"), QStringLiteral("Un-delete"),
                  &ArticleDatabaseWindow::unDeleteSelected),
              texts::DbUnDeleteArticle.id);
    bar->addSeparator();
    setTextId(add(QStringLiteral("acViewAll"), QStringLiteral("View all parts"), &ArticleDatabaseWindow::showAll),
              texts::DbViewAllParts.id);
    setTextId(add(QStringLiteral("acViewTrash"), QStringLiteral("View Trash"), &ArticleDatabaseWindow::showTrash),
              texts::DbViewTrash.id);
    bar->addSeparator();
    setTextId(add(QStringLiteral("acImportFile"), QStringLiteral("I-File"), &ArticleDatabaseWindow::importArticles),
              texts::DbImportFile.id);
    m_cloud =
        add(QStringLiteral("acSyncCloud"), QStringLiteral("Cloud"), &ArticleDatabaseWindow::synchronise);
    setTextId(add(QStringLiteral("acTypesHelp"), QStringLiteral("Article types"),
                  &ArticleDatabaseWindow::showTypesHelp),
              texts::DbArticleTypes.id);
    // Called before the constructor adds the View tool bar, so that bar starts a new row below
    // this one.
    addToolBarBreak();
    // Needs m_new and m_cloud, so it can only run after both actions exist.
    enableActions();
}

void ArticleDatabaseWindow::enableActions()
{
    // New needs an open database; Cloud follows only the sync flag.
    m_new->setEnabled(m_database.isOpen());
    m_cloud->setEnabled(m_cloudSync);
}

void ArticleDatabaseWindow::changeEvent(QEvent* event)
{
    // Runs each time the window becomes active. The caption suffix also needs an available
    // internet connection, while the Cloud button needs only the setting.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        // The synchronisation may have been switched on or off in the settings meanwhile.
        m_cloudSync = m_config.system.CloudSync > 0;
        enableActions();
        renewCaption(m_cloudSync && m_config.InternetAvailable);
    }
    ModuleWindow::changeEvent(event);
}

void ArticleDatabaseWindow::renewCaption(bool cloudSync)
{
    QString caption = GetText(texts::ArticleDatabaseCaption);
    if (cloudSync)
        caption += QStringLiteral(" (Sync Cloud)");
    setWindowTitle(caption);
}

bool ArticleDatabaseWindow::SetDataBaseFile(const QString& fileName)
{
    // A new file always starts in the All view. The synchronisation runs only when the file opened
    // and one was set, and the All view is then loaded from the synchronised data.
    m_trash = false;
    const bool opened = m_database.SetDataBaseFile(fileName);
    if (opened && m_synchronise) {
        m_synchronise();
        m_database.ZeigeAlleArtikel(false);
    }
    // These run even when opening failed, so the New button turns off and the list empties.
    enableActions();
    refresh();
    return opened;
}

void ArticleDatabaseWindow::setCloudSyncEnabled(bool enabled)
{
    m_cloudSync = enabled;
    enableActions();
}

void ArticleDatabaseWindow::refresh()
{
    // The editor holds no record yet (record id 0), so the list is filled first to learn which
    // entry the current mode and sort show first. For example, in Grouped mode that is the first
    // capacitor, not list().front(). The fill below then runs a second time.
    if (m_database.isOpen() && m_database.editorRecordId() == 0 && !m_database.list().empty()) {
        // The first time the list fills, the editor shows its first article.
        m_list->fill(m_database.list());
        const QStringList shown = m_list->shownOrderIds();
        if (!shown.isEmpty())
            m_database.selectEntry(shown.front());
    }
    if (!m_database.isOpen()) {
        // A file that failed to open shows nothing of the one before.
        m_list->fill({});
        m_count->setText(GetText(texts::ArticleCount) + QStringLiteral(": 0"));
        return;
    }
    // showEntry selects quietly, so the list's choose callback does not re-enter entryChosen.
    m_list->fill(m_database.list());
    m_count->setText(m_database.listLabel());
    m_list->showEntry(m_database.lastSelectedOrderId());
    m_grid->showEditor();
}

void ArticleDatabaseWindow::entryChosen(const QString& orderId)
{
    // A cell still being edited must reach the record before hasChanges is asked.
    m_grid->commitEdit();
    // Clicking the record under edit again asks nothing and keeps the edit.
    if (orderId == m_database.lastSelectedOrderId() && m_database.hasChanges())
        return; // the edited record itself
    if (!leaveEditedRecord())
        return;
    m_database.selectEntry(orderId);
    refresh();
}

bool ArticleDatabaseWindow::leaveEditedRecord()
{
    m_grid->commitEdit();
    if (!m_database.hasChanges())
        return true;
    const bool leave = settleArticleEdit(m_database, m_dialogs);
    // Saved, copied or reloaded: the list and the editor show the database again. Kept: the list
    // goes back to the edited record, the editor keeps the edit.
    refresh();
    return leave;
}

bool ArticleDatabaseWindow::event(QEvent* event)
{
    // The flag is cleared after the question returns. The answer is not used, because the
    // deactivation goes ahead either way.
    if (event->type() == QEvent::WindowDeactivate && !m_offering && m_database.hasChanges()) {
        // The question box itself takes the activation away: ask once.
        m_offering = true;
        m_grid->commitEdit();
        leaveEditedRecord();
        m_offering = false;
    }
    return ModuleWindow::event(event);
}

void ArticleDatabaseWindow::showAll()
{
    if (!m_database.isOpen())
        return;
    // A cancelled leave keeps the current view and record.
    if (!leaveEditedRecord())
        return;
    m_trash = false;
    m_database.ZeigeAlleArtikel(false);
    refresh();
}

void ArticleDatabaseWindow::showTrash()
{
    if (!m_database.isOpen())
        return;
    if (!leaveEditedRecord())
        return;
    // The Trash view stays marked until a later view, a new or copied record, a restore, an import
    // or a new file clears it.
    m_trash = true;
    m_database.ZeigeAlleArtikel(true);
    refresh();
}

void ArticleDatabaseWindow::newArticle()
{
    if (!leaveEditedRecord())
        return;
    // The flag is cleared only when the database actually made the record.
    if (m_database.newRecord())
        m_trash = false;
    refresh();
}

void ArticleDatabaseWindow::copyArticle()
{
    if (!leaveEditedRecord())
        return;
    if (m_database.copyRecord())
        m_trash = false;
    refresh();
}

void ArticleDatabaseWindow::saveArticle()
{
    m_grid->commitEdit();
    m_database.save();
    refresh();
}

void ArticleDatabaseWindow::deleteSelected()
{
    if (!m_database.isOpen())
        return;
    // The selection is read before the leave, because the refresh inside leaveEditedRecord refills
    // the list and can change it.
    const QStringList selected = m_list->selectedOrderIds();
    if (!leaveEditedRecord())
        return;
    m_database.deleteRecords(selected);
    refresh();
}

void ArticleDatabaseWindow::unDeleteSelected()
{
    // Read before the leave for the same reason as in deleteSelected.
    const QStringList selected = m_list->selectedOrderIds();
    if (!leaveEditedRecord())
        return;
    if (m_database.unDelete(selected))
        m_trash = false; // the All view is shown after a restore
    refresh();
}

void ArticleDatabaseWindow::showTypesHelp()
{
    m_dialogs.information(GetText(texts::ArticleTypesHelp));
}

void ArticleDatabaseWindow::importArticles()
{
    // Thanks to the short-circuit, the leave question is only asked when a database is open.
    if (!m_database.isOpen() || !leaveEditedRecord())
        return;
    // The dialog starts in the folder of the open database file.
    const std::optional<QString> file = m_dialogs.openFileName(
        QStringLiteral("Import article"), QFileInfo(m_database.databaseFile()).absolutePath(),
        QStringLiteral("Import (*.art);;All / Alle (*.*)"));
    if (!file)
        return;
    {
        // More than a few articles show their progress with Cancel; a cancel takes the file back.
        constexpr int fewArticles = 20;
        // The dialog and the cursor live only in this block, so both are gone before refresh. The
        // cursor, declared later, is restored first.
        std::unique_ptr<QProgressDialog> shown;
        const BusyCursor busy;
        // The callback returns true to go on and false to stop. The dialog is made on the first
        // call whose total exceeds 20: a total of 15 never shows it and always returns true, while
        // a total of 100 shows it at once.
        m_database.importArticleFile(*file, [this, &shown](int done, int total) {
            if (!shown && total > fewArticles) {
                shown = std::make_unique<QProgressDialog>(GetText(texts::DbImportingArticles),
                                                          QProgressDialog::tr("Cancel"), 0, total, this);
                shown->setObjectName(QStringLiteral("dlgImportProgress"));
                shown->setWindowModality(Qt::WindowModal);
                shown->setMinimumDuration(0);
                // Without auto-reset, the dialog does not reset when done reaches total; it stays
                // until the block ends.
                shown->setAutoReset(false);
                shown->show();
            }
            if (!shown)
                return true;
            shown->setValue(done);
            return !shown->wasCanceled();
        });
    }
    // An import always switches to the All view, even when it was cancelled.
    m_trash = false;
    refresh();
}

void ArticleDatabaseWindow::synchronise()
{
    // The leave is checked last, so no question comes up when the synchronisation cannot run
    // anyway.
    if (!m_database.isOpen() || !m_cloudSync || !m_synchronise || !leaveEditedRecord())
        return;
    {
        const BusyCursor busy;
        m_synchronise();
    }
    showAll();
}
