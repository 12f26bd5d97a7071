/*
 * Shows a project through a ProjectEditor, on four tabs: project, cost, files and notes. A fifth
 * tab for the cloud can be added. Buttons, menus and shortcuts call the editor, and the editor's
 * projectChanged signal calls refresh(). refresh() fills every tab with m_showing set, so the
 * widgets' change handlers do not write the shown values back. A one-second timer recalculates the
 * cost when the editor asks for it and refreshes the tabs. Other modules are reached only through
 * the m_links callbacks, and each callback is tested before it is called.
 */
#include "project/ui/project_window.h"

#include "print/print_texts.h"
#include "project/project_window_captions.h"
#include "print/ui/print_selection_dialog.h"
#include "print/ui/report_output.h"
#include "project/project_print.h"
#include "project/project_window_texts.h"
#include "project/ui/project_way_panel.h"
#include "shell/app_config.h"
#include "shell/language_texts.h"
#include "shell/number_text.h"
#include "shell/print_activity.h"
#include "shell/shell_window_texts.h"
#include "shell/text_helpers.h"
#include "shell/ui/action_table.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

namespace {

const QSize minimumWindowSize(530, 300);
// The length limit passed to ShortenPathForDisplay for the file labels.
constexpr int labelLength = 50;

bool named(const QString& text)
{
    return !text.isEmpty() && text != QLatin1String("?");
}

// An unset file is shown as "?", the same placeholder the labels start with.
QString shownFile(const QString& file)
{
    return named(file) ? ShortenPathForDisplay(file, labelLength) : QStringLiteral("?");
}

// Notes that end at their first empty line, as the project file keeps them.
QStringList noteLines(const QString& text)
{
    // Splits on '\n' only; showNotes joins with '\n', so shown text and stored lines match line
    // for line.
    return text.split(QLatin1Char('\n'));
}

} // namespace

// Tabs are added in a fixed order: 0 project, 1 cost, 2 files, 3 notes. The review, notes and cost
// actions switch by these indexes.
ProjectWindow::ProjectWindow(ProjectDocument& project, AppConfig& config, UserDialogs& dialogs, QWidget* parent)
    : ModuleWindow(QStringLiteral("TProjekt"), QString(), minimumWindowSize, parent),
      m_editor(project, config, dialogs), m_config(config), m_dialogs(dialogs)
{
    resize(720, 560);
    buildActions();
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("pcPages"));
    m_pages->setTabPosition(QTabWidget::South);
    m_pages->addTab(buildProjectPage(), GetText(QStringLiteral("Project"), 101));
    m_pages->addTab(buildCostPage(), GetText(texts::PwCost));
    m_pages->addTab(buildFilesPage(), GetText(texts::PwFiles));
    m_pages->addTab(buildNotesPage(), GetText(texts::PwNotes));
    setCentralWidget(m_pages);

    // Once a second, timerTick checks for a requested cost calculation and refreshes.
    m_timer = new QTimer(this);
    m_timer->setInterval(1000);
    connect(m_timer, &QTimer::timeout, this, &ProjectWindow::timerTick);
    m_timer->start();
    connect(&m_editor, &ProjectEditor::projectChanged, this, &ProjectWindow::refresh);
    connect(&m_editor, &ProjectEditor::captionChanged, this, [this] { renewCaption(); });
    // The combo index is the way count minus 1.
    m_wayCount->setCurrentIndex(m_editor.wayCount() - 1);
    refresh();
    renewCaption();
}

// Cuts every connection from the editor and its undo stack to this window, so signals sent while
// the members are destroyed reach no slot of a half-destroyed window.
ProjectWindow::~ProjectWindow()
{
    m_editor.undoStack().disconnect(this);
    m_editor.disconnect(this);
}

QAction* ProjectWindow::action(const QString& name) const
{
    return findAction(this, name);
}

