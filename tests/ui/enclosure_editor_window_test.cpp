// The enclosure editor driven as a user drives it: the mouse over the drawing, the commands of the
// tool bar and pop-up menu, the object, position and volume dialogs answered by a script, files,
// the unsaved-changes question and undo / redo, checked against the document and its file.
#include "enclosure/article_price_source.h"
#include "enclosure/enclosure_document.h"
#include "enclosure/ui/enclosure_drawing_view.h"
#include "enclosure/ui/enclosure_editor_screenshots.h"
#include "enclosure/ui/enclosure_editor_window.h"
#include "project/project_document.h"
#include "shell/app_config.h"
#include "shell/scripted_dialogs.h"

#include "test_support.h"
#include "ui_test_app.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QTableWidget>
#include <QTest>

#include <cmath>
#include <functional>

namespace {

using namespace EnclosureObjectType;

// Each test starts from a shown, active editor over a fresh document whose box comes from the
// configuration. Commands are fired by action name, and every dialog they open takes its answer
// from the scripted queue, so answers are queued before the command that asks for them.
class EnclosureEditorWindowTest : public ::testing::Test {
protected:
    // The configuration is filled before the window is built, since the window takes its box from
    // it at that point: the first test finds these sizes in the document and MDF-22 in the
    // material list with no further step.
    EnclosureEditorWindowTest() : prices(builtInPanelMaterials())
    {
        ensureTestApplication();
        config.gehaeuse.Pfad = folder.path();
        config.gehaeuse.boxhoch = QStringLiteral("100");
        config.gehaeuse.boxbreit = QStringLiteral("25");
        config.gehaeuse.boxtief = QStringLiteral("30");
        config.gehaeuse.boxholzcm = QStringLiteral("2.2");
        config.gehaeuse.boxholztyp = QStringLiteral("MDF-22");
        // The window keeps references to the document, configuration and dialogs; they are
        // declared before `window`, so they outlive it.
        window = std::make_unique<EnclosureEditorWindow>(document, config, dialogs);
        window->setPrices(&prices);
        // The callback replaces bringing up the driver database; the plus-driver test counts its
        // calls.
        window->setDriverSource(&selected, [this] { ++databaseShown; });
        window->resize(900, 700);
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        QApplication::setActiveWindow(window.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        window->show2D();
    }

    EnclosureDrawingView& view() { return *window->drawingView(); }
    int scale() const { return window->drawScale(); }
    // The pixel of a point of the front panel, in cm.
    QPoint pixel(double x, double y) const
    {
        // The panel's top-left corner sits 18 pixels in from the view's corner, and each cm is
        // `scale()` pixels, rounded to the nearest whole pixel: at scale 4, x 12.5 cm and y 20 cm
        // give pixel (68, 98).
        return QPoint(18 + int(std::nearbyint(x * scale())), 18 + int(std::nearbyint(y * scale())));
    }
    // The mouse moved over the drawing with the buttons held.
    void moveMouse(double x, double y, Qt::MouseButtons buttons = Qt::NoButton)
    {
        const QPoint at = pixel(x, y);
        // A move event has no button of its own; `buttons` tells the view which buttons are held,
        // so LeftButton turns the move into a drag step.
        QMouseEvent move(QEvent::MouseMove, at, view().mapToGlobal(at), Qt::NoButton, buttons, Qt::NoModifier);
        // sendEvent delivers the event at once, so the document already shows its effect when the
        // call returns.
        QApplication::sendEvent(&view(), &move);
    }
    // Moving without buttons selects the object under the mouse and gives the spot where the next
    // new object is placed, which is why placements hover first.
    void hover(double x, double y) { moveMouse(x, y); }
    void trigger(const char* name) { window->action(QString::fromLatin1(name))->trigger(); }
    // Each input box the window opens takes the next queued text in order; a case below relies on
    // a queue that runs out acting as a cancel.
    void answers(const QStringList& inputs)
    {
        for (const QString& text : inputs)
            dialogs.queueInput(text);
    }
    // What the document's file holds, written to a scratch file.
    QByteArray fileBytes(const QString& name)
    {
        const QString file = folder.file(name);
        EXPECT_TRUE(WriteEnclosureFile(file, document));
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
    void typeField(QLineEdit* edit, const QString& text)
    {
        // Selecting all makes the typed text replace the field's value; Return commits it, and
        // that commit is the edit the undo stack records.
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    }
    // Matches a substring of any recorded text, messages and questions alike, so a leading part of
    // a longer message is enough.
    bool saw(const QString& text) const
    {
        for (const auto& r : dialogs.records()) {
            if (r.text.contains(text))
                return true;
        }
        return false;
    }

    // English number format for every test, so messages and fields are expected with a decimal
    // point, as in 50.4 and 34.9.
    LocaleScope locale{LocaleScope::english()};
    TestFolder folder;
    AppConfig config;
    ScriptedDialogs dialogs;
    EnclosureDocument document;
    InMemoryArticlePrices prices;
    // The driver the window takes as chosen in the database; it stays empty until a test fills it
    // in.
    LSPtyp selected;
    int databaseShown = 0;
    std::unique_ptr<EnclosureEditorWindow> window;
};

TEST_F(EnclosureEditorWindowTest, OpensWithTheBoxOfTheConfigurationAndItsScale)
{
    EXPECT_EQ(document.BoxHeight, 100.0f);
    EXPECT_EQ(document.BoxWidth, 25.0f);
    EXPECT_EQ(document.BoxDepth, 30.0f);
    EXPECT_FLOAT_EQ(document.BoxPanelThickness, 2.2f);
    EXPECT_GE(scale(), 3);
    // The front panel is drawn 18 pixels in from the top-left corner at 25 × 100 cm: at scale 4 it
    // spans (18, 18) to (118, 418). The next line checks that the bottom margin still fits in the
    // view.
    EXPECT_EQ(window->panelRect(), QRect(QPoint(18, 18), QPoint(18 + 25 * scale(), 18 + 100 * scale())));
    EXPECT_LE(18 + 100 * scale() + 18, view().height());
    EXPECT_EQ(window->materialList()->currentText(), QStringLiteral("MDF-22"));
    EXPECT_GE(window->minimumWidth(), 670);
    EXPECT_GE(window->minimumHeight(), 570);
    EXPECT_FALSE(document.EnclosureModified);
}

// One placement: the command, where the mouse hovers before it, the texts for its size dialog, and
// the type and the A and B sizes that slot 1 must end up with.
struct Placement {
    const char* action;
    double x, y; // where the mouse was, cm
    QStringList inputs;
    std::uint8_t type;
    float a, b;
};

class PlacementTest : public EnclosureEditorWindowTest, public ::testing::WithParamInterface<Placement> {};

TEST_P(PlacementTest, ANewObjectSitsWhereTheMouseWasWithTheDialogsSizes)
{
    const Placement& p = GetParam();
    hover(p.x, p.y);
    answers(p.inputs);
    trigger(p.action);
    // Slots are numbered from 1, and the first object in an empty document takes slot 1.
    ASSERT_EQ(document.ElementCount, 1);
    const Grafiktyp& g = document.slot(1);
    EXPECT_EQ(g.Typ, p.type);
    // The hovered point is rounded to a whole pixel, so the stored position can miss by up to half
    // a pixel, which is 0.5 / scale cm; 0.6 leaves some room, for example 0.15 cm at scale 4.
    EXPECT_NEAR(g.xp, p.x, 0.6 / scale());
    EXPECT_NEAR(g.yp, p.y, 0.6 / scale());
    EXPECT_FLOAT_EQ(g.A, p.a);
    EXPECT_FLOAT_EQ(g.B, p.b);
    EXPECT_TRUE(document.EnclosureModified);
    EXPECT_TRUE(window->windowTitle().endsWith(QStringLiteral(" *")));
    EXPECT_EQ(window->undoStack().count(), 1);
}

// The round cutout is asked only for its A and still ends with B 21; the square cutout's "8,5" is
// read as 8.5 although the locale is English.
INSTANTIATE_TEST_SUITE_P(
    Objects, PlacementTest,
    ::testing::Values(Placement{"acCutoutRound", 10, 20, {QStringLiteral("8")}, CutoutRound, 8, 21},
                      Placement{"acCutoutSquare", 5, 30, {QStringLiteral("10"), QStringLiteral("8,5")},
                                CutoutRectangle, 10, 8.5f},
                      Placement{"acDriverRound", 12.5, 40,
                                {QStringLiteral("18.5"), QStringLiteral("21"), QStringLiteral("9")}, ConeRound,
                                18.5f, 21},
                      // A new limiter is cut from the chosen material and has its thickness.
                      Placement{"acLimiter", 3, 60, {}, VolumeLimiter, 2.2f, 21},
                      Placement{"acPort", 12, 80, {QStringLiteral("7"), QStringLiteral("9"), QStringLiteral("15")},
                                BassReflexPort, 7, 9}));

// One scripted run of an object dialog: the texts and button answers queued before the command,
// the number of occupied slots afterwards, and slot 1's sizes A to E.
struct DialogCase {
    const char* name;
    const char* action;
    QStringList inputs;
    std::vector<UserDialogs::Button> answers;
    int count;         // objects afterwards
    float a, b, c, d, e; // of slot 1 when there is one
    QString message;   // a message that must have been shown; empty: none expected
};

class ObjectDialogTest : public EnclosureEditorWindowTest, public ::testing::WithParamInterface<DialogCase> {};

TEST_P(ObjectDialogTest, AnswersAreCheckedAndTakenIntoTheObject)
{
    const DialogCase& c = GetParam();
    hover(12, 30);
    answers(c.inputs);
    for (UserDialogs::Button b : c.answers)
        dialogs.queueAnswer(b);
    trigger(c.action);
    int count = 0;
    // Slots are counted directly rather than through ElementCount, because a deletion leaves that
    // count unchanged until the objects are counted again, as the counter test shows.
    for (int i = 1; i <= EnclosureDocument::slotCount; ++i)
        count += document.slot(i).Typ != Empty ? 1 : 0;
    EXPECT_EQ(count, c.count) << c.name;
    if (c.count > 0) {
        const Grafiktyp& g = document.slot(1);
        EXPECT_FLOAT_EQ(g.A, c.a) << c.name;
        EXPECT_FLOAT_EQ(g.B, c.b) << c.name;
        EXPECT_FLOAT_EQ(g.C, c.c) << c.name;
        EXPECT_FLOAT_EQ(g.D, c.d) << c.name;
        EXPECT_FLOAT_EQ(g.E, c.e) << c.name;
    }
    if (!c.message.isEmpty())
        EXPECT_TRUE(saw(c.message)) << c.name << ": " << dialogs.texts().join(QLatin1Char('|')).toStdString();
}

// Answers do not fill A to E in order. For the square-square tweeter, 5, 4, 10, 8, 3 land as A 5,
// E 4, B 10, D 8, C 3; for the square tweeter, the third answer goes to D and the fourth to C. A
// size of 0 leads to the deletion question, and refusing it keeps the object with A 0.
INSTANTIATE_TEST_SUITE_P(
    Checks, ObjectDialogTest,
    ::testing::Values(
        DialogCase{"unreadable answer asked again", "acCutoutRound", {QStringLiteral("abc"), QStringLiteral("9")}, {},
                   1, 9, 21, 5, 0, 0, QStringLiteral("Wrong input!")},
        DialogCase{"size 0 aborts and deletes after the question", "acCutoutRound", {QStringLiteral("0")},
                   {UserDialogs::Button::Yes}, 0, 0, 0, 0, 0, 0, QStringLiteral("Delete object <Cutout round> ?")},
        DialogCase{"size 0 kept when the deletion is refused", "acCutoutRound", {QStringLiteral("0")},
                   {UserDialogs::Button::No}, 1, 0, 21, 5, 0, 0, QStringLiteral("Abort")},
        DialogCase{"cancel places nothing", "acDriverRound", {QStringLiteral("15")}, {}, 0, 0, 0, 0, 0, 0, QString()},
        DialogCase{"tweeter square-square asks five sizes", "acTweeterSquare2",
                   {QStringLiteral("5"), QStringLiteral("4"), QStringLiteral("10"), QStringLiteral("8"),
                    QStringLiteral("3")},
                   {}, 1, 5, 10, 3, 8, 4, QString()},
        DialogCase{"tweeter square: front height into D", "acTweeterSquare",
                   {QStringLiteral("6.5"), QStringLiteral("11"), QStringLiteral("9"), QStringLiteral("4")}, {}, 1,
                   6.5f, 11, 4, 9, 0, QString()},
        // The midrange width is asked until it is above 0; its depth follows from width and volume,
        // its panels have the material's thickness.
        DialogCase{"midrange sub-enclosure", "acMidrange",
                   {QStringLiteral("0"), QStringLiteral("10"), QStringLiteral("2")}, {}, 1, 10, 2, 20, 2.2f, 0,
                   QString()}));

TEST_F(EnclosureEditorWindowTest, TheMidrangeTakesTheListsMaterialAndAskedBeforeReplacingIt)
{
    hover(12, 30);
    // The midrange is built from the material chosen in the list, so its DBTag starts as the
    // configured MDF-22.
    answers({QStringLiteral("10"), QStringLiteral("2")});
    trigger("acMidrange");
    ASSERT_EQ(document.slot(1).DBTag, QStringLiteral("MDF-22"));
    window->chooseMaterial(QStringLiteral("MDF-19"));
    // Properties opens the size dialog again, so its two sizes are queued before the Yes for the
    // replace question.
    answers({QStringLiteral("10"), QStringLiteral("2")});
    dialogs.queueAnswer(UserDialogs::Button::Yes);
    trigger("acProperties");
    EXPECT_TRUE(saw(QStringLiteral("Replace enclosure material type <MDF-22> with <MDF-19> ?")));
    EXPECT_EQ(document.slot(1).DBTag, QStringLiteral("MDF-19"));
    // D follows the new material and takes its panel thickness, 1.9 cm for MDF-19.
    EXPECT_FLOAT_EQ(document.slot(1).D, 1.9f);
}

// Which object is placed and with what answers, the answers of the position dialog, the position
// expected afterwards, and how many input boxes that dialog opens.
struct PositionCase {
    const char* action;
    QStringList objectInputs;
    QStringList positionInputs;
    float xp, yp;
    int asked; // input boxes of the position dialog
};

class PositionDialogTest : public EnclosureEditorWindowTest, public ::testing::WithParamInterface<PositionCase> {};

TEST_P(PositionDialogTest, ThePositionDialogAsksWhatTheTypeHas)
{
    const PositionCase& c = GetParam();
    hover(10, 30);
    answers(c.objectInputs);
    trigger(c.action);
    ASSERT_EQ(document.ElementCount, 1);
    // Only records made after this point belong to the position dialog, so the count starts here.
    const std::size_t before = dialogs.records().size();
    answers(c.positionInputs);
    trigger("acPosition");
    int asked = 0;
    for (std::size_t i = before; i < dialogs.records().size(); ++i)
        asked += dialogs.records()[i].kind == ScriptedDialogs::RecordKind::Input ? 1 : 0;
    EXPECT_EQ(asked, c.asked);
    EXPECT_NEAR(document.slot(1).xp, c.xp, 0.01);
    EXPECT_NEAR(document.slot(1).yp, c.yp, 0.01);
}

// A limiter is asked only for its height, so its x stays at the hovered 10 cm; a port opens no box
// at all and keeps both hovered values, 10 and 30.
INSTANTIATE_TEST_SUITE_P(
    Types, PositionDialogTest,
    ::testing::Values(PositionCase{"acCutoutRound", {QStringLiteral("8")}, {QStringLiteral("7.25"), QStringLiteral("44")},
                                   7.25f, 44, 2},
                      PositionCase{"acLimiter", {}, {QStringLiteral("52.5")}, 10, 52.5f, 1},
                      PositionCase{"acMidrange", {QStringLiteral("10"), QStringLiteral("2")},
                                   {QStringLiteral("12.5"), QStringLiteral("70")}, 12.5f, 70, 2},
                      // Ports have no position dialog.
                      PositionCase{"acPort", {QStringLiteral("7"), QStringLiteral("9"), QStringLiteral("15")}, {}, 10,
                                   30, 0}));

TEST_F(EnclosureEditorWindowTest, HoveringSelectsAndDraggingMovesInOneUndoStep)
{
    hover(12.5, 40);
    answers({QStringLiteral("18.5"), QStringLiteral("21"), QStringLiteral("9")});
    trigger("acDriverRound");
    ASSERT_EQ(document.slot(1).Typ, ConeRound);
    const Grafiktyp placed = document.slot(1);
    // Clearing the stack leaves only the drag to undo, and setClean marks this state as the saved
    // one, so undoing the drag ends with EnclosureModified false.
    window->undoStack().clear();
    window->undoStack().setClean();

    hover(placed.xp, placed.yp);
    EXPECT_TRUE(document.slot(1).activ);
    EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("Labeltyp"))->text(), QStringLiteral("Cone round"));
    // Pressing on the selected object starts the drag; each held-button move below is one step of
    // it.
    QTest::mousePress(&view(), Qt::LeftButton, {}, pixel(placed.xp, placed.yp));
    moveMouse(12, 45, Qt::LeftButton);
    moveMouse(11, 50, Qt::LeftButton);
    // Up to the top edge the driver's half front (10.5 cm) would stick out: it stays.
    moveMouse(11, 5, Qt::LeftButton);
    // Releasing where the move was refused leaves the driver at the last accepted point, (11, 50).
    QTest::mouseRelease(&view(), Qt::LeftButton, {}, pixel(11, 5));
    EXPECT_NEAR(document.slot(1).xp, 11, 0.5 / scale());
    EXPECT_NEAR(document.slot(1).yp, 50, 0.5 / scale());
    EXPECT_EQ(window->undoStack().count(), 1);
    EXPECT_TRUE(document.EnclosureModified);
    window->undoStack().undo();
    EXPECT_FLOAT_EQ(document.slot(1).xp, placed.xp);
    EXPECT_FLOAT_EQ(document.slot(1).yp, placed.yp);
    EXPECT_FALSE(document.EnclosureModified);
}

TEST_F(EnclosureEditorWindowTest, VolumeOfThePlainBoxAndItsChangeByDepth)
{
    // A right click records the height under the mouse, 20 cm here, to within half a cm.
    QTest::mousePress(&view(), Qt::RightButton, {}, pixel(12, 20));
    QTest::mouseRelease(&view(), Qt::RightButton, {}, pixel(12, 20));
    EXPECT_NEAR(window->lastRightClickHeight(), 20, 0.5);
    // The inner box, 100, 25 and 30 cm less two 2.2 cm panels each, is 95.6 × 20.6 × 25.6 cm =
    // 50.4 l, the volume the question shows. For 60 l by depth, 60 000 cm³ / (95.6 × 20.6 cm²) =
    // 30.47 cm inside and 34.87 cm outside, shown as 34.9 while the document keeps 35.
    dialogs.queueAnswer(UserDialogs::Button::Yes);
    answers({QStringLiteral("d"), QStringLiteral("60")});
    trigger("acVolume");
    EXPECT_TRUE(saw(QStringLiteral("Volume in ltr. 50.4?"))) << dialogs.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(window->depthField()->text(), QStringLiteral("34.9"));
    EXPECT_EQ(document.BoxDepth, 35.0f);
    EXPECT_EQ(window->undoStack().count(), 1);
    window->undoStack().undo();
    EXPECT_EQ(window->depthField()->text(), QStringLiteral("30"));
    EXPECT_EQ(document.BoxDepth, 30.0f);
}

TEST_F(EnclosureEditorWindowTest, TypedBoxSizesAreOneUndoableEditEach)
{
    typeField(window->heightField(), QStringLiteral("80"));
    EXPECT_EQ(document.BoxHeight, 80.0f);
    typeField(window->widthField(), QStringLiteral("30"));
    EXPECT_EQ(document.BoxWidth, 30.0f);
    EXPECT_EQ(window->undoStack().count(), 2);
    window->undoStack().undo();
    window->undoStack().undo();
    EXPECT_EQ(document.BoxHeight, 100.0f);
    EXPECT_EQ(window->heightField()->text(), QStringLiteral("100"));
    EXPECT_FALSE(document.EnclosureModified);
}

TEST_F(EnclosureEditorWindowTest, SavedFileReadsBackToTheSameBytes)
{
    drawSampleTwoWayCabinet(*window);
    const QString first = folder.file(QStringLiteral("two-way.geh"));
    answers({first});
    trigger("acSave");
    ASSERT_TRUE(QFile::exists(first));
    EXPECT_FALSE(document.EnclosureModified);
    EXPECT_TRUE(window->windowTitle().contains(QStringLiteral("two-way.geh")));
    EXPECT_EQ(window->recentFiles().value(0), first);

    trigger("acNew");
    EXPECT_EQ(document.ElementCount, 0);
    answers({first});
    trigger("acOpen");
    EXPECT_EQ(document.ElementCount, 4);
    EXPECT_FALSE(document.EnclosureModified);
    const QString second = folder.file(QStringLiteral("again.geh"));
    answers({second});
    trigger("acSaveAs");
    // Saving, opening and saving again under another name must give the same bytes, so reading
    // loses nothing the writer stores.
    QFile a(first), b(second);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly));
    ASSERT_TRUE(b.open(QIODevice::ReadOnly));
    EXPECT_EQ(a.readAll(), b.readAll());
}

