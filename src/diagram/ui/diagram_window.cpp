/*
 * Builds the response diagram window around a DiagramCanvas. It has a File menu, a channel strip
 * with six ChannelButtons, a name field, channel commands and the Only toggle. An axis strip holds
 * x and y fields, stepping, scaling, zoom, chart, smoothing, clipboard and headline controls. Each
 * control changes the shared DiagramModel through a model command or helper and then calls redraw,
 * which updates the y and x fields through two stored closures and schedules a repaint. Canvas
 * signals are forwarded to the measurement window, and a 100 ms timer keeps the channel buttons
 * and strip colour in step with model changes made elsewhere.
 */
#include "diagram/ui/diagram_window.h"

#include "diagram/channel_smoothing.h"
#include "diagram/curve_file.h"
#include "diagram/diagram_import_texts.h"
#include "diagram/diagram_model.h"
#include "diagram/diagram_painter.h"
#include "diagram/diagram_scaling.h"
#include "diagram/ui/curve_math_dialog.h"
#include "diagram/ui/diagram_canvas.h"
#include "diagram/ui/diagram_picture.h"
#include "diagram/ui/measurement_window.h"
#include "shell/ui/module_window.h"
#include "shell/user_dialogs.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFileInfo>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QThread>
#include <QMenuBar>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace {

// Creates a tool button, adds it to the bar, which takes ownership, and returns it for connecting.
// The object name lets other code find it with findChild, as the channel name's OK button is found
// below.
QToolButton* stripButton(QToolBar* bar, const QString& text, const QString& hint, const QString& name)
{
    auto* b = new QToolButton;
    b->setText(text);
    b->setToolTip(hint);
    b->setObjectName(name);
    bar->addWidget(b);
    return b;
}

// The line-edit counterpart of stripButton, with a starting text and a fixed pixel width.
QLineEdit* stripField(QToolBar* bar, const QString& text, const QString& hint, const QString& name, int width)
{
    auto* f = new QLineEdit(text);
    f->setToolTip(hint);
    f->setObjectName(name);
    f->setFixedWidth(width);
    bar->addWidget(f);
    return f;
}

// A channel button: a left click makes its channel current, a right click shows or hides it.
class ChannelButton : public QToolButton {
public:
    using QToolButton::QToolButton;
    // Called instead of the normal press handling when set; while it is empty, a right click
    // behaves like any other press.
    std::function<void()> onRightClick;

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        // The right press is consumed here, so the button neither flips its check state nor emits
        // clicked.
        if (event->button() == Qt::RightButton && onRightClick) {
            onRightClick();
            return;
        }
        QToolButton::mousePressEvent(event);
    }
};

} // namespace