// The one table of the window's actions.
void ProjectWindow::buildActions()
{
    // Capturing the editor by reference is enough: it is a member and lives as long as the
    // actions.
    ProjectEditor& e = m_editor;
    addActionTable(this, {
        {"acOpen", GetText(texts::PwOpen), QKeySequence::Open, tr("Open a project file (.pr)"), [&e] { e.open(); }},
        {"acSave", GetText(texts::PwSave), QKeySequence::Save, tr("Save the project"), [&e] { e.save(); }},
        {"acSaveAs", GetText(texts::PwSaveAs), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S),
         tr("Save the project under a new name"), [&e] { e.saveAs(); }},
        {"acNew", GetText(texts::PwNew), QKeySequence::New, tr("Start an empty project"), [&e] { e.newProject(); }},
        {"acPrint", GetText(texts::PwPrint), QKeySequence::Print, tr("Print the overview, the crossovers and the enclosure"),
         [this] { Print(); }},
        {"acReview", GetText(texts::PwReview), QKeySequence(), tr("List what the project still lacks, in the notes"),
         [this] {
             // The review writes its list into the notes, so the notes tab (index 3) is shown
             // afterwards.
             m_editor.review();
             m_pages->setCurrentIndex(3);
         }},
        {"acRearrange", GetText(texts::PwRearrange), QKeySequence(), tr("Close gaps between ways and order them by driver size"),
         [&e] { e.rearrange(); }},
        {"acFreqResponse", GetText(texts::PwFreqResponse), QKeySequence(Qt::Key_F9),
         tr("Simulate every way's crossover and their sum in the diagram"), [this] { ZeigeFrequenzgangSummeAllerFW(); }},
        {"acNotes", GetText(texts::PwNotes), QKeySequence(), tr("Show the project's files"), [this] { m_pages->setCurrentIndex(2); }},
        {"acCost", GetText(texts::PwCost), QKeySequence(), tr("Show the cost table"), [this] { m_pages->setCurrentIndex(1); }},
        {"acUpdate", GetText(texts::PwUpdate), QKeySequence(Qt::Key_F5), tr("Calculate the cost table again"),
         [&e] { e.Kostenberechnung(); }},
    });
    QAction* undo = m_editor.undoStack().createUndoAction(this, GetText(texts::PwUndo));
    undo->setObjectName(QStringLiteral("acUndo"));
    undo->setShortcut(QKeySequence::Undo);
    QAction* redo = m_editor.undoStack().createRedoAction(this, GetText(texts::PwRedo));
    redo->setObjectName(QStringLiteral("acRedo"));
    // Redo answers both Ctrl+Shift+Z and the platform's own redo key.
    redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence::Redo});
    addActions({undo, redo});

    QToolBar* files = addToolBar(GetText(texts::PwFiles));
    files->setObjectName(QStringLiteral("tbFiles"));
    files->setMovable(false);
    for (const char* name : {"acOpen", "acSave", "acNew", "acPrint"})
        files->addAction(action(QString::fromLatin1(name)));
    QToolBar* work = addToolBar(GetText(texts::ProjectMenu));
    work->setObjectName(QStringLiteral("tbProject"));
    work->setMovable(false);
    for (const char* name : {"acReview", "acRearrange", "acFreqResponse", "acNotes", "acCost"})
        work->addAction(action(QString::fromLatin1(name)));

    QMenu* file = menuBar()->addMenu(GetText(texts::PwMenuFile));
    for (const char* name : {"acNew", "acOpen"})
        file->addAction(action(QString::fromLatin1(name)));
    // The recent-files menu is rebuilt each time it opens, so it always shows the editor's current
    // list.
    m_recentMenu = file->addMenu(GetText(texts::PwRecent));
    m_recentMenu->setObjectName(QStringLiteral("mnRecent"));
    connect(m_recentMenu, &QMenu::aboutToShow, this, &ProjectWindow::refreshRecentMenu);
    for (const char* name : {"acSave", "acSaveAs", "acPrint"})
        file->addAction(action(QString::fromLatin1(name)));
    QMenu* edit = menuBar()->addMenu(GetText(texts::PwMenuEdit));
    edit->addActions({undo, redo});
    for (const char* name : {"acReview", "acRearrange", "acFreqResponse", "acUpdate"})
        edit->addAction(action(QString::fromLatin1(name)));
}

