/*
 * Builds a fixed-size tool window of named labels and buttons over a diagram and keeps them in
 * step with a MeasurementValues object (m_values) that does the cursor arithmetic. showReadouts
 * copies the live, cursor 1, cursor 2 and delta texts into the grid with axis units, while
 * ZeigeInfo paints channel colour, caption, range and min/max. Labels are found again by object
 * name, so the names in the constructor, showReadouts and readout must match. Showing the window
 * marks m_values visible and starts a 500 ms timer that enables the zoom button. Hiding it turns
 * the cursor off, and several commands save xyCursor.mode around cursoroff so the chosen mode
 * survives.
 */
#include "diagram/ui/measurement_window.h"

#include "diagram/diagram_cursor.h"
#include "diagram/diagram_language.h"
#include "diagram/diagram_model.h"
#include "diagram/diagram_painter.h"
#include "diagram/diagram_scaling.h"
#include "diagram/ui/diagram_canvas.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <tuple>

namespace {

// Buttons are created without a parent; the layout that receives them takes ownership. The minimum
// width of 28 keeps one-symbol buttons such as "X" or "0" wide enough to click.
QToolButton* toolButton(const QString& text, const QString& hint)
{
    auto* b = new QToolButton;
    b->setText(text);
    b->setToolTip(hint);
    b->setMinimumWidth(28);
    return b;
}

} // namespace

