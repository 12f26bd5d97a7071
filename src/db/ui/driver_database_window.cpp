/*
 * Builds and runs the driver database window: a filter panel, the driver list and an editor side
 * with value grid, gauge and note, all kept in step with m_database. addAction files every action
 * by name in m_actions, so menus and later code look actions up by name. Most actions first call
 * leaveEditedRecord and stop if it returns false. They then change the database and call refresh,
 * which redraws the list, count, filter trees and editor. Long lists are read in slices by a
 * zero-interval timer started from refresh. The destructor unhooks callbacks and deletes widgets
 * before the database and link members go.
 */
#include "db/ui/driver_database_window.h"

#include "db/driver_calculators.h"
#include "db/db_window_texts.h"
#include "db/driver_database_texts.h"
#include "db/driver_edit_leave.h"
#include "db/driver_import.h"
#include "db/driver_sheet.h"
#include "db/driver_ths_import.h"
#include "db/driver_ths_import_texts.h"
#include "db/driver_ts_fit.h"
#include "db/ts_fit_texts.h"
#include "db/ui/driver_filter_panel.h"
#include "db/ui/driver_list_model.h"
#include "db/ui/driver_list_view.h"
#include "db/ui/driver_sheet_print.h"
#include "db/ui/driver_value_grid.h"
#include "links/measurement_link.h"
#include "links/ui/dde_status_panels.h"
#include "print/ui/info_box.h"
#include "print/ui/print_selection_dialog.h"
#include "print/ui/report_output.h"
#include "shell/app_config.h"
#include "shell/app_paths.h"
#include "shell/text_helpers.h"
#include "shell/ui/widget_translation.h"
#include "shell/user_dialogs.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

using Row = DriverValueEditor::Row;

// Shown in a smaller font under the gauge in buildEditorSide; the placement of its marks rests
// only on the spaces inside it.
const QString ebpScale = QStringLiteral("<TL CL>             BR>               HO");

// Hands the characters typed into the note box on as typed keys.
class NoteKeys : public QObject {
public:
    NoteKeys(std::function<void(QChar)> typed, QObject* parent) : QObject(parent), m_typed(std::move(typed))
    {
    }

protected:
    // Each character of the key press's text goes to the callback. The event is then passed on, so
    // the note box still receives the key. Keys without text, such as arrows, send nothing.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            for (QChar c : static_cast<QKeyEvent*>(event)->text())
                m_typed(c);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void(QChar)> m_typed;
};

// A free function so it can be passed to openWeb and openPdf as the way to open an address.
bool openWithSystem(const QUrl& url)
{
    return QDesktopServices::openUrl(url);
}

// The import menu pairs these two arrays by index: entry f of importFormats goes with entry f of
// importNames, and importFiles receives that same f.
constexpr DriverImportFormat importFormats[] = {DriverImportFormat::Spk, DriverImportFormat::SpeakerSim,
                                                DriverImportFormat::WinIsd};
const char* const importNames[] = {".spk", ".sdrv", ".wdr"};

// The window cannot be made smaller.
const QSize minimumWindowSize(850, 510);

} // namespace

