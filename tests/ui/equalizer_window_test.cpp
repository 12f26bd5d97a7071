// The equalizer window driven as a user drives it: a measurement from a scripted measurement
// program, the automatic fit and its refinement, a band from the diagram's cursors, the target
// offset slider, the equalizer file, the filter export and the DCX2496 transfer to a scripted
// bridge.
#include "diagram/diagram_model.h"
#include "diagram/ui/diagram_window.h"
#include "eq/eq_export.h"
#include "eq/eq_file.h"
#include "eq/eq_setup.h"
#include "eq/equalizer_document.h"
#include "eq/ui/equalizer_window.h"
#include "links/dcx_bridge.h"
#include "links/measurement_link.h"
#include "links/ui/dcx_eq_panel.h"
#include "shell/app_config.h"
#include "shell/scripted_dialogs.h"
#include "shell/ui/main_window.h"

#include "line_peer.h"
#include "shell_fixture.h"
#include "ui_test_app.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QSlider>
#include <QTest>

namespace {

using RecordKind = ScriptedDialogs::RecordKind;

// The bookshelf speaker's measurement as the measurement program sends it: "f;y;f;y;...".
struct Measurement {
    EqCurve curve;
    QString reply;
};

// Reads the fixture line by line and skips blank lines and lines starting with '*'. Each remaining
// line is split on runs of whitespace, and its first two columns go into the curve as frequency
// and value, so every such line needs at least two columns. Example: the lines "20 80" and "30 81"
// give the reply "20;80;30;81;".
Measurement bookshelf()
{
    Measurement m;
    QFile file(sourcePath(QStringLiteral("tests/eq/fixtures/bookshelf.frd")));
    // EXPECT rather than ASSERT, because a fatal assertion cannot return from a function with a
    // value. A file that fails to open reads as empty, which leaves the curve and the reply empty.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    QStringList fields;
    for (const QByteArray& raw : file.readAll().split('\n')) {
        const QString line = QString::fromLatin1(raw).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('*')))
            continue;
        const QStringList parts = line.split(QRegularExpression(QStringLiteral("\\s+")));
        m.curve.append(parts[0].toFloat(), parts[1].toFloat());
        fields << parts[0] << parts[1];
    }
    // The reply ends with a separator after the last value as well.
    m.reply = fields.join(QLatin1Char(';')) + QLatin1Char(';');
    return m;
}

// Turns a setup into its encoded byte image, so two setups compare byte for byte and a failing
// EXPECT_EQ prints the differing bytes.
std::vector<std::uint8_t> bytesOf(const TEQSetup& setup)
{
    const auto image = encodeEqSetup(setup);
    return {image.begin(), image.end()};
}

// Copies only the first DATAxCount points of a diagram channel, because the channel's arrays can
// hold more entries than are in use.
EqCurve channelCurve(DiagramModel& diagram, int k)
{
    const tdata& c = diagram.channel(k);
    EqCurve curve;
    curve.x.assign(c.DATAx.begin(), c.DATAx.begin() + c.DATAxCount);
    curve.y.assign(c.DATAy.begin(), c.DATAy.begin() + c.DATAxCount);
    return curve;
}