// Each file is captured by value. Opening waits on CheckAenderungsflag, and a Cancel there keeps
// the current project.
void ProjectWindow::refreshRecentMenu()
{
    m_recentMenu->clear();
    for (const QString& file : m_editor.recentFiles()) {
        QAction* a = m_recentMenu->addAction(file);
        connect(a, &QAction::triggered, this, [this, file] {
            if (m_editor.CheckAenderungsflag() != UserDialogs::Button::Cancel)
                m_editor.openFile(file);
        });
    }
}

QWidget* ProjectWindow::buildProjectPage()
{
    auto* page = new QWidget;
    auto* layout = new QHBoxLayout(page);
    m_picture = new LoudspeakerPicture(page);
    auto* left = new QVBoxLayout;
    left->addWidget(m_picture, 1);
    m_wayCount = new QComboBox(page);
    m_wayCount->setObjectName(QStringLiteral("cbWays"));
    // One entry per possible way; entry n sits at index n-1.
    for (int n = 1; n <= ProjectDocument::wayCount; ++n)
        m_wayCount->addItem(QString::number(n));
    m_wayCount->setToolTip(tr("Number of ways"));
    connect(m_wayCount, &QComboBox::currentIndexChanged, this, &ProjectWindow::wayCountChosen);
    left->addWidget(m_wayCount);
    layout->addLayout(left);

    auto* right = new QVBoxLayout;
    // Panels are added from the highest way down, so way 1 sits at the bottom, as in the picture.
    // m_ways[k-1] holds the panel of way k.
    for (int k = ProjectDocument::wayCount; k >= 1; --k) {
        auto* panel = new ProjectWayPanel(k, page);
        m_ways[k - 1] = panel;
        connect(panel, &ProjectWayPanel::driverClicked, this, &ProjectWindow::driverButton);
        connect(panel, &ProjectWayPanel::crossoverClicked, this, &ProjectWindow::crossoverButton);
        connect(panel, &ProjectWayPanel::volumeClicked, this, &ProjectWindow::volumeButton);
        // Clear acts at once, while the three right-click deletes ask first through askDelete.
        connect(panel, &ProjectWayPanel::clearClicked, this, [this](int way) { m_editor.clearWay(way); });
        connect(panel, &ProjectWayPanel::deleteDriverRequested, this,
                [this](int way) { askDelete(way, [this, way] { m_editor.deleteDriverName(way); }); });
        connect(panel, &ProjectWayPanel::deleteCrossoverRequested, this,
                [this](int way) { askDelete(way, [this, way] { m_editor.deleteCrossover(way); }); });
        connect(panel, &ProjectWayPanel::deleteVolumeRequested, this,
                [this](int way) { askDelete(way, [this, way] { m_editor.deleteVolume(way); }); });
        // The panel fills its background, so the current-way colour that showWays puts in the
        // palette is painted.
        panel->setAutoFillBackground(true);
        right->addWidget(panel);
    }
    auto* box = new QGroupBox(GetText(texts::PwBox), page);
    auto* boxRow = new QHBoxLayout(box);
    auto* enclosure = new QPushButton(GetText(QStringLiteral("Enclosure"), 104), box);
    enclosure->setObjectName(QStringLiteral("btEnclosure"));
    enclosure->setToolTip(tr("Draw the cabinet in the enclosure editor"));
    connect(enclosure, &QPushButton::clicked, this, &ProjectWindow::enclosureButton);
    auto* clear = new QPushButton(GetText(texts::PwClear), box);
    clear->setObjectName(QStringLiteral("btEnclosureClear"));
    connect(clear, &QPushButton::clicked, this, [this] { m_editor.setEnclosureFile(QString()); });
    m_enclosureLabel = new QLabel(QStringLiteral("?"), box);
    m_enclosureLabel->setObjectName(QStringLiteral("lbEnclosure"));
    boxRow->addWidget(enclosure);
    boxRow->addWidget(clear);
    boxRow->addWidget(m_enclosureLabel, 1);
    // "Remove" on the current way, from the enclosure panel's popup menu.
    box->setContextMenuPolicy(Qt::ActionsContextMenu);
    const std::array<std::pair<QString, ProjectEditor::Removal>, 3> removals = {
        {{GetText(texts::PwRemoveDriver), ProjectEditor::Removal::Driver},
         {GetText(texts::PwRemoveEnclosure), ProjectEditor::Removal::Enclosure},
         {GetText(texts::PwRemoveCrossover), ProjectEditor::Removal::Crossover}}};
    for (const auto& [text, what] : removals) {
        auto* a = new QAction(text, box);
        // The binding is copied into its own capture, because C++17 does not let structured
        // bindings be captured.
        connect(a, &QAction::triggered, this, [this, what = what] { m_editor.removeFromCurrentWay(what); });
        box->addAction(a);
    }
    right->addWidget(box);
    right->addStretch(1);
    layout->addLayout(right, 1);
    return page;
}