DriverDatabaseWindow::DriverDatabaseWindow(const AppConfig& config, UserDialogs& dialogs, LSPtyp& selected,
                                           QWidget* parent)
    : ModuleWindow(QStringLiteral("Tdbeditor"), GetText(texts::DriverDatabaseCaption), minimumWindowSize,
                   parent),
      m_config(config), m_dialogs(dialogs), m_database(config, dialogs, selected),
      m_dde(dialogs, &m_database), m_ddeExecutable(config.system.MessSoftware), m_view(new QComboBox(this))
{
    m_view->setObjectName(QStringLiteral("cbView"));
    m_view->addItems({QStringLiteral("Grouped"), QStringLiteral("List"), QStringLiteral("Table")});

    m_list = new DriverListView(this);
    // While a list read is pending, the zero-interval timer runs readListSlice on each pass of the
    // event loop, so the window keeps responding. setListPaging sets 300 rows for the first page
    // and 5000 rows per slice.
    m_listReader = new QTimer(this);
    m_listReader->setInterval(0);
    connect(m_listReader, &QTimer::timeout, this, [this] { readListSlice(); });
    setListPaging(300, 5000);
    m_count = new QLabel(m_database.listLabel(), this);
    m_count->setObjectName(QStringLiteral("lbCount"));
    m_filter = new DriverFilterPanel(dialogs, this);
    m_sqlLine = new QLineEdit(QStringLiteral("SELECT * FROM "), this);
    m_sqlLine->setObjectName(QStringLiteral("edSql"));

    // buildActions needs m_list, m_view and m_filter to exist already, because it puts m_view in
    // the toolbar and adds actions to the list. It must also run before buildEditorSide, which
    // looks up the Driver Save, Copy and Delete actions.
    buildActions();

    auto* listSide = new QWidget(this);
    auto* listLayout = new QVBoxLayout(listSide);
    listLayout->setContentsMargins(0, 0, 0, 0);
    listLayout->setSpacing(2);
    listLayout->addWidget(m_count);
    listLayout->addWidget(m_list, 1);
    auto* sqlRow = new QHBoxLayout;
    sqlRow->addWidget(m_sqlLine, 1);
    auto* sqlButton = new QToolButton(listSide);
    sqlButton->setDefaultAction(action(QStringLiteral("&SQL")));
    sqlRow->addWidget(sqlButton);
    listLayout->addLayout(sqlRow);

    auto* split = new QSplitter(Qt::Horizontal, this);
    split->addWidget(m_filter);
    split->addWidget(listSide);
    split->addWidget(buildEditorSide());
    split->setStretchFactor(0, 0);
    split->setStretchFactor(1, 1);
    split->setStretchFactor(2, 0);
    split->setSizes({190, 420, 340});
    setCentralWidget(split);

    m_ddePanels = new DdeStatusPanels(m_dde, m_ddeExecutable, this);
    statusBar()->addPermanentWidget(m_ddePanels, 1);
    // Each item the link delivers updates the status panels and reshows the editor part.
    m_dde.onItem = [this](DdeItemKind) {
        m_ddePanels->showState();
        showEditorPart();
    };

    m_database.setFlashHandler([this](bool ok) { m_grid->flash(ok); });
    m_list->onEntryChosen = [this](const QString& name) { chooseEntry(name); };
    m_list->onHeaderClicked = [this](int column) {
        m_database.sortList(column);
        m_list->fill(m_database.list(), m_database.editor().value(Row::Name));
        m_count->setText(m_database.listLabel()); // sorting read the whole list
    };
    // Indices 0 to 2 match Grouped, List and Table in the combo box. The clamp turns an index of
    // -1 (no selection) into 0 before the cast.
    connect(m_view, &QComboBox::currentIndexChanged, this, [this](int index) {
        m_list->setMode(static_cast<DriverListView::Mode>(std::clamp(index, 0, 2)));
    });
    // The first fill comes only after every widget exists, because refresh touches the list,
    // count, filter and editor side.
    refresh();
}

DriverDatabaseWindow::~DriverDatabaseWindow()
{
    // The widgets show the database and the link: they go before them.
    m_dde.onItem = nullptr;
    m_database.setFlashHandler(nullptr);
    // Members are destroyed before the base-class destructor deletes child widgets. Taking the
    // splitter out here deletes the list, filter and grid now, while the members they show still
    // exist.
    delete takeCentralWidget();
    // The status panels sit in the status bar, not in the splitter, so they are deleted on their
    // own.
    delete m_ddePanels;
}

// The object name drops '&' and spaces, so "&SQL" becomes acSQL and "View Trash" becomes
// acViewTrash, while the m_actions key keeps the name as given. Reusing a name replaces the map
// entry. With a null bar the action is placed nowhere and is reached only by name.
QAction* DriverDatabaseWindow::addAction(QToolBar* bar, const QString& name, const QString& caption,
                                         std::function<void()> run)
{
    auto* a = new QAction(caption, this);
    a->setObjectName(QStringLiteral("ac") + QString(name).remove(QLatin1Char('&')).remove(QLatin1Char(' ')));
    connect(a, &QAction::triggered, this, [run = std::move(run)] { run(); });
    if (bar)
        bar->addAction(a);
    m_actions[name] = a;
    return a;
}

// Returns null for a name that was never added.
QAction* DriverDatabaseWindow::action(const QString& name) const
{
    const auto found = m_actions.find(name);
    return found == m_actions.end() ? nullptr : found->second;
}

