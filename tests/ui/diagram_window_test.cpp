// The response diagram window on the offscreen platform: what it paints where, the cursors and
// their read-outs, the channel buttons and the picture exports.
#include "diagram/diagram_model.h"
#include "diagram/diagram_painter.h"
#include "diagram/ui/curve_math_dialog.h"
#include "diagram/ui/diagram_canvas.h"
#include "diagram/ui/diagram_screenshots.h"
#include "diagram/ui/diagram_window.h"
#include "diagram/ui/measurement_window.h"
#include "shell/scripted_dialogs.h"

#include "test_support.h"
#include "ui_test_app.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>

#include <cmath>

namespace {

// The canvas is made 600 x 500 pixels: plot 41..560 x 25..426.
constexpr int kWidth = 600;
constexpr int kHeight = 500;
constexpr int kStartx = 41, kStoppx = 560, kStarty = 25, kStoppy = 426;

// Column of f on a logarithmic axis, worked out by hand from its definition.
int logColumn(double f, double min, int decades)
{
    return int(std::nearbyint((std::log10(f / min) * (kStoppx - kStartx) + decades * kStartx) / decades));
}

bool isDark(QRgb c)
{
    return qGray(c) < 100;
}

int darkPixels(const QImage& image, const QRect& area)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += isDark(image.pixel(x, y)) ? 1 : 0;
    return n;
}

class DiagramWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ensureTestApplication();
        diagram = DiagramModel::create();
        window = std::make_unique<DiagramWindow>(*diagram, dialogs);
        window->canvas()->setFixedSize(kWidth, kHeight);
        window->show();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        window->measurementWindow()->hide();
        window.reset();
    }

    QImage picture() { return window->canvas()->grab().toImage(); }

    // Channel k from 10 Hz to 100 kHz with y = x / 10, so interpolation gives exactly x / 10.
    void fillLine(int k)
    {
        tdata& c = diagram->Data[k];
        const float xs[] = {10.0f, 100000.0f};
        for (int i = 0; i < 2; ++i) {
            c.DATAx[i] = xs[i];
            c.DATAy[i] = xs[i] / 10;
        }
        c.DATAxCount = 2;
        c.DATAVISIBLE = true;
        c.DATASHORTTXT = "Line";
    }

    void click(int px, int py)
    {
        const QPointF pos(px, py);
        QMouseEvent press(QEvent::MouseButtonPress, pos, window->canvas()->mapToGlobal(pos), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window->canvas(), &press);
        QApplication::processEvents();
    }

    QString readout(const char* name) { return window->measurementWindow()->readout(name); }

    ScriptedDialogs dialogs;
    std::unique_ptr<DiagramModel> diagram;
    std::unique_ptr<DiagramWindow> window;
};

TEST_F(DiagramWindowTest, PlotFrameSitsWhereTheAreaSizeFixesIt)
{
    const QImage image = picture();
    ASSERT_EQ(image.size(), QSize(kWidth, kHeight));
    EXPECT_TRUE(isDark(image.pixel(kStartx, 200)));
    EXPECT_TRUE(isDark(image.pixel(kStoppx, 200)));
    EXPECT_TRUE(isDark(image.pixel(300, kStarty)));
    EXPECT_TRUE(isDark(image.pixel(300, kStoppy)));
    EXPECT_FALSE(isDark(image.pixel(kStartx - 1, 200)));
    EXPECT_FALSE(isDark(image.pixel(kStoppx + 1, 200)));
}