QWidget* ProjectWindow::buildCostPage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    m_cost = new QTableWidget(0, 3, page);
    m_cost->setObjectName(QStringLiteral("tbCost"));
    m_cost->horizontalHeader()->hide();
    m_cost->setColumnWidth(0, 320);
    m_cost->setColumnWidth(1, 70);
    m_cost->setColumnWidth(2, 70);
    // Edits are passed to the editor only outside refresh(); otherwise every setItem in
    // showCostTable would write its cell back.
    connect(m_cost, &QTableWidget::cellChanged, this, [this](int row, int column) {
        if (!m_showing)
            m_editor.setCostCell(row, column, m_cost->item(row, column)->text());
    });
    layout->addWidget(m_cost, 1);
    auto* row = new QHBoxLayout;
    auto* insert = new QPushButton(GetText(texts::PwInsert), page);
    insert->setObjectName(QStringLiteral("btInsertRow"));
    connect(insert, &QPushButton::clicked, this, [this] { m_editor.insertCostRow(); });
    auto* remove = new QPushButton(GetText(texts::PwRemove), page);
    remove->setObjectName(QStringLiteral("btRemoveRow"));
    connect(remove, &QPushButton::clicked, this, [this] { m_editor.removeCostRow(); });
    auto* update = new QPushButton(GetText(texts::PwUpdate), page);
    update->setObjectName(QStringLiteral("btUpdate"));
    connect(update, &QPushButton::clicked, this, [this] { m_editor.Kostenberechnung(); });
    row->addWidget(insert);
    row->addWidget(remove);
    row->addStretch(1);
    row->addWidget(new QLabel(GetText(texts::PwTotal), page));
    m_total = new QLabel(page);
    m_total->setObjectName(QStringLiteral("lbTotal"));
    m_total->setStyleSheet(QStringLiteral("font-weight: bold;"));
    row->addWidget(m_total);
    layout->addLayout(row);
    auto* hintRow = new QHBoxLayout;
    hintRow->addWidget(update);
    hintRow->addWidget(new QLabel(GetText(texts::PwUpdateHint), page), 1);
    layout->addLayout(hintRow);
    return page;
}