void DriverDatabaseWindow::buildActions()
{
    QToolBar* bar = addToolBar(QStringLiteral("Driver"));
    bar->setObjectName(QStringLiteral("tbDriver"));
    bar->setMovable(false);
    bar->addWidget(m_view);
    bar->addSeparator();
    addAction(bar, QStringLiteral("All"), QStringLiteral("All"), [this] { untickAndShow(false); });
    addAction(bar, QStringLiteral("View Trash"), QStringLiteral("View Trash"),
              [this] { untickAndShow(true); });
    // refresh follows only when the edit was settled and the search reported success.
    addAction(bar, QStringLiteral("Only Passive"), QStringLiteral("Only Passive"), [this] {
        if (leaveEditedRecord() && m_database.DBSuche(QStringLiteral("RADIATOR")))
            refresh();
    });
    addAction(bar, QStringLiteral("Filter"), QStringLiteral("Filter"), [this] { runFilter(); });
    // No toolbar place: the tool button beside the SQL line uses this action as its default
    // action.
    addAction(nullptr, QStringLiteral("&SQL"), QStringLiteral("&SQL"), [this] { runSqlLine(); });
    bar->addSeparator();
    addAction(bar, QStringLiteral("New"), QStringLiteral("New"), [this] {
        if (!leaveEditedRecord())
            return;
        m_filter->untickAll();
        m_database.newRecord();
        refresh();
    });
    addAction(bar, QStringLiteral("Copy"), QStringLiteral("Copy"), [this] {
        m_filter->untickAll();
        m_database.copyRecord();
        refresh();
    });
    addAction(bar, QStringLiteral("Save"), QStringLiteral("Save"), [this] {
        m_grid->commitOpenEditor();
        m_database.setNote(m_note->toPlainText());
        m_database.save();
        refresh();
    });
    // The names are read before leaveEditedRecord, because settling the edit may refresh the list
    // and change its selection. The same order holds for Un-Delete.
    addAction(bar, QStringLiteral("Delete"), QStringLiteral("Delete"), [this] {
        const QStringList names = m_list->selectedNames();
        if (!leaveEditedRecord())
            return;
        // The filter ticks are cleared only when deleteRecords returns a non-empty list.
        if (!m_database.deleteRecords(names).isEmpty())
            m_filter->untickAll();
        refresh();
    });
    addAction(bar, QStringLiteral("Un-Delete"), QStringLiteral("Un-Delete"), [this] {
        const QStringList names = m_list->selectedNames();
        if (!leaveEditedRecord())
            return;
        if (m_database.unDelete(names))
            m_filter->untickAll();
        refresh();
    });
    addAction(bar, QStringLiteral("Check"), QStringLiteral("Check"), [this] { m_database.check(); });
    addAction(bar, QStringLiteral("Print"), QStringLiteral("Print"), [this] { printSelected(); });
    bar->addSeparator();
    addAction(bar, QStringLiteral("Web"), QStringLiteral("Web"),
              [this] { m_database.openWeb(openWithSystem); });
    addAction(bar, QStringLiteral("PDF"), QStringLiteral("PDF"), [this] {
        m_database.openPdf(openWithSystem);
        showEditorPart();
    });
    addAction(bar, QStringLiteral("Chart"), QStringLiteral("Chart"), [this] { showChart(); });
    addAction(bar, QStringLiteral("Get T-S data (Akustra)"), GetText(texts::ThsImportAction),
              [this] { importThieleSmall(); });
    // The caption comes from GetText, so the action is tied to its text id here rather than
    // through the table below.
    setTextId(addAction(bar, QStringLiteral("T/S from impedance file"), GetText(texts::TsFitAction),
                        [this] {
                            m_grid->commitOpenEditor();
                            m_database.setNote(m_note->toPlainText());
                            fitThieleSmallIntoRecord(m_database, m_dialogs);
                            refresh();
                        }),
              texts::TsFitAction.id);
    // Hidden until offerTakeOver shows it; takeOver hides it again.
    addAction(bar, QStringLiteral("Take over"), QStringLiteral("Take over"), [this] {
        takeOver();
    })->setVisible(false);
    addAction(bar, QStringLiteral("Cloud Sync"), QStringLiteral("Cloud Sync"), [this] {
        if (!leaveEditedRecord())
            return;
        // Without a synchronise callback, Cloud Sync only shows the full list again.
        if (m_synchronise) {
            m_database.finishList(); // the synchronisation writes through a connection of its own
            m_synchronise();
        }
        showAll();
    });

    auto* importButton = new QToolButton(bar);
    importButton->setText(QStringLiteral("Import"));
    importButton->setObjectName(QStringLiteral("btImport"));
    importButton->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(importButton);
    // f runs over the three entries of importFormats and importNames. The action's name is the
    // extension, such as ".spk", and its caption comes from the format.
    for (int f = 0; f < 3; ++f) {
        QAction* a = addAction(nullptr, QString::fromLatin1(importNames[f]),
                               driverImportCaption(importFormats[f]), [this, f] { importFiles(f); });
        menu->addAction(a);
    }
    importButton->setMenu(menu);
    bar->addWidget(importButton);

    // The pop-up menus of the list and of the value editor.
    addAction(nullptr, QStringLiteral("All driver"), QStringLiteral("All driver"),
              [this] { untickAndShow(false); });
    m_list->setContextMenuPolicy(Qt::ActionsContextMenu);
    m_list->addActions({action(QStringLiteral("All driver")), action(QStringLiteral("View Trash")),
                        action(QStringLiteral("Print"))});
    // The grid's pop-up actions trigger the toolbar's Save, Copy and Delete, so both run the same
    // code; each forwarding action captures its target's pointer.
    for (const char* name : {"Save", "Copy", "Delete"}) {
        QAction* a = action(QString::fromLatin1(name));
        addAction(nullptr, QStringLiteral("Driver ") + QString::fromLatin1(name),
                  QStringLiteral("Driver ") + QString::fromLatin1(name), [a] { a->trigger(); });
    }

    // The captions that have German texts.
    const std::pair<const char*, const TextDef*> tagged[] = {
        {"All", &texts::DbAll},           {"View Trash", &texts::DbViewTrash},
        {"Only Passive", &texts::DbOnlyPassive}, {"New", &texts::DbNew},
        {"Copy", &texts::DbCopy},         {"Save", &texts::DbSave},
        {"Delete", &texts::DbDelete},     {"Un-Delete", &texts::DbUnDelete},
        {"Check", &texts::DbCheck},       {"Print", &texts::DbPrint},
        {"Chart", &texts::DbChart},       {"Take over", &texts::DbTakeOver},
        {"Cloud Sync", &texts::DbCloudSync}, {"All driver", &texts::DbAllDrivers},
        {"Driver Save", &texts::DbDriverSave}, {"Driver Copy", &texts::DbDriverCopy},
        {"Driver Delete", &texts::DbDriverDelete}};
    // The names here must match the names given to addAction exactly; otherwise action() yields
    // null.
    for (const auto& [name, text] : tagged)
        setTextId(action(QString::fromLatin1(name)), text->id);

    addToolBarBreak();
    QToolBar* calculators = addToolBar(QStringLiteral("Calculators"));
    calculators->setObjectName(QStringLiteral("tbCalculators"));
    calculators->setMovable(false);
    // Each calculator action captures its index, so runCalculator picks the same entry of
    // driverCalculators.
    for (int i = 0; i < static_cast<int>(driverCalculators.size()); ++i) {
        const QString caption = driverCalculatorCaption(driverCalculators[i]);
        addAction(calculators, caption, caption, [this, i] { runCalculator(i); });
    }
}