// Each test gets a fresh equalizer window. Its measurement link points at the scripted peer, it is
// bound to its own diagram window, and every message box and file dialog goes through the scripted
// dialogs.
class EqualizerWindowTest : public ::testing::Test {
protected:
    EqualizerWindowTest()
    {
        // The default endpoint with only the port replaced, so the link connects to the scripted
        // peer instead of a real measurement program.
        LinkEndpoint endpoint = MeasurementLink::defaultEndpoint();
        endpoint.port = akustra.port();
        link = std::make_unique<MeasurementLink>(endpoint);
        window.setMeasurementLink(*link);
        window.setDiagramWindow(&diagramWindow);
        window.show();
        // Waits until the window is on screen so the later mouse and key events reach its widgets.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    // Looks a button up by its object name; the result is null when no such button exists, and
    // click() then stops the test with that name in the message.
    QPushButton* button(const char* name) { return window.button(QString::fromLatin1(name)); }
    void click(const char* name)
    {
        QPushButton* b = button(name);
        ASSERT_NE(b, nullptr) << name;
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // Clicks the centre of the row's rectangle inside the viewport, so the row is selected through
    // the list's own mouse handling, as a user would select it.
    void clickBand(int row)
    {
        QListWidget* list = window.bandList();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(row)).center());
    }
    // The texts of the error boxes only, in the order they were shown; questions and file dialogs
    // are left out.
    QStringList errors() const
    {
        QStringList texts;
        for (const auto& r : dialogs.records()) {
            if (r.kind == RecordKind::ErrorBox)
                texts << r.text;
        }
        return texts;
    }
    // The core's own fit of the same measurement, on a diagram of its own.
    struct CoreRun {
        // The diagram is declared before the document, so it exists when the document is built on
        // it.
        std::unique_ptr<DiagramModel> diagram = DiagramModel::create();
        EqualizerDocument document{*diagram};
    };
    std::unique_ptr<CoreRun> coreRun()
    {
        auto run = std::make_unique<CoreRun>();
        // The importer ignores the channel argument and always returns the fixture curve. It
        // captures the fixture, so a run must not outlive the test.
        run->document.setImporter([this](int) { return std::optional<EqCurve>(measurement.curve); });
        return run;
    }

    // Declared first, so the test application exists before any widget member below is
    // constructed.
    struct Application {
        Application() { ensureTestApplication(); }
    } application;
    // English texts, so the messages and labels compared below match.
    LocaleScope locale{LocaleScope::english()};
    ShellEnvironment env;
    AppConfig config = defaultConfig(env.context());
    ScriptedDialogs dialogs;
    Measurement measurement = bookshelf();
    // Answers "MEAS;1;" with the fixture measurement and any other line with "OK"; lines() keeps
    // everything the link sent.
    ScriptedLinePeer akustra{[this](const QString& line) -> std::optional<QString> {
        if (line == QLatin1String("MEAS;1;"))
            return measurement.reply;
        return QStringLiteral("OK");
    }};
    // Created in the constructor body, because it needs the peer's port, which exists only once
    // the peer is listening.
    std::unique_ptr<MeasurementLink> link;
    // The diagram comes before both windows, because each of them is built on it.
    std::unique_ptr<DiagramModel> diagram = DiagramModel::create();
    DiagramWindow diagramWindow{*diagram, dialogs};
    EqualizerWindow window{*diagram, config, dialogs};
};

// Auto EQ asks the measurement program for the data over the link and fits the bands. A second fit
// of the same curve, on its own diagram, must match it byte for byte.
TEST_F(EqualizerWindowTest, TheWindowsFitIsTheCoresFitAndOneUndoableStep)
{
    click("btAutoEQ");
    ASSERT_TRUE(errors().isEmpty()) << qPrintable(errors().join('\n'));
    EXPECT_TRUE(akustra.lines().contains(QStringLiteral("MEAS;1;")));

    auto core = coreRun();
    ASSERT_GT(core->document.autoFit(dialogs), 0);
    const TEQSetup& fitted = window.document().setup();
    EXPECT_EQ(bytesOf(fitted), bytesOf(core->document.setup()));
    // Channel 1 carries the corrected response, channel 5 the measurement as received and channel
    // 6 the target line at the fitted target level.
    EXPECT_EQ(channelCurve(*diagram, 1).y, channelCurve(*core->diagram, 1).y);
    EXPECT_EQ(channelCurve(*diagram, 5).y, measurement.curve.y);
    EXPECT_EQ(diagram->channel(6).DATAy[0], fitted.Target);
    EXPECT_TRUE(diagramWindow.isVisible()); // the run brought the diagram up
    EXPECT_TRUE(window.targetOffsetSlider()->isEnabled());
    // One row per band, nine in all.
    EXPECT_EQ(window.bandList()->count(), 9);
    EXPECT_EQ(window.bandList()->item(0)->text(), bandListLine(1, fitted.Band[0]));
    EXPECT_TRUE(window.isModified());
    // The whole fit is one undo step. Undoing it returns every band to free and clears the
    // modified flag, and redoing it restores the same bytes.
    EXPECT_EQ(window.undoStack().count(), 1);

    window.undoStack().undo();
    EXPECT_FALSE(window.isModified());
    EXPECT_TRUE(window.document().setup().Band[0].isFree());
    EXPECT_EQ(window.bandList()->item(0)->text(), "EQ free: Set fo/Vu/Q value");
    window.undoStack().redo();
    EXPECT_EQ(bytesOf(window.document().setup()), bytesOf(core->document.setup()));
}