// Each of the four rows has New, Clear and View, and a label whose object name showFiles uses to
// find it. The row lambdas read the project through the reference p when they are clicked, so they
// always see its current values.
QWidget* ProjectWindow::buildFilesPage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    struct FileRow {
        QString title;
        QString name;
        std::function<void()> create;
        std::function<void()> clear;
        std::function<void()> view;
    };
    ProjectDocument& p = m_editor.project();
    // Backslashes become slashes. A bare file name is looked up in the project folder, or in the
    // enclosure path of the setup when no folder is set; for example, "left.eqs" with folder
    // "/home/p/" becomes "/home/p/left.eqs". A missing file does nothing, with no message.
    auto eqView = [this](bool right) {
        const ProjectDocument& project = m_editor.project();
        QString name = (right ? project.eqRight : project.eqLeft);
        if (!named(name))
            return;
        name.replace(QLatin1Char('\\'), QLatin1Char('/'));
        if (QFileInfo(name).fileName() == name)
            name = QDir(named(project.folder) ? project.folder : m_config.gehaeuse.Pfad).filePath(name);
        if (QFileInfo::exists(name) && m_links.openEqualizerFile)
            m_links.openEqualizerFile(name);
    };
    // The question and the file name are shown on two lines.
    auto ask = [this](const QString& question, const QString& file) {
        return m_dialogs.askYesNo(question + QLatin1Char('\n') + file);
    };
    const std::vector<FileRow> rows = {
        {GetText(texts::PwMeasuring), QStringLiteral("lbMeasurement"), [this] { measurementNew(); },
         [this, &p, ask] {
             if (ask(GetText(texts::RemoveMeasurementQuestion), p.measurementFile))
                 m_editor.setMeasurementFile(QString());
         },
         [this, &p] {
             if (QFileInfo::exists(p.measurementFile) && m_links.viewMeasurement)
                 m_links.viewMeasurement(p.measurementFile);
             else
                 m_dialogs.showErrorBox(QStringLiteral("Measuring file not found:") + p.measurementFile);
         }},
        {GetText(texts::PwEqLeft), QStringLiteral("lbEqLeft"), [this] { eqNew(false); },
         [this, &p, ask] {
             if (ask(GetText(texts::RemoveEqLeftQuestion), p.eqLeft))
                 m_editor.setEqFile(false, QString());
         },
         [eqView] { eqView(false); }},
        {GetText(texts::PwEqRight), QStringLiteral("lbEqRight"), [this] { eqNew(true); },
         [this, &p, ask] {
             if (ask(GetText(texts::RemoveEqRightQuestion), p.eqRight))
                 m_editor.setEqFile(true, QString());
         },
         [eqView] { eqView(true); }},
        {GetText(texts::PwFolder), QStringLiteral("lbFolder"), [this] { folderNew(); },
         [this] { m_editor.setFolder(QString()); },
         [this, &p] {
             // The folder must be set and must be a directory once its separators are slashes; it
             // is opened as stored.
             if (named(p.folder) && QFileInfo(QString(p.folder).replace(QLatin1Char('\\'), QLatin1Char('/'))).isDir())
                 QDesktopServices::openUrl(QUrl::fromLocalFile(p.folder));
             else
                 m_dialogs.showErrorBox(GetText(texts::ProjectFolderMissing));
         }},
    };
    for (const FileRow& r : rows) {
        auto* box = new QGroupBox(r.title, page);
        auto* line = new QHBoxLayout(box);
        auto* label = new QLabel(QStringLiteral("?"), box);
        label->setObjectName(r.name);
        for (const auto& [caption, run] : {std::pair{texts::PwNew, r.create}, std::pair{texts::PwClear, r.clear},
                                           std::pair{texts::PwView, r.view}}) {
            auto* button = new QPushButton(GetText(caption), box);
            // The button name is the label name without its "lb" prefix, followed by the caption's
            // English text.
            button->setObjectName(r.name.mid(2) + QString::fromLatin1(caption.english));
            connect(button, &QPushButton::clicked, this, run);
            line->addWidget(button);
        }
        line->addWidget(label, 1);
        layout->addWidget(box);
    }
    layout->addStretch(1);
    return page;
}

QWidget* ProjectWindow::buildNotesPage()
{
    m_notes = new QPlainTextEdit;
    m_notes->setObjectName(QStringLiteral("edNotes"));
    // Typing is passed to the editor only outside refresh(), so showNotes' own setPlainText is not
    // written back.
    connect(m_notes, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_showing)
            m_editor.setNotes(noteLines(m_notes->toPlainText()));
    });
    // A double click brings back the notes a review replaced.
    m_notes->viewport()->installEventFilter(this);
    return m_notes;
}

void ProjectWindow::setCloudPage(QWidget* page)
{
    // The cloud tab is added after the four pages, at index 4.
    m_pages->addTab(page, GetText(QStringLiteral("Cloud Files"), 512));
}

QLabel* ProjectWindow::fileLabel(const QString& name) const
{
    // Finds the label by object name; the four names are set in buildFilesPage.
    return findChild<QLabel*>(name);
}

