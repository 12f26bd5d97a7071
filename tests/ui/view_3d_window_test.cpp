// The 3D view window: its buttons, the latched rotation, the mouse, resizing and closing, checked
// against the line store driven by the core alone.
#include "enclosure/enclosure_3d_model.h"
#include "enclosure/enclosure_document.h"
#include "enclosure/ui/view_3d_window.h"
#include "shell/app_config.h"
#include "shell/scripted_dialogs.h"

#include "test_support.h"
#include "ui_test_app.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

namespace {

using namespace EnclosureObjectType;

// Builds a 100 by 25 by 30 box with 2.2 panels, one round cone at (12.5, 20) sized 15 and 18, and
// a volume limiter at height 40. The stroke counts expected below come from this shape, so
// changing it changes them.
EnclosureDocument cabinet()
{
    EnclosureDocument d;
    d.BoxHeight = 100;
    d.BoxWidth = 25;
    d.BoxDepth = 30;
    d.BoxPanelThickness = 2.2f;
    Grafiktyp& driver = d.slot(d.takeNewObjectSlot());
    driver.Typ = ConeRound;
    driver.xp = 12.5f;
    driver.yp = 20;
    driver.A = 15;
    driver.B = 18;
    Grafiktyp& limiter = d.slot(d.takeNewObjectSlot());
    limiter.Typ = VolumeLimiter;
    limiter.yp = 40;
    limiter.A = 2.2f;
    return d;
}

// The count is asserted first so the loop never reads past the shorter store. Lines are then
// paired by index, so the order of the lines must match as well as their endpoints.
void expectSameLines(const LineStore3D& actual, const LineStore3D& expected, const char* what)
{
    ASSERT_EQ(actual.LineCount(), expected.LineCount()) << what;
    for (int i = 0; i < actual.LineCount(); ++i) {
        const Line3D& a = actual.line(i);
        const Line3D& e = expected.line(i);
        EXPECT_DOUBLE_EQ(a.px, e.px) << what << " line " << i;
        EXPECT_DOUBLE_EQ(a.py, e.py) << what << " line " << i;
        EXPECT_DOUBLE_EQ(a.pz, e.pz) << what << " line " << i;
        EXPECT_DOUBLE_EQ(a.qx, e.qx) << what << " line " << i;
        EXPECT_DOUBLE_EQ(a.qy, e.qy) << what << " line " << i;
        EXPECT_DOUBLE_EQ(a.qz, e.qz) << what << " line " << i;
    }
}

// Members are built in declaration order: the application comes first so a QApplication exists
// before the window widget is made, and the document exists before the constructor shows it.
class View3DTest : public ::testing::Test {
protected:
    View3DTest()
    {
        // The latch test expects the timer to run at this 75 interval.
        config.gehaeuse.Intervall3D = 75;
        window.showDocument(document);
    }

    // The store as the core builds it for the window's picture.
    LineStore3D coreStore()
    {
        LineStore3D store;
        // A separate ScriptedDialogs keeps anything the core reports out of the fixture's dialogs,
        // which the first test expects to stay empty. The canvas's current size is passed, so
        // after a resize this store is centred on the new size.
        ScriptedDialogs quiet;
        View3D(store, document, window.canvas()->width(), window.canvas()->height(), quiet);
        return store;
    }

    // It is declared before every other member so its constructor runs first.
    struct Application {
        Application() { ensureTestApplication(); }
    } application;
    AppConfig config;
    ScriptedDialogs dialogs;
    EnclosureDocument document = cabinet();
    View3DWindow window{config, dialogs};
};

} // namespace

TEST_F(View3DTest, ShowsTheCabinetCentredInThePicture)
{
    EXPECT_TRUE(window.isVisible());
    const LineStore3D expected = coreStore();
    expectSameLines(window.store(), expected, "built");
    // Axes, box, ring and limiter: 3 + 16 + 8 + 4 strokes, no erase strokes.
    EXPECT_EQ(window.canvas()->strokes().size(), 31u);
    // A freshly built picture sits where the core centred it, so no shift is applied.
    EXPECT_EQ(window.canvas()->offset(), QPoint(0, 0));
    EXPECT_TRUE(dialogs.records().empty());
}