// Refine needs a measurement, just as the fit does.
TEST_F(EqualizerWindowTest, RefineIsAStepOfItsOwn)
{
    click("btRefine");
    EXPECT_EQ(errors(), QStringList{"No measurement data found! Import first a frequency response."});
    click("btAutoEQ");
    const auto afterFit = bytesOf(window.document().setup());
    const double rmsFit = window.document().rms().after;
    click("btRefine");
    EXPECT_EQ(window.undoStack().count(), 2);
    // Index 0 is the fit, so the refinement is the second command on the stack.
    EXPECT_EQ(window.undoStack().text(1), "Refine EQ");
    EXPECT_LT(window.document().rms().after, rmsFit);
    EXPECT_TRUE(window.rmsLabel()->text().startsWith("RMS from target (dB): before "));

    auto core = coreRun();
    core->document.autoFit(dialogs);
    core->document.refine(dialogs);
    EXPECT_EQ(bytesOf(window.document().setup()), bytesOf(core->document.setup()));

    window.undoStack().undo();
    EXPECT_EQ(bytesOf(window.document().setup()), afterFit);
    // After the undo, channel 1 is drawn again from the document's working curve.
    EXPECT_EQ(channelCurve(*diagram, 1).y, window.document().workingCurve().y);
}

// Each click fails on the next unmet precondition in turn: no measurement before the import, no
// band selected before the click on row 1, no cursor range before the cursors are set.
TEST_F(EqualizerWindowTest, ABandFromTheTwoCursors)
{
    click("btCursorEQ");
    click("btImport");
    click("btCursorEQ");
    clickBand(1);
    click("btCursorEQ");
    EXPECT_EQ(errors(), QStringList({"No measurement data found! Import first a frequency response.",
                                     "Select first a EQ from the list",
                                     "Set first with xy cursor 1 & 2 the range for the EQ calculation"}));

    // The two placed x cursors, the second below the first.
    diagram->xyCursor.mode = 1;
    // The cursors are given in reverse order. The band comes out sorted and rounded: 1499.6
    // becomes fStart 1500 and 2600.4 becomes fStop 2600, and the band is switched on.
    diagram->xyCursor.s = {2600.4f, 1499.6f};
    diagram->xyCursor.sindex = 2;
    click("btCursorEQ");
    const TEQBand& band = window.document().setup().Band[1];
    EXPECT_EQ(band.fStart, 1500);
    EXPECT_EQ(band.fStop, 2600);
    EXPECT_EQ(band.On, 1);

    auto core = coreRun();
    // The core run needs the measurement and the band selection before it can take the same
    // unsorted cursor values.
    core->document.showWithEq(dialogs);
    core->document.selected = 1;
    ASSERT_TRUE(core->document.setBandFromCursors(2600.4, 1499.6, dialogs));
    EXPECT_EQ(bytesOf(window.document().setup()), bytesOf(core->document.setup()));
    EXPECT_EQ(window.f0Field()->text(), QString::number(band.fo));
    // The band controls show the new band: the f0 field holds fo and the gain slider sits where
    // gainSliderPosition puts that band.
    EXPECT_EQ(window.gainSlider()->value(), EqualizerDocument::gainSliderPosition(band));
    EXPECT_EQ(window.bandList()->currentRow(), 1);
    EXPECT_EQ(channelCurve(*diagram, 1).y, channelCurve(*core->diagram, 1).y);
}