void ProjectWindow::renewCaption()
{
    setWindowTitle(m_editor.caption());
}

bool ProjectWindow::confirmDropChanges()
{
    // The way count is stored in the setup in combo-index form (count minus 1) before the editor
    // asks about unsaved changes.
    m_config.projekt.Wege = m_editor.wayCount() - 1;
    return m_editor.confirmDropChanges();
}

bool ProjectWindow::event(QEvent* event)
{
    // When the window becomes active, its caption and tabs are renewed, so changes made in other
    // windows show up.
    if (event->type() == QEvent::WindowActivate) {
        renewCaption();
        refresh();
    }
    return ModuleWindow::event(event);
}

bool ProjectWindow::eventFilter(QObject* watched, QEvent* event)
{
    // The double click is consumed only when a backup exists; otherwise it reaches the editor as
    // usual, for example to select a word.
    if (watched == m_notes->viewport() && event->type() == QEvent::MouseButtonDblClick &&
        m_editor.holdsNotesBackup()) {
        m_editor.restoreNotes();
        return true;
    }
    return ModuleWindow::eventFilter(watched, event);
}

void ProjectWindow::refresh()
{
    // m_showing stays set while all four tabs are filled, which tells the combo, cost-cell and
    // notes handlers to skip their writes.
    m_showing = true;
    showWays();
    showCostTable();
    showFiles();
    showNotes();
    m_showing = false;
}

void ProjectWindow::showWays()
{
    const int ways = m_editor.wayCount();
    // The index is set only when it differs, so no needless currentIndexChanged is sent.
    if (m_wayCount->currentIndex() != ways - 1)
        m_wayCount->setCurrentIndex(ways - 1);
    m_picture->setWays(ways);
    for (int k = 1; k <= ProjectDocument::wayCount; ++k) {
        ProjectWayPanel* panel = m_ways[k - 1];
        // Panels above the way count are hidden; the current way gets a light-blue background, and
        // the others get the window's colour.
        panel->setVisible(k <= ways);
        const LSPtyp& way = m_editor.project().ways[k];
        QPalette pal = panel->palette();
        pal.setColor(QPalette::Window, k == m_editor.currentWay() ? QColor(232, 240, 252) : palette().color(QPalette::Window));
        panel->setPalette(pal);
        // The crossover hint is the way's crossover path shortened to 25.
        panel->show(way, ProjectEditor::volumeApplies(way), ProjectEditor::crossoverApplies(way), m_editor.volumeLine(k),
                    m_editor.crossoverSummary(k), ShortenPathForDisplay(way.FWDatei, 25));
    }
    m_enclosureLabel->setText(shownFile(m_editor.project().enclosureFile));
}

void ProjectWindow::showCostTable()
{
    const auto& table = m_editor.project().costTable;
    // Every refresh builds all rows anew with new items. Row 0 is bold, and columns 1 and 2 are
    // right-aligned; each row supplies three cells.
    m_cost->setRowCount(int(table.size()));
    for (int r = 0; r < int(table.size()); ++r) {
        for (int c = 0; c < 3; ++c) {
            auto* item = new QTableWidgetItem(table[r][c]);
            if (c > 0)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (r == 0) {
                QFont bold = item->font();
                bold.setBold(true);
                item->setFont(bold);
            }
            m_cost->setItem(r, c, item);
        }
    }
    m_total->setText(m_editor.totalText());
}

void ProjectWindow::showFiles()
{
    const ProjectDocument& p = m_editor.project();
    fileLabel(QStringLiteral("lbMeasurement"))->setText(shownFile(p.measurementFile));
    fileLabel(QStringLiteral("lbEqLeft"))->setText(shownFile(p.eqLeft));
    fileLabel(QStringLiteral("lbEqRight"))->setText(shownFile(p.eqRight));
    // The folder is shown in full, not shortened like the files.
    fileLabel(QStringLiteral("lbFolder"))->setText(named(p.folder) ? p.folder : QStringLiteral("?"));
}

