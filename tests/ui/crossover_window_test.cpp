// The crossover editor driven as a user drives it: tool buttons, clicks on the drawing, the
// article picker, the keyboard, the wheel, the simulation panel and printing to a PDF file.
#include "crossover/fw_file.h"
#include "db/article_database.h"
#include "links/dcx_bridge.h"
#include "links/ui/dcx_crossover_page.h"
#include "project/project_document.h"
#include "shell/shipped_data.h"
#include "crossover/simulation_run.h"
#include "crossover/ui/crossover_window.h"
#include "crossover/ui/part_picker_window.h"
#include "crossover/ui/schematic_canvas.h"
#include "crossover/ui/simulation_panel.h"
#include "diagram/diagram_model.h"
#include "diagram/ui/diagram_window.h"
#include "print/ui/print_selection_dialog.h"
#include "shell/app_config.h"
#include "shell/scripted_dialogs.h"

#include "line_peer.h"
#include "links/measurement_link.h"
#include "shell_fixture.h"
#include "ui_test_app.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <functional>

namespace {

// Runs `answer` on the first visible modal dialog of type T once it is up.
template <typename T> void whenShown(std::function<void(T*)> answer)
{
    // The timer is armed before the action that opens the dialog, so the search runs from whatever
    // event loop is active while that dialog is up. The timer has no parent and deletes itself
    // once it finds a match. If no visible T ever appears, it keeps polling every 10 ms for the
    // rest of the process.
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, answer] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* d = dynamic_cast<T*>(w); d && d->isVisible()) {
                // Stopping the timer before calling answer ensures the answer runs only once, even
                // if answer itself spins the event loop. deleteLater defers the deletion until
                // control returns to the event loop, so the captured timer pointer stays valid for
                // the rest of this call.
                timer->stop();
                timer->deleteLater();
                answer(d);
                return;
            }
        }
    });
    timer->start(10);
}

