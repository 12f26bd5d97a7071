/*
 * Starts the whole desktop shell in a temporary environment and checks what a user would see: the
 * start-up trace against fixed step lists, window captions and sizes, how the main window's module
 * buttons show, minimise and restore the module windows, the quit and print guards, and the German
 * texts. Every test calls start() first, which hands DesktopShell a StartupEnvironment with an
 * optional reachability probe and a hook that records the final synchronisation. ScriptedDialogs
 * records every message and serves queued answers and inputs. Two helpers collect a window's
 * captions and its list and grid captions for the translation checks.
 */
#include "crossover/ui/crossover_assistant_window.h"
#include "crossover/ui/crossover_window.h"
#include "crossover/ui/part_picker_window.h"
#include "crossover/ui/power_dialog.h"
#include "db/ui/article_database_window.h"
#include "db/ui/driver_database_window.h"
#include "diagram/diagram_model.h"
#include "diagram/ui/diagram_window.h"
#include "enclosure/ui/enclosure_assistant_window.h"
#include "enclosure/ui/enclosure_calculator_window.h"
#include "enclosure/ui/enclosure_editor_window.h"
#include "enclosure/ui/view_3d_window.h"
#include "eq/ui/equalizer_window.h"
#include "project/ui/project_window.h"
#include "shell/busy_cursor.h"
#include "shell/info_box_texts.h"
#include "shell/language_texts.h"
#include "shell/text_catalog.h"
#include "shell/print_activity.h"
#include "shell/ui/desktop_shell.h"
#include "shell/ui/main_window.h"
#include "shell/ui/settings_dialog.h"
#include "shell/ui/startup_splash.h"

#include "shell_fixture.h"
#include "ui_test_app.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHash>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace {

// The expected trace is kCommonStart + kConfiguration + kWindows + kEnd. A German start adds
// "language file" after kCommonStart and "translate" after kWindows.
const QStringList kCommonStart = {"splash: Please wait...", "create TMain"};
// The caption step records the title the main window gets from the environment's default user id.
const QStringList kConfiguration = {"configuration: previous",
                                    "configuration: current",
                                    "reachability",
                                    "caption: Corvana V25, UserId: 001A2B3C4D5E",
                                    "documents",
                                    "place TMain",
                                    "provision"};
// The windows are created in this fixed order, with splash texts interleaved before the driver and
// article database windows are made.
const QStringList kWindows = {"create Tsetup",
                              "create Txy",
                              "create Txyoption",
                              "create Tmessw",
                              "create TProjekt",
                              "splash: Driver: Sync. with database...",
                              "create Tdbeditor",
                              "create TFWin",
                              "create TFWAssist",
                              "create TGehDesigner",
                              "splash: Article: Sync with database...",
                              "create TBauteildb",
                              "splash: Please wait...",
                              "create Tgehassistent",
                              "create Tfwedit",
                              "create TGehaeuse",
                              "create TGehEdit",
                              "create TEQfreqF"};
const QStringList kEnd = {"splash closed", "show TMain"};

class DesktopShellTest : public ::testing::Test {
protected:
    void SetUp() override { ensureTestApplication(); }
    // The language texts and override cursors outlive a test's widgets, so they are reset here to
    // keep a German start or a busy cursor from leaking into the next test.
    void TearDown() override
    {
        languageTexts().unload();
        // Override cursors stack and each restore pops only one level, so the loop runs until none
        // is left.
        while (QGuiApplication::overrideCursor())
            QGuiApplication::restoreOverrideCursor();
    }

    // An empty reachability probe runs no check: the start then records no message and leaves
    // InternetAvailable false. A probe returning false shows one error box, and one returning true
    // enables the remote functions.
    void start(bool german = false, std::function<std::optional<bool>()> reachability = {})
    {
        StartupEnvironment environment;
        environment.context = env.context();
        environment.german = german;
        environment.reachability = std::move(reachability);
        // synchronised tells the quit tests whether the closing path reached the final
        // synchronisation.
        environment.finalSynchronisation = [this] { synchronised = true; };
        shell.start(environment);
    }