TEST_F(EnclosureEditorWindowTest, AFileThatFailsHalfwayLeavesTheDrawingAsItWas)
{
    drawSampleTwoWayCabinet(*window);
    const QByteArray before = fileBytes(QStringLiteral("before.geh"));
    const QString broken = folder.write(QStringLiteral("broken.geh"),
                                        "[Header]\r\nBuild=23001\r\nH\xc3\xb6he=50\r\nFaktor=99999999\r\n");
    // The sample drawing is unsaved, so opening first asks whether to store it; No goes on without
    // saving.
    dialogs.queueAnswer(UserDialogs::Button::No);
    answers({broken});
    trigger("acOpen");
    EXPECT_TRUE(saw(QStringLiteral("Error read enclosure file")));
    // Reading fails partway, yet the document writes out exactly as before, so nothing of the
    // broken file was taken over.
    EXPECT_EQ(fileBytes(QStringLiteral("after.geh")), before);
}

// The button for the unsaved-changes question, whether a file name is given to the save dialog
// that follows, and what must then hold.
struct UnsavedCase {
    UserDialogs::Button answer;
    bool saveChosen;
    bool cleared;   // the document was replaced by the new one
    bool fileWritten;
};

class UnsavedChangesTest : public EnclosureEditorWindowTest, public ::testing::WithParamInterface<UnsavedCase> {};