QWidget* DriverDatabaseWindow::buildEditorSide()
{
    auto* side = new QWidget(this);
    auto* layout = new QVBoxLayout(side);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);

    auto* head = new QHBoxLayout;
    m_nameLabel = new QLabel(side);
    m_nameLabel->setObjectName(QStringLiteral("lbName"));
    QFont bold = m_nameLabel->font();
    bold.setBold(true);
    m_nameLabel->setFont(bold);
    m_cloudPanel = new QLabel(QStringLiteral("Cloud"), side);
    m_cloudPanel->setObjectName(QStringLiteral("pnCloud"));
    m_cloudPanel->setAlignment(Qt::AlignCenter);
    m_cloudPanel->setMinimumWidth(50);
    m_cloudPanel->setStyleSheet(
        QStringLiteral("QLabel { background-color: #78bef0; color: white; "
                       "font-weight: bold; border: 1px solid #3070b0; padding: 1px 6px; }"));
    head->addWidget(m_nameLabel, 1);
    head->addWidget(m_cloudPanel);
    layout->addLayout(head);

    m_grid = new DriverValueGrid(m_database.editor(), side);
    m_grid->setMinimumWidth(330);
    m_grid->onValueEdited = [this](int row, const QString& text) { editValue(row, text); };
    m_grid->onKeyTyped = [this](QChar key) { m_database.keyTyped(key); };
    m_grid->setContextMenuPolicy(Qt::ActionsContextMenu);
    m_grid->addActions({action(QStringLiteral("Driver Save")), action(QStringLiteral("Driver Copy")),
                        action(QStringLiteral("Driver Delete"))});
    layout->addWidget(m_grid, 3);

    m_ebpBox = new QWidget(side);
    auto* ebp = new QVBoxLayout(m_ebpBox);
    ebp->setContentsMargins(0, 0, 0, 0);
    ebp->setSpacing(0);
    m_ebpGauge = new QProgressBar(m_ebpBox);
    m_ebpGauge->setObjectName(QStringLiteral("pbEbp"));
    // The value shown is clamped into this range by showEbpGauge.
    m_ebpGauge->setRange(20, 120);
    m_ebpGauge->setTextVisible(false);
    m_ebpGauge->setMaximumHeight(12);
    m_ebpGauge->setStyleSheet(QStringLiteral("QProgressBar { border: 1px solid gray; background: white; } "
                                             "QProgressBar::chunk { background-color: lime; }"));
    auto* scale = new QLabel(ebpScale, m_ebpBox);
    scale->setObjectName(QStringLiteral("lbEbpScale"));
    QFont small = scale->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    scale->setFont(small);
    ebp->addWidget(m_ebpGauge);
    ebp->addWidget(scale);
    layout->addWidget(m_ebpBox);

    m_note = new QPlainTextEdit(side);
    m_note->setObjectName(QStringLiteral("meNote"));
    m_note->setPlaceholderText(GetText(texts::DbNote));
    m_note->setMaximumHeight(80);
    // Typed note characters go to keyTyped, just as the grid's onKeyTyped does for keys typed into
    // the grid.
    m_note->installEventFilter(new NoteKeys([this](QChar c) { m_database.keyTyped(c); }, this));
    // Every change of the note goes straight into the database's note. showEditorPart blocks this
    // signal while loading the note, so loading never counts as an edit.
    connect(m_note, &QPlainTextEdit::textChanged, this,
            [this] { m_database.setNote(m_note->toPlainText()); });
    layout->addWidget(m_note, 1);
    return side;
}

