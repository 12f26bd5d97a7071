// The project window inside the real desktop program: way buttons, the driver database's
// take-over, the cost table, files, the summed response and the project print.
#include "crossover/ui/crossover_window.h"
#include "db/ui/driver_database_window.h"
#include "diagram/diagram_model.h"
#include "diagram/ui/diagram_window.h"
#include "diagram/ui/diagram_screenshots.h"
#include "enclosure/ui/enclosure_calculator_window.h"
#include "print/ui/print_selection_dialog.h"
#include "project/ui/project_way_panel.h"
#include "project/ui/project_window.h"
#include "shell/ui/desktop_shell.h"

#include "shell_fixture.h"
#include "ui_test_app.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

namespace {

// These names are matched against the database's BEZ field in takeOver.
const QString kWoofer = QStringLiteral("Example WO170 polypropylene cone");
const QString kTweeter = QStringLiteral("Example TW25 silk dome");

class ProjectWindowTest : public ::testing::Test {
protected:
    // The whole desktop shell starts on the test environment with a no-op final synchronisation.
    // Messages from startup are then cleared, so each test sees only its own.
    ProjectWindowTest()
    {
        ensureTestApplication();
        StartupEnvironment environment;
        environment.context = env.context();
        environment.finalSynchronisation = [] {};
        shell.start(environment);
        dialogs.clear();
    }

    ProjectWindow& window() { return *shell.windows().project; }
    ProjectEditor& editor() { return window().editor(); }
    ProjectDocument& project() { return window().project(); }
    // A window that is shown but minimised does not count as up.
    static bool up(const QWidget* w) { return w->isVisible() && !w->isMinimized(); }

    // The driver button of a way, then the database's "Take over" on `driver`, answered Yes.
    void takeOver(int way, const QString& driver)
    {
        // The driver button opens the database in take-over mode, which shows the "Take over"
        // action.
        QTest::mouseClick(window().wayPanel(way)->driverButton(), Qt::LeftButton);
        DriverDatabaseWindow& db = *shell.windows().driverDatabase;
        ASSERT_TRUE(db.action(QStringLiteral("Take over"))->isVisible());
        ASSERT_TRUE(db.database().GeheZumDatensatz(QStringLiteral("BEZ"), driver, true, true));
        // This Yes is queued before the trigger so that it answers the "Copy driver to project"
        // question.
        dialogs.queueAnswer(UserDialogs::Button::Yes);
        db.action(QStringLiteral("Take over"))->trigger();
    }
    // A two-way project with the shipped sample crossovers.
    void twoWays()
    {
        takeOver(1, kWoofer);
        takeOver(2, kTweeter);
        // Ways are indexed from 1, and way 1 gets the first sample crossover.
        const QStringList samples = sampleCrossoverFiles();
        editor().edit(QStringLiteral("crossovers"), [&](ProjectDocument& p) {
            p.ways[1].FWDatei = samples[0];
            p.ways[2].FWDatei = samples[1];
        });
        // The way count is set only after both ways are filled.
        editor().setWayCount(2);
    }
    QStringList costColumn(int column)
    {
        QStringList cells;
        for (const CostRow& row : project().costTable)
            cells << row[column];
        return cells;
    }

