/*
 * Builds the main window as a fixed-size white bar with one tool button per module, under a menu
 * bar, and sends button clicks and menu actions to the module windows and services handed in
 * through the setters. Each button click goes to OPenModule, which uses the module_window helpers
 * to switch that module's window between up and down. The menu entries come from one table in
 * buildMenu, and menuAction finds them again by object name. Every handler checks the pointer or
 * function it needs, so any of them may still be unset. The three signals report the first show,
 * every activation and an accepted close.
 */
#include "shell/ui/main_window.h"

#include "shell/app_config.h"
#include "shell/app_paths.h"
#include "shell/busy_cursor.h"
#include "shell/info_box_texts.h"
#include "shell/shell_open.h"
#include "shell/shell_texts.h"
#include "shell/shell_window_texts.h"
#include "shell/ui/module_icons.h"
#include "shell/ui/module_window.h"
#include "shell/ui/version_info_box.h"
#include "shell/ui/widget_translation.h"
#include "shell/user_dialogs.h"

#include <QCloseEvent>
#include <QDialog>
#include <QHBoxLayout>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>

namespace {

// A module button's caption and its object name. The caption is shown in English and tagged with
// its text id for translation.
struct ModuleButton {
    TextDef caption;
    const char* name;
};

// By module number.
const ModuleButton kModuleButtons[MainWindowModules::count] = {
    {texts::ProjectButton, "btProject"}, {texts::DriverButton, "btDriver"},
    {texts::ArticleButton, "btArticle"}, {texts::VolumeButton, "btVolume"},
    {texts::XOverButton, "btXOver"},     {texts::EnclosureButton, "btEnclosure"},
    {texts::EqButton, "btEQ"},
};

// Module numbers that OPenModule treats specially. They index both kModuleButtons and
// MainWindowModules::modules.
constexpr int kProjectModule = 0;
constexpr int kArticleModule = 2;
constexpr int kCrossoverModule = 4;
constexpr int kEnclosureEditorModule = 5;
constexpr int kEqualizerModule = 6;

// The action is owned by `owner` and carries the text id for translation. The same hint becomes
// both status tip and tooltip, so an empty hint leaves both empty.
QAction* makeAction(QWidget* owner, const char* name, const TextDef& text, const char* hint)
{
    auto* action = new QAction(QString::fromUtf8(text.english), owner);
    action->setObjectName(QString::fromLatin1(name));
    setTextId(action, text.id);
    action->setStatusTip(QString::fromUtf8(hint));
    action->setToolTip(QString::fromUtf8(hint));
    return action;
}

} // namespace

QString mainWindowCaption(const QString& userId)
{
    return QStringLiteral("Corvana V25, UserId: ") + userId;
}

// CustomizeWindowHint keeps only the listed title-bar parts, so the window has a title, system
// menu and close button but no minimise or maximise button, and it stays on top. m_open starts as
// runProgram, so "Web" and "Manual" work before setAddressOpener is called.
MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                              Qt::WindowStaysOnTopHint),
      m_open(runProgram)
{
    setObjectName(QStringLiteral("TMain"));
    // The title carries an empty user id until setUserId is called.
    setWindowTitle(mainWindowCaption(QString()));
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    setFont(font);
    // The white Window and Button roles, together with auto-fill, paint the bar and the
    // auto-raised buttons white.
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::Button, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);
    buildButtons();
    buildMenu();
    // layout() is QMainWindow's own layout. The fixed-size constraint makes the window exactly as
    // big as the bar plus the menu bar and stops the user from resizing it.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void MainWindow::buildButtons()
{
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("moduleBar"));
    bar->setFixedSize(clientWidth, clientHeight);
    bar->setAutoFillBackground(true);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // Each button is clientWidth / count wide: 560 / 7 = 80 pixels, so the seven buttons fill the
    // bar exactly. The lambda captures `module` by value, so each button passes its own number.
    for (int module = 0; module < MainWindowModules::count; ++module) {
        auto* button = new QToolButton(bar);
        button->setObjectName(QString::fromLatin1(kModuleButtons[module].name));
        button->setText(QString::fromUtf8(kModuleButtons[module].caption.english));
        setTextId(button, kModuleButtons[module].caption.id);
        button->setIcon(moduleIcon(module));
        button->setIconSize(QSize(48, 48));
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setAutoRaise(true);
        button->setFixedSize(clientWidth / MainWindowModules::count, clientHeight);
        connect(button, &QToolButton::clicked, this, [this, module] { OPenModule(module); });
        row->addWidget(button);
        // moduleButton reads the buttons from here.
        m_buttons[module] = button;
    }
    setCentralWidget(bar);
}