    // The order matches the module buttons 0 to 6 (Project, Driver, Article, Volume, X-Over,
    // Enclosure, EQ), so modules()[m] is the window that button m toggles.
    std::array<QWidget*, 7> modules()
    {
        ShellWindows& w = shell.windows();
        return {w.project.get(),         w.driverDatabase.get(),
                w.articleDatabase.get(), w.enclosureCalculator.get(),
                w.crossoverEditor.get(), w.enclosureEditor.get(),
                w.equalizer.get()};
    }
    // A minimised window still reports isVisible, so "up" also requires that the window is not
    // minimised.
    static bool up(const QWidget* w) { return w->isVisible() && !w->isMinimized(); }

    ShellEnvironment env;
    ScriptedDialogs dialogs;
    DesktopShell shell{&dialogs};
    bool synchronised = false;
};

// A plain start follows the four step lists exactly, closes the splash, raises no dialog and
// leaves the remote functions off.
TEST_F(DesktopShellTest, StartsInTheDocumentedOrder)
{
    start();
    EXPECT_EQ(shell.startupTrace(), kCommonStart + kConfiguration + kWindows + kEnd);
    EXPECT_EQ(shell.mainWindow().windowTitle(), "Corvana V25, UserId: 001A2B3C4D5E");
    EXPECT_TRUE(shell.mainWindow().isVisible());
    EXPECT_EQ(shell.splash(), nullptr);
    EXPECT_TRUE(dialogs.records().empty());
    EXPECT_FALSE(shell.config().InternetAvailable);
}

TEST_F(DesktopShellTest, GermanStartLoadsTheTextsAndTranslatesOnceAllWindowsExist)
{
    start(true);
    QStringList expected = kCommonStart;
    expected << "language file";
    expected += kConfiguration + kWindows;
    expected << "translate";
    expected += kEnd;
    EXPECT_EQ(shell.startupTrace(), expected);
}

TEST_F(DesktopShellTest, AnUnreachableRemoteIsReportedAndTheStartGoesOn)
{
    start(false, [] { return std::optional<bool>(false); });
    ASSERT_EQ(dialogs.records().size(), 1u);
    EXPECT_EQ(dialogs.records()[0].kind, ScriptedDialogs::RecordKind::ErrorBox);
    EXPECT_EQ(dialogs.records()[0].text,
              "Internet connection disconnected! Sync with cloud disabled. Re-enable it in Setup after "
              "solving internet connection issues ");
    EXPECT_FALSE(shell.config().InternetAvailable);
    EXPECT_TRUE(shell.mainWindow().isVisible());
}

TEST_F(DesktopShellTest, AReachableRemoteEnablesTheRemoteFunctions)
{
    start(false, [] { return std::optional<bool>(true); });
    EXPECT_TRUE(dialogs.records().empty());
    EXPECT_TRUE(shell.config().InternetAvailable);
    EXPECT_EQ(shell.windows().articleDatabase->windowTitle(), "Article database (Sync Cloud)");
}

// The previous configuration's database paths are carried over into the Previous fields. Its
// Waehrung DM comes out as EUR, and the current configuration's UserId sets the caption.
TEST_F(DesktopShellTest, PreviousGenerationDatabasesAreKeptAndTheCurrentKeyRules)
{
    env.folder.write(
        "config/Corvana/2.x.ini",
        "[Datenbank]\nDatei=/old/lsp.db\n[BauteilDB]\nDatei=/old/parts.db\n[System]\nWaehrung=DM\n");
    env.writeConfiguration("[System]\nUserId=ABCDEF012345\nSpkey1=ABCDEF012345\n");
    start();
    EXPECT_EQ(shell.config().PreviousDriverDatabase, "/old/lsp.db");
    EXPECT_EQ(shell.config().PreviousArticleDatabase, "/old/parts.db");
    EXPECT_EQ(shell.config().system.Waehrung, "EUR");
    EXPECT_EQ(shell.mainWindow().windowTitle(), "Corvana V25, UserId: ABCDEF012345");
}