// On failure only refresh runs. On success a configured synchronisation runs first, after
// finishList, and then the full list is shown.
bool DriverDatabaseWindow::SetDataBaseFile(const QString& fileName)
{
    if (!m_database.SetDataBaseFile(fileName)) {
        refresh();
        return false;
    }
    if (m_synchronise) {
        m_database.finishList();
        m_synchronise();
    }
    showAll();
    return true;
}

void DriverDatabaseWindow::setCloudSyncEnabled(bool enabled)
{
    m_cloudSync = enabled;
    if (QAction* sync = action(QStringLiteral("Cloud Sync")))
        sync->setEnabled(enabled);
}

void DriverDatabaseWindow::showAll()
{
    if (!m_database.isOpen() || !leaveEditedRecord())
        return;
    m_filter->untickAll();
    m_database.ZeigeAlleundPapierkorb(false);
    refresh();
}

void DriverDatabaseWindow::untickAndShow(bool trash)
{
    if (!m_database.isOpen() || !leaveEditedRecord())
        return;
    m_filter->untickAll();
    m_database.ZeigeAlleundPapierkorb(trash);
    refresh();
}

// Redraws each part of the window from the database. If part of the list is still unread, the
// timer goes on reading it slice by slice.
void DriverDatabaseWindow::refresh()
{
    m_list->fill(m_database.list(), m_database.editor().value(Row::Name));
    m_count->setText(m_database.listLabel());
    m_filter->setTrees(m_database.manufacturers(), m_database.typeCodes());
    showEditorPart();
    if (m_database.listPending())
        m_listReader->start();
}

// The slice is kept at least 1, so a slice of 0 becomes 1 and each timer pass reads something.
void DriverDatabaseWindow::setListPaging(int firstPage, int slice)
{
    m_database.setListFirstPage(firstPage);
    m_listSlice = std::max(slice, 1);
}