TEST_F(EqualizerWindowTest, TheOffsetSliderMovesOnlyTheTargetLine)
{
    // The slider stays disabled until a fit exists.
    EXPECT_FALSE(window.targetOffsetSlider()->isEnabled());
    click("btAutoEQ");
    const auto bands = bytesOf(window.document().setup());
    const EqCurve result = channelCurve(*diagram, 1);
    const float target = window.document().setup().Target;
    QSlider* slider = window.targetOffsetSlider();
    ASSERT_TRUE(slider->isEnabled());
    slider->setFocus();
    // Two page-ups and one single step back are expected to read 1.9 dB.
    QTest::keyClick(slider, Qt::Key_PageUp);
    QTest::keyClick(slider, Qt::Key_PageUp);
    QTest::keyClick(slider, Qt::Key_Left);
    EXPECT_EQ(window.targetOffsetLabel()->text(), "Target offset: 1.9 dB");
    // Only the two-point target line moves. The bands, the result curve and the undo stack stay as
    // the fit left them, and the result channel is hidden while the measurement stays shown.
    const tdata& line = diagram->channel(6);
    EXPECT_EQ(line.DATAxCount, 2u);
    EXPECT_FLOAT_EQ(line.DATAy[0], target + 1.9f);
    EXPECT_FLOAT_EQ(line.DATAy[1], target + 1.9f);
    EXPECT_TRUE(line.DATAVISIBLE);
    EXPECT_TRUE(diagram->channel(5).DATAVISIBLE);
    EXPECT_FALSE(diagram->channel(1).DATAVISIBLE);
    EXPECT_EQ(bytesOf(window.document().setup()), bands);
    EXPECT_EQ(channelCurve(*diagram, 1).y, result.y);
    EXPECT_EQ(window.undoStack().count(), 1); // only the fit
}

// The file name is entered without an extension and the set lands in "Regal.eqs". The file is the
// 380-byte encoded image, and saving clears the modified flag.
TEST_F(EqualizerWindowTest, SavedSetLoadsBackByteForByte)
{
    click("btAutoEQ");
    const QString file = env.folder.file(QStringLiteral("Regal.eqs"));
    dialogs.queueInput(env.folder.file(QStringLiteral("Regal")));
    click("btSave");
    EXPECT_FALSE(window.isModified());
    QFile saved(file);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray bytes = saved.readAll();
    ASSERT_EQ(bytes.size(), 380);
    const auto fitted = bytesOf(window.document().setup());
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), fitted);

    // Clear all asks first, and the queued Yes lets it go ahead.
    dialogs.queueAnswer(UserDialogs::Button::Yes);
    click("btClearAll");
    EXPECT_TRUE(window.document().setup().Band[0].isFree());
    EXPECT_TRUE(window.isModified());

    dialogs.queueInput(file);
    // Opening the file restores the fitted bytes, leaves the window unmodified and selects row 0.
    // The read is an undo step of its own, so one undo brings the cleared bands back.
    click("btOpen");
    EXPECT_EQ(bytesOf(window.document().setup()), fitted);
    EXPECT_FALSE(window.isModified());
    EXPECT_EQ(window.bandList()->currentRow(), 0);
    window.undoStack().undo(); // the read is a step too
    EXPECT_TRUE(window.document().setup().Band[0].isFree());
}