TEST_P(UnsavedChangesTest, NewAsksAndFollowsTheAnswer)
{
    const UnsavedCase& c = GetParam();
    hover(10, 20);
    answers({QStringLiteral("8")});
    trigger("acCutoutRound");
    ASSERT_TRUE(document.EnclosureModified);
    const QString file = folder.file(QStringLiteral("kept.geh"));
    dialogs.queueAnswer(c.answer);
    // Without a queued name, the save dialog that follows Yes counts as cancelled.
    if (c.saveChosen)
        answers({file});
    trigger("acNew");
    EXPECT_TRUE(saw(QStringLiteral("Enclosure file not saved! Do you want to store the file?")));
    EXPECT_EQ(document.slot(1).Typ == Empty, c.cleared);
    EXPECT_EQ(QFile::exists(file), c.fileWritten);
    // Only a replaced document is clean; when the new one is refused, the unsaved mark stays.
    EXPECT_EQ(document.EnclosureModified, !c.cleared);
}

INSTANTIATE_TEST_SUITE_P(Answers, UnsavedChangesTest,
                         ::testing::Values(UnsavedCase{UserDialogs::Button::Yes, true, true, true},
                                           // Yes, then the save dialog cancelled: nothing is dropped.
                                           UnsavedCase{UserDialogs::Button::Yes, false, false, false},
                                           UnsavedCase{UserDialogs::Button::No, false, true, false},
                                           UnsavedCase{UserDialogs::Button::Cancel, false, false, false}));