void ProjectWindow::showNotes()
{
    const QString text = m_editor.project().notes.join(QLatin1Char('\n'));
    // Text is set only when it differs, so a refresh while typing keeps the cursor in place.
    if (m_notes->toPlainText() != text)
        m_notes->setPlainText(text);
}

void ProjectWindow::timerTick()
{
    // The cost is recalculated only when the editor has asked for it, but the total is shown on
    // every tick.
    if (m_editor.costRequested())
        m_editor.Kostenberechnung();
    m_total->setText(m_editor.totalText());
    // A full refresh waits while the cost table or the notes have focus, so it does not replace
    // what is being edited.
    if (!m_cost->hasFocus() && !m_notes->hasFocus())
        refresh();
}

void ProjectWindow::wayCountChosen(int index)
{
    // Index changes made by showWays during refresh() are ignored.
    if (m_showing)
        return;
    m_editor.setWayCount(index + 1);
}

void ProjectWindow::askDelete(int way, const std::function<void()>& remove)
{
    // The way becomes current before the question and stays current even when the answer is No.
    m_editor.setCurrentWay(way);
    if (m_dialogs.askYesNo(GetText(texts::DeleteQuestion) + QStringLiteral("?")))
        remove();
}

// The way is made current and shown before the other windows are minimised and the driver database
// is opened for it.
void ProjectWindow::driverButton(int way)
{
    m_editor.setCurrentWay(way);
    refresh();
    if (m_links.minimiseOthers)
        m_links.minimiseOthers();
    if (m_links.showDriver)
        m_links.showDriver(way);
}

void ProjectWindow::crossoverButton(int way)
{
    // Other windows are minimised before the driver check, so they stay minimised even when the
    // error is shown.
    if (m_links.minimiseOthers)
        m_links.minimiseOthers();
    m_editor.setCurrentWay(way);
    if (!m_editor.hasDriver(way)) {
        m_dialogs.showErrorBox(GetText(texts::SelectDriverFirst));
        return;
    }
    refresh();
    if (m_links.openCrossover)
        m_links.openCrossover(way);
}

void ProjectWindow::volumeButton(int way)
{
    // The driver check comes first, so a way without a driver does not become current.
    if (!m_editor.hasDriver(way)) {
        m_dialogs.showErrorBox(GetText(texts::SelectDriverFirst));
        return;
    }
    m_editor.setCurrentWay(way);
    refresh();
    if (m_links.openBoxCalculator)
        m_links.openBoxCalculator(way);
}

void ProjectWindow::enclosureButton()
{
    if (m_links.minimiseOthers)
        m_links.minimiseOthers();
    // Restores any backed-up notes before the enclosure editor opens.
    m_editor.restoreNotes();
    if (named(m_editor.project().enclosureFile)) {
        // With an enclosure file set, the cost is recalculated and the editor opens with no check.
        m_editor.Kostenberechnung();
    } else {
        // A new cabinet needs the drivers' frames to be sized around.
        double largest = 0;
        // The largest B value of the ways with a driver must exceed 2; a value that cannot be read
        // counts as 0. For example, "12.5" and "7" give 12.5, and the enclosure editor opens.
        for (int k = 1; k <= ProjectDocument::wayCount; ++k) {
            if (m_editor.hasDriver(k))
                largest = std::max(largest, readNumber(m_editor.project().ways[k].Wandler.B, 4).value_or(0.0));
        }
        if (largest <= 2) {
            m_dialogs.information(GetText(texts::AddDriverFirst));
            return;
        }
    }
    if (m_links.openEnclosure)
        m_links.openEnclosure();
}

void ProjectWindow::measurementNew()
{
    const auto file = m_dialogs.openFileName(GetText(texts::AssignMeasurementCaption), m_config.projekt.Messdaten,
                                             QStringLiteral("Akustra (*.tes);;All / Alle (*.*)"));
    // Nothing happens when the dialog is cancelled or returns an empty name.
    if (!file || file->isEmpty())
        return;
    // After a Yes the file is shown first and a second question decides; after a No the file is
    // assigned at once.
    if (m_dialogs.askYesNo(GetText(texts::DisplayMeasurementQuestion) + m_config.system.MessSoftware +
                           QStringLiteral("?"))) {
        if (m_links.viewMeasurement)
            m_links.viewMeasurement(*file);
        if (!m_dialogs.askYesNo(GetText(texts::AddMeasurementQuestion)))
            return;
    }
    m_editor.setMeasurementFile(*file);
}