// Each band control is its own undo step, and repeated moves of the same slider merge into one
// step.
TEST_F(EqualizerWindowTest, BandControlsEditTheSelectedBandUndoably)
{
    click("btAutoEQ");
    const int steps = window.undoStack().count();
    clickBand(0);
    const TEQBand before = window.document().setup().Band[0];
    QSlider* gain = window.gainSlider();
    gain->setFocus();
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(gain, Qt::Key_Right);
    // The slider counts tenths of a dB: from position p, three steps right give Vu = (p + 3) / 10,
    // so -45 becomes -42, that is -4.2 dB.
    EXPECT_FLOAT_EQ(window.document().setup().Band[0].Vu,
                    (EqualizerDocument::gainSliderPosition(before) + 3) / 10.0f);
    EXPECT_EQ(window.undoStack().count(), steps + 1); // the three moves are one step
    EXPECT_TRUE(window.gainLabel()->text().startsWith("Vu "));

    // Unchecking the active box switches the band off, and its list line is marked "<Off>".
    QTest::mouseClick(window.activeBox(), Qt::LeftButton);
    EXPECT_EQ(window.document().setup().Band[0].On, 0);
    EXPECT_TRUE(window.bandList()->item(0)->text().startsWith("1<Off>"));
    window.f0Field()->selectAll();
    QTest::keyClicks(window.f0Field(), "1234");
    QTest::keyClick(window.f0Field(), Qt::Key_Return);
    EXPECT_EQ(window.document().setup().Band[0].fo, 1234);
    // Three steps so far, one each for gain, active and fo.
    EXPECT_EQ(window.undoStack().count(), steps + 3);

    // Clearing one band zeroes its Vu and leaves fo and Q in place.
    click("btClearBand");
    EXPECT_EQ(window.document().setup().Band[0].fo, 1234); // clearing one band keeps fo and Q
    EXPECT_EQ(window.document().setup().Band[0].Vu, 0);
    EXPECT_TRUE(window.dcxPanel()->eqOnBox()->isChecked());
    // Four undos revert, in reverse order, the clear, the fo, the active box and the gain.
    for (int i = 0; i < 4; ++i)
        window.undoStack().undo();
    EXPECT_EQ(window.document().setup().Band[0].Vu, before.Vu);
    EXPECT_EQ(window.document().setup().Band[0].fo, before.fo);
}

TEST_F(EqualizerWindowTest, ExportWritesTheChosenFormat)
{
    // The export is refused while no band is active.
    click("btExport");
    EXPECT_EQ(errors(), QStringList{"No active EQ to export."});
    click("btAutoEQ");
    window.exportFormat()->setCurrentIndex(0);
    // The name has no extension, and the text export adds ".txt".
    dialogs.queueInput(env.folder.file(QStringLiteral("filter")));
    click("btExport");
    QFile text(env.folder.file(QStringLiteral("filter.txt")));
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(text.readAll()),
              exportFilterText(window.document().setup()).join('\n') + '\n');

    // Index 2 is the 48 kHz biquad format. Its name already carries ".txt", so nothing is added.
    window.exportFormat()->setCurrentIndex(2);
    EXPECT_EQ(window.exportFormat()->currentText(), "Biquad 48000 Hz");
    dialogs.queueInput(env.folder.file(QStringLiteral("biquad.txt")));
    click("btExport");
    QFile biquad(env.folder.file(QStringLiteral("biquad.txt")));
    ASSERT_TRUE(biquad.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(biquad.readAll()),
              exportBiquadText(window.document().setup(), 48000).join('\n') + '\n');
}