void DriverDatabaseWindow::readListSlice()
{
    m_database.readMoreOfList(m_listSlice);
    // Every insertion lays out all rows of the list view again: the rows read are shown once
    // they are four times those shown, and at the end, so that showing the whole list costs
    // little more than one layout of it. The list may also have been finished by an operation
    // in between; its rows show here all the same.
    const std::size_t shown = std::size_t(m_list->listModel()->shownEntries());
    const bool pending = m_database.listPending();
    // For example, with 300 rows shown the appended rows appear once 1200 or more have been read,
    // or when reading ends.
    if (!pending || m_database.list().size() >= 4 * shown) {
        m_list->showAppended();
        m_count->setText(m_database.listLabel());
    }
    if (!pending)
        m_listReader->stop();
}

// After finishList nothing is pending, so readListSlice shows all rows read and stops the timer.
void DriverDatabaseWindow::finishListRead()
{
    m_database.finishList();
    readListSlice();
}

void DriverDatabaseWindow::showEditorPart()
{
    m_grid->showEditor();
    {
        const QSignalBlocker block(m_note);
        m_note->setPlainText(m_database.note());
    }
    const QString name = m_database.editor().value(Row::Name);
    m_nameLabel->setText(ShortenPathForDisplay(name, 35));
    m_nameLabel->setToolTip(name);
    // The cloud mark shows only for a stored record (id not 0) that the database reports as
    // shared.
    m_cloudPanel->setVisible(m_database.editorRecordId() != 0 && m_database.isSharedRecord());
    showEbpGauge();
}

void DriverDatabaseWindow::showEbpGauge()
{
    m_ebpBox->setVisible(m_database.ebpGaugeVisible());
    // A gauge value outside 20..120 is pinned to the nearer end, so 150 shows as 120 and 5 shows
    // as 20.
    m_ebpGauge->setValue(
        std::clamp(m_database.ebpGaugeValue(), m_ebpGauge->minimum(), m_ebpGauge->maximum()));
}

// Returns true at once when nothing changed, with no question asked. Otherwise it returns
// settleDriverEdit's answer. The open cell is committed first, so a value still being typed counts
// as a change.
bool DriverDatabaseWindow::leaveEditedRecord()
{
    m_grid->commitOpenEditor();
    if (!m_database.hasChanges())
        return true;
    m_database.setNote(m_note->toPlainText());
    const bool leave = settleDriverEdit(m_database, m_dialogs);
    // Saved, copied or reloaded: the list and the editor show the database again. Kept: the list
    // goes back to the edited record.
    refresh();
    return leave;
}

// Choosing the record under edit again is ignored, so the user is not asked about it. mayHaveSaved
// is read before leaveEditedRecord clears the changes. A settled edit may have altered the list,
// so it gets a full refresh; otherwise only the editor part is redrawn.
void DriverDatabaseWindow::chooseEntry(const QString& name)
{
    if (name == m_database.editor().value(Row::Name) && m_database.hasChanges())
        return; // the edited record itself
    const bool mayHaveSaved = m_database.hasChanges();
    if (!leaveEditedRecord())
        return;
    m_database.selectEntry(name);
    if (mayHaveSaved)
        refresh();
    else
        showEditorPart();
}

// After writing the value, the grid's key display and the name label follow. Only the type, Fs,
// Qes and Ebp rows trigger a gauge redraw.
void DriverDatabaseWindow::editValue(int row, const QString& text)
{
    m_database.editor().ValueEditorSetValueIndex(row, text, &m_dialogs);
    m_grid->showKeys();
    if (row == Row::Name) {
        m_nameLabel->setText(ShortenPathForDisplay(text, 35));
        m_nameLabel->setToolTip(text);
    }
    if (row == Row::Type || row == Row::Fs || row == Row::Qes || row == Row::Ebp)
        showEbpGauge();
}

// The SQL line takes the database's query text only when the filter ran; refresh always follows.
void DriverDatabaseWindow::runFilter()
{
    if (!m_database.isOpen() || !leaveEditedRecord())
        return;
    if (m_database.runFilter(m_filter->filter(m_database.columnNames())))
        m_sqlLine->setText(m_database.sqlLine());
    refresh();
}

// The busy cursor spans only the query. After a successful query with rows, the first listed
// driver is loaded by its name.
void DriverDatabaseWindow::runSqlLine()
{
    if (!m_database.isOpen() || !leaveEditedRecord())
        return;
    QApplication::setOverrideCursor(Qt::BusyCursor);
    const bool ran = m_database.SQLAbfrage(m_sqlLine->text());
    QApplication::restoreOverrideCursor();
    if (ran && !m_database.list().empty())
        m_database.GeheZumDatensatz(QStringLiteral("BEZ"), m_database.list().front().name, true, false);
    refresh();
}