DiagramWindow::DiagramWindow(DiagramModel& diagram, UserDialogs& dialogs, QWidget* parent)
    : ModuleWindow(QStringLiteral("Txy"), QStringLiteral("Diagram"), QSize(600, 400), parent),
      m_diagram(diagram), m_dialogs(dialogs)
{
    m_canvas = new DiagramCanvas(diagram, this);
    m_canvas->setObjectName("diagramCanvas");
    setCentralWidget(m_canvas);

    m_curveMath = new CurveMathDialog(diagram, dialogs, this);
    // The measurement window needs the dialog's curve mathematics and the canvas, so the curve
    // math dialog must be created first.
    m_measurement = new MeasurementWindow(diagram, m_curveMath->mathematics(), dialogs, *m_canvas, this);
    // Cursor 1's x label is read from the measurement window each time curve math asks for it, so
    // it always reflects the current cursor.
    m_curveMath->setCursor1Source([this] { return m_measurement->values().labels.labelx1; });

    buildMenus();
    buildChannelStrip();
    // The break puts the axis strip on a new tool bar row below the channel strip.
    addToolBarBreak();
    buildAxisStrip();

    installDiagramMathematics(diagram, dialogs);
    // The model calls this to have itself shown; the destructor clears it together with
    // onAutoScale and onZoomToMax.
    m_diagram.onShow = [this] { showDiagram(); };

    // Every live cursor move recalculates the readout; the measurement window is raised only while
    // it is shown.
    connect(m_canvas, &DiagramCanvas::cursorMoved, this, [this](int px, int py) {
        m_measurement->CalcCursor(px, py);
        if (m_measurement->isVisible())
            m_measurement->raise();
    });
    connect(m_canvas, &DiagramCanvas::plotClicked, this, [this](int px, int py) {
        // While the measurement window is open, a click places a cursor. The first click only
        // opens the window in x-cursor mode and places nothing.
        if (m_measurement->isVisible()) {
            m_measurement->placeCursorAt(px, py);
            return;
        }
        // adjustSize comes first so the frame width is final. The window is then placed 10 px
        // inside the diagram's right edge and 20 px below its top, e.g. frame left 100, width 600
        // and measurement width 250 give x = 440.
        m_measurement->adjustSize();
        const QRect frame = frameGeometry();
        m_measurement->move(frame.left() + frame.width() - 10 - m_measurement->frameGeometry().width(),
                            frame.top() + 20);
        m_measurement->show();
        // The model's cursor mode and the window's cursor type display are both set to 1 so that
        // they agree.
        m_diagram.xyCursor.mode = 1;
        m_measurement->showCursorType(1);
    });

    // The timer polls the model, because channels can fill or change colour without any signal
    // reaching this window.
    m_channelTimer = new QTimer(this);
    m_channelTimer->setInterval(100);
    connect(m_channelTimer, &QTimer::timeout, this, &DiagramWindow::refreshChannelButtons);
    m_channelTimer->start();

    resize(600, 500);
    // Runs last because selectChannel writes into the name field and buttons built above; it also
    // clamps the model's xykanal into 1..6.
    selectChannel(m_diagram.xykanal);
}

DiagramWindow::~DiagramWindow()
{
    m_diagram.onShow = nullptr;
    m_diagram.onAutoScale = nullptr;
    m_diagram.onZoomToMax = nullptr;
}

void DiagramWindow::buildMenus()
{
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    QAction* import = file->addAction(QStringLiteral("Import channel (FRD, ZMA)..."));
    import->setObjectName("importChannel");
    connect(import, &QAction::triggered, this, &DiagramWindow::importChannel);
    QAction* measured = file->addAction(GetText(texts::DiagramImportMeasured));
    measured->setObjectName("importMeasuredCurve");
    connect(measured, &QAction::triggered, this, &DiagramWindow::importMeasuredCurve);
    QAction* exportCurve = file->addAction(QStringLiteral("Export channel (FRD, ZMA)..."));
    exportCurve->setObjectName("exportChannel");
    connect(exportCurve, &QAction::triggered, this, &DiagramWindow::exportChannel);
    file->addSeparator();
    QAction* picture = file->addAction(QStringLiteral("Export diagram (PNG, SVG)..."));
    picture->setObjectName("exportPicture");
    connect(picture, &QAction::triggered, this, &DiagramWindow::exportPicture);
    QAction* clip = file->addAction(QStringLiteral("Clipboard"));
    connect(clip, &QAction::triggered, this, &DiagramWindow::copyToClipboard);
}