// The flags give a tool window with only a title and a close button. m_values is built on the same
// diagram that m_diagram refers to.
MeasurementWindow::MeasurementWindow(DiagramModel& diagram, CurveMathematics& math, UserDialogs& dialogs,
                                     DiagramCanvas& canvas, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint |
                          Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_diagram(diagram), m_math(math), m_dialogs(dialogs), m_canvas(canvas), m_values(diagram)
{
    setObjectName("Tmessw");
    setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(4);

    // One label serves as the header for the whole grid and is aligned by spaces, so changing
    // column widths means editing both language texts.
    auto* header =
        new QLabel(englishOrGerman("Typ     Channel     Cursor     Cursor 1      2        Clear   Delta",
                                   "Typ      Kanal      Cursor     Cursor 1      2      Löschen   Delta"));
    header->setObjectName("header1");
    layout->addWidget(header);

    m_cursorPanel = new QFrame;
    m_cursorPanel->setObjectName("cursorPanel");
    m_cursorPanel->setAutoFillBackground(true);
    m_cursorPanel->setFrameShape(QFrame::StyledPanel);
    auto* grid = new QGridLayout(m_cursorPanel);
    grid->setHorizontalSpacing(10);
    m_type = new QComboBox;
    m_type->setObjectName("cursorType");
    m_type->addItems({QStringLiteral("x"), QStringLiteral("y")});
    grid->addWidget(m_type, 0, 0);
    auto* up = toolButton(QStringLiteral("▲"), QStringLiteral("Increase selected channel"));
    up->setObjectName("channelUp");
    auto* down = toolButton(QStringLiteral("▼"), QStringLiteral("Decrease selected channel"));
    down->setObjectName("channelDown");
    grid->addWidget(up, 0, 1);
    grid->addWidget(down, 1, 1);
    // Row 0 holds the x read-outs and row 1 the y read-outs; the columns are the live cursor,
    // cursor 1, cursor 2 and the delta.
    const char* names[2][4] = {{"labelx", "labelx1", "labelx2", "labeldx"},
                               {"labely", "labely1", "labely2", "labeldy"}};
    for (int row = 0; row < 2; ++row) {
        for (int col = 0; col < 4; ++col) {
            QLabel* l = addReadout(names[row][col]);
            // Grid column 0 holds the type list, 1 the channel arrows and 5 the clear button, so
            // read-out columns 0..2 land on 2..4 and the delta skips to 6 (col 1 → 3, col 3 → 6).
            grid->addWidget(l, row, col < 3 ? col + 2 : col + 3);
        }
    }
    auto* clear = toolButton(QStringLiteral("X"), QStringLiteral("Delete cursor 1 & 2"));
    clear->setObjectName("deleteCursors");
    // Spans both rows at column 5, between the cursor 2 read-outs and the deltas.
    grid->addWidget(clear, 0, 5, 2, 1);
    layout->addWidget(m_cursorPanel);

    auto* header2 = new QLabel(
        englishOrGerman("Min             Max          Range", "Min             Max         Bereich"));
    header2->setObjectName("header2");
    layout->addWidget(header2);
    auto* range = new QHBoxLayout;
    m_min = addReadout("labelmin");
    m_max = addReadout("labelmax");
    // Built outside addReadout, so it keeps the default alignment and its own width of 80.
    m_range = new QLabel;
    m_range->setObjectName("stintervall");
    m_range->setMinimumWidth(80);
    range->addWidget(m_min);
    range->addWidget(m_max);
    range->addWidget(m_range);
    range->addStretch();
    layout->addLayout(range);

    auto* zoomGroup = new QGroupBox(QStringLiteral("x-Zoom   y-Zoom   y=0"));
    auto* zoomRow = new QHBoxLayout(zoomGroup);
    auto* full = toolButton(QStringLiteral("<->"), QStringLiteral("View complete measurement"));
    full->setObjectName("viewComplete");
    m_zoom = toolButton(QStringLiteral(">|<"), QStringLiteral("Zoom in (set Cursor Pos. 1 & 2)"));
    m_zoom->setObjectName("zoom");
    auto* autoY = toolButton(QStringLiteral("100%"), QStringLiteral("Auto scale y axis"));
    autoY->setObjectName("autoScale");
    auto* zero = toolButton(QStringLiteral("0"),
                            QStringLiteral("Adjust only selected channel at cursor pos. 1 to 0dB"));
    zero->setObjectName("zeroCurrent");
    auto* zeroAllButton =
        toolButton(QStringLiteral("A"), QStringLiteral("Adjust all channels at cursor pos. 1 to 0dB"));
    zeroAllButton->setObjectName("zeroAll");
    for (QToolButton* b : {full, m_zoom, autoY, zero, zeroAllButton})
        zoomRow->addWidget(b);
    zoomRow->addStretch();
    layout->addWidget(zoomGroup);

    connect(up, &QToolButton::clicked, this, &MeasurementWindow::increaseChannel);
    connect(down, &QToolButton::clicked, this, &MeasurementWindow::decreaseChannel);
    connect(clear, &QToolButton::clicked, this, &MeasurementWindow::deleteCursors);
    // QComboBox emits activated only on a user choice, not on setCurrentIndex, so showCursorType
    // can change the list without running setCursorType.
    connect(m_type, &QComboBox::activated, this, &MeasurementWindow::setCursorType);
    connect(full, &QToolButton::clicked, this, [this] { xAchseAufMax(m_diagram); });
    connect(m_zoom, &QToolButton::clicked, this, [this] { pgmaxClick(m_diagram, m_dialogs); });
    connect(autoY, &QToolButton::clicked, this, [this] { autoClick(m_diagram); });
    connect(zero, &QToolButton::clicked, this, &MeasurementWindow::zeroCurrent);
    connect(zeroAllButton, &QToolButton::clicked, this, &MeasurementWindow::zeroAll);

    // Parented to the window, so it is deleted with it; checkZoomButton restarts it only while the
    // window is visible.
    m_timer = new QTimer(this);
    m_timer->setInterval(500);
    connect(m_timer, &QTimer::timeout, this, &MeasurementWindow::checkZoomButton);

    Reset();
    // With SetFixedSize the window always takes the layout's size hint and the user cannot resize
    // it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

QLabel* MeasurementWindow::addReadout(const char* name)
{
    auto* l = new QLabel;
    l->setObjectName(QString::fromLatin1(name));
    l->setMinimumWidth(64);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Min and max are wider and left-aligned, unlike the right-aligned cursor numbers.
    if (qstrcmp(name, "labelmin") == 0 || qstrcmp(name, "labelmax") == 0) {
        l->setMinimumWidth(76);
        l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
    return l;
}

// findChild searches recursively, so labels inside the cursor panel are found; an unknown name
// gives an empty string.
QString MeasurementWindow::readout(const char* name) const
{
    const auto* l = findChild<QLabel*>(QString::fromLatin1(name));
    return l ? l->text() : QString();
}

QString MeasurementWindow::rangeText() const
{
    return m_range->text();
}

void MeasurementWindow::showReadouts()
{
    // The read-outs keep their plain numbers (the zero-level commands take them as typed); the
    // labels show them with the units of the axes.
    const MeasurementReadouts& r = m_values.labels;
    // The x unit goes to every x read-out including the delta, and the y unit to every y read-out.
    const QString x = cursorXUnit(m_diagram);
    const QString y = cursorYUnit(m_diagram);
    const std::tuple<const char*, const QString*, const QString*> all[] = {
        {"labelx", &r.labelx, &x},   {"labely", &r.labely, &y},   {"labelx1", &r.labelx1, &x},
        {"labely1", &r.labely1, &y}, {"labelx2", &r.labelx2, &x}, {"labely2", &r.labely2, &y},
        {"labeldx", &r.labeldx, &x}, {"labeldy", &r.labeldy, &y}};
    // Each name in the table is one the constructor created in the grid, so the lookup finds a
    // label.
    for (const auto& [name, text, unit] : all)
        findChild<QLabel*>(QString::fromLatin1(name))->setText(readoutWithUnit(*text, *unit));
}

void MeasurementWindow::Reset()
{
    m_values.Reset();
    showReadouts();
}

void MeasurementWindow::ZeigeInfo()
{
    // The info is kept in m_info, which info() exposes, before the window is painted from it.
    m_info = m_values.ZeigeInfo();
    QPalette panel = m_cursorPanel->palette();
    // panelWhite chooses between a white and a mid-grey cursor panel.
    panel.setColor(QPalette::Window, m_info.panelWhite ? QColor(Qt::white) : QColor(0x80, 0x80, 0x80));
    m_cursorPanel->setPalette(panel);
    QPalette window = palette();
    // The whole window background takes m_info.color, read as a BGR value through colorFromBgr.
    window.setColor(QPalette::Window, colorFromBgr(m_info.color));
    setPalette(window);
    setWindowTitle(m_info.caption);
    m_range->setText(m_info.rangeText);
    // Min and max are values of the cursor channel, so both take the y unit.
    const QString unit = cursorYUnit(m_diagram);
    m_min->setText(readoutWithUnit(m_info.labelmin, unit));
    m_max->setText(readoutWithUnit(m_info.labelmax, unit));
}

void MeasurementWindow::CalcCursor(int px, int py)
{
    // The pixel position is converted against the canvas's current plot, so the read-outs follow
    // its present scaling.
    m_values.CalcCursor(m_canvas.plot(), px, py);
    showReadouts();
}

void MeasurementWindow::placeCursorAt(int px, int py)
{
    // When placeCursor returns true the read-outs are cleared first. In either case CalcCursor
    // then recomputes them at the click, and the canvas repaint shows the result.
    if (placeCursor(m_diagram, m_canvas.plot(), px, py))
        Reset();
    CalcCursor(px, py);
    m_canvas.update();
}

void MeasurementWindow::cursoroff()
{
    // The placed cursors go as a repaint with the cursor off drops them. The plot is repainted
    // without bringing the diagram up: this also runs when the diagram is minimised, which hides
    // this tool window.
    m_diagram.xyCursor.mode = 0;
    m_diagram.xyCursor.sindex = 0;
    m_canvas.clearMarker();
    Reset();
    // raise only when shown: hideEvent also calls cursoroff, and raising there must not bring a
    // hidden window forward.
    if (isVisible())
        raise();
}

void MeasurementWindow::xyRefresh()
{
    // cursoroff sets the mode to 0. processEvents lets any pending repaint run with the cursor
    // off, and restoring the mode afterwards keeps the user's x/y choice for the next paint.
    const std::uint8_t mode = m_diagram.xyCursor.mode;
    cursoroff();
    QApplication::processEvents();
    m_canvas.update();
    m_diagram.xyCursor.mode = mode;
}

void MeasurementWindow::increaseChannel()
{
    // ZeigeInfo and showReadouts re-read colour, range and read-outs for the new channel.
    m_values.increaseChannel(m_canvas.plot());
    ZeigeInfo();
    showReadouts();
}

void MeasurementWindow::decreaseChannel()
{
    m_values.decreaseChannel(m_canvas.plot());
    ZeigeInfo();
    showReadouts();
    // Unlike increaseChannel, this also runs xyRefresh, which drops the placed cursors and keeps
    // the mode.
    xyRefresh();
}

void MeasurementWindow::setCursorType(int listIndex)
{
    // close and show run hideEvent and showEvent, which turn the cursor off and restart the timer.
    // The mode is set after them so cursoroff cannot reset it; list index 1 ("y") gives mode 2.
    close();
    show();
    m_diagram.xyCursor.mode = static_cast<std::uint8_t>(listIndex + 1);
}

void MeasurementWindow::showCursorType(int mode)
{
    // Mode 2 selects "y" and any other value selects "x".
    m_type->setCurrentIndex(mode == 2 ? 1 : 0);
}

void MeasurementWindow::deleteCursors()
{
    // The same save, clear and restore sequence as xyRefresh, followed by a refresh of the info
    // and a show in case the window was hidden.
    const std::uint8_t mode = m_diagram.xyCursor.mode;
    cursoroff();
    QApplication::processEvents();
    m_canvas.update();
    m_diagram.xyCursor.mode = mode;
    ZeigeInfo();
    show();
}

void MeasurementWindow::zeroCurrent()
{
    // An empty cursor 1 x read-out is taken as no placed cursor, and the window is then left
    // unrefreshed.
    if (m_values.labels.labelx1.isEmpty()) {
        m_values.zeroCurrent(m_math, m_dialogs); // reports the missing cursor
        return;
    }
    m_values.zeroCurrent(m_math, m_dialogs);
    ZeigeInfo();
}

void MeasurementWindow::zeroAll()
{
    // On false the window is left as it is. On success the info is refreshed and the placed
    // cursors are removed.
    if (!m_values.zeroAll(m_math, m_dialogs))
        return;
    ZeigeInfo();
    deleteCursors();
}

void MeasurementWindow::checkZoomButton()
{
    // Stopping and then restarting only when visible keeps the timer idle while the window is
    // hidden, even when this is called directly.
    m_timer->stop();
    m_zoom->setEnabled(m_values.zoomEnabled());
    if (isVisible())
        m_timer->start();
}

void MeasurementWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // m_values learns the visibility here, and hideEvent clears it again.
    m_values.windowVisible = true;
    ZeigeInfo();
    checkZoomButton();
    m_timer->start();
}

void MeasurementWindow::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    m_values.windowVisible = false;
    // Every hide, including the close in setCursorType, turns the cursor off.
    cursoroff();
    m_timer->stop();
}