// Log axis from 20 Hz over 3 decades: lines at 20 (on the frame), 30 .. 90, 100 .. 900, 1k .. 9k, 10k; none
// left of the 30 Hz line but the frame, and no line beyond 20 kHz (the right frame). The decade
// lines are drawn in the line colour, the minor lines between them lighter but still seen.
TEST_F(DiagramWindowTest, LogGridFromTwentyHertzOverThreeDecades)
{
    const QImage image = picture();
    const int row = 40; // a row without a horizontal grid line
    const QRgb background = image.pixel(kStartx + 1, row);
    EXPECT_EQ(background, qRgb(255, 255, 255));
    for (double f : {100.0, 1000.0, 10000.0}) {
        const int column = logColumn(f, 20, 3);
        EXPECT_TRUE(isDark(image.pixel(column, row))) << f << " Hz at column " << column;
    }
    for (double f : {30.0, 50.0, 90.0, 200.0, 500.0, 2000.0, 5000.0}) {
        const int column = logColumn(f, 20, 3);
        const int grey = qGray(image.pixel(column, row));
        EXPECT_GT(grey, 120) << f << " Hz at column " << column;
        EXPECT_LT(grey, 230) << f << " Hz at column " << column;
    }
    EXPECT_TRUE(isDark(image.pixel(kStartx, row))); // the frame stays dark over the 20 Hz line
    EXPECT_EQ(logColumn(100, 20, 3), 162);
    EXPECT_EQ(logColumn(1000, 20, 3), 335);
    EXPECT_EQ(logColumn(10000, 20, 3), 508);
    for (int x = kStartx + 1; x < logColumn(30, 20, 3); ++x)
        EXPECT_EQ(image.pixel(x, row), background) << "column " << x;
    // Labels sit 5 pixels left of their line, alternating 15 and 2 pixels below the plot from
    // 20 Hz on: "100" is the 9th, on the lower row. It is written once although the table holds
    // it twice, so "200" follows on the upper row.
    EXPECT_GT(darkPixels(image, QRect(logColumn(100, 20, 3) - 5, kStoppy + 15, 18, 12)), 5);
    const int c200 = logColumn(200, 20, 3);
    EXPECT_GT(darkPixels(image, QRect(c200 - 5, kStoppy + 2, 18, 11)), 5);
    EXPECT_EQ(darkPixels(image, QRect(c200 - 5, kStoppy + 15, 18, 12)), 0);
}

TEST_F(DiagramWindowTest, LogGridFromFifteenKilohertzStartsAtTwentyK)
{
    diagram->xAchse.MIN = 15000;
    window->redraw();
    const QImage image = picture();
    const int row = 40;
    const int c20k = logColumn(20000, 15000, 3);
    const int c30k = logColumn(30000, 15000, 3);
    EXPECT_EQ(c20k, 63);
    EXPECT_EQ(c30k, 93);
    const QRgb background = qRgb(255, 255, 255);
    // 20k and 30k lie between decades: minor lines, drawn lighter than the line colour.
    for (int column : {c20k, c30k}) {
        EXPECT_NE(image.pixel(column, row), background) << "column " << column;
        EXPECT_GT(qGray(image.pixel(column, row)), 120) << "column " << column;
    }
    EXPECT_TRUE(isDark(image.pixel(logColumn(100000, 15000, 3), row))); // the decade line
    for (int x = kStartx + 1; x < c20k; ++x)
        EXPECT_EQ(image.pixel(x, row), background) << "column " << x;
    // The "20k" label, first written, on the lower row.
    EXPECT_GT(darkPixels(image, QRect(c20k - 5, kStoppy + 15, 20, 12)), 5);
}

TEST_F(DiagramWindowTest, CurveIsPaintedInItsChannelColour)
{
    tdata& c = diagram->Data[2];
    c.DATAx[0] = 10;
    c.DATAx[1] = 100000;
    c.DATAy[0] = c.DATAy[1] = 50;
    c.DATAxCount = 2;
    c.DATAVISIBLE = true;
    window->redraw();
    const QImage image = picture();
    // 50 on 0..100: row Stoppy - Round(401/100 * 50) = 426 - 200 (half to even) = 226.
    EXPECT_EQ(image.pixel(300, 226), qRgb(0, 128, 0));
    EXPECT_NE(image.pixel(300, 222), qRgb(0, 128, 0));
    // Smoothed or not, a level curve of pen width 1 covers its one row and leaves the rows beside.
    EXPECT_EQ(image.pixel(300, 225), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(300, 227), qRgb(255, 255, 255));
}