void DiagramWindow::buildChannelStrip()
{
    m_channelStrip = addToolBar(QStringLiteral("Channels"));
    m_channelStrip->setObjectName("channelStrip");
    m_channelStrip->setMovable(false);
    m_channelStrip->setAutoFillBackground(true);
    // Channel k's button is stored at index k-1 of m_channelButtons; refreshChannelButtons walks
    // the buttons in the same order.
    for (int k = 1; k <= 6; ++k) {
        auto* b = new ChannelButton;
        b->setObjectName(QStringLiteral("channel%1").arg(k));
        b->setCheckable(true);
        b->setText(QString::number(k));
        b->setToolTip(
            QStringLiteral("Channel %1: click makes it current, right click shows or hides it").arg(k));
        b->setFixedWidth(30);
        connect(b, &QToolButton::clicked, this, [this, b, k] {
            // A click on a checkable button flips its check, so the check is reset at once to the
            // channel's visibility; only a right click changes what is shown.
            b->setChecked(m_diagram.Data[k].DATAVISIBLE); // a left click only selects
            selectChannel(k);
        });
        b->onRightClick = [this, k] {
            tdata& c = m_diagram.Data[k];
            c.DATAVISIBLE = !c.DATAVISIBLE;
            // Once more than one channel is visible, Only is released so that its check matches
            // the diagram.
            if (m_diagram.visibleChannelCount() > 1)
                m_onlyCurrent->setChecked(false);
            refreshChannelButtons();
            m_measurement->xyRefresh();
            redraw();
        };
        m_channelButtons[k - 1] = b;
        m_channelStrip->addWidget(b);
    }
    m_channelStrip->addSeparator();
    m_channelName = stripField(m_channelStrip, QString(), QStringLiteral("Channel name"), "channelName", 140);
    m_channelName->setMaxLength(100);
    connect(m_channelName, &QLineEdit::returnPressed, this, &DiagramWindow::applyChannelName);
    stripButton(m_channelStrip, QStringLiteral("OK"), QStringLiteral("Apply channel name"), "applyName");
    // The return value of stripButton is not kept, so the OK button is found again by its object
    // name in order to connect it.
    connect(m_channelStrip->findChild<QToolButton*>("applyName"), &QToolButton::clicked, this,
            &DiagramWindow::applyChannelName);
    m_channelStrip->addSeparator();
    // Each entry binds a button to a DiagramModel member that takes the dialogs; run is a pointer
    // to member and is called through m_diagram.
    struct Command {
        const char* text;
        const char* hint;
        const char* name;
        void (DiagramModel::*run)(UserDialogs&);
    };
    const Command commands[] = {
        {"Copy", "Copy channel", "copyChannel", &DiagramModel::copyCommand},
        {"Cut", "Cut channel", "cutChannel", &DiagramModel::cutCommand},
        {"Paste", "Paste into channel", "pasteChannel", &DiagramModel::pasteCommand},
        {"Del", "Delete channel", "deleteChannel", &DiagramModel::deleteCommand},
        {"Clear", "Clear all channels", "clearAll", &DiagramModel::clearAllCommand},
    };
    for (const Command& c : commands) {
        QToolButton* b = stripButton(m_channelStrip, QString::fromLatin1(c.text), QString::fromLatin1(c.hint),
                                     QString::fromLatin1(c.name));
        // The member pointer is copied out because c refers to the array element of this
        // iteration; the lambda keeps only the copy.
        const auto run = c.run;
        connect(b, &QToolButton::clicked, this, [this, run] {
            (m_diagram.*run)(m_dialogs);
            // After each command, the canvas cursor follows the model's dragCursor flag as the
            // command left it: drag-copy while the flag is set, arrow otherwise.
            m_canvas->setCursor(m_diagram.dragCursor ? Qt::DragCopyCursor : Qt::ArrowCursor);
            redraw();
        });
    }
    // The Delete key empties the current channel while the plot has the focus.
    m_canvas->setFocusPolicy(Qt::ClickFocus);
    // WidgetShortcut fires only while the canvas itself has focus, which ClickFocus gives it on a
    // click; in the text fields, Delete keeps its editing meaning.
    auto* del = new QShortcut(QKeySequence::Delete, m_canvas, nullptr, nullptr, Qt::WidgetShortcut);
    connect(del, &QShortcut::activated, this, [this] {
        m_diagram.deleteCommand(m_dialogs);
        redraw();
    });
    m_onlyCurrent = stripButton(m_channelStrip, QStringLiteral("Only"),
                                QStringLiteral("Show only current channel"), "onlyCurrent");
    m_onlyCurrent->setCheckable(true);
    // pressed is the new check state. The model decides which channels stay visible, and the
    // buttons and measurement window then follow it.
    connect(m_onlyCurrent, &QToolButton::clicked, this, [this](bool pressed) {
        m_diagram.showOnlyCurrent(pressed);
        refreshChannelButtons();
        m_measurement->xyRefresh();
    });
}