TEST_F(View3DTest, EachButtonRunsItsStepOnTheStore)
{
    const struct {
        Step3D step;
        const char* name;
    } cases[] = {
        {Step3D::RotateYPlus, "Y+"},   {Step3D::RotateYMinus, "Y-"}, {Step3D::RotateZPlus, "Z+"},
        {Step3D::RotateZMinus, "Z-"},  {Step3D::RotateXPlus, "X+"},  {Step3D::RotateXMinus, "X-"},
        {Step3D::MoveUp, "Up"},        {Step3D::MoveDown, "Down"},   {Step3D::MoveRight, "Right"},
        {Step3D::MoveLeft, "Left"},    {Step3D::ZoomIn, "+"},        {Step3D::ZoomOut, "-"},
    };
    for (const auto& c : cases) {
        // Rebuilding before each case makes every button start from the core picture rather than
        // from the previous button's result.
        window.showDocument(document);
        LineStore3D expected = coreStore();
        QAbstractButton* button = window.stepButton(c.step);
        ASSERT_TRUE(button) << c.name;
        EXPECT_EQ(button->text(), QString::fromLatin1(c.name));
        QTest::mouseClick(button, Qt::LeftButton);
        expected.applyStep(c.step);
        expectSameLines(window.store(), expected, c.name);
        // The stroke count stays at 31 after a step, so a step redraws the picture rather than
        // adding to it.
        EXPECT_EQ(window.canvas()->strokes().size(), 31u) << c.name;
        // A left click runs one step and starts no repeat.
        EXPECT_FALSE(window.timer()->isActive()) << c.name;
    }
}

TEST_F(View3DTest, ZoomInThenOutLeavesTheModelSlightlySmaller)
{
    const LineStore3D before = coreStore();
    QTest::mouseClick(window.stepButton(Step3D::ZoomIn), Qt::LeftButton);
    QTest::mouseClick(window.stepButton(Step3D::ZoomOut), Qt::LeftButton);
    for (int i = 0; i < before.LineCount(); ++i) {
        // Zooming in and then out is not an exact inverse. Only the q end's x and y are checked,
        // and each must be 0.9984 times its value before, within 1e-9.
        EXPECT_NEAR(window.store().line(i).qx, before.line(i).qx * 0.9984, 1e-9) << i;
        EXPECT_NEAR(window.store().line(i).qy, before.line(i).qy * 0.9984, 1e-9) << i;
    }
}

TEST_F(View3DTest, RightButtonLatchesTheRotationLeftButtonStepsOnceAndStops)
{
    const Step3D rotations[] = {Step3D::RotateXPlus, Step3D::RotateYPlus, Step3D::RotateZPlus};
    for (const Step3D step : rotations) {
        window.showDocument(document);
        LineStore3D expected = coreStore();
        QAbstractButton* button = window.stepButton(step);
        QTest::mousePress(button, Qt::RightButton);
        QTest::mouseRelease(button, Qt::RightButton);
        EXPECT_TRUE(window.timer()->isActive());
        EXPECT_EQ(window.timer()->interval(), 75);
        EXPECT_EQ(window.latchedStep(), step);
        // Latching only starts the timer. The store changes only when the timer ticks.
        expectSameLines(window.store(), expected, "a right click turns nothing by itself");

        // Two ticks of the timer: two steps.
        window.tick();
        window.tick();
        expected.applyStep(step);
        expected.applyStep(step);
        expectSameLines(window.store(), expected, "ticks");

        // A left click on the latched button still runs one step and also stops the repeat.
        QTest::mouseClick(button, Qt::LeftButton);
        expected.applyStep(step);
        expectSameLines(window.store(), expected, "left click");
        EXPECT_FALSE(window.timer()->isActive());
    }
    // The other buttons latch nothing.
    QTest::mousePress(window.stepButton(Step3D::RotateXMinus), Qt::RightButton);
    EXPECT_FALSE(window.timer()->isActive());
}