// The calculator reads editor values through the callback. If it returns a write, that one row is
// set. The change flag is raised only when the result asks for it. The gauge is redrawn either
// way.
void DriverDatabaseWindow::runCalculator(int index)
{
    const DriverCalculator calculator = driverCalculators[index];
    DriverValueEditor& editor = m_database.editor();
    const auto write = runDriverCalculator(
        calculator, [&editor](int row) { return editor.value(row); }, m_dialogs);
    if (write) {
        editor.ValueEditorSetValueIndex(write->row, write->text, &m_dialogs);
        if (write->setsChangeFlag)
            m_database.calculatedValueAccepted();
        m_grid->showEditor();
    }
    showEbpGauge();
}

// A cancelled or empty file choice stops before the user is asked about the edited record. When
// the import yields a driver name, the filter is cleared, all drivers are shown and that record is
// loaded.
void DriverDatabaseWindow::importFiles(int format)
{
    if (!m_database.isOpen())
        return;
    const DriverImportFormat f = importFormats[format];
    const auto file = m_dialogs.openFileName(driverImportCaption(f), QString(), driverImportFilter(f));
    if (!file || file->isEmpty() || !leaveEditedRecord())
        return;
    const QString name = importDriverFiles({*file}, f, m_dialogs, m_database);
    if (!name.isEmpty()) {
        m_filter->untickAll();
        m_database.ZeigeAlleundPapierkorb(false);
        m_database.GeheZumDatensatz(QStringLiteral("BEZ"), name, true, false);
    }
    refresh();
}

// Without a measurement link the callback returns false instead of calling the link.
void DriverDatabaseWindow::importThieleSmall()
{
    m_database.setNote(m_note->toPlainText());
    importMeasuredThieleSmall(
        m_database, [this](QStringList& values) { return m_link && m_link->ImportAkustraTHS(values, m_dialogs); },
        m_dialogs);
    refresh();
}

// With an empty measurement row the user picks a file, which is stored in the record and shown in
// the grid. Existence is checked for both the stored path and the picked one. Without a viewer
// callback nothing opens.
void DriverDatabaseWindow::showChart()
{
    DriverValueEditor& editor = m_database.editor();
    QString file = editor.value(Row::Measurement).trimmed();
    if (file.isEmpty()) {
        const auto chosen = m_dialogs.openFileName(QStringLiteral("Measurement file"), QString(),
                                                   QStringLiteral("Measurement file (*.tes);;All files (*)"));
        if (!chosen || chosen->isEmpty())
            return;
        if (!QFileInfo(*chosen).isFile()) {
            m_dialogs.showErrorBox(GetText(texts::DriverMeasuringFileMissing) + *chosen);
            return;
        }
        editor.ValueEditorSetValueIndex(Row::Measurement, *chosen, &m_dialogs);
        m_grid->showEditor();
        file = *chosen;
    }
    if (!QFileInfo(file).isFile()) {
        m_dialogs.showErrorBox(GetText(texts::DriverMeasuringFileMissing) + file);
        return;
    }
    if (m_viewMeasurement)
        m_viewMeasurement(file);
}

// Stores a one-time handler and shows the Take over action until takeOver runs.
void DriverDatabaseWindow::offerTakeOver(std::function<void(const LSPtyp&)> takeOver, bool askFirst)
{
    m_takeOver = std::move(takeOver);
    m_askBeforeTakeOver = askFirst;
    action(QStringLiteral("Take over"))->setVisible(true);
}

// The handler is moved out and cleared before it runs, so each offer is used once. It runs only
// when the user agreed or no question was needed. The window is brought down whether or not the
// driver was taken.
void DriverDatabaseWindow::takeOver()
{
    const QString name = m_database.editor().value(Row::Name);
    const bool take =
        !m_askBeforeTakeOver || m_dialogs.askYesNo(GetText(texts::DriverCopyToProject) +
                                                   QStringLiteral(" <") + name + QStringLiteral("> ?"));
    auto handler = std::move(m_takeOver);
    m_takeOver = nullptr;
    action(QStringLiteral("Take over"))->setVisible(false);
    if (take && handler)
        handler(m_database.selectedDriver());
    bringWindowDown(this);
}