void DiagramWindow::buildAxisStrip()
{
    QToolBar* bar = addToolBar(QStringLiteral("Axes"));
    bar->setObjectName("axisStrip");
    bar->setMovable(false);
    // A single validator, owned by the window, serves both y fields, so they accept only integers.
    auto* intOnly = new QIntValidator(this);
    QLineEdit* xMin = stripField(bar, QStringLiteral("20"), QStringLiteral("x minimum"), "xMin", 56);
    QLineEdit* xMax = stripField(bar, QStringLiteral("20000"), QStringLiteral("x maximum"), "xMax", 56);
    auto* decades = new QComboBox;
    decades->setObjectName("decades");
    decades->addItems({"1", "2", "3", "4"});
    decades->setCurrentIndex(2);
    bar->addWidget(decades);
    // addWidget appends the widget's action, which is also what hides or shows the widget. Read
    // right after decades is added, the last action belongs to decades and the second last to
    // xMax.
    QAction* decadesAction = bar->actions().constLast();
    QAction* xMaxAction = bar->actions().at(bar->actions().size() - 2);
    auto* log = new QCheckBox(QStringLiteral("Log"));
    log->setObjectName("logToggle");
    log->setChecked(true);
    bar->addWidget(log);
    // A widget in a tool bar is shown and hidden through its action.
    m_xFieldsUpdate = [this, xMaxAction, decadesAction] {
        xMaxAction->setVisible(!m_diagram.xAchse.LOGMODE);
        decadesAction->setVisible(m_diagram.xAchse.LOGMODE);
    };
    // Every x control applies all four values together. The decade list index 0..3 is passed as
    // 1..4, e.g. the Std index 2 passes 3.
    auto applyX = [this, xMin, xMax, decades, log] {
        applyXAxisFields(m_diagram, xMin->text(), xMax->text(), log->isChecked(),
                         decades->currentIndex() + 1);
        redraw();
    };
    connect(xMin, &QLineEdit::editingFinished, this, applyX);
    connect(xMax, &QLineEdit::editingFinished, this, applyX);
    connect(decades, &QComboBox::activated, this, applyX);
    connect(log, &QCheckBox::clicked, this, applyX);

    QToolButton* defaultX =
        stripButton(bar, QStringLiteral("Std"), QStringLiteral("Default x axis"), "defaultX");
    // Std resets the fields to the values it sets in the model, so the fields and the model agree
    // afterwards.
    connect(defaultX, &QToolButton::clicked, this, [this, xMin, xMax, decades, log] {
        xMin->setText(QStringLiteral("20"));
        xMax->setText(QStringLiteral("20000"));
        log->setChecked(true);
        decades->setCurrentIndex(2);
        defaultXAxis(m_diagram);
        redraw();
    });
    for (bool up : {true, false}) {
        QToolButton* b = stripButton(bar, up ? QStringLiteral("x+") : QStringLiteral("x-"),
                                     up ? QStringLiteral("x axis up") : QStringLiteral("x axis down"),
                                     up ? "xUp" : "xDown");
        // stepXAxis returns the new limits as text, and the fields show them.
        connect(b, &QToolButton::clicked, this, [this, up, xMin, xMax] {
            const XAxisFieldTexts t = stepXAxis(m_diagram, up);
            xMin->setText(t.min);
            xMax->setText(t.max);
            redraw();
        });
    }
    bar->addSeparator();
    QLineEdit* yMax = stripField(bar, QString(), QStringLiteral("y maximum"), "yMax", 48);
    QLineEdit* yMin = stripField(bar, QString(), QStringLiteral("y minimum"), "yMin", 48);
    yMax->setValidator(intOnly);
    yMin->setValidator(intOnly);
    connect(yMax, &QLineEdit::editingFinished, this, [this, yMax, yMin] {
        // Leaving one y field can move the other limit. When the helper returns a text, the other
        // field shows it.
        if (const auto other = leaveYMaximumField(m_diagram, yMax->text()))
            yMin->setText(*other);
        redraw();
    });
    connect(yMin, &QLineEdit::editingFinished, this, [this, yMax, yMin] {
        if (const auto other = leaveYMinimumField(m_diagram, yMin->text()))
            yMax->setText(*other);
        redraw();
    });
    for (bool up : {true, false}) {
        QToolButton* b = stripButton(bar, up ? QStringLiteral("y+") : QStringLiteral("y-"),
                                     up ? QStringLiteral("y axis up") : QStringLiteral("y axis down"),
                                     up ? "yUp" : "yDown");
        connect(b, &QToolButton::clicked, this, [this, up] {
            stepYAxis(m_diagram, up);
            redraw();
        });
    }
    QToolButton* y12 =
        stripButton(bar, QStringLiteral("y1/y2"), QStringLiteral("Move channel to the other y axis"), "y1y2");
    connect(y12, &QToolButton::clicked, this, [this] {
        switchYAxis(m_diagram);
        redraw();
    });
    QToolButton* full = stripButton(bar, QStringLiteral("100%"), QStringLiteral("Auto scale"), "autoScale");
    connect(full, &QToolButton::clicked, this, [this] { autoClick(m_diagram); });
    QToolButton* zoom =
        stripButton(bar, QStringLiteral("Zoom"), QStringLiteral("Zoom to cursor 1 & 2"), "zoom");
    connect(zoom, &QToolButton::clicked, this, [this] { pgmaxClick(m_diagram, m_dialogs); });
    for (int delta : {1, -1}) {
        QToolButton* b =
            stripButton(bar, delta > 0 ? QStringLiteral("Chart+") : QStringLiteral("Chart-"),
                        QStringLiteral("Move the current channel by 1"), delta > 0 ? "chartUp" : "chartDown");
        connect(b, &QToolButton::clicked, this, [this, delta] {
            // The measurement window is closed before the current channel is stepped by delta
            // through the curve mathematics.
            m_measurement->close();
            m_curveMath->mathematics().chartStep(delta, m_dialogs);
            redraw();
        });
    }
    m_smoothing = new QComboBox;
    m_smoothing->setObjectName("smoothing");
    m_smoothing->setToolTip(QStringLiteral("Smoothing"));
    // List index 0 is off; smoothCurrent passes the chosen index on unchanged.
    m_smoothing->addItems({"off", "1/3", "1/6", "1/9", "1/12", "1/16", "1/32"});
    bar->addWidget(m_smoothing);
    connect(m_smoothing, &QComboBox::activated, this, &DiagramWindow::smoothCurrent);
    QToolButton* clip =
        stripButton(bar, QStringLiteral("Clipboard"), QStringLiteral("Copy the diagram"), "clipboard");
    connect(clip, &QToolButton::clicked, this, &DiagramWindow::copyToClipboard);

    // The headline bar gets its owner from addToolBar at the bottom area and stays hidden until
    // the T button is checked.
    QToolBar* headlineBar = new QToolBar(QStringLiteral("Headline"));
    headlineBar->setObjectName("headlineBar");
    headlineBar->setMovable(false);
    QLineEdit* headline = stripField(headlineBar, QString(), QStringLiteral("Headline"), "headline", 360);
    QToolButton* applyHeadline =
        stripButton(headlineBar, QStringLiteral("OK"), QStringLiteral("Apply headline"), "applyHeadline");
    connect(applyHeadline, &QToolButton::clicked, this, [this, headline] {
        m_diagram.Longtxt = headline->text();
        redraw();
    });
    addToolBar(Qt::BottomToolBarArea, headlineBar);
    headlineBar->hide();
    QToolButton* headlineToggle =
        stripButton(bar, QStringLiteral("T"), QStringLiteral("Headline"), "headlineToggle");
    headlineToggle->setCheckable(true);
    connect(headlineToggle, &QToolButton::toggled, this, [this, headlineBar, headline](bool on) {
        // The field is refilled from the model on every toggle, so an edit not applied with OK is
        // dropped.
        headline->setText(m_diagram.Longtxt);
        headlineBar->setVisible(on);
    });
    QToolButton* setting =
        stripButton(bar, QStringLiteral("Setting"), QStringLiteral("Curve mathematics"), "setting");
    connect(setting, &QToolButton::clicked, this, [this] {
        m_curveMath->show();
        m_curveMath->raise();
        redraw();
    });

    // The y fields follow the axis of the current channel.
    m_yFieldsUpdate = [this, yMax, yMin] {
        // DATAMODE 2 puts a channel on the second y axis (index 1); every other mode uses the
        // first.
        const tachse& axis = m_diagram.YAchse[m_diagram.current().DATAMODE == 2 ? 1 : 0];
        // A field that has focus is not overwritten, so a redraw during typing keeps the user's
        // text. Limits are shown rounded, e.g. 12.6 as 13.
        if (!yMax->hasFocus())
            yMax->setText(QString::number(qRound(axis.MAX)));
        if (!yMin->hasFocus())
            yMin->setText(QString::number(qRound(axis.MIN)));
    };
}