TEST_F(EnclosureEditorWindowTest, QuitAsksThroughTheUnsavedChangesQuestion)
{
    EXPECT_TRUE(window->confirmDropChanges());
    EXPECT_TRUE(dialogs.records().empty());
    hover(10, 20);
    answers({QStringLiteral("8")});
    trigger("acCutoutRound");
    dialogs.queueAnswer(UserDialogs::Button::Cancel);
    EXPECT_FALSE(window->confirmDropChanges());
    dialogs.queueAnswer(UserDialogs::Button::No);
    EXPECT_TRUE(window->confirmDropChanges());
}

TEST_F(EnclosureEditorWindowTest, UndoOfASequenceGivesBackTheSameFileAndRedoTheEdited)
{
    // The file of the untouched document, the point that all undos must lead back to.
    const QByteArray start = fileBytes(QStringLiteral("start.geh"));
    hover(12, 20);
    answers({QStringLiteral("15"), QStringLiteral("21"), QStringLiteral("5")});
    trigger("acDriverRound");
    hover(4, 60);
    trigger("acLimiter");
    hover(8, 80);
    answers({QStringLiteral("7"), QStringLiteral("9"), QStringLiteral("15")});
    trigger("acPort");
    trigger("acCenter");
    // Commands act on CurrentElement, so setting it picks the object without moving the mouse.
    document.CurrentElement = 3;
    trigger("acFR");
    document.CurrentElement = 1;
    answers({QStringLiteral("6"), QStringLiteral("30")});
    trigger("acPosition");
    typeField(window->widthField(), QStringLiteral("28"));
    document.CurrentElement = 2;
    dialogs.queueAnswer(UserDialogs::Button::Yes);
    trigger("acDelete");
    const QByteArray edited = fileBytes(QStringLiteral("edited.geh"));
    const int steps = window->undoStack().count();
    // Eight steps, one each for driver, limiter, port, centring, acFR, position, width and
    // deletion.
    EXPECT_EQ(steps, 8);
    while (window->undoStack().canUndo())
        trigger("acUndo");
    // Undoing everything must give back the very bytes of the start and a clean document.
    EXPECT_EQ(fileBytes(QStringLiteral("undone.geh")), start);
    EXPECT_FALSE(document.EnclosureModified);
    while (window->undoStack().canRedo())
        trigger("acRedo");
    EXPECT_EQ(fileBytes(QStringLiteral("redone.geh")), edited);
    EXPECT_TRUE(document.EnclosureModified);
}