// The steps run in order: check the selection, choose output, confirm several sheets, settle the
// edit, open output. Names not found are skipped, and a refused job stops the loop. The record
// shown beforehand is loaded again afterwards. The progress box and the final count appear only
// when several drivers are printed.
void DriverDatabaseWindow::printSelected()
{
    const QStringList names = m_list->selectedNames();
    if (names.isEmpty()) {
        m_dialogs.message(UserDialogs::Kind::Warning, GetText(texts::DriverSelectFirst),
                          UserDialogs::Button::Cancel);
        return;
    }
    TDruck druck;
    druck.Formcaption = GetText(texts::DriverPrintHeading);
    druck.DrIndex = m_config.system.Drucker;
    if (!choosePrintSelection(druck, m_dialogs, m_config.datenbank.PdfPfad, this))
        return;
    const bool several = names.size() > 1;
    if (several && !m_dialogs.askYesNo(GetText(texts::DriverPrintAllSelected) + QStringLiteral(" (") +
                                       QString::number(names.size()) + QStringLiteral(")?")))
        return;
    if (!leaveEditedRecord())
        return;
    const QString shown = m_database.editor().value(Row::Name);
    auto out = ReportOutput::open(druck, m_dialogs);
    if (!out)
        return;
    DriverSheetOptions options;
    options.printPrice = m_config.datenbank.DruckePreis;
    options.currency = m_config.system.Waehrung;
    if (several)
        InfoBox::InitBox(this, GetText(texts::DriverPrintProgress), 300);
    int printed = 0;
    for (const QString& name : names) {
        if (!m_database.GeheZumDatensatz(QStringLiteral("BEZ"), name, true, false))
            continue;
        if (several) {
            InfoBox::SetText(name, QString());
            m_dialogs.processEvents();
        }
        if (!out->jobs().startJob(name))
            break;
        printDriverSheet(out->jobs().canvas(), out->page(),
                         driverSheet(m_database.editor(), m_database.note(), options));
        ++printed;
    }
    const bool written = out->close();
    if (several)
        InfoBox::DelBox();
    m_database.GeheZumDatensatz(QStringLiteral("BEZ"), shown, true, false);
    showEditorPart();
    if (several && written)
        m_dialogs.information(GetText(texts::DriverPrintDone) + QString::number(printed));
}

// Runs on every activation. Title and Cloud Sync state follow the configuration each time. The
// table description is read on the first activation only. An unedited record gives way to the
// project's driver when that driver has a different name and can be found.
void DriverDatabaseWindow::activate()
{
    QString caption = GetText(texts::DriverDatabaseCaption);
    if (m_config.system.CloudSync > 0 && m_config.InternetAvailable)
        caption += QStringLiteral(" (Sync Cloud)");
    setWindowTitle(caption);
    if (QAction* sync = action(QStringLiteral("Cloud Sync")))
        sync->setEnabled(m_config.system.CloudSync > 0);
    if (m_firstActivation) {
        m_firstActivation = false;
        const QString path = QDir(dataDir()).filePath(QStringLiteral("_lspdbx.def"));
        const auto fields = readTableDescription(path);
        if (fields)
            m_filter->setDescription(*fields);
        else
            m_dialogs.showErrorBox(GetText(texts::DriverDescriptionMissing) + QDir::toNativeSeparators(path) +
                                   QStringLiteral(">!"));
    }
    if (m_projectDriver && m_database.isOpen()) {
        const QString name = m_projectDriver();
        // A record being edited is not pulled away by coming back to the window.
        if (!name.isEmpty() && name != QLatin1String("?") && name != m_database.editor().value(Row::Name) &&
            !m_database.hasChanges()) {
            if (m_database.GeheZumDatensatz(QStringLiteral("BEZ"), name, true, false))
                refresh();
        }
    }
}

// Deactivation with unsaved changes asks to settle them. m_offering keeps the question box's own
// deactivation from asking a second time.
bool DriverDatabaseWindow::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate) {
        activate();
    } else if (event->type() == QEvent::WindowDeactivate && !m_offering && m_database.hasChanges()) {
        // The question box itself takes the activation away: ask once.
        m_offering = true;
        leaveEditedRecord();
        m_offering = false;
    }
    return ModuleWindow::event(event);
}