// The setup is written to a file and read back with FileRead, so no file dialog is involved; band
// 2 keeps its default On value.
TEST_F(EqualizerWindowTest, DcxPageSendsTheBandsToTheBridge)
{
    TEQSetup set;
    set.Band[0].fo = 1000;
    set.Band[0].Q = 2.5f;
    set.Band[0].Vu = -4.46f;
    set.Band[0].On = 1;
    set.Band[1].fo = 250;
    set.Band[1].Q = 1;
    set.Band[1].Vu = 3;
    ASSERT_TRUE(writeEqFile(env.folder.file(QStringLiteral("zwei.eqs")), set).ok);
    ASSERT_TRUE(window.FileRead(env.folder.file(QStringLiteral("zwei.eqs"))));

    // A scripted bridge peer with pacing 0, so the lines are sent without delay.
    ScriptedLinePeer peer(bridgeResponder({}));
    LinkEndpoint endpoint = DcxBridge::defaultEndpoint();
    endpoint.port = peer.port();
    DcxBridge bridge(endpoint, LinkPacing{0});
    window.setDcxBridge(bridge);
    DcxEqPanel* panel = window.dcxPanel();
    panel->firstTarget()->setCurrentIndex(1);  // Out1
    panel->secondTarget()->setCurrentIndex(0); // Off
    // The two target combos write their indices straight into the configuration.
    EXPECT_EQ(config.eq.DCX2496In1, 1);
    EXPECT_EQ(config.eq.DCX2496In2, 0);
    QTest::mouseClick(panel->eqOnBox(), Qt::LeftButton);
    QPushButton* send = nullptr;
    // The send button has no object name here and is found by its text.
    for (QPushButton* b : panel->findChildren<QPushButton*>())
        if (b->text() == QLatin1String("EQ to channel"))
            send = b;
    ASSERT_NE(send, nullptr);
    QTest::mouseClick(send, Qt::LeftButton);
    ASSERT_TRUE(errors().isEmpty()) << qPrintable(errors().join('\n'));
    const QStringList lines = peer.lines();
    // The first band's line carries fo 1000, Vu -4.46 as -4.5 and Q 2.5. The transfer sends nine
    // ";EQ;" lines in all and closes with ";SETDCXEQ;".
    EXPECT_TRUE(lines.contains(QStringLiteral(";EQ;1;1;1000;-4.5;2.5;1;0;1;")))
        << qPrintable(lines.join('\n'));
    EXPECT_TRUE(lines.contains(QStringLiteral(";EQ;1;2;250;.1;1;1;0;1;")));
    EXPECT_EQ(lines.last(), QStringLiteral(";SETDCXEQ;"));
    EXPECT_EQ(lines.filter(QStringLiteral(";EQ;")).size(), 9);
}

// The equalizer window asks to save when focus moves to the main window while the set is modified;
// the predicate tells it which window became active.
TEST_F(EqualizerWindowTest, LeavingForTheMainWindowAsksToSave)
{
    QWidget mainWindow;
    mainWindow.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&mainWindow));
    window.setMainWindowActive([&mainWindow] { return QApplication::activeWindow() == &mainWindow; });
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    click("btAutoEQ");
    ASSERT_TRUE(window.isModified());
    // Drops the records left from the fit, so only the question is counted.
    dialogs.clear();
    dialogs.queueAnswer(UserDialogs::Button::No);
    mainWindow.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&mainWindow));
    // Lets the window handle the activation change before the dialogs are checked.
    QApplication::processEvents();
    EXPECT_EQ(dialogs.texts(), QStringList{"EQ parameter not saved! Do you want to save it? "});
    // Answering No still clears the modified flag, so the question is not repeated.
    EXPECT_FALSE(window.isModified());

    // Unmodified, leaving asks nothing.
    dialogs.clear();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    mainWindow.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&mainWindow));
    QApplication::processEvents();
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

// The main window's "Diagram" and its key, pressed in another module window.
TEST_F(EqualizerWindowTest, TheDiagramIsOneKeyAwayFromEveryWindow)
{
    // The main window gets only the diagram module.
    MainWindow main;
    MainWindowModules modules;
    modules.diagram = &diagramWindow;
    main.setModules(modules);
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    EXPECT_EQ(main.menuAction(QStringLiteral("acDiagram"))->text(), "Diagram");
    EXPECT_FALSE(diagramWindow.isVisible());
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // Ctrl+Shift+D pressed in the equalizer window opens the diagram, even though that window is
    // not the main window.
    QTest::keyClick(&window, Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(diagramWindow.isVisible());
    // After the diagram is pushed down, the menu action brings it back up.
    bringWindowDown(&diagramWindow);
    main.menuAction(QStringLiteral("acDiagram"))->trigger();
    EXPECT_FALSE(isWindowDown(&diagramWindow));
}

} // namespace