// The menu: "Close" and "Project" on the bar, the rest under "Tools".
void MainWindow::buildMenu()
{
    // One row per action. `inTools` puts the action under "Tools", otherwise it goes straight onto
    // the menu bar; `handler` is the member called when the action is triggered.
    struct MenuEntry {
        const char* name;
        TextDef caption;
        const char* hint;
        bool inTools;
        void (MainWindow::*handler)();
    };
    // The table order is the menu order. "Close", "Project" and "Diagram" go onto the bar in that
    // order, and "Tools" follows them because addMenu runs after the loop.
    static const MenuEntry entries[] = {
        {"acClose", texts::CloseMenu, "Quit the program", false, &MainWindow::acCloseExecute},
        {"acHideForms", texts::ProjectMenu, "", false, &MainWindow::acHideFormsExecute},
        {"acSetup", texts::SetupMenu, "Software setup ....", true, &MainWindow::acSetupExecute},
        {"acWeb", texts::WebMenu, "Display home page with your default web browser", true,
         &MainWindow::acWebExecute},
        {"acManual", texts::ManualMenu, "Display help file", true, &MainWindow::acManualExecute},
        {"acInfo", texts::InfoMenu, "Display systen info", true, &MainWindow::ZeigeLaudesVersion},
        {"acDiagram", texts::DiagramMenu, "Show the response diagram (Ctrl+Shift+D)", false,
         &MainWindow::acDiagramExecute},
    };
    auto* tools = new QMenu(QString::fromUtf8(texts::ToolsMenu.english), this);
    tools->setObjectName(QStringLiteral("mnTools"));
    setTextId(tools, texts::ToolsMenu.id);
    tools->setToolTipsVisible(true);
    for (const MenuEntry& entry : entries) {
        QAction* action = makeAction(this, entry.name, entry.caption, entry.hint);
        connect(action, &QAction::triggered, this, entry.handler);
        if (entry.inTools)
            tools->addAction(action);
        else
            menuBar()->addAction(action);
    }
    menuBar()->addMenu(tools);
    // The diagram is wanted from every module window, so its key works in all of them.
    QAction* diagram = menuAction(QStringLiteral("acDiagram"));
    diagram->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_D));
    diagram->setShortcutContext(Qt::ApplicationShortcut);
}

// Does nothing until setModules supplies a diagram window; otherwise the diagram is restored and
// raised.
void MainWindow::acDiagramExecute()
{
    if (m_modules.diagram)
        bringWindowUp(m_modules.diagram, true);
}

void MainWindow::acCloseExecute()
{
    close();
}

// Runs the settings dialog modally and ignores its result.
void MainWindow::acSetupExecute()
{
    if (m_modules.setup)
        m_modules.setup->exec();
}

void MainWindow::acWebExecute()
{
    // Needs both the config and the opener. The opener's bool result is ignored.
    if (m_config && m_open)
        m_open(m_config->web.home);
}

void MainWindow::acManualExecute()
{
    // manualAddress picks the manual by the flag set through setGermanUser.
    if (m_open)
        m_open(manualAddress(m_german));
}

// findChild searches all descendants and returns the first action with that object name, or null
// for a name not in the table.
QAction* MainWindow::menuAction(const QString& name) const
{
    return findChild<QAction*>(name);
}

void MainWindow::setUserId(const QString& userId)
{
    setWindowTitle(mainWindowCaption(userId));
}

// Checks run in order: range, then busy, then whether the window exists, and only then the toggle.
// An out-of-range number is ignored without a message. Only the equalizer (6) is exempt from the
// busy check. Other modules are refused while busy, with the LastActionNotFinished error if
// dialogs are set and silently otherwise.
void MainWindow::OPenModule(int module)
{
    if (module < 0 || module >= MainWindowModules::count)
        return;
    if (module != kEqualizerModule && isBusy()) {
        if (m_dialogs)
            ShowErrorBox(*m_dialogs, GetText(texts::LastActionNotFinished));
        return;
    }
    QWidget* window = m_modules.modules.at(module);
    if (!window)
        return;
    // A down window comes up. The project, article database, crossover editor and enclosure editor
    // are also raised and activated, while the driver database, enclosure calculator and equalizer
    // are only restored. A window that is up is minimised instead.
    if (isWindowDown(window)) {
        const bool toFront = module == kProjectModule || module == kArticleModule ||
                             module == kCrossoverModule || module == kEnclosureEditorModule;
        bringWindowUp(window, toFront);
        return;
    }
    bringWindowDown(window);
    // The diagram goes down with the crossover editor but does not come up with it.
    if (module == kCrossoverModule && m_modules.diagram)
        bringWindowDown(m_modules.diagram);
}

// Skips modules[0], the project window. It minimises the other six modules plus the 3D view and
// the diagram, passes over unset entries, and leaves hidden windows hidden.
void MainWindow::acHideFormsExecute()
{
    const std::array<QWidget*, 8> down = {m_modules.modules[1], m_modules.modules[2], m_modules.modules[4],
                                          m_modules.view3d,     m_modules.modules[3], m_modules.modules[5],
                                          m_modules.modules[6], m_modules.diagram};
    for (QWidget* window : down) {
        if (window)
            bringWindowDown(window);
    }
}

void MainWindow::ZeigeLaudesVersion()
{
    // Without a config, the home-page part of the box is empty.
    const QString home = m_config ? m_config->web.home : QString();
    showVersionInfoBox(this, ZeigeLaudesVersionTexts(programFileVersion(), dataDir(), home),
                       QColor(QRgb(infoBoxColor)));
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // Without a close query the close is always accepted. closing() is emitted only after
    // acceptance and before accept().
    if (m_closeQuery && !m_closeQuery()) {
        event->ignore();
        return;
    }
    Q_EMIT closing();
    event->accept();
}

void MainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // m_shownOnce makes shown() fire on the first show only; later shows after hiding do not emit
    // it.
    if (!m_shownOnce) {
        m_shownOnce = true;
        Q_EMIT shown();
    }
}

// activated() is emitted before the base handler runs, and the event is still passed on so Qt's
// default handling stays intact.
bool MainWindow::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        Q_EMIT activated();
    return QMainWindow::event(event);
}