TEST_F(DesktopShellTest, ModuleWindowsHaveTheirCaptionsAndMinimumSizes)
{
    start();
    // Each row gives a window's objectName, its expected caption and its expected minimum size. A
    // zero size means the minimum is not checked.
    const struct {
        const char* name;
        const char* caption;
        QSize minimum;
    } cases[] = {
        {"TProjekt", "Project:  ", {530, 300}},
        {"Tdbeditor", "Driver database", {850, 510}},
        {"TBauteildb", "Article database", {420, 480}},
        {"TGehaeuse", "Enclosure size calculator", {750, 485}},
        {"Tfwedit", "X-Over: ", {990, 540}},
        {"TGehEdit", "CAD", {670, 570}},
        {"TGehDesigner", "3D View", {632, 422}},
        {"TEQfreqF", "EQ", {720, 480}},
        {"TFWAssist", "Filter Wizard", {560, 420}},
        {"Tgehassistent", "Enclosure Wizard", {520, 400}},
        {"Tsetup", "Setup", {0, 0}},
    };
    QList<QWidget*> all = QApplication::topLevelWidgets();
    // The setup dialog is added explicitly, so it is found even if it is not among the top-level
    // widgets.
    all += shell.windows().setup;
    for (const auto& c : cases) {
        const auto it =
            std::find_if(all.begin(), all.end(), [&](QWidget* w) { return w->objectName() == c.name; });
        ASSERT_NE(it, all.end()) << c.name;
        EXPECT_EQ((*it)->windowTitle(), c.caption) << c.name;
        if (!c.minimum.isEmpty()) {
            EXPECT_EQ((*it)->minimumSize(), c.minimum) << c.name;
        }
    }
    // The 3D view is checked by its current size rather than by a minimum size.
    EXPECT_EQ(shell.windows().view3d->size(), QSize(1200, 570));
}