TEST_F(View3DTest, AutoRotateMakesTheActionsLatchAndUncheckingStops)
{
    QAction* autoRotate = window.action(QStringLiteral("acAutoRotate"));
    ASSERT_TRUE(autoRotate);
    // With auto rotate unchecked, an action runs a single step, just as a left click does.
    window.action(QStringLiteral("acYp"))->trigger(); // unchecked: one step
    EXPECT_FALSE(window.timer()->isActive());
    autoRotate->setChecked(true);
    window.action(QStringLiteral("acZp"))->trigger();
    EXPECT_TRUE(window.timer()->isActive());
    EXPECT_EQ(window.latchedStep(), Step3D::RotateZPlus);
    // Unchecking the option also stops a rotation that is already latched.
    autoRotate->setChecked(false);
    EXPECT_FALSE(window.timer()->isActive());
}

TEST_F(View3DTest, DraggingTurnsAndTheWheelZoomsByTheSameSteps)
{
    LineStore3D expected = coreStore();
    View3DCanvas* canvas = window.canvas();
    const QPoint from(200, 200);
    QTest::mousePress(canvas, Qt::LeftButton, {}, from);
    // The move is sent by hand with the left button listed as held, so the canvas sees a drag.
    // Moving right by twice dragPixelsPerStep must give exactly two Y- turns.
    QMouseEvent move(QEvent::MouseMove, QPointF(from + QPoint(2 * View3DCanvas::dragPixelsPerStep, 0)),
                     canvas->mapToGlobal(QPointF(from)), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(canvas, &move);
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, from + QPoint(2 * View3DCanvas::dragPixelsPerStep, 0));
    expected.applyStep(Step3D::RotateYMinus);
    expected.applyStep(Step3D::RotateYMinus);
    expectSameLines(window.store(), expected, "drag");

    // An angle delta of 120 upward is one wheel notch and must match one ZoomIn step.
    QWheelEvent wheel(QPointF(from), canvas->mapToGlobal(QPointF(from)), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(canvas, &wheel);
    expected.applyStep(Step3D::ZoomIn);
    expectSameLines(window.store(), expected, "wheel");
}

TEST_F(View3DTest, ThePictureFollowsTheWindowSize)
{
    const QPoint centre(window.store().centreX(), window.store().centreY());
    window.resize(900, 500);
    // Processing events lets the layout pass the new size on to the canvas before it is read.
    QApplication::processEvents();
    View3DCanvas* canvas = window.canvas();
    // After the resize the canvas is narrower than the size the picture was built for.
    EXPECT_LT(canvas->width(), 2 * centre.x());
    // A resize does not rebuild. The old picture is moved so that its old centre lands on the
    // canvas's new centre.
    EXPECT_EQ(canvas->offset(), QPoint(canvas->width() / 2, canvas->height() / 2) - centre);
    // A new build takes the new size as its centre.
    window.showDocument(document);
    EXPECT_EQ(window.store().centreX(), canvas->width() / 2);
    EXPECT_EQ(canvas->offset(), QPoint(0, 0));
}

TEST_F(View3DTest, ClosingHidesStopsAndReleasesTheLines)
{
    // The rotation is latched first so the test can check that closing stops the timer.
    window.latch(Step3D::RotateYPlus);
    window.close();
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(window.timer()->isActive());
    EXPECT_FALSE(window.store().isAllocated());
    EXPECT_TRUE(window.canvas()->strokes().empty());
    // After close the store holds no lines, so a tick that arrives late must do nothing.
    window.tick(); // a late tick finds nothing to turn
    window.showDocument(document);
    EXPECT_TRUE(window.isVisible());
    expectSameLines(window.store(), coreStore(), "built again");
}

TEST_F(View3DTest, BackShowsTheEditorAndTheBandTakesTheImageColour)
{
    int back = 0;
    window.setBackToEditor([&back] { ++back; });
    QTest::mouseClick(window.backButton(), Qt::LeftButton);
    EXPECT_EQ(back, 1);
    // The ampersand marks Z as the mnemonic for the back button.
    EXPECT_EQ(window.backButton()->text(), QStringLiteral("&zurück")); // Alt+Z

    config.gehaeuse.ImageColor = 0x0000FF; // red in the low byte
    window.showDocument(document);
    // The band is found by its object name, so renaming that widget breaks this lookup.
    const QWidget* band = window.findChild<QWidget*>(QStringLiteral("Panel1D"));
    ASSERT_TRUE(band);
    EXPECT_EQ(band->palette().color(QPalette::Window), QColor(255, 0, 0));
}