void DiagramWindow::showDiagram()
{
    redraw();
    if (isWindowDown(this))
        bringWindowUp(this, false);
}

void DiagramWindow::redraw()
{
    // The closures are tested because they are empty until buildAxisStrip sets them.
    if (m_yFieldsUpdate)
        m_yFieldsUpdate();
    if (m_xFieldsUpdate)
        m_xFieldsUpdate();
    // update() only schedules a paint, so several redraws in a row lead to one paint.
    m_canvas->update();
}

// Each property is set only when it differs. The timer calls this every 100 ms, and setting the
// style sheet or palette unconditionally would restyle and repaint each time.
void DiagramWindow::refreshChannelButtons()
{
    for (int k = 1; k <= 6; ++k) {
        const tdata& c = m_diagram.Data[k];
        QToolButton* b = m_channelButtons[k - 1];
        // A channel with data shows a dot after its number in bold red, e.g. "3."; an empty
        // channel shows "3" in grey.
        const bool filled = c.DATAxCount > 0;
        const QString caption = filled ? QStringLiteral("%1.").arg(k) : QString::number(k);
        if (b->text() != caption)
            b->setText(caption);
        // The buttons keep a light face so that the captions read on the coloured strip.
        const QString style =
            filled ? QStringLiteral("color: rgb(255,0,0); font-weight: bold; background: white;")
                   : QStringLiteral("color: rgb(128,128,128); background: white;");
        if (b->styleSheet() != style)
            b->setStyleSheet(style);
        if (b->isChecked() != c.DATAVISIBLE)
            b->setChecked(c.DATAVISIBLE);
    }
    // The strip background takes the current channel's colour, converted with colorFromBgr.
    const QColor strip = colorFromBgr(m_diagram.current().DATACOLOR);
    QPalette palette = m_channelStrip->palette();
    if (palette.color(QPalette::Window) != strip) {
        palette.setColor(QPalette::Window, strip);
        m_channelStrip->setPalette(palette);
    }
}