TEST_F(EnclosureEditorWindowTest, PlusDriverWarnsWhenTheBoxIsTooNarrowButPlacesTheDriver)
{
    typeField(window->widthField(), QStringLiteral("22"));
    selected.LSPBezeichnung = QStringLiteral("Woofer 21");
    selected.Wandler.A = QStringLiteral("185");
    selected.Wandler.B = QStringLiteral("210");
    selected.Wandler.C = QStringLiteral("90");
    selected.Wandler.Typ = QStringLiteral("WOOFER");
    // The first run shows the database hint and the width warning, yet still places the driver
    // centred in the 22 cm width, at x 11 cm.
    trigger("acDriver");
    EXPECT_TRUE(saw(QStringLiteral("Select first in driver database a chassis")));
    EXPECT_TRUE(saw(QStringLiteral("Increase the enclosure width! Driver size to big")));
    ASSERT_EQ(document.slot(1).Typ, ConeRound);
    EXPECT_EQ(document.slot(1).DBTag, QStringLiteral("Woofer 21"));
    EXPECT_FLOAT_EQ(document.slot(1).xp, 11);
    EXPECT_FLOAT_EQ(document.slot(1).yp, 16); // Round(10.5 + 6), halves to even
    EXPECT_EQ(databaseShown, 0);

    // The hint comes once; without a driver the database is brought up.
    selected = LSPtyp{};
    const std::size_t before = dialogs.records().size();
    trigger("acDriver");
    // Only texts after `before` are searched, so the hint shown by the first run is not counted.
    EXPECT_FALSE(dialogs.texts().mid(int(before)).join(QLatin1Char('|')).contains(QStringLiteral("chassis and press")));
    EXPECT_EQ(databaseShown, 1);
}