// Each test gets an empty crossover document in a window that is wired to a diagram with its
// window and to a part picker. The constructor waits until the window is exposed and active, so
// key clicks and wheel events reach the canvas. Members are built in declaration order. The window
// comes last because it holds references to document, while config and dialogs come from the
// WindowTestEnvironment base.
class CrossoverWindowTest : public ::testing::Test, protected WindowTestEnvironment {
protected:
    CrossoverWindowTest()
    {
        // Files the editor writes or proposes land in the test's temporary folder.
        config.fwEditor.Pfad = env.folder.path();
        // Simulation runs write into *diagram, which is why the tests read their curves from
        // diagram->channel(n).
        window.setDiagram(*diagram, &diagramWindow);
        window.setPartPicker(&picker);
        window.resize(1180, 640);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        QApplication::setActiveWindow(&window);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    SchematicCanvas& canvas() { return *window.canvas(); }
    SimulationPanel& panel() { return *window.simulationPanel(); }
    CrossoverEditor& editor() { return window.editor(); }
    // The grid is addressed column first, then row.
    const TFWBauteil& cell(int c, int r) { return window.document().grid.at(c, r); }

    void chooseTool(const QString& name) { window.action(QStringLiteral("tool") + name)->trigger(); }
    void clickCell(int c, int r, Qt::KeyboardModifiers mods = {}, QPoint offset = {})
    {
        // offset is in widget pixels and is added to the cell centre, so a test can aim off-centre
        // within a cell or into the gap beside it.
        QTest::mouseClick(&canvas(), Qt::LeftButton, mods, canvas().cellCentre({c, r}) + offset);
    }
    // Places a part through the picker: types the value and presses Ok.
    void placeWithPicker(const QString& tool, int c, int r, const QString& value, int orientation = 0)
    {
        chooseTool(tool);
        // The answer is queued before the click below, so the picker that opens during the
        // placement is filled and accepted automatically.
        whenShown<PartPickerWindow>([value, orientation](PartPickerWindow* p) {
            // The value field is optional, so the speaker in drawLowPass is placed with an empty
            // value.
            if (auto* edit = p->findChild<QLineEdit*>(QStringLiteral("edValue")))
                edit->setText(value);
            p->findChild<QComboBox*>(QStringLiteral("cbOrientation"))->setCurrentIndex(orientation);
            p->acceptChoice();
        });
        clickCell(c, r);
        // The window manager gives the window its activation back when the picker closes.
        QApplication::setActiveWindow(&window);
    }
    // A second-order low-pass (L1 0.82 mH in the top line, C1 10 µF standing) and its driver.
    void drawLowPass()
    {
        // Values are typed with a comma as decimal separator; the picker test below types a dot,
        // so the parser evidently accepts both.
        placeWithPicker(QStringLiteral("L"), 3, 1, QStringLiteral("0,82"));
        placeWithPicker(QStringLiteral("C"), 4, 2, QStringLiteral("10"), 1);
        // Orientation index 1 is the same index that stands the capacitor upright in the line
        // above.
        placeWithPicker(QStringLiteral("Speaker"), 7, 3, QString(), 1);
        // The driver's resistance is set as text directly on the document, then handed to the
        // panel so a simulation has a load to work into.
        window.document().simu.R = QStringLiteral("8");
        panel().showDriverModel(window.document().simu);
    }
    QByteArray fileBytes()
    {
        // Each call overwrites state.fwd and returns its bytes, so two document states can be
        // compared byte for byte. The separate ScriptedDialogs keeps any message from the write
        // out of the fixture's dialogs, which other checks inspect.
        const QString name = env.folder.file(QStringLiteral("state.fwd"));
        ScriptedDialogs quiet;
        EXPECT_TRUE(writeCrossoverFile(name, window.document(), quiet));
        QFile f(name);
        // The open result is not checked; if the write failed, readAll yields an empty array and
        // the byte comparisons fail.
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }

    FWDocument document;
    std::unique_ptr<DiagramModel> diagram = DiagramModel::create();
    DiagramWindow diagramWindow{*diagram, dialogs};
    PartPickerWindow picker;
    CrossoverWindow window{document, config, dialogs};
};

// A first click in the gap beside a cell changes nothing. A second click inside the cell's box
// places a resistor numbered 1, even though the picker is cancelled, and shows no message.
TEST_F(CrossoverWindowTest, AClickPlacesOnlyInsideTheCellsBox)
{
    chooseTool(QStringLiteral("R"));
    whenShown<PartPickerWindow>([](PartPickerWindow* p) { p->cancelChoice(); });
    // 16 drawing pixels beside the centre, in the gap between two cells: nothing happens.
    const int off = static_cast<int>(std::ceil(16 * canvas().scale()));
    clickCell(5, 3, {}, QPoint(off, 0));
    EXPECT_TRUE(cell(5, 3).isEmpty());
    EXPECT_TRUE(cell(6, 3).isEmpty());
    // Aenderungsflag stays false, so the missed click left no change to save.
    EXPECT_FALSE(editor().Aenderungsflag());
    clickCell(5, 3, {}, QPoint(static_cast<int>(10 * canvas().scale()), 0));
    EXPECT_EQ(cell(5, 3).kind, PartKind::Resistor);
    EXPECT_EQ(cell(5, 3).number, 1);
    EXPECT_TRUE(editor().Aenderungsflag());
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

// The picker's second value goes to value2, and the orientation index is stored as is. The unit
// comes from the part kind, and the picker's title names the part it just numbered.
TEST_F(CrossoverWindowTest, ThePickerStepSetsValueResistanceAndOrientation)
{
    chooseTool(QStringLiteral("L"));
    whenShown<PartPickerWindow>([](PartPickerWindow* p) {
        p->findChild<QLineEdit*>(QStringLiteral("edValue"))->setText(QStringLiteral("0.047"));
        p->findChild<QLineEdit*>(QStringLiteral("edSecondValue"))->setText(QStringLiteral("120"));
        p->findChild<QComboBox*>(QStringLiteral("cbOrientation"))->setCurrentIndex(3);
        p->acceptChoice();
    });
    clickCell(2, 2);
    EXPECT_EQ(cell(2, 2).kind, PartKind::AirCoreInductor);
    // The typed "0.047" reads back as 0.05, not as the exact input.
    EXPECT_FLOAT_EQ(cell(2, 2).value, 0.05f);
    EXPECT_FLOAT_EQ(cell(2, 2).value2, 120.0f);
    EXPECT_EQ(cell(2, 2).orientation, 3);
    EXPECT_EQ(cell(2, 2).unit, QStringLiteral("mH"));
    EXPECT_EQ(picker.windowTitle(), QStringLiteral("L1"));
}

// A capacitor is placed and snapshotted. Clicking it again with its own tool is refused with a
// message. Ctrl+R rotates it, Ctrl+X cuts it into the hand, and Alt-click drops it elsewhere with
// its orientation and value intact. Three undos restore the snapshot and one redo brings back only
// the rotation.
TEST_F(CrossoverWindowTest, KeysCutPasteRotateUndoAndTheSameToolMessage)
{
    placeWithPicker(QStringLiteral("C"), 3, 2, QStringLiteral("4,7"));
    const QByteArray placed = fileBytes();
    // The tool of the part in the cell: refused with its message.
    clickCell(3, 2);
    EXPECT_EQ(dialogs.texts().last(),
              QStringLiteral("Same object can not placed. Select another part from the component list above."));

    // The canvas needs focus for the key clicks below to reach its shortcuts.
    canvas().setFocus();
    QTest::keyClick(&canvas(), Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(cell(3, 2).orientation, 1);
    QTest::keyClick(&canvas(), Qt::Key_X, Qt::ControlModifier);
    EXPECT_TRUE(cell(3, 2).isEmpty());
    EXPECT_TRUE(editor().holdsPart());
    // Alt-click drops what the hand holds.
    clickCell(6, 4, Qt::AltModifier);
    EXPECT_EQ(cell(6, 4).kind, PartKind::FilmCapacitor);
    EXPECT_EQ(cell(6, 4).orientation, 1);
    EXPECT_FLOAT_EQ(cell(6, 4).value, 4.7f);
    EXPECT_FALSE(editor().holdsPart());

    // Rotate, cut and drop are three separate undo steps, so three Ctrl+Z presses lead back to the
    // freshly placed part.
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(&canvas(), Qt::Key_Z, Qt::ControlModifier);
    // Comparing the whole file, not just one cell, shows that undo also cleared the part from
    // (6,4) and restored every other field.
    EXPECT_EQ(fileBytes(), placed);
    // Ctrl+Shift+Z redoes one step, the rotation, so the undo action's caption names that step
    // again.
    QTest::keyClick(&canvas(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(cell(3, 2).orientation, 1);
    EXPECT_TRUE(window.action(QStringLiteral("acUndo"))->text().startsWith(QStringLiteral("Undo Rotate")));
}

// With nothing marked, Remove only reports. Shift-click marks one part, and Remove then deletes
// that part and leaves its neighbour.
TEST_F(CrossoverWindowTest, ShiftClickMarksAndTheRemoveButtonTakesTheMarkedParts)
{
    placeWithPicker(QStringLiteral("R"), 2, 1, QStringLiteral("3,3"));
    placeWithPicker(QStringLiteral("R"), 3, 1, QStringLiteral("6,8"));
    window.action(QStringLiteral("acLoeschen"))->trigger();
    EXPECT_EQ(dialogs.texts().last(), QStringLiteral("No parts selected to remove."));
    clickCell(2, 1, Qt::ShiftModifier);
    // marking is treated as a bit field; only bit 0 is checked as the mark set by Shift-click.
    EXPECT_EQ(cell(2, 1).marking & 1, 1);
    window.action(QStringLiteral("acLoeschen"))->trigger();
    EXPECT_TRUE(cell(2, 1).isEmpty());
    EXPECT_EQ(cell(3, 1).kind, PartKind::Resistor);
}

// The channel combo's index is one less than the diagram channel: index 2 fills channel 3, as the
// reference run with choice.channel = 3 confirms. The reference run uses its own model and
// dialogs, and must match point for point exactly.
TEST_F(CrossoverWindowTest, SimulationFillsTheChosenChannelWithTheEnginesCurveAndShowsTheDiagram)
{
    drawLowPass();
    panel().channelChoice()->setCurrentIndex(2);
    QTest::mouseClick(panel().simulateButton(), Qt::LeftButton);
    const tdata& channel = diagram->channel(3);
    // ASSERT, not EXPECT, so the comparison loop below never reads past the channel's data when
    // the count is wrong.
    ASSERT_EQ(channel.DATAxCount, static_cast<std::uint32_t>(simulationPointCount));
    EXPECT_TRUE(diagramWindow.isVisible());
    EXPECT_TRUE(channel.DATAVISIBLE);

    // The same run of the engine on the document itself.
    auto reference = DiagramModel::create();
    CrossoverSimulation simulation(*reference);
    ScriptedDialogs quiet;
    SimulationChoice choice;
    choice.channel = 3;
    ASSERT_TRUE(simulation.StartSimu(window.document(), choice, quiet));
    for (int i = 0; i < simulationPointCount; ++i)
        ASSERT_EQ(channel.DATAy[i], reference->channel(3).DATAy[i]) << i;
    // A second-order low-pass at about 1.8 kHz into 8 ohm: flat below, falling above.
    EXPECT_NEAR(channel.DATAy[30], 0.0, 0.5);
    EXPECT_LT(channel.DATAy[simulationPointCount - 1], -30.0f);
}

// Without a channel choice, the simulation goes to channel 1. Point 300 of that curve is the probe
// for how the curve follows the wheel and the undo.
TEST_F(CrossoverWindowTest, TheWheelTunesAlongE24AndTheCurveFollows)
{
    drawLowPass();
    QTest::mouseClick(panel().simulateButton(), Qt::LeftButton);
    const float before = diagram->channel(1).DATAy[300];
    // A right click selects the part (and opens the popup, closed again).
    QTest::mouseClick(&canvas(), Qt::RightButton, {}, canvas().cellCentre({3, 1}));
    // The right click opens the popup menu; it is hidden again so later events are not swallowed
    // by it.
    window.popupMenu()->hide();
    EXPECT_EQ(editor().selectedCell(), (CellRef{3, 1}));
    const QPoint at = canvas().cellCentre({3, 1});
    // An angle delta of +120 is one notch upward. Each notch moves 0.82 one E24 step up, first to
    // 0.91 and then to 1.0.
    QWheelEvent up(at, canvas().mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                   Qt::NoScrollPhase, false);
    QApplication::sendEvent(&canvas(), &up);
    EXPECT_FLOAT_EQ(cell(3, 1).value, 0.91f);
    const float after = diagram->channel(1).DATAy[300];
    // A larger coil lowers the low-pass corner, so the level at point 300 drops.
    EXPECT_LT(after, before); // more inductance, less treble
    QApplication::sendEvent(&canvas(), &up);
    EXPECT_FLOAT_EQ(cell(3, 1).value, 1.0f);
    // Two steps of one part are one undo step.
    window.action(QStringLiteral("acUndo"))->trigger();
    EXPECT_FLOAT_EQ(cell(3, 1).value, 0.82f);
    EXPECT_FLOAT_EQ(diagram->channel(1).DATAy[300], before); // the curve follows the undo too
    // Shift: the finer E96 steps.
    QWheelEvent fine(at, canvas().mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::ShiftModifier,
                     Qt::NoScrollPhase, false);
    QApplication::sendEvent(&canvas(), &fine);
    EXPECT_FLOAT_EQ(cell(3, 1).value, 0.806f);
}

// Save As takes its file name from the queued input, clears the modified flag and puts the file
// name in the caption. New clears the grid and Open restores it. A plain Save must then rewrite
// the file unchanged, and the absolute path heads the recent-files list.
TEST_F(CrossoverWindowTest, SaveReopenGivesTheSameBytesAndTheCaptionNamesTheFile)
{
    drawLowPass();
    const QString name = env.folder.file(QStringLiteral("woofer.fwd"));
    dialogs.queueInput(name);
    window.action(QStringLiteral("acSaveAs"))->trigger();
    EXPECT_FALSE(editor().Aenderungsflag());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("X-Over: woofer.fwd"));
    const QByteArray saved = env.folder.read(QStringLiteral("woofer.fwd"));
    window.action(QStringLiteral("acNew"))->trigger();
    EXPECT_TRUE(cell(3, 1).isEmpty());
    dialogs.queueInput(name);
    window.action(QStringLiteral("acOpen"))->trigger();
    EXPECT_EQ(cell(3, 1).kind, PartKind::AirCoreInductor);
    window.action(QStringLiteral("acSave"))->trigger();
    EXPECT_EQ(QString::fromLatin1(env.folder.read(QStringLiteral("woofer.fwd"))), QString::fromLatin1(saved));
    EXPECT_EQ(editor().recentFiles().value(0), QFileInfo(name).absoluteFilePath());
}

// answer is queued for the unsaved-changes question. documentKept says whether the placed resistor
// should survive New.
struct QuestionCase {
    const char* name;
    UserDialogs::Button answer;
    bool documentKept;
};

class CrossoverUnsavedQuestion : public CrossoverWindowTest, public ::testing::WithParamInterface<QuestionCase> {};

TEST_P(CrossoverUnsavedQuestion, NewAsksAndFollowsTheAnswer)
{
    const QuestionCase c = GetParam();
    placeWithPicker(QStringLiteral("R"), 2, 1, QStringLiteral("2,2"));
    const QString name = env.folder.file(QStringLiteral("asked.fwd"));
    // Answering Yes saves an untitled document, which also asks for a file name, so that name is
    // queued as well.
    dialogs.queueAnswer(c.answer);
    if (c.answer == UserDialogs::Button::Yes)
        dialogs.queueInput(name);
    window.action(QStringLiteral("acNew"))->trigger();
    EXPECT_TRUE(dialogs.texts().contains(QStringLiteral("X-Over file not saved! Do you want to save it? ")));
    EXPECT_EQ(cell(2, 1).kind == PartKind::Resistor, c.documentKept);
    // The file exists only when the answer was Yes; No discards and Cancel aborts without writing.
    EXPECT_EQ(QFileInfo::exists(name), c.answer == UserDialogs::Button::Yes);
    EXPECT_EQ(window.confirmDropChanges(), true); // clean now, or answered again below
}

// The name generator turns each case into a test name suffix: Yes, No and Cancel.
INSTANTIATE_TEST_SUITE_P(Answers, CrossoverUnsavedQuestion,
                         ::testing::Values(QuestionCase{"Yes", UserDialogs::Button::Yes, false},
                                           QuestionCase{"No", UserDialogs::Button::No, false},
                                           QuestionCase{"Cancel", UserDialogs::Button::Cancel, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The quit check uses the same question as New: Cancel makes confirmDropChanges return false and
// No makes it return true.
TEST_F(CrossoverWindowTest, QuitAsksAndCancelKeepsTheProgramOpen)
{
    placeWithPicker(QStringLiteral("R"), 2, 1, QStringLiteral("2,2"));
    dialogs.queueAnswer(UserDialogs::Button::Cancel);
    EXPECT_FALSE(window.confirmDropChanges());
    dialogs.queueAnswer(UserDialogs::Button::No);
    EXPECT_TRUE(window.confirmDropChanges());
}

// The file is saved first so the page headings can name it, and simulated so there is a curve to
// print. The print dialog is answered with all three options checked and the last printer entry
// chosen. The queued input supplies the output file, which must then hold three pages in order:
// schematic, parts list and simulation.
TEST_F(CrossoverWindowTest, PrintsSchematicPartsListAndSimulationToAPdf)
{
    drawLowPass();
    const QString name = env.folder.file(QStringLiteral("low-pass.fwd"));
    dialogs.queueInput(name);
    window.action(QStringLiteral("acSaveAs"))->trigger();
    QTest::mouseClick(panel().simulateButton(), Qt::LeftButton);

    const QString pdf = env.folder.file(QStringLiteral("print.pdf"));
    dialogs.queueInput(pdf);
    whenShown<PrintSelectionDialog>([](PrintSelectionDialog* d) {
        for (int k = 0; k < 3; ++k)
            d->option(k)->setChecked(true);
        // The last entry of the printer list is chosen, and the test then expects a PDF at the
        // queued path.
        d->printers()->setCurrentIndex(d->printers()->count() - 1);
        d->accept();
    });
    window.action(QStringLiteral("acPrint"))->trigger();
    ASSERT_EQ(pdfPageCount(pdf), 3);
    EXPECT_TRUE(pdfPageText(pdf, 1).contains(QStringLiteral("Crossover schematic: low-pass.fwd")));
    const QString parts = pdfPageText(pdf, 2);
    EXPECT_TRUE(parts.contains(QStringLiteral("X-Over BOM")));
    EXPECT_TRUE(parts.contains(QStringLiteral("L1")));
    EXPECT_TRUE(parts.contains(QStringLiteral("0.82mH")));
    EXPECT_TRUE(parts.contains(QStringLiteral("C1")));
    EXPECT_TRUE(pdfPageText(pdf, 3).contains(QStringLiteral("Simulation: low-pass.fwd")));
}

// The scripted peer answers the request "MEAS;4;" with three frequency and value pairs, and
// answers anything else with OK. The measurement combo's index 3 asks for source channel 4. The
// simulated curve goes to diagram channel 2, and the measured one lands in channel 3 with its
// three points.
TEST_F(CrossoverWindowTest, AutoImportBringsTheMeasuredCurveBesideTheSimulatedOne)
{
    ScriptedLinePeer peer([](const QString& line) -> std::optional<QString> {
        return line == QLatin1String("MEAS;4;") ? QStringLiteral("100;85;1000;86,5;10000;80") : QStringLiteral("OK");
    });
    LinkEndpoint endpoint = MeasurementLink::defaultEndpoint();
    endpoint.port = peer.port();
    MeasurementLink link(endpoint);
    window.setMeasurementLink(&link);
    drawLowPass();
    panel().findChild<QCheckBox*>(QStringLiteral("chkAutoImport"))->setChecked(true);
    panel().findChild<QComboBox*>(QStringLiteral("cbMeasurementChannel"))->setCurrentIndex(3);
    panel().channelChoice()->setCurrentIndex(1);
    QTest::mouseClick(panel().simulateButton(), Qt::LeftButton);
    EXPECT_EQ(peer.lines(), QStringList{QStringLiteral("MEAS;4;")});
    EXPECT_EQ(diagram->channel(2).DATAxCount, static_cast<std::uint32_t>(simulationPointCount));
    ASSERT_EQ(diagram->channel(3).DATAxCount, 3u);
    // "86,5" arrives with a decimal comma and is parsed as 86.5.
    EXPECT_FLOAT_EQ(diagram->channel(3).DATAy[1], 86.5f);
    EXPECT_TRUE(dialogs.texts().isEmpty());

    // Without the program the import is reported, the simulated curve stays.
    window.setMeasurementLink(nullptr);
    LinkEndpoint nobody = endpoint;
    nobody.port = unusedPort();
    MeasurementLink absent(nobody);
    window.setMeasurementLink(&absent);
    QTest::mouseClick(panel().simulateButton(), Qt::LeftButton);
    EXPECT_EQ(dialogs.texts().last(), QStringLiteral("Can not read measurement data from Akustra channel 4. Load first "
                                                     "a measurement within Akustra or change the source channel."));
    // The failed import does not disturb the simulated curve in channel 2, which still holds the
    // full run.
    EXPECT_EQ(diagram->channel(2).DATAxCount, static_cast<std::uint32_t>(simulationPointCount));
}


// REALIZER in the editor: the calculated 3.76 mH coil becomes 3.30 + 0.47 mH from the shipped
// articles, the note tells it, the parts list shows it; one undo brings the value back.
TEST_F(CrossoverWindowTest, RealizerReplacesValuesAsOneUndoableEdit)
{
    // The shipped article database is copied into the temporary folder, and the window is then
    // pointed at that copy.
    const QString file = env.folder.file(QStringLiteral("bauteil_db.db"));
    ASSERT_FALSE(copyShippedDatabase(QString::fromLatin1(kShippedArticleDatabase), file).isEmpty());
    ArticleDatabase articles(config, dialogs);
    ASSERT_TRUE(articles.SetDataBaseFile(file));
    window.setArticles(&articles);
    // 3.30 + 0.47 = 3.77 is about 0.27 % above 3.76 and fits the 1 % limit, while 3.9 alone is
    // about 3.7 % off.
    config.fwEditor.SuchgenauigkeitProzent = 1; // within 1 %: 3.9 mH alone is too far off
    placeWithPicker(QStringLiteral("L"), 3, 1, QStringLiteral("3,76"));
    const QByteArray before = fileBytes();

    // Yes answers the realizer's confirmation question before any value is replaced.
    dialogs.queueAnswer(UserDialogs::Button::Yes);
    window.action(QStringLiteral("acRealizer"))->trigger();
    EXPECT_TRUE(dialogs.texts().contains(
        QStringLiteral("Replace calculated parts with real one from article database. Do you want to proceed?")));
    // The shipped catalogue's last 0.47 mH coil that completes the sum is a ferrite-core one.
    EXPECT_EQ(cell(3, 1).note, QStringLiteral("*L1.1=3.30 | LK1.2=0.47 |  =3.77mH (0.30% / 3.76mH)"));
    EXPECT_FLOAT_EQ(cell(3, 1).value, 3.77f);
    EXPECT_TRUE(window.partsListShown());
    // Column 1 of the parts list carries the designator and column 4 carries the same note as the
    // cell.
    ASSERT_EQ(window.partsList()->rowCount(), 1);
    EXPECT_EQ(window.partsList()->item(0, 1)->text(), QStringLiteral("L1"));
    EXPECT_EQ(window.partsList()->item(0, 4)->text(), cell(3, 1).note);

    window.action(QStringLiteral("acUndo"))->trigger();
    EXPECT_FLOAT_EQ(cell(3, 1).value, 3.76f);
    // One undo restores the calculated value and the whole file, so the realizer's changes form a
    // single step.
    EXPECT_EQ(fileBytes(), before);
    // The parts list is toggled by the same action that shows it, so triggering it again hides the
    // list.
    window.action(QStringLiteral("acBom"))->trigger();
    EXPECT_FALSE(window.partsListShown());
}

// The DCX2496 page reads the project's crossover files and sends them to the bridge.
TEST_F(CrossoverWindowTest, DcxPageSendsTheProjectsCrossoversToTheBridge)
{
    // The project's way 1 points at a crossover file written from the drawn low-pass, with its
    // corner frequency, filter kind, filter type and order set first.
    ProjectDocument project;
    window.setProject(&project, {});
    drawLowPass();
    window.document().basis.fu = 2500;
    window.document().basis.Filterart = 5;
    window.document().basis.Filtertyp = 2;
    window.document().filterTypeByte = 2;
    window.document().basis.FilterOrdnungdB = 24;
    ASSERT_TRUE(writeCrossoverFile(env.folder.file(QStringLiteral("way1.fwd")), window.document(), dialogs));
    project.ways[1].FWDatei = QStringLiteral("way1.fwd");

    ScriptedLinePeer peer(bridgeResponder({}));
    LinkEndpoint endpoint = DcxBridge::defaultEndpoint();
    endpoint.port = peer.port();
    // LinkPacing{0} sets no delay between the lines sent to the scripted peer.
    DcxBridge bridge(endpoint, LinkPacing{0});
    window.setDcxBridge(bridge);
    window.views()->setCurrentWidget(window.dcxPage());
    // Buttons on the page are found by their exact caption text, including the trailing space of
    // the transmit button. The helper returns null when no caption matches.
    auto button = [this](const QString& text) {
        for (QPushButton* b : window.dcxPage()->findChildren<QPushButton*>())
            if (b->text() == text)
                return b;
        return static_cast<QPushButton*>(nullptr);
    };
    QTest::mouseClick(button(QStringLiteral("Read all x-over files from project")), Qt::LeftButton);
    // Reading the project yields one setup for the one way that has a crossover file.
    ASSERT_EQ(window.dcxPage()->setupList()->count(), 1);
    dialogs.queueAnswer(UserDialogs::Button::Yes); // the amplifier is off
    QTest::mouseClick(button(QStringLiteral("Transmit to DCX2496 ")), Qt::LeftButton);
    const QStringList lines = peer.lines();
    // The line carries the file's filter type 2, kind 5, corner 2500 and order 24. It is expected
    // for both output 1 and output 4 from the one file.
    EXPECT_TRUE(lines.contains(QStringLiteral(";FW;1;2;5;2500;0;0.1;24;0;")));
    EXPECT_TRUE(lines.contains(QStringLiteral(";FW;4;2;5;2500;0;0.1;24;0;")));
    EXPECT_EQ(lines.last(), QStringLiteral(";MUTE;0;0"));
}

} // namespace