void DiagramWindow::selectChannel(int k)
{
    // An out-of-range k is clamped, e.g. 0 becomes 1 and 9 becomes 6. The cursor channel is then
    // set to the same channel.
    k = std::clamp(k, 1, 6);
    m_diagram.xykanal = static_cast<std::uint8_t>(k);
    m_diagram.xyCursor.index = static_cast<std::uint8_t>(k);
    m_channelName->setText(m_diagram.Data[k].DATASHORTTXT);
    refreshChannelButtons();
    if (m_measurement->isVisible())
        m_measurement->ZeigeInfo();
    redraw();
}

void DiagramWindow::applyChannelName()
{
    m_diagram.current().DATASHORTTXT = m_channelName->text().left(100);
    redraw();
}

void DiagramWindow::smoothCurrent(int listIndex)
{
    // Nothing between setting and restoring the override cursor returns early, so the two stay
    // paired.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const SmoothingOutcome outcome = smoothproc(m_diagram, m_diagram.xykanal, listIndex, false, m_dialogs);
    QApplication::restoreOverrideCursor();
    // When smoothing reports Restored, the list is set back to off so that it matches the curve.
    if (outcome == SmoothingOutcome::Restored)
        m_smoothing->setCurrentIndex(0);
    redraw();
}

QImage DiagramWindow::diagramImage() const
{
    // The size is the canvas's, not the window's, so menus and strips are not part of the picture.
    return renderDiagram(m_diagram, m_canvas->width(), m_canvas->height());
}