TEST_F(EnclosureEditorWindowTest, BillOfMaterialListsThePanelsAndTheLimiter)
{
    hover(4, 40);
    trigger("acLimiter");
    trigger("acBom");
    ASSERT_TRUE(window->bomShown());
    QTableWidget* bom = window->bomTable();
    // Three rows come before the limiter's row; row 0 holds the 25 × 100 cm panels.
    ASSERT_EQ(bom->rowCount(), 4);
    EXPECT_EQ(bom->item(0, 1)->text(), QStringLiteral("25.0"));
    EXPECT_EQ(bom->item(0, 2)->text(), QStringLiteral("100.0"));
    EXPECT_EQ(bom->item(3, 5)->text(), QStringLiteral("Vol. limiter"));
    EXPECT_EQ(bom->item(3, 6)->text(), QStringLiteral("MDF-22"));
    trigger("ac2D");
    EXPECT_FALSE(window->bomShown());
}

TEST_F(EnclosureEditorWindowTest, TheCounterCountsObjectsAndResetsAnEmptyList)
{
    hover(10, 20);
    answers({QStringLiteral("8")});
    trigger("acCutoutRound");
    window->countObjects();
    EXPECT_EQ(window->objectCountLabel()->text(), QStringLiteral("Objects: 1"));
    dialogs.queueAnswer(UserDialogs::Button::Yes);
    trigger("acDelete");
    // Deleting empties the slot but leaves ElementCount at 1; only countObjects brings it down to
    // 0, as the next lines check.
    EXPECT_EQ(document.ElementCount, 1);
    window->countObjects();
    EXPECT_EQ(window->objectCountLabel()->text(), QStringLiteral("Objects: 0"));
    EXPECT_EQ(document.ElementCount, 0);
}