// Curves are smoothed: a slanted curve has pixels between its colour and the background. At a
// device pixel ratio of 2 a level curve stays sharp, two device rows in its full colour.
TEST_F(DiagramWindowTest, CurvesAreSmoothAndSharpAtTwiceThePixels)
{
    tdata& c = diagram->Data[3];
    c.DATAx[0] = 20;
    c.DATAx[1] = 20000;
    c.DATAy[0] = 10;
    c.DATAy[1] = 90;
    c.DATAxCount = 2;
    c.DATAVISIBLE = true;
    window->redraw();
    const QImage slanted = picture();
    int blended = 0;
    for (int y = kStarty + 1; y < kStoppy; ++y) {
        const QRgb p = slanted.pixel(300, y);
        blended += qBlue(p) == 255 && qRed(p) > 0 && qRed(p) < 255 && qRed(p) == qGreen(p);
    }
    EXPECT_GT(blended, 0) << "no smoothed edge on the slanted curve";

    c.DATAy[0] = c.DATAy[1] = 50;
    for (const auto& [ratio, rows] : {std::pair{1.0, 1}, {2.0, 2}}) {
        const QImage image = renderDiagram(*diagram, kWidth, kHeight, ratio);
        ASSERT_EQ(image.size(), QSize(int(kWidth * ratio), int(kHeight * ratio)));
        const int x = int(300 * ratio);
        int full = 0;
        int partial = 0;
        for (int y = int(kStarty * ratio) + 2; y < int(kStoppy * ratio) - 1; ++y) {
            const QRgb p = image.pixel(x, y);
            full += p == qRgb(0, 0, 255);
            partial += p != qRgb(0, 0, 255) && p != qRgb(255, 255, 255) && qBlue(p) == 255;
        }
        EXPECT_EQ(full, rows) << "ratio " << ratio;
        EXPECT_EQ(partial, 0) << "ratio " << ratio;
        EXPECT_EQ(image.pixel(x, int(226 * ratio)), qRgb(0, 0, 255)) << "ratio " << ratio;
    }
}