QImage DiagramWindow::printPicture(QSize size, bool toFront, int settleMs)
{
    // Visibility, geometry and state are saved first so they can be restored after the picture is
    // taken.
    const bool wasVisible = isVisible();
    const QRect previous = geometry();
    const Qt::WindowStates state = windowState();
    bringWindowUp(this, toFront);
    // The whole window is resized, so the picture gets the canvas size left over after the menu
    // and strips at this window size.
    resize(size);
    redraw();
    // Events are processed so that the new layout reaches the canvas before its size is read. With
    // settleMs the thread sleeps and processes events once more.
    QApplication::processEvents();
    if (settleMs > 0) {
        QThread::msleep(settleMs);
        QApplication::processEvents();
    }
    const QImage picture = diagramImage();
    setGeometry(previous);
    setWindowState(state);
    // The window is hidden again only if it was hidden before.
    if (!wasVisible)
        hide();
    return picture;
}

bool DiagramWindow::exportPng(const QString& fileName)
{
    // Both exports use the canvas size, matching what is on screen.
    return writeDiagramPng(m_diagram, m_canvas->width(), m_canvas->height(), fileName, m_dialogs);
}

bool DiagramWindow::exportSvg(const QString& fileName)
{
    return writeDiagramSvg(m_diagram, m_canvas->width(), m_canvas->height(), fileName, m_dialogs);
}

void DiagramWindow::copyToClipboard()
{
    QApplication::clipboard()->setImage(diagramImage());
    m_dialogs.information(QStringLiteral("XY screen copied into the clipboard"));
}

void DiagramWindow::exportPicture()
{
    const auto name = m_dialogs.saveFileName(QStringLiteral("Export diagram"), QString(),
                                             QStringLiteral("PNG picture (*.png);;SVG drawing (*.svg)"));
    if (!name)
        return;
    // Only a suffix of "svg", in any case, selects SVG; any other name, including one with no
    // suffix, is written as PNG.
    if (QFileInfo(*name).suffix().compare(QStringLiteral("svg"), Qt::CaseInsensitive) == 0)
        exportSvg(*name);
    else
        exportPng(*name);
}

void DiagramWindow::importChannel()
{
    const auto name =
        m_dialogs.openFileName(QStringLiteral("Import channel"), QString(),
                               QStringLiteral("Curves (*.frd *.zma *.txt *.csv);;All files (*)"));
    if (!name)
        return;
    importCurveIntoChannel(m_diagram, m_diagram.xykanal, *name, m_dialogs);
    // selectChannel runs whatever the import result, which refreshes the name field and buttons.
    selectChannel(m_diagram.xykanal);
}

void DiagramWindow::importMeasuredCurve()
{
    const QString caption = GetText(texts::DiagramImportCaption);
    const auto name = m_dialogs.openFileName(caption, QString(),
                                             QStringLiteral("Curves (*.frd *.zma *.txt *.csv);;All files (*)"));
    if (!name)
        return;
    const auto answer =
        m_dialogs.inputBox(caption, GetText(texts::DiagramImportChannelPrompt), QString::number(m_diagram.xykanal));
    if (!answer)
        return;
    bool ok = false;
    const int channel = answer->trimmed().toInt(&ok);
    // Input is trimmed and must be a whole number from 1 to 6, e.g. "7", "0" or "two" is refused.
    if (!ok || channel < 1 || channel > 6) {
        m_dialogs.showErrorBox(GetText(texts::DiagramImportChannelInvalid));
        return;
    }
    if (!importCurveIntoChannel(m_diagram, channel, *name, m_dialogs))
        return;
    // The channel is made visible only after a successful import.
    m_diagram.Data[channel].DATAVISIBLE = true;
    selectChannel(channel);
    refreshChannelButtons();
    redraw();
}

void DiagramWindow::exportChannel()
{
    const auto name = m_dialogs.saveFileName(QStringLiteral("Export channel"), QString(),
                                             QStringLiteral("Frequency response (*.frd);;Impedance (*.zma)"));
    // Once a name is chosen, the global ::exportChannel does the work; the qualifier is needed
    // because this member has the same name and would be found first.
    if (!name)
        return;
    ::exportChannel(m_diagram, m_diagram.xykanal, *name, m_dialogs);
}

void DiagramWindow::resizeEvent(QResizeEvent* event)
{
    ModuleWindow::resizeEvent(event);
    // While the measurement window is visible, it is refreshed on resize, because its cursors work
    // in canvas pixels that change with the size.
    if (m_measurement && m_measurement->isVisible())
        m_measurement->xyRefresh();
}