TEST_F(EnclosureEditorWindowTest, TheDeleteKeyOnTheDrawingAsksAndDeletesTheObjectUnderTheMouse)
{
    hover(10, 20);
    answers({QStringLiteral("8")});
    trigger("acCutoutRound");
    hover(10, 20);
    QTest::mouseClick(&view(), Qt::LeftButton, {}, pixel(10, 20));
    dialogs.queueAnswer(UserDialogs::Button::Yes);
    QTest::keyClick(&view(), Qt::Key_Delete);
    EXPECT_TRUE(saw(QStringLiteral("Delete object <Cutout round> ?")));
    EXPECT_EQ(document.slot(1).Typ, Empty);
    EXPECT_FLOAT_EQ(document.slot(1).xp, 1);
}

TEST_F(EnclosureEditorWindowTest, ThePopupMenuHoldsEveryCommand)
{
    QStringList reachable;
    // Walks into each submenu and collects the named actions, so a command counts as reachable
    // however deep it sits.
    std::function<void(QMenu*)> collect = [&](QMenu* menu) {
        for (QAction* a : menu->actions()) {
            if (a->menu())
                collect(a->menu());
            else if (!a->objectName().isEmpty())
                reachable << a->objectName();
        }
    };
    collect(window->popupMenu());
    for (const char* name : {"acNew", "acOpen", "acSave", "acCost", "acToProject", "acPrint", "ac2D", "acDim",
                             "acBom", "ac3D", "acRear", "acFR", "acCenter", "acCenterAdjustment", "acDriver",
                             "acProjectDriver", "acVolume", "acDelete", "acProperties", "acPosition",
                             "acCutoutRound", "acCutoutSquare", "acTweeterRound", "acTweeterSquare", "acDriverRound",
                             "acTweeterSquare2", "acLimiter", "acMidrange", "acPort", "acBackground"})
        EXPECT_TRUE(reachable.contains(QString::fromLatin1(name))) << name;
    int opened = 0;
    window->setView3DOpener([&opened] { ++opened; });
    trigger("ac3D");
    EXPECT_EQ(opened, 1);
}