    ShellEnvironment env;
    ScriptedDialogs dialogs;
    // The shell is declared last, so `dialogs` exists before the shell takes its address and
    // outlives it on destruction.
    DesktopShell shell{&dialogs};
};

TEST_F(ProjectWindowTest, TakeOverFromTheDriverDatabaseSetsTheWayAndTheTimerPricesIt)
{
    takeOver(2, kTweeter);
    EXPECT_EQ(dialogs.texts().last(), QStringLiteral("Copy driver to project <") + kTweeter + QStringLiteral("> ?"));
    EXPECT_EQ(project().ways[2].LSPBezeichnung, kTweeter);
    EXPECT_EQ(project().ways[2].Wandler.Typ, QStringLiteral("TWEETER25"));
    // A positive fms shows the driver's parameters were copied along with its name.
    EXPECT_GT(project().ways[2].THS.fms, 0.0f);
    // The take-over action is hidden again once it has been used.
    EXPECT_FALSE(shell.windows().driverDatabase->action(QStringLiteral("Take over"))->isVisible());
    EXPECT_TRUE(editor().Aenderungsflag());
    EXPECT_EQ(window().wayPanel(2)->driverLabel()->text(), kTweeter);
    // A tweeter has no box: its volume button is hidden.
    EXPECT_FALSE(window().wayPanel(2)->volumeButton()->isVisibleTo(&window()));

    // Take-over only requests a cost update. The table is filled on the next timer tick, and the
    // driver's 34.50 is then the whole total.
    EXPECT_TRUE(editor().costRequested());
    window().timerTick();
    EXPECT_TRUE(costColumn(0).contains(QStringLiteral("Driver: ") + kTweeter));
    EXPECT_TRUE(costColumn(1).contains(QStringLiteral("34.50")));
    EXPECT_EQ(window().totalLabel()->text(), QStringLiteral("34.50 EUR"));
}

TEST_F(ProjectWindowTest, WayButtonsLeadToTheirModules)
{
    QTest::mouseClick(window().wayPanel(1)->crossoverButton(), Qt::LeftButton);
    // Without a driver, both buttons report the same message and open nothing.
    EXPECT_EQ(dialogs.texts().last(), QStringLiteral("Select first a driver!"));
    QTest::mouseClick(window().wayPanel(1)->volumeButton(), Qt::LeftButton);
    EXPECT_EQ(dialogs.texts().last(), QStringLiteral("Select first a driver!"));
    EXPECT_FALSE(up(shell.windows().crossoverEditor.get()));

    takeOver(1, kWoofer);
    QTest::mouseClick(window().wayPanel(1)->crossoverButton(), Qt::LeftButton);
    CrossoverWindow& crossover = *shell.windows().crossoverEditor;
    EXPECT_TRUE(up(&crossover));
    EXPECT_EQ(crossover.editor().EditorMode(), QStringLiteral("x"));
    // A new crossover for the way, its driver model from the database's driver.
    EXPECT_EQ(crossover.document().basis.Lsp_Name, kWoofer);

    QTest::mouseClick(window().wayPanel(1)->volumeButton(), Qt::LeftButton);
    EXPECT_TRUE(up(shell.windows().enclosureCalculator.get()));
    // The volume button makes way 1 the current way.
    EXPECT_EQ(editor().currentWay(), 1);

    // The way's crossover file: the editor opens it in project mode.
    const QString sample = sampleCrossoverFiles()[0];
    editor().edit(QStringLiteral("file"), [&](ProjectDocument& p) { p.ways[1].FWDatei = sample; });
    // This No answers the question about keeping the unsaved new crossover from above, so the
    // way's file can load.
    dialogs.queueAnswer(UserDialogs::Button::No); // the new crossover above is not kept
    QTest::mouseClick(window().wayPanel(1)->crossoverButton(), Qt::LeftButton);
    EXPECT_EQ(crossover.editor().CrossoverFileName(), sample);
    EXPECT_EQ(window().wayPanel(1)->summaryLabel()->text(), QStringLiteral("¯\\ 2500"));
}

TEST_F(ProjectWindowTest, SaveOpenRoundTripIsByteForByteAndNewAsks)
{
    twoWays();
    // Opening calculates the table anew: saved with a current table, the file reads back the same.
    editor().Kostenberechnung();
    // The blank in the file name exercises a path with a space in it. The window title ends with a
    // blank after the path.
    const QString file = env.folder.file(QStringLiteral("zwei Wege.pr"));
    dialogs.queueInput(file);
    window().action(QStringLiteral("acSaveAs"))->trigger();
    EXPECT_FALSE(editor().Aenderungsflag());
    EXPECT_EQ(window().windowTitle(), QStringLiteral("Project: ") + file + QStringLiteral(" "));
    // The saved bytes are kept so the file can be compared after reopening and saving again.
    const QByteArray saved = env.folder.read(QStringLiteral("zwei Wege.pr"));

    // New with unsaved changes: Cancel keeps everything, No drops them.
    editor().clearWay(2);
    dialogs.queueAnswer(UserDialogs::Button::Cancel);
    window().action(QStringLiteral("acNew"))->trigger();
    EXPECT_TRUE(dialogs.texts().last().startsWith(QStringLiteral("Project file not saved! Do you want to save the file now? ")));
    EXPECT_EQ(project().ways[1].LSPBezeichnung, kWoofer);
    dialogs.queueAnswer(UserDialogs::Button::No);
    window().action(QStringLiteral("acNew"))->trigger();
    // "?" is the driver name of an empty way.
    EXPECT_EQ(project().ways[1].LSPBezeichnung, QStringLiteral("?"));
    EXPECT_FALSE(editor().Aenderungsflag());

    dialogs.queueInput(file);
    window().action(QStringLiteral("acOpen"))->trigger();
    EXPECT_EQ(project().ways[1].LSPBezeichnung, kWoofer);
    EXPECT_EQ(project().ways[2].LSPBezeichnung, kTweeter);
    EXPECT_EQ(editor().wayCount(), 2);
    window().action(QStringLiteral("acSave"))->trigger();
    // The bytes are compared as Latin-1 text so that a mismatch is shown as readable text.
    EXPECT_EQ(QString::fromLatin1(env.folder.read(QStringLiteral("zwei Wege.pr"))), QString::fromLatin1(saved));
    // The opened file heads the recent files list, stored as an absolute path.
    EXPECT_EQ(editor().recentFiles().value(0), QFileInfo(file).absoluteFilePath());
}

TEST_F(ProjectWindowTest, QuitAsksForAnUnsavedProject)
{
    takeOver(1, kWoofer);
    dialogs.queueAnswer(UserDialogs::Button::Cancel);
    // Cancel returns false, which keeps the project. No returns true, which drops the changes.
    EXPECT_FALSE(window().confirmDropChanges());
    dialogs.queueAnswer(UserDialogs::Button::No);
    EXPECT_TRUE(window().confirmDropChanges());
}

TEST_F(ProjectWindowTest, CostTableKeepsTheUsersRowsAndRefusesCalculatedOnes)
{
    twoWays();
    QTest::mouseClick(window().findChild<QPushButton*>(QStringLiteral("btUpdate")), Qt::LeftButton);
    // The calculated rows come first, so the inserted user row lands at index `calculated`.
    const int calculated = int(project().costTable.size());
    QTest::mouseClick(window().findChild<QPushButton*>(QStringLiteral("btInsertRow")), Qt::LeftButton);
    QTableWidget& table = *window().costTable();
    table.item(calculated, 0)->setText(QStringLiteral("Terminal"));
    // The price is typed with a decimal comma.
    table.item(calculated, 2)->setText(QStringLiteral("7,50"));
    const double before = editor().costTotal();
    // An update recalculates the table but keeps the user's row at the end. The total stays as it
    // was before the update.
    QTest::mouseClick(window().findChild<QPushButton*>(QStringLiteral("btUpdate")), Qt::LeftButton);
    EXPECT_EQ(project().costTable.back()[0], QStringLiteral("Terminal"));
    EXPECT_NEAR(editor().costTotal(), before, 1e-9);
    // Removing: the user's row goes, a calculated one stays.
    dialogs.queueAnswer(UserDialogs::Button::Yes);
    QTest::mouseClick(window().findChild<QPushButton*>(QStringLiteral("btRemoveRow")), Qt::LeftButton);
    EXPECT_EQ(int(project().costTable.size()), calculated);
    dialogs.queueAnswer(UserDialogs::Button::Yes);
    QTest::mouseClick(window().findChild<QPushButton*>(QStringLiteral("btRemoveRow")), Qt::LeftButton);
    // A second removal, now aimed at a calculated row, leaves the table's size unchanged.
    EXPECT_EQ(int(project().costTable.size()), calculated);
    // Undo brings the row back.
    window().action(QStringLiteral("acUndo"))->trigger();
    EXPECT_EQ(project().costTable.back()[0], QStringLiteral("Terminal"));
}

TEST_F(ProjectWindowTest, RearrangeClosesGapsAndOrdersBySize)
{
    takeOver(1, kWoofer);
    // Way 2 is left empty, which leaves a gap between the two drivers.
    takeOver(3, kTweeter);
    editor().setWayCount(3);
    window().action(QStringLiteral("acRearrange"))->trigger();
    EXPECT_EQ(project().ways[1].LSPBezeichnung, kTweeter); // the smaller driver first
    EXPECT_EQ(project().ways[2].LSPBezeichnung, kWoofer);
    // After rearranging, way 3 is empty and the way count drops to 2.
    EXPECT_EQ(project().ways[3].LSPBezeichnung, QStringLiteral("?"));
    EXPECT_EQ(window().wayCountChoice()->currentText(), QStringLiteral("2"));
}

TEST_F(ProjectWindowTest, FreqResponseSimulatesEveryWayAndTheSum)
{
    window().action(QStringLiteral("acFreqResponse"))->trigger();
    // Without any crossover in the project, only a message is shown.
    EXPECT_EQ(dialogs.texts().last(), QStringLiteral("No X-Over found in project"));
    twoWays();
    window().action(QStringLiteral("acFreqResponse"))->trigger();
    DiagramModel& diagram = *shell.documents().diagram;
    // Channels 1 and 2 hold the two ways and channel 6 holds their sum, each with 363 points.
    EXPECT_EQ(diagram.channel(1).DATAxCount, 363u);
    EXPECT_EQ(diagram.channel(2).DATAxCount, 363u);
    EXPECT_EQ(diagram.channel(6).DATAxCount, 363u);
    // The short text keeps only the first 18 characters of the driver name.
    EXPECT_EQ(diagram.channel(1).DATASHORTTXT, kWoofer.left(18));
    EXPECT_TRUE(up(shell.windows().diagram.get()));
    // Around the crossover frequency the sum lies above either way.
    const int at2500 = 274; // 20..100, 101..1001 step 10, then 1101.. step 100: 2501 Hz
    EXPECT_GT(diagram.channel(6).DATAy[at2500], diagram.channel(1).DATAy[at2500]);
    EXPECT_GT(diagram.channel(6).DATAy[at2500], diagram.channel(2).DATAy[at2500]);
}

TEST_F(ProjectWindowTest, PrintsOverviewSchematicsAndPartListsToAPdf)
{
    twoWays();
    editor().Kostenberechnung();
    const QString pdf = env.folder.file(QStringLiteral("projekt.pdf"));
    dialogs.queueInput(pdf);
    dialogs.queueAnswer(UserDialogs::Button::Yes); // part lists
    // The timer lives on the heap and is deleted with deleteLater once it has found the dialog.
    // The lambda therefore captures the pointer, not a local.
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* d = qobject_cast<PrintSelectionDialog*>(w); d && d->isVisible()) {
                timer->stop();
                timer->deleteLater();
                d->option(0)->setChecked(true);
                d->option(1)->setChecked(true);
                // Choosing the last printer selects "PDF file", whose name prompt takes the queued
                // path.
                d->printers()->setCurrentIndex(d->printers()->count() - 1);
                d->accept();
            }
        }
    });
    timer->start(10);
    window().action(QStringLiteral("acPrint"))->trigger();
    ASSERT_EQ(pdfPageCount(pdf), 4); // overview, schematics, two parts lists
    const QString overview = pdfPageText(pdf, 1);
    EXPECT_TRUE(overview.contains(QStringLiteral("Project overview")));
    EXPECT_TRUE(overview.contains(QStringLiteral("Driver | Enclosure | X-Over")));
    EXPECT_TRUE(overview.contains(kWoofer));
    EXPECT_TRUE(overview.contains(QStringLiteral("Project cost: ")));
    EXPECT_TRUE(pdfPageText(pdf, 2).contains(QStringLiteral("woofer_lr2_lowpass_2500hz_zobel.fwd")));
    EXPECT_TRUE(pdfPageText(pdf, 3).contains(QStringLiteral("X-Over BOM")));
    // The print ends with this confirmation message.
    EXPECT_EQ(dialogs.texts().last(), QStringLiteral("Printing finished. Press \"Ok\""));
}

} // namespace