// A channel name wider than its legend box is cut there; resting the mouse on the box shows the
// whole name, and a name that fits gets no tooltip.
TEST_F(DiagramWindowTest, CutLegendNameShowsWholeInTooltip)
{
    fillLine(3);
    fillLine(4);
    diagram->Data[3].DATASHORTTXT = "Tieftoener links im geschlossenen Gehaeuse 28 Liter";
    diagram->Data[4].DATASHORTTXT = "Hoch";
    window->redraw();
    QApplication::processEvents();
    DiagramCanvas* canvas = window->canvas();
    const int w = kWidth / 6;
    const int nameRow = kHeight - 39 / 2 + 2 + 5; // inside the name's line

    // Nothing of the long name spills into box 4 beyond its own "Hoch".
    const QImage image = picture();
    int white = 0;
    for (int x = 3 * w + 60; x < 4 * w; ++x)
        for (int y = kHeight - 39; y < kHeight; ++y)
            white += qGray(image.pixel(x, y)) > 200;
    EXPECT_EQ(white, 0);

    // The canvas takes the tooltip event only where it has a whole name to show.
    const auto tooltipAt = [&](int x, int y) {
        const QPoint pos(x, y);
        QTest::mouseMove(canvas, pos);
        QHelpEvent help(QEvent::ToolTip, pos, canvas->mapToGlobal(pos));
        QApplication::sendEvent(canvas, &help);
        QApplication::processEvents();
        return help.isAccepted() && QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    EXPECT_FALSE(QToolTip::isVisible());
    EXPECT_EQ(tooltipAt(3 * w + 30, nameRow), "");
    EXPECT_EQ(tooltipAt(2 * w + 30, 200), ""); // inside the plot
    EXPECT_FALSE(QToolTip::isVisible());
    EXPECT_EQ(tooltipAt(2 * w + 30, nameRow), "Tieftoener links im geschlossenen Gehaeuse 28 Liter");
    QToolTip::hideText();
}

TEST_F(DiagramWindowTest, FirstClickOpensTheMeasurementWindowInXMode)
{
    fillLine(1);
    click(300, 200);
    EXPECT_TRUE(window->measurementWindow()->isVisible());
    EXPECT_EQ(diagram->xyCursor.mode, 1);
    EXPECT_EQ(diagram->xyCursor.sindex, 0);
}

// Two cursors on y = x / 10: the read-outs are the x of the clicked columns and x / 10, with the
// decimals of GetDigit, and the differences are taken from the texts as shown.
TEST_F(DiagramWindowTest, TwoPlacedCursorsAndTheirDifferences)
{
    LocaleScope english(LocaleScope::english());
    diagram->YAchse[0].INFO = "Vu/dB";
    fillLine(1);
    click(300, 200); // opens the window
    click(162, 200);
    const double x1 = 20 * std::pow(10.0, 3.0 * (162 - kStartx) / (kStoppx - kStartx));
    EXPECT_EQ(readout("labelx1"), QString::number(x1, 'f', 1) + " Hz");
    EXPECT_EQ(readout("labely1"), QString::number(x1 / 10, 'f', 1) + " dB");
    EXPECT_EQ(readout("labelx2"), "");
    click(335, 200);
    const double x2 = 20 * std::pow(10.0, 3.0 * (335 - kStartx) / (kStoppx - kStartx));
    EXPECT_EQ(readout("labelx2"), QString::number(x2, 'f', 1) + " Hz");
    EXPECT_EQ(readout("labely2"), QString::number(x2 / 10, 'f', 1) + " dB");
    const double dx = QString::number(x2, 'f', 1).toDouble() - QString::number(x1, 'f', 1).toDouble();
    EXPECT_EQ(readout("labeldx"), QString::number(dx, 'f', 1) + " Hz");
    const double dy =
        QString::number(x2 / 10, 'f', 1).toDouble() - QString::number(x1 / 10, 'f', 1).toDouble();
    EXPECT_EQ(readout("labeldy"), QString::number(dy, 'f', 1) + " dB");

    // Both cursor lines are drawn dash-dot in the channel colour at their columns.
    const QImage image = picture();
    int red162 = 0, red335 = 0;
    for (int y = kStarty; y <= kStoppy; ++y) {
        red162 += image.pixel(162, y) == qRgb(255, 0, 0);
        red335 += image.pixel(335, y) == qRgb(255, 0, 0);
    }
    EXPECT_GT(red162, 100);
    EXPECT_GT(red335, 100);

    // The third click removes both and places a new first cursor.
    click(520, 200);
    EXPECT_EQ(diagram->xyCursor.sindex, 1);
    EXPECT_EQ(readout("labelx2"), "");
    EXPECT_EQ(readout("labeldx"), "");
    const double x3 = 20 * std::pow(10.0, 3.0 * (520 - kStartx) / (kStoppx - kStartx));
    EXPECT_EQ(readout("labelx1"), QString::number(x3, 'f', 0) + " Hz"); // above 9999: no decimals
}

TEST_F(DiagramWindowTest, LiveCursorFollowsTheMouse)
{
    LocaleScope english(LocaleScope::english());
    fillLine(1);
    click(300, 200);
    window->canvas()->moveCursorTo(162, 300);
    const double x = 20 * std::pow(10.0, 3.0 * (162 - kStartx) / (kStoppx - kStartx));
    EXPECT_EQ(readout("labelx"), QString::number(x, 'f', 1) + " Hz");
    EXPECT_EQ(readout("labely"), QString::number(x / 10, 'f', 1)); // the axis has no unit text
    ASSERT_TRUE(window->canvas()->marker().has_value());
    EXPECT_EQ(window->canvas()->marker()->x1, 162);
}

TEST_F(DiagramWindowTest, MinMaxOverTheWholeCurveAndChannelSteps)
{
    LocaleScope english(LocaleScope::english());
    fillLine(2);
    diagram->xyCursor.index = 2;
    click(300, 200);
    MeasurementWindow* m = window->measurementWindow();
    EXPECT_EQ(m->rangeText(), "Total");
    EXPECT_EQ(readout("labelmin"), "1.00");
    EXPECT_EQ(readout("labelmax"), "10000");
    EXPECT_EQ(m->windowTitle(), "2 <Line>");
    m->decreaseChannel();
    EXPECT_EQ(diagram->xykanal, 1);
    EXPECT_EQ(m->rangeText(), "Channel empty");
    m->decreaseChannel();
    EXPECT_EQ(diagram->xykanal, 6);
    m->increaseChannel();
    EXPECT_EQ(diagram->xykanal, 1);
}

TEST_F(DiagramWindowTest, ZeroWithoutCursorOneIsRefused)
{
    fillLine(1);
    click(300, 200);
    window->measurementWindow()->zeroCurrent();
    EXPECT_EQ(dialogs.texts(), QStringList{"Move chart at x1 cursor position to y=0"});
    EXPECT_EQ(diagram->Data[1].DATAy[0], 1.0f);
}

TEST_F(DiagramWindowTest, ChannelButtonsShowFilledChannels)
{
    fillLine(3);
    window->refreshChannelButtons();
    auto* b3 = window->findChild<QToolButton*>("channel3");
    auto* b4 = window->findChild<QToolButton*>("channel4");
    ASSERT_TRUE(b3 && b4);
    EXPECT_EQ(b3->text(), "3.");
    EXPECT_TRUE(b3->isChecked());
    EXPECT_EQ(b4->text(), "4");
    EXPECT_FALSE(b4->isChecked());
}

TEST_F(DiagramWindowTest, ClipboardTakesTheDiagram)
{
    window->copyToClipboard();
    EXPECT_EQ(dialogs.texts(), QStringList{"XY screen copied into the clipboard"});
    EXPECT_EQ(QApplication::clipboard()->image().size(), QSize(kWidth, kHeight));
}

// The maximum field shows only on a linear axis, the decades list only on a logarithmic one.
TEST_F(DiagramWindowTest, AxisFieldsFollowTheLogToggle)
{
    auto* axes = window->findChild<QToolBar*>("axisStrip");
    auto* log = window->findChild<QCheckBox*>("logToggle");
    auto* xMax = window->findChild<QLineEdit*>("xMax");
    auto* decades = window->findChild<QComboBox*>("decades");
    ASSERT_TRUE(axes && log && xMax && decades);
    EXPECT_FALSE(xMax->isVisible());
    EXPECT_TRUE(decades->isVisible());
    log->click();
    QApplication::processEvents(); // the tool bar lays its widgets out afresh
    EXPECT_FALSE(diagram->xAchse.LOGMODE);
    EXPECT_EQ(diagram->xAchse.MIN, 20.0f);
    EXPECT_EQ(diagram->xAchse.MAX, 20000.0f);
    EXPECT_TRUE(xMax->isVisible());
    EXPECT_FALSE(decades->isVisible());
}

// Smoothing answered with No: the channel is as before and the list is back at "off".
TEST_F(DiagramWindowTest, SmoothingRefusedRestoresTheChannel)
{
    tdata& c = diagram->Data[1];
    for (int i = 0; i < 200; ++i) {
        c.DATAx[i] = float(20 * std::pow(1000.0, i / 199.0));
        c.DATAy[i] = float(i % 2 ? 80 : 90);
    }
    c.DATAxCount = 200;
    c.DATAVISIBLE = true;
    dialogs.setAnswerYes(false);
    auto* list = window->findChild<QComboBox*>("smoothing");
    ASSERT_TRUE(list);
    list->setCurrentIndex(1);
    Q_EMIT list->activated(1);
    EXPECT_EQ(dialogs.texts(), QStringList{"Apply change? Channel: 1"});
    EXPECT_EQ(list->currentIndex(), 0);
    EXPECT_EQ(c.DATAxCount, 200u);
    EXPECT_EQ(c.DATAy[1], 80.0f);
}

TEST_F(DiagramWindowTest, ExportsPngAndSvg)
{
    fillLine(1);
    TestFolder folder;
    ASSERT_TRUE(window->exportPng(folder.file("diagram.png")));
    ASSERT_TRUE(window->exportSvg(folder.file("diagram.svg")));
    const QImage png(folder.file("diagram.png"));
    EXPECT_EQ(png.size(), QSize(kWidth, kHeight));
    const QByteArray svg = folder.read("diagram.svg");
    EXPECT_TRUE(svg.contains("<svg"));
    EXPECT_TRUE(svg.contains("f/Hz"));
}

// "A" with curves in channels 2 and 5: both are shifted to 0 at the x of cursor 1, and channel 5,
// the last one shifted, stays current.
TEST_F(DiagramWindowTest, ZeroAllChannelsAtCursorOne)
{
    LocaleScope english(LocaleScope::english());
    fillLine(2);
    fillLine(5);
    click(300, 200);
    click(162, 200); // cursor 1 near 100 Hz
    const double x1 = window->measurementWindow()->values().labels.labelx1.toDouble();
    window->measurementWindow()->zeroAll();
    EXPECT_EQ(diagram->xykanal, 5);
    for (int k : {2, 5}) {
        const tdata& c = diagram->Data[k];
        // y = x/10 shifted by its value at x1: the first point (10 Hz) is 1 - x1/10.
        EXPECT_NEAR(c.DATAy[0], 1 - x1 / 10, 1e-2) << "channel " << k;
    }
    EXPECT_EQ(diagram->Data[1].DATAxCount, 0u);
    EXPECT_EQ(readout("labelx1"), ""); // the cursors are deleted afterwards
}

TEST_F(DiagramWindowTest, CurveMathDialogListsWriteDigitsAndNormalisePresetsX)
{
    LocaleScope english(LocaleScope::english());
    fillLine(1);
    click(300, 200);
    click(162, 200);
    CurveMathDialog* dialog = window->curveMathDialog();
    dialog->show();
    dialog->selectOperation(CurveOperation::Average);
    dialog->list('A')->item(0)->setSelected(true);
    dialog->list('A')->item(2)->setSelected(true);
    EXPECT_EQ(dialog->field('A')->text(), "13");
    EXPECT_FALSE(dialog->allChannels()->isVisible());
    dialog->selectOperation(CurveOperation::Normalise);
    // The field takes the plain number of the read-out, which the window shows with its unit.
    const QString x1 = window->measurementWindow()->values().labels.labelx1;
    EXPECT_FALSE(x1.isEmpty());
    EXPECT_EQ(dialog->field('C')->text(), x1);
    EXPECT_EQ(readout("labelx1"), x1 + " Hz");
    EXPECT_EQ(dialog->panel()->title(), "Normalize: Same y value by x for selected channels");
    dialog->selectOperation(CurveOperation::Offset);
    EXPECT_TRUE(dialog->allChannels()->isVisible());
    dialog->field('A')->setText("1");
    dialog->field('C')->setText("2,5"); // a decimal comma is read as well
    EXPECT_TRUE(dialog->execute());
    EXPECT_FLOAT_EQ(diagram->Data[1].DATAy[0], 3.5f);
    dialog->close();
}

TEST_F(DiagramWindowTest, ScreenshotsOfTheSimulatedCrossover)
{
    TestFolder folder;
    QString error;
    const QStringList files =
        takeDiagramScreenshots(*window, sampleCrossoverFiles(), folder.path(), "_t", dialogs, &error);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    ASSERT_EQ(files.size(), 3);
    EXPECT_TRUE(files[0].endsWith("response_diagram_t.png"));
    EXPECT_TRUE(files[2].endsWith("measurement_values_t.png"));
    for (int k : {1, 2, 6})
        EXPECT_EQ(diagram->Data[k].DATAxCount, 363u) << "channel " << k;
    EXPECT_EQ(diagram->Data[3].DATAxCount, 0u);
    EXPECT_EQ(diagram->xyCursor.mode, 0); // the measurement-values window is closed again
    EXPECT_FALSE(QImage(files[0]).isNull());
}

// File > "Import measured curve...": the file, then the channel it goes into.
TEST_F(DiagramWindowTest, ImportMeasuredCurveIntoAChosenChannel)
{
    TestFolder folder;
    const QString file = folder.write("tieftoener.frd", "* measured\n100 80.5 0\n1000 85 0\n10000 82.25 0\n");
    QAction* action = window->findChild<QAction*>("importMeasuredCurve");
    ASSERT_NE(action, nullptr);
    const auto errors = [this] {
        QStringList list;
        for (const ScriptedDialogs::Record& r : dialogs.records()) {
            if (r.kind == ScriptedDialogs::RecordKind::ErrorBox || r.kind == ScriptedDialogs::RecordKind::Error)
                list << r.text;
        }
        return list;
    };
    EXPECT_EQ(action->text(), "Import measured curve...");

    dialogs.queueInput(file);
    dialogs.queueInput(" 4 ");
    action->trigger();
    QApplication::processEvents();
    const tdata& c = diagram->Data[4];
    ASSERT_EQ(c.DATAxCount, 3);
    EXPECT_EQ(c.DATAx[1], 1000.0f);
    EXPECT_EQ(c.DATAy[2], 82.25f);
    EXPECT_TRUE(c.DATAVISIBLE);
    EXPECT_EQ(c.DATASHORTTXT, "tieftoener");
    EXPECT_EQ(diagram->xykanal, 4);
    EXPECT_TRUE(window->findChild<QToolButton*>("channel4")->isChecked());
    ASSERT_GE(dialogs.records().size(), 2u);
    EXPECT_EQ(dialogs.records()[1].kind, ScriptedDialogs::RecordKind::Input);
    EXPECT_EQ(dialogs.records()[1].text, "Import measured curve: Channel (1..6) for the curve:");

    // Channels outside 1..6 and words are refused; the channels stay as they were.
    struct Case {
        const char* answer;
    };
    for (const Case& bad : {Case{"7"}, Case{"0"}, Case{"zwei"}, Case{""}}) {
        dialogs.clear();
        dialogs.queueInput(file);
        dialogs.queueInput(bad.answer);
        action->trigger();
        EXPECT_EQ(errors(), QStringList{"The channel must be a whole number from 1 to 6."}) << bad.answer;
    }
    for (int k : {1, 2, 3, 5, 6})
        EXPECT_EQ(diagram->Data[k].DATAxCount, 0) << k;

    // Cancelled at the file or at the channel: nothing happens.
    dialogs.clear();
    dialogs.queueCancelledInput();
    action->trigger();
    dialogs.queueInput(file);
    dialogs.queueCancelledInput();
    action->trigger();
    EXPECT_TRUE(errors().isEmpty());
    EXPECT_EQ(diagram->Data[diagram->xykanal].DATAxCount, diagram->xykanal == 4 ? 3 : 0);

    // A file the reader cannot read leaves the channel empty, with the reader's message.
    dialogs.clear();
    dialogs.queueInput(folder.file("fehlt.frd"));
    dialogs.queueInput("2");
    action->trigger();
    EXPECT_EQ(diagram->Data[2].DATAxCount, 0);
    EXPECT_EQ(errors().size(), 1);
}

} // namespace