TEST_F(EnclosureEditorWindowTest, ToProjectNeedsAFileName)
{
    QString handed;
    ProjectDocument project;
    project.ways[1].LSPBezeichnung = QStringLiteral("Woofer A");
    project.ways[2].LSPBezeichnung = QStringLiteral("?");
    project.ways[3].LSPBezeichnung = QStringLiteral("Tweeter B");
    window->setProject(&project, [&handed](const QString& file) { handed = file; });
    // The way named "?" is left out of the driver list, so two of the three ways remain.
    EXPECT_EQ(window->projectDrivers()->count(), 2);
    trigger("acToProject");
    EXPECT_TRUE(saw(QStringLiteral("Save first the enclosure in a file")));
    EXPECT_TRUE(handed.isEmpty());
    const QString file = folder.file(QStringLiteral("box.geh"));
    answers({file});
    trigger("acSave");
    trigger("acToProject");
    EXPECT_EQ(handed, file);
}

TEST_F(EnclosureEditorWindowTest, PaintingIsCrispAtTwiceTheResolution)
{
    drawSampleTwoWayCabinet(*window);
    // An image twice the view's size with device pixel ratio 2 renders the view as on a
    // high-density screen.
    QImage image(view().size() * 2, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2);
    image.fill(Qt::white);
    view().render(&image);
    // The panel's left edge lies on whole device pixels: full colour there, none beside it.
    const int x = 2 * 18;
    const int y = 2 * (18 + 50 * scale());
    EXPECT_NE(image.pixelColor(x, y), QColor(Qt::white));
    // Three device pixels to the left, outside the panel, must still be pure white, so the edge
    // was not smeared by anti-aliasing.
    EXPECT_EQ(image.pixelColor(x - 3, y), QColor(Qt::white));
}

} // namespace