TEST_F(DesktopShellTest, MainWindowIsAFixedWhiteBarOnTop)
{
    start();
    MainWindow& main = shell.mainWindow();
    EXPECT_EQ(main.centralWidget()->size(), QSize(560, 104));
    // Equal minimum and maximum sizes make the main window fixed in size, in line with the missing
    // minimise and maximise buttons.
    EXPECT_EQ(main.minimumSize(), main.maximumSize());
    EXPECT_TRUE(main.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_FALSE(main.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(main.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    const QStringList captions = {"Project", "Driver", "Article", "Volume", "X-Over", "Enclosure", "EQ"};
    for (int m = 0; m < 7; ++m)
        EXPECT_EQ(main.moduleButton(m)->text(), captions[m]);
    EXPECT_EQ(main.menuAction("acClose")->text(), "Close");
    EXPECT_EQ(main.menuAction("acClose")->statusTip(), "Quit the program");
    EXPECT_EQ(main.menuAction("acHideForms")->text(), "Project");
    EXPECT_EQ(main.menuAction("acSetup")->text(), "Setup...");
    EXPECT_EQ(main.menuAction("acWeb")->statusTip(), "Display home page with your default web browser");
    EXPECT_EQ(main.menuAction("acManual")->statusTip(), "Display help file");
    EXPECT_EQ(main.menuAction("acInfo")->statusTip(), "Display systen info");
}

// checkscreen keeps the stored position on the screen: 0 and values beyond it give 5.
TEST_F(DesktopShellTest, StoredPositionOffTheScreenPlacesTheMainWindowAtFive)
{
    // FormL0 and FormT0 hold the main window's position, and FormL1 and FormT1 the project
    // window's. An x of 99999 lies off the screen and a y of 0 is rejected too, so both become 5.
    // The project window's 40 and 60 are kept.
    env.writeConfiguration("[System]\nFormL0=99999\nFormT0=0\nFormL1=40\nFormT1=60\n");
    start();
    EXPECT_EQ(shell.mainWindow().x(), 5);
    EXPECT_EQ(shell.mainWindow().y(), 5);
    EXPECT_EQ(shell.windows().project->pos(), QPoint(40, 60));
}

TEST_F(DesktopShellTest, ShowingTheMainWindowBringsUpOnlyTheProject)
{
    start();
    EXPECT_TRUE(up(shell.windows().project.get()));
    // The loop starts at 1 because index 0 is the project window, which is already up after the
    // start.
    for (int m = 1; m < 7; ++m)
        EXPECT_FALSE(modules()[m]->isVisible()) << m;
}

TEST_F(DesktopShellTest, ModuleButtonsToggleTheirWindows)
{
    start();
    // Each button cycles its window: the first click shows it, the second minimises it and the
    // third shows it again.
    for (int m = 1; m < 7; ++m) {
        shell.mainWindow().moduleButton(m)->click();
        EXPECT_TRUE(up(modules()[m])) << m;
        shell.mainWindow().moduleButton(m)->click();
        EXPECT_TRUE(modules()[m]->isMinimized()) << m;
        shell.mainWindow().moduleButton(m)->click();
        EXPECT_TRUE(up(modules()[m])) << m;
    }
    EXPECT_TRUE(dialogs.records().empty());
}

TEST_F(DesktopShellTest, XOverGoesDownWithTheDiagramAndComesBackAlone)
{
    start();
    QWidget* editor = shell.windows().crossoverEditor.get();
    QWidget* diagram = shell.windows().diagram.get();
    editor->show();
    diagram->show();
    // Button 4 is X-Over. Minimising the crossover editor also minimises the diagram, but
    // restoring it brings back only the editor.
    shell.mainWindow().moduleButton(4)->click();
    EXPECT_TRUE(editor->isMinimized());
    EXPECT_TRUE(diagram->isMinimized());
    shell.mainWindow().moduleButton(4)->click();
    EXPECT_TRUE(up(editor));
    EXPECT_TRUE(diagram->isMinimized());
}

TEST_F(DesktopShellTest, BusyCursorRefusesModulesButNotTheEqualizer)
{
    start();
    QWidget* drivers = shell.windows().driverDatabase.get();
    QWidget* eq = shell.windows().equalizer.get();
    {
        // While a BusyCursor is alive, module buttons are refused with one error box each. The EQ
        // button (6) still opens its window and adds no message. Once the scope ends, the driver
        // button works again.
        BusyCursor busy;
        shell.mainWindow().moduleButton(1)->click();
        EXPECT_FALSE(drivers->isVisible());
        ASSERT_EQ(dialogs.records().size(), 1u);
        EXPECT_EQ(dialogs.records()[0].kind, ScriptedDialogs::RecordKind::ErrorBox);
        EXPECT_EQ(dialogs.records()[0].text, "Last action not finished. Please wait");
        shell.mainWindow().moduleButton(6)->click();
        EXPECT_TRUE(up(eq));
        EXPECT_EQ(dialogs.records().size(), 1u);
    }
    shell.mainWindow().moduleButton(1)->click();
    EXPECT_TRUE(up(drivers));
}

TEST_F(DesktopShellTest, ProjectMenuLeavesOnlyTheMainWindowAndTheProjectUp)
{
    start();
    for (QWidget* w : modules())
        w->show();
    shell.windows().diagram->show();
    shell.windows().view3d->show();
    // The Project menu entry minimises every other module window, the diagram and the 3D view, and
    // leaves only the main window and the project up.
    shell.mainWindow().menuAction("acHideForms")->trigger();
    EXPECT_TRUE(up(shell.windows().project.get()));
    EXPECT_TRUE(up(&shell.mainWindow()));
    for (int m = 1; m < 7; ++m)
        EXPECT_TRUE(modules()[m]->isMinimized()) << m;
    EXPECT_TRUE(shell.windows().diagram->isMinimized());
    EXPECT_TRUE(shell.windows().view3d->isMinimized());
}

TEST_F(DesktopShellTest, ClosingAModuleWindowOnlyMinimisesIt)
{
    start();
    QWidget* editor = shell.windows().enclosureEditor.get();
    editor->show();
    shell.windows().enclosureAssistant->show();
    // close returns false because the close is refused; the window is minimised instead. Its
    // assistant window is hidden along with it.
    EXPECT_FALSE(editor->close());
    EXPECT_TRUE(editor->isMinimized());
    EXPECT_FALSE(shell.windows().enclosureAssistant->isVisible());
}

TEST_F(DesktopShellTest, ActivatingTheMainWindowWidensTheDiagramLines)
{
    start();
    DiagramModel& diagram = *shell.documents().diagram;
    // Activating the main window sets the pen width of diagram channels 1 to 6 to 2 and leaves
    // channel 0 at its own width.
    for (int k = 1; k <= 6; ++k)
        diagram.channel(k).DATAPENwidth = 1;
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(&shell.mainWindow(), &activate);
    for (int k = 1; k <= 6; ++k)
        EXPECT_EQ(diagram.channel(k).DATAPENwidth, 2) << k;
    EXPECT_EQ(diagram.channel(0).DATAPENwidth, 1);
}

TEST_F(DesktopShellTest, WebAndManualOpenTheirAddresses)
{
    start(true);
    QStringList opened;
    // Replacing the address opener records the addresses instead of launching anything. The web
    // entry opens the configured home address, and the manual entry opens manualAddress(true).
    shell.mainWindow().setAddressOpener([&](const QString& address) {
        opened << address;
        return true;
    });
    shell.mainWindow().menuAction("acWeb")->trigger();
    shell.mainWindow().menuAction("acManual")->trigger();
    EXPECT_EQ(opened, QStringList({shell.config().web.home, manualAddress(true)}));
}

TEST_F(DesktopShellTest, SetupOpensTheSettingsDialogModally)
{
    start();
    shell.config().system.Spkey[0] = "stale";
    SettingsDialog* setup = shell.windows().setup;
    bool wasShown = false;
    // The expectation on wasShown right after trigger shows that the settings dialog runs modally
    // inside trigger. The zero-delay timer fires from within that dialog's loop, records its state
    // and closes it.
    QTimer::singleShot(0, setup, [&] {
        wasShown = setup->isVisible() && setup->isModal();
        setup->close();
    });
    shell.mainWindow().menuAction("acSetup")->trigger();
    EXPECT_TRUE(wasShown);
    // A stale Spkey[0] reads "0" after the dialog has closed.
    EXPECT_EQ(shell.config().system.Spkey[0], "0");
    EXPECT_FALSE(setup->isVisible());
}

TEST_F(DesktopShellTest, QuitNoKeepsEverythingOpen)
{
    start();
    // Answering No to "Quit program?" keeps every window open. The final synchronisation has
    // already run before the question, so synchronised is true.
    dialogs.queueAnswer(UserDialogs::Button::No);
    EXPECT_FALSE(shell.mainWindow().close());
    EXPECT_TRUE(shell.mainWindow().isVisible());
    EXPECT_TRUE(synchronised);
    EXPECT_EQ(dialogs.texts(), QStringList({"Quit program?"}));
    EXPECT_TRUE(up(shell.windows().project.get()));
}

TEST_F(DesktopShellTest, QuitYesWritesPositionsAndTheConfiguration)
{
    start();
    // The main window's position is saved as FormL0/FormT0 and the project's as FormL1/FormT1. The
    // user id and build number are written along with them.
    shell.windows().project->move(77, 88);
    shell.mainWindow().move(33, 44);
    dialogs.queueAnswer(UserDialogs::Button::Yes);
    EXPECT_TRUE(shell.mainWindow().close());
    const QString ini = env.configurationText();
    EXPECT_TRUE(ini.contains("FormL0=33")) << ini.toStdString();
    EXPECT_TRUE(ini.contains("FormT0=44"));
    EXPECT_TRUE(ini.contains("FormL1=77"));
    EXPECT_TRUE(ini.contains("FormT1=88"));
    EXPECT_TRUE(ini.contains("UserId=001A2B3C4D5E"));
    EXPECT_TRUE(ini.contains("Build=25.0.0"));
}

TEST_F(DesktopShellTest, RunningPrintRefusesTheCloseAndLeavesEveryWindowOpen)
{
    start();
    shell.windows().driverDatabase->show();
    // While a PrintJobScope is alive, close is refused with the printer message alone, before the
    // quit question and before the final synchronisation.
    PrintJobScope job;
    EXPECT_FALSE(shell.mainWindow().close());
    EXPECT_EQ(dialogs.texts(), QStringList({"Printer still active! Please wait..."}));
    EXPECT_TRUE(shell.mainWindow().isVisible());
    EXPECT_TRUE(up(shell.windows().driverDatabase.get()));
    EXPECT_FALSE(synchronised);
}

// "Cloud Sync" with no remote database configured says so and names the file to set it up in,
// in both database windows; the start-up's own synchronisation stays silent.
TEST_F(DesktopShellTest, CloudSyncWithoutRemoteDatabaseSaysWhereToConfigureIt)
{
    start();
    EXPECT_TRUE(dialogs.records().empty());
    // The driver database's action and the article database's synchronise() are two ways into the
    // same check, and both are enabled explicitly first.
    const std::function<void()> clicks[] = {
        [this] {
            QAction* sync = shell.windows().driverDatabase->action(QStringLiteral("Cloud Sync"));
            sync->setEnabled(true);
            sync->trigger();
        },
        [this] {
            shell.windows().articleDatabase->setCloudSyncEnabled(true);
            shell.windows().articleDatabase->synchronise();
        }};
    for (const auto& click : clicks) {
        // The records are cleared before each click, so exactly one message must come from that
        // click alone.
        dialogs.clear();
        click();
        ASSERT_EQ(dialogs.texts().size(), 1);
        EXPECT_TRUE(dialogs.texts().front().startsWith("Cloud Sync is not possible: no remote database server is "
                                                       "configured. Enter Server, Port, Database, User and "
                                                       "Password in the [Remote] section of the configuration "
                                                       "file: "))
            << dialogs.texts().front().toStdString();
        // The message ends with the name of the configuration file the user has to edit.
        EXPECT_TRUE(dialogs.texts().front().endsWith("Corvana2.ini")) << dialogs.texts().front().toStdString();
    }
}

TEST_F(DesktopShellTest, GermanCaptionsAndChoiceBoxes)
{
    start(true);
    MainWindow& main = shell.mainWindow();
    // Under a German start, the module buttons, menus, setup dialog, choice boxes and project
    // caption all carry their German texts. Both database windows' view choice starts on its first
    // entry.
    const QStringList buttons = {
        "Projekt", "Chassis", "Artikel", "Volumen", "Weiche", QString::fromUtf8("Gehäuse"), "EQ"};
    for (int m = 0; m < 7; ++m)
        EXPECT_EQ(main.moduleButton(m)->text(), buttons[m]);
    EXPECT_EQ(main.menuAction("acClose")->text(), "Beenden");
    EXPECT_EQ(main.menuAction("acSetup")->text(), "Einstellungen...");
    EXPECT_EQ(main.findChild<QMenu*>("mnTools")->title(), "Extras");
    SettingsDialog* setup = shell.windows().setup;
    EXPECT_EQ(setup->addUserIdButton()->text(), QString::fromUtf8("UserID hinzufügen"));
    EXPECT_EQ(setup->cloudBox()->text(), "Synchronisation mit der Cloud aktiv");
    QStringList groups;
    for (QGroupBox* box : setup->findChildren<QGroupBox*>())
        groups << box->title();
    EXPECT_TRUE(groups.contains("Pfade"));
    EXPECT_TRUE(groups.contains("Datenbanken"));
    EXPECT_TRUE(groups.contains(QString::fromUtf8("Währung")));

    auto items = [](QComboBox* box) {
        QStringList list;
        for (int i = 0; i < box->count(); ++i)
            list << box->itemText(i);
        return list;
    };
    EXPECT_EQ(items(shell.windows().crossoverEditor->displayChoice()),
              QStringList({"Frequenzgang", "Impedanz Z"}));
    EXPECT_EQ(items(shell.windows().crossoverEditor->impedanceOption()),
              QStringList({"Z mit RC/RLC", "Z nur Lsp"}));
    for (QComboBox* view :
         {shell.windows().driverDatabase->viewChoice(), shell.windows().articleDatabase->viewChoice()}) {
        EXPECT_EQ(items(view), QStringList({"Gruppiert", "Liste", "Tabelle"}));
        EXPECT_EQ(view->currentIndex(), 0);
    }
    EXPECT_EQ(shell.windows().project->windowTitle(), "Projekt:  ");
}

// Every caption of the main window and the settings dialog that carries a text id has a
// German text (a missing line would show the id's number).
TEST_F(DesktopShellTest, EveryTaggedCaptionHasItsGermanText)
{
    start(true);
    // Objects with a textId property above 100 are gathered from the main window and the setup
    // dialog, and there must be at least 35 of them. Each id must have a German text that is not
    // just its number and that matches what the object shows.
    QList<QObject*> tagged;
    for (QWidget* window :
         {static_cast<QWidget*>(&shell.mainWindow()), static_cast<QWidget*>(shell.windows().setup)}) {
        for (QObject* child : window->findChildren<QObject*>()) {
            if (child->property("textId").toInt() > 100)
                tagged << child;
        }
    }
    EXPECT_GE(tagged.size(), 35);
    for (QObject* object : tagged) {
        const int id = object->property("textId").toInt();
        const auto german = LookupText(id);
        ASSERT_TRUE(german);
        EXPECT_NE(*german, QString::number(id));
        QString shown;
        if (auto* action = qobject_cast<QAction*>(object)) {
            shown = action->text();
        } else if (auto* button = qobject_cast<QAbstractButton*>(object)) {
            shown = button->text();
        } else if (auto* label = qobject_cast<QLabel*>(object)) {
            shown = label->text();
        } else if (auto* box = qobject_cast<QGroupBox*>(object)) {
            shown = box->title();
        } else if (auto* menu = qobject_cast<QMenu*>(object)) {
            shown = menu->title();
        }
        EXPECT_EQ(shown, *german) << id;
    }
}

} // namespace

namespace {

// The visible captions of a window: buttons, labels, group boxes, menus, actions and tab pages.
QStringList captionsOf(QWidget* window)
{
    // Collects the caption texts of every child of a window: action texts, button texts, label
    // texts, group box and menu titles, and tab page titles. A tool button and the action it shows
    // both contribute, so a caption may appear twice.
    QStringList captions;
    // A toolbar's toggle action carries the toolbar's title, not a caption of its own, so it is
    // skipped.
    QList<QAction*> toolbarToggles; // a toolbar's own entry in the toolbar menu, not a caption
    for (QToolBar* bar : window->findChildren<QToolBar*>())
        toolbarToggles << bar->toggleViewAction();
    for (QObject* child : window->findChildren<QObject*>()) {
        if (auto* action = qobject_cast<QAction*>(child); action && toolbarToggles.contains(action))
            continue;
        if (auto* action = qobject_cast<QAction*>(child))
            captions << action->text();
        else if (auto* button = qobject_cast<QAbstractButton*>(child))
            captions << button->text();
        else if (auto* label = qobject_cast<QLabel*>(child))
            captions << label->text();
        else if (auto* box = qobject_cast<QGroupBox*>(child))
            captions << box->title();
        else if (auto* menu = qobject_cast<QMenu*>(child))
            captions << menu->title();
        else if (auto* tabs = qobject_cast<QTabWidget*>(child)) {
            for (int i = 0; i < tabs->count(); ++i)
                captions << tabs->tabText(i);
        }
    }
    return captions;
}

// The captions of the database windows' lists and value grids: their headings, the group
// headings of the lists and the key column of the grids.
QStringList itemCaptionsOf(QWidget* window)
{
    // Adds the captions held in item views, which captionsOf cannot see: column headings and group
    // node texts of every tree view, and the heading and first-column key of every table widget.
    QStringList captions;
    // Trees of items and views over a model alike (the driver list): headers and group nodes.
    for (QTreeView* tree : window->findChildren<QTreeView*>()) {
        const QAbstractItemModel* rows = tree->model();
        for (int c = 0; c < rows->columnCount(); ++c)
            captions << rows->headerData(c, Qt::Horizontal).toString();
        // Only top-level rows are walked, and a row counts as a group heading only when it has
        // children.
        for (int i = 0; i < rows->rowCount(); ++i) {
            if (rows->hasChildren(rows->index(i, 0)))
                captions << rows->index(i, 0).data().toString();
        }
    }
    for (QTableWidget* table : window->findChildren<QTableWidget*>()) {
        for (int c = 0; c < table->columnCount(); ++c) {
            if (const QTableWidgetItem* head = table->horizontalHeaderItem(c))
                captions << head->text();
        }
        for (int r = 0; r < table->rowCount(); ++r) {
            if (const QTableWidgetItem* key = table->item(r, 0))
                captions << key->text().remove(QLatin1Char('*')).trimmed();
        }
    }
    return captions;
}

} // namespace

// With German chosen, no caption of a translated window still shows the English wording of a
// catalogued text whose German differs: such a caption lacks its text id.
TEST_F(DesktopShellTest, TranslatedWindowsShowNoEnglishCaptionThatHasAGermanText)
{
    // A map from English text to id is built for every catalogued text whose German differs. No
    // caption of a translated window may equal such an English text. Specific German captions are
    // then required in the database windows, the enclosure editor and the power dialog, while the
    // enclosure assistant must still show its English ones.
    start(true);
    QHash<QString, int> englishIds;
    for (const TextDef& text : textCatalog()) {
        const auto german = LookupText(text.id);
        // Texts whose German equals the English are left out, because showing them unchanged is
        // correct.
        if (german && *german != QString::fromUtf8(text.english))
            englishIds.insert(QString::fromUtf8(text.english), text.id);
    }
    const ShellWindows& w = shell.windows();
    // The crossover editor's power dialog is made when the user opens it.
    PowerDialog power(w.crossoverEditor->document(), dialogs);
    // These windows also have their list and grid captions checked, not just their widget
    // captions.
    const QList<QWidget*> withItems = {w.driverDatabase.get(), w.articleDatabase.get(), &power};
    for (QWidget* window :
         {static_cast<QWidget*>(w.crossoverEditor.get()), static_cast<QWidget*>(w.crossoverAssistant.get()),
          static_cast<QWidget*>(w.partPicker.get()), static_cast<QWidget*>(w.project.get()),
          static_cast<QWidget*>(w.driverDatabase.get()), static_cast<QWidget*>(w.articleDatabase.get()),
          static_cast<QWidget*>(w.enclosureCalculator.get()), static_cast<QWidget*>(w.enclosureEditor.get()),
          static_cast<QWidget*>(w.equalizer.get()), static_cast<QWidget*>(w.setup),
          static_cast<QWidget*>(&power)}) {
        QStringList captions = captionsOf(window);
        if (withItems.contains(window))
            captions += itemCaptionsOf(window);
        for (const QString& caption : captions) {
            EXPECT_FALSE(englishIds.contains(caption))
                << window->objectName().toStdString() << ": \"" << caption.toStdString() << "\" (id "
                << englishIds.value(caption) << ")";
        }
    }
    // The database windows' toolbars, filter panel, value labels and group headings in German.
    const QStringList driverCaptions =
        captionsOf(w.driverDatabase.get()) + itemCaptionsOf(w.driverDatabase.get());
    for (const char* german : {"Alle", "Papierkorb", "Speichern", "Hersteller", "Parameterfilter", "Bedingung",
                               "Aktiv", "Einbautiefe", "Form", "Tieftöner", "Hochtöner"})
        EXPECT_TRUE(driverCaptions.contains(QString::fromUtf8(german))) << german;
    const QStringList articleCaptions =
        captionsOf(w.articleDatabase.get()) + itemCaptionsOf(w.articleDatabase.get());
    for (const char* german : {"Kopieren", "Alle Artikel", "Artikeltypen", "Titel", "Bestellnummer"})
        EXPECT_TRUE(articleCaptions.contains(QString::fromUtf8(german))) << german;
    const QStringList editorCaptions = captionsOf(w.enclosureEditor.get());
    for (const char* german : {"Hochtöner rund", "Hochtöner eckig", "Vol.-Begrenzer", "Chassis rund"})
        EXPECT_TRUE(editorCaptions.contains(QString::fromUtf8(german))) << german;
    const QStringList powerCaptions = captionsOf(&power) + itemCaptionsOf(&power);
    for (const char* german : {"Berechnen", "Bauteil", "Spitzenstrom (A)", "bei (Hz)"})
        EXPECT_TRUE(powerCaptions.contains(QString::fromUtf8(german))) << german;

    // The enclosure assistant is one of the windows that keep their English captions in German.
    const QStringList assistantCaptions = captionsOf(w.enclosureAssistant.get());
    for (const char* english : {"Step 1: Width (outer) in cm", "Volume check", "&Arrange the speaker", "&Close"})
        EXPECT_TRUE(assistantCaptions.contains(QString::fromUtf8(english))) << english;
}