void ProjectWindow::eqNew(bool right)
{
    const auto file = m_dialogs.openFileName(tr("Equalizer file"), m_editor.project().folder,
                                             QStringLiteral("EQ (*.eqs);;All / Alle (*.*)"));
    // The chosen file must exist.
    if (!file || !QFileInfo::exists(*file))
        return;
    if (m_dialogs.askYesNo(GetText(texts::DisplayEqQuestion))) {
        if (m_links.openEqualizerFile)
            m_links.openEqualizerFile(*file);
        if (!m_dialogs.askYesNo(GetText(texts::TakeOverEqQuestion)))
            return;
    }
    QString stored = *file;
    const QString folder = QString(m_editor.project().folder).replace(QLatin1Char('\\'), QLatin1Char('/'));
    // A file inside the project folder is stored as its bare name, which eqView resolves against
    // the folder again.
    if (named(folder) && QFileInfo(QFileInfo(*file).absolutePath()) == QFileInfo(folder))
        stored = QFileInfo(*file).fileName();
    m_editor.setEqFile(right, stored);
}

void ProjectWindow::folderNew()
{
    const auto folder = m_dialogs.folderName(GetText(texts::PwFolder), m_config.projekt.Pfad);
    if (!folder || folder->isEmpty())
        return;
    // Stored with native separators and a trailing separator; for example, "/home/p" becomes
    // "/home/p/".
    m_editor.setFolder(QDir::toNativeSeparators(*folder) + QDir::separator());
}

void ProjectWindow::ZeigeFrequenzgangSummeAllerFW()
{
    std::vector<WaySimulation> ways;
    for (int k = 1; k <= m_editor.wayCount(); ++k) {
        const QString path = m_editor.crossoverPath(k, false);
        const LSPtyp& way = m_editor.project().ways[k];
        // A way takes part only when its crossover file exists and its driver name has at least
        // two characters.
        if (!path.isEmpty() && QFileInfo(path).isFile() && way.LSPBezeichnung.size() >= 2)
            ways.push_back({k, path, way.LSPBezeichnung});
    }
    // With no such way, an error is shown and nothing is simulated.
    if (ways.empty()) {
        m_dialogs.showErrorBox(GetText(texts::NoCrossoverInProject));
        return;
    }
    if (m_links.simulateSum)
        m_links.simulateSum(ways);
}

void ProjectWindow::Print()
{
    waitWhilePrinting(this);
    TDruck druck;
    druck.WahlString = {GetText(texts::PrintProjectOverview), GetText(texts::PrintProjectCrossover),
                        GetText(texts::PrintProjectEnclosure)};
    druck.Formcaption = GetText(texts::PrintProjectHeading);
    // Returns nothing when the output choice is cancelled. druck.Wahl holds the chosen parts and
    // druck.Name the author.
    auto out = chooseReportOutput(druck, m_config, m_dialogs, this);
    if (!out)
        return;
    printProject(out->jobs(), out->page(), druck.Wahl, druck.Name);
    // The finished message appears only when closing the output returns true.
    if (out->close())
        m_dialogs.information(GetText(texts::PrintingFinished));
}

void ProjectWindow::printProject(PrintJobs& jobs, const Seitenparameter& page, int options, const QString& author)
{
    // Bit 1 prints the overview; bit 2 prints the crossovers, after asking whether part lists are
    // wanted.
    if (options & 1)
        printProjectOverview(jobs, page, m_editor, author, m_dialogs);
    if ((options & 2) && m_links.printCrossovers) {
        const bool partLists = m_dialogs.askYesNo(GetText(texts::PrintPartListQuestion));
        m_links.printCrossovers(jobs, page, author, partLists);
    }
    // The enclosure's pages come from the enclosure editor once it draws them.
}