namespace {

// `corvana FILE…`: each file opens in its window; a file that cannot be opened is reported and
// the others still open.
TEST_F(ProjectWindowTest, FilesOnTheCommandLineOpenInTheirWindows)
{
    twoWays();
    // A saved project is made first, and then dropped with New so the window starts empty.
    // Clearing the messages leaves only those from the start files.
    editor().Kostenberechnung();
    const QString projectFile = env.folder.file(QStringLiteral("start.pr"));
    dialogs.queueInput(projectFile);
    window().action(QStringLiteral("acSaveAs"))->trigger();
    dialogs.queueAnswer(UserDialogs::Button::No);
    window().action(QStringLiteral("acNew"))->trigger();
    dialogs.clear();

    // The broken file has the project extension but no project content. The text file has a kind
    // the program does not open, and the missing file is never written.
    const QString broken = env.folder.write(QStringLiteral("kaputt.pr"), QByteArray("not a project\n"));
    const QString other = env.folder.write(QStringLiteral("notes.txt"), QByteArray("text"));
    const QString missing = env.folder.file(QStringLiteral("fehlt.fwd"));
    // Of the five files, only the saved project and the sample crossover open.
    const int opened = shell.openStartFiles({projectFile, sampleCrossoverFiles()[1], missing, other, broken});
    EXPECT_EQ(opened, 2);
    EXPECT_EQ(project().ways[1].LSPBezeichnung, kWoofer);
    EXPECT_TRUE(up(&window()));
    EXPECT_EQ(shell.windows().crossoverEditor->editor().CrossoverFileName(), sampleCrossoverFiles()[1]);
    EXPECT_TRUE(up(shell.windows().crossoverEditor.get()));
    const QStringList messages = dialogs.texts();
    EXPECT_TRUE(messages.contains(QStringLiteral("File not found: ") + missing));
    EXPECT_TRUE(messages.contains(QStringLiteral("Corvana does not open this kind of file: ") + other));
    // The broken project comes after the good one and leaves the loaded project and its file name
    // unchanged.
    EXPECT_EQ(project().fileName, projectFile); // the broken file changed nothing
}

} // namespace
