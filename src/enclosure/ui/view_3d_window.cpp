/*
 * Shows an enclosure as a turning wire frame and turns user input into steps on a LineStore3D.
 * Buttons, actions, left-button drags, wheel notches and timer ticks all end in runStep, which
 * sets the pending step and calls Zeigen. Zeigen applies the step to the store and hands the new
 * strokes, without their erase strokes, to the canvas. The canvas repaints them on white, shifted
 * so the store's centre lands in the widget's middle. Automatic rotation is a timer started by
 * latch that repeats one step. Closing stops it and releases the store's lines, so steps do
 * nothing until showDocument builds a model again.
 */
#include "enclosure/ui/view_3d_window.h"

#include "crossover/schematic_painter.h"
#include "enclosure/enclosure_3d_model.h"
#include "enclosure/enclosure_print_texts.h"
#include "shell/app_config.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>

namespace {

// The stored integer goes through the same colourFromStored conversion that setBandColour uses for
// the configured band colour.
QColor strokeColour(std::uint32_t stored)
{
    return colourFromStored(static_cast<int>(stored));
}

// The strokes of a drawing without the white erase strokes of the lines drawn before: the
// picture is painted anew each time, so there is nothing to erase.
std::vector<PaintStroke3D> drawWithoutErase(LineStore3D& store)
{
    // The lines already marked as drawn are counted before DrawLines runs. That same number of
    // strokes is then cut from the front of its result, which is where the comment above places
    // the erase strokes.
    int drawnBefore = 0;
    for (int i = 0; i < store.LineCount(); ++i)
        drawnBefore += store.line(i).drawn ? 1 : 0;
    std::vector<PaintStroke3D> strokes = store.DrawLines();
    strokes.erase(strokes.begin(), strokes.begin() + drawnBefore);
    return strokes;
}

// One row ties a step to its action's object name and caption. The name is the key in m_actions,
// and with its "ac" prefix removed it becomes the suffix of the button's object name.
struct StepCommand {
    Step3D step;
    const char* action;
    const char* caption;
};

// Each of the twelve steps appears exactly once. buildLayout dereferences its find_if result on
// the strength of that.
constexpr StepCommand stepCommands[] = {
    {Step3D::RotateYPlus, "acYp", "Y+"},     {Step3D::RotateYMinus, "acYm", "Y-"},
    {Step3D::RotateZPlus, "acZp", "Z+"},     {Step3D::RotateZMinus, "acZm", "Z-"},
    {Step3D::RotateXPlus, "acXp", "X+"},     {Step3D::RotateXMinus, "acXm", "X-"},
    {Step3D::MoveUp, "acUp", "Up"},          {Step3D::MoveDown, "acDown", "Down"},
    {Step3D::MoveRight, "acRight", "Right"}, {Step3D::MoveLeft, "acLeft", "Left"},
    {Step3D::ZoomIn, "acZoomIn", "+"},       {Step3D::ZoomOut, "acZoomOut", "-"},
};

// Steps without a case, such as the minus rotations, get an empty string and so no tooltip.
QString hintOf(Step3D step)
{
    switch (step) {
    case Step3D::RotateYPlus:
        return QStringLiteral("einrasten: rechte Maustaste");
    case Step3D::RotateXPlus:
    case Step3D::RotateZPlus:
        return QStringLiteral("einrasten:rechte Maustaste");
    case Step3D::MoveUp:
        return QStringLiteral("Move up");
    case Step3D::MoveDown:
        return GetText(texts::View3DMoveDown);
    case Step3D::MoveRight:
        return GetText(texts::View3DMoveRight);
    case Step3D::MoveLeft:
        return GetText(texts::View3DMoveLeft);
    case Step3D::ZoomIn:
        return QStringLiteral("Zoom in");
    case Step3D::ZoomOut:
        return QStringLiteral("Zoom out");
    default:
        return QString();
    }
}

} // namespace

void paintStrokes3D(QPainter& painter, const std::vector<PaintStroke3D>& strokes, QPoint offset)
{
    painter.setRenderHint(QPainter::Antialiasing, true);
    QPen pen(Qt::black, 1.0);
    // A cosmetic pen stays one pixel wide whatever transform the painter carries.
    pen.setCosmetic(true);
    // Pixel centres, so that axis-parallel strokes stay one pixel wide.
    const QPointF shift = QPointF(offset) + QPointF(0.5, 0.5);
    for (const PaintStroke3D& s : strokes) {
        pen.setColor(strokeColour(s.color));
        // Only DashDot maps to a dashed pen; every other style is drawn solid.
        pen.setStyle(s.style == LineStyle3D::DashDot ? Qt::DashDotLine : Qt::SolidLine);
        painter.setPen(pen);
        painter.drawLine(QPointF(s.x1, s.y1) + shift, QPointF(s.x2, s.y2) + shift);
    }
}

View3DCanvas::View3DCanvas(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Image1"));
    setMinimumSize(200, 150);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setToolTip(GetText(texts::View3DMouseHint));
}

void View3DCanvas::setStrokes(std::vector<PaintStroke3D> strokes, QPoint storeCentre)
{
    m_strokes = std::move(strokes);
    m_storeCentre = storeCentre;
    // The strokes are only stored here; painting happens in the next paintEvent that update
    // schedules.
    update();
}

QPoint View3DCanvas::offset() const
{
    // For example, a 400×300 canvas with a store centre of (150, 100) gives an offset of (50, 50),
    // so a stroke at the store's centre is drawn at (200, 150).
    return QPoint(width() / 2, height() / 2) - m_storeCentre;
}

void View3DCanvas::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The whole picture is cleared each time, which is why the erase strokes can be dropped.
    painter.fillRect(rect(), Qt::white);
    paintStrokes3D(painter, m_strokes, offset());
}

void View3DCanvas::step(Step3D step)
{
    // Until setStepHandler has been called, mouse and wheel input change nothing.
    if (m_step)
        m_step(step);
}

void View3DCanvas::mousePressEvent(QMouseEvent* event)
{
    // Any button sets the drag anchor, but only a left-button move turns the model.
    m_dragFrom = event->position().toPoint();
}

// Dragging turns the model about the screen's axes: sideways about y, up and down about x.
void View3DCanvas::mouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return;
    const QPoint at = event->position().toPoint();
    // The anchor moves by whole steps, so the remainder carries over to the next move. Dragging
    // from x 0 to x 20 gives three RotateYMinus steps and leaves the anchor at 18, so two more
    // pixels are already counted.
    while (at.x() - m_dragFrom.x() >= dragPixelsPerStep) {
        m_dragFrom.rx() += dragPixelsPerStep;
        step(Step3D::RotateYMinus);
    }
    while (m_dragFrom.x() - at.x() >= dragPixelsPerStep) {
        m_dragFrom.rx() -= dragPixelsPerStep;
        step(Step3D::RotateYPlus);
    }
    while (at.y() - m_dragFrom.y() >= dragPixelsPerStep) {
        m_dragFrom.ry() += dragPixelsPerStep;
        step(Step3D::RotateXMinus);
    }
    while (m_dragFrom.y() - at.y() >= dragPixelsPerStep) {
        m_dragFrom.ry() -= dragPixelsPerStep;
        step(Step3D::RotateXPlus);
    }
}

// One notch of the wheel (120 units) is one zoom step.
void View3DCanvas::wheelEvent(QWheelEvent* event)
{
    // Deltas accumulate across events, so high-resolution wheels work too. Two events of 60 make
    // one ZoomIn, a single 240 makes two, and −130 makes one ZoomOut and keeps −10.
    m_wheel += event->angleDelta().y();
    while (m_wheel >= 120) {
        m_wheel -= 120;
        step(Step3D::ZoomIn);
    }
    while (m_wheel <= -120) {
        m_wheel += 120;
        step(Step3D::ZoomOut);
    }
    event->accept();
}

View3DWindow::View3DWindow(const AppConfig& config, UserDialogs& dialogs, QWidget* parent)
    : ModuleWindow(QStringLiteral("TGehDesigner"), QStringLiteral("3D View"), QSize(632, 422), parent),
      m_config(config), m_dialogs(dialogs)
{
    m_timer = new QTimer(this);
    // The interval is read from the configuration here and again in latch and on activation, so a
    // changed setting takes effect the next time rotation starts.
    m_timer->setInterval(m_config.gehaeuse.Intervall3D);
    connect(m_timer, &QTimer::timeout, this, [this] { tick(); });
    buildActions();
    buildLayout();
    resize(1200, 570);
    setBandColour(m_config.gehaeuse.ImageColor);
    // Until the editor shows a cabinet the picture shows the axes.
    layout()->activate();
    m_store.Reset3D(m_canvas->width(), m_canvas->height());
    drawLines();
}

View3DWindow::~View3DWindow() = default;

void View3DWindow::buildActions()
{
    for (const StepCommand& c : stepCommands) {
        auto* action = new QAction(QString::fromLatin1(c.caption), this);
        action->setObjectName(QString::fromLatin1(c.action));
        action->setToolTip(hintOf(c.step));
        const Step3D step = c.step;
        // Auto-rotate steps go through rotationAction, which checks the Auto-Rotate box; every
        // other step runs once through runStep.
        if (isAutoRotateStep(step))
            connect(action, &QAction::triggered, this, [this, step] { rotationAction(step); });
        else
            connect(action, &QAction::triggered, this, [this, step] { runStep(step); });
        m_actions[action->objectName()] = action;
    }
    auto* autoRotate = new QAction(GetText(texts::View3DAutoRotate), this);
    autoRotate->setObjectName(QStringLiteral("acAutoRotate"));
    autoRotate->setCheckable(true);
    autoRotate->setToolTip(
        QStringLiteral("Auto-Rotate x, y or z axis. Enable option and start with  Xp, Yp or Zp"));
    // Unchecking stops a running rotation. Checking starts nothing; the next X+, Y+ or Z+ latches
    // the timer.
    connect(autoRotate, &QAction::toggled, this, [this](bool on) {
        if (!on)
            stopRotation();
    });
    m_actions[autoRotate->objectName()] = autoRotate;
    auto* back = new QAction(QStringLiteral("&zurück"), this);
    back->setObjectName(QStringLiteral("ac2DView"));
    back->setToolTip(QStringLiteral("zurück zum Designer"));
    // Without a handler from setBackToEditor, the back action does nothing.
    connect(back, &QAction::triggered, this, [this] {
        if (m_back)
            m_back();
    });
    m_actions[back->objectName()] = back;
    for (const auto& entry : m_actions)
        addAction(entry.second);
}

void View3DWindow::buildLayout()
{
    auto* central = new QWidget(this);
    central->setAutoFillBackground(true);
    QPalette white = central->palette();
    white.setColor(QPalette::Window, Qt::white);
    central->setPalette(white);
    // The picture takes the window's whole height; the controls stand in a column beside it.
    auto* layout = new QHBoxLayout(central);
    layout->setContentsMargins(8, 8, 8, 8);

    m_panel = new QWidget(central);
    m_panel->setObjectName(QStringLiteral("Panel1D"));
    m_panel->setAutoFillBackground(true);
    auto* panelLayout = new QVBoxLayout(m_panel);
    panelLayout->setContentsMargins(8, 16, 8, 8);
    m_canvas = new View3DCanvas(m_panel);
    m_canvas->setStepHandler([this](Step3D step) { runStep(step); });
    panelLayout->addWidget(m_canvas);
    layout->addWidget(m_panel, 1);

    auto* controls = new QGroupBox(QStringLiteral("Steuerung"), central);
    controls->setObjectName(QStringLiteral("GroupBoxSteuerung"));
    m_controls = controls;
    auto* column = new QVBoxLayout(controls);
    // Buttons fill a grid two columns wide: index / 2 is the row and index % 2 the column. Each
    // button copies its caption and tooltip from the action of the same step, looked up through
    // stepCommands.
    auto group = [&](const QString& title, std::initializer_list<Step3D> steps) {
        auto* box = new QGroupBox(title, controls);
        auto* boxLayout = new QGridLayout(box);
        int index = 0;
        for (const Step3D step : steps) {
            auto* button = new QToolButton(box);
            const auto& c = *std::find_if(std::begin(stepCommands), std::end(stepCommands),
                                          [step](const StepCommand& s) { return s.step == step; });
            QAction* action = m_actions.at(QString::fromLatin1(c.action));
            button->setText(action->text());
            button->setToolTip(action->toolTip());
            button->setMinimumWidth(44);
            // For example, "acYp" becomes "SpeedButtonYp".
            button->setObjectName(QStringLiteral("SpeedButton") + QString::fromLatin1(c.action).mid(2));
            // The "+" rotations act on the mouse going down (right button: latch); the others
            // on the click.
            if (isAutoRotateStep(step))
                button->installEventFilter(this);
            else
                connect(button, &QToolButton::clicked, action, &QAction::trigger);
            boxLayout->addWidget(button, index / 2, index % 2);
            ++index;
            m_buttons[step] = button;
        }
        column->addWidget(box);
        return box;
    };
    group(QStringLiteral("Verschieben"),
          {Step3D::MoveUp, Step3D::MoveDown, Step3D::MoveLeft, Step3D::MoveRight});
    group(QStringLiteral("Zoom"), {Step3D::ZoomIn, Step3D::ZoomOut});
    QGroupBox* rotation =
        group(QStringLiteral("Rotation"), {Step3D::RotateXPlus, Step3D::RotateXMinus, Step3D::RotateYPlus,
                                           Step3D::RotateYMinus, Step3D::RotateZPlus, Step3D::RotateZMinus});
    auto* autoBox = new QCheckBox(m_actions.at(QStringLiteral("acAutoRotate"))->text(), rotation);
    autoBox->setObjectName(QStringLiteral("CheckBoxAutoRotate"));
    autoBox->setToolTip(m_actions.at(QStringLiteral("acAutoRotate"))->toolTip());
    QAction* autoAction = m_actions.at(QStringLiteral("acAutoRotate"));
    // The box and the action mirror each other. This does not loop, because setChecked with the
    // state a widget already has emits no toggled signal.
    connect(autoBox, &QCheckBox::toggled, autoAction, &QAction::setChecked);
    connect(autoAction, &QAction::toggled, autoBox, &QCheckBox::setChecked);
    // The six rotation buttons fill rows 0 to 2, so the check box takes row 3 and spans both
    // columns.
    static_cast<QGridLayout*>(rotation->layout())->addWidget(autoBox, 3, 0, 1, 2);
    column->addStretch(1);
    auto* back = new QPushButton(m_actions.at(QStringLiteral("ac2DView"))->text(), controls);
    back->setObjectName(QStringLiteral("BitBtnzurueck"));
    back->setToolTip(m_actions.at(QStringLiteral("ac2DView"))->toolTip());
    back->setMinimumWidth(90);
    connect(back, &QPushButton::clicked, m_actions.at(QStringLiteral("ac2DView")), &QAction::trigger);
    m_backButton = back;
    column->addWidget(back);
    layout->addWidget(controls);
    setCentralWidget(central);
}

void View3DWindow::setBandColour(int storedColour)
{
    QPalette band = m_panel->palette();
    band.setColor(QPalette::Window, colourFromStored(storedColour));
    m_panel->setPalette(band);
}

QAbstractButton* View3DWindow::stepButton(Step3D step) const
{
    const auto it = m_buttons.find(step);
    // Steps that have no button give nullptr, and so do unknown names in action().
    return it == m_buttons.end() ? nullptr : it->second;
}

QAction* View3DWindow::action(const QString& name) const
{
    const auto it = m_actions.find(name);
    return it == m_actions.end() ? nullptr : it->second;
}

void View3DWindow::redraw(std::vector<PaintStroke3D> strokes)
{
    // The store's current centre goes along with the strokes, so the canvas can compute its offset
    // even after the store has been reset or rebuilt.
    m_canvas->setStrokes(std::move(strokes), QPoint(m_store.centreX(), m_store.centreY()));
}

void View3DWindow::drawLines()
{
    redraw(drawWithoutErase(m_store));
}

void View3DWindow::showDocument(const EnclosureDocument& document)
{
    bringWindowUp(this, true);
    setBandColour(m_config.gehaeuse.ImageColor);
    layout()->activate();
    // The window is shown and its layout activated before View3D runs, so the model is built for
    // the canvas's current size.
    redraw(View3D(m_store, document, m_canvas->width(), m_canvas->height(), m_dialogs));
}

void View3DWindow::runStep(Step3D step)
{
    // A later call overwrites a pending step that has not run yet.
    m_pending = step;
    Zeigen();
}

void View3DWindow::Zeigen()
{
    // m_busy blocks re-entry. A request that arrives while a step is running sets m_pending,
    // returns here, and is then cleared by the running call, so it is dropped rather than queued.
    if (m_pending == Step3D::None || m_busy)
        return;
    m_busy = true;
    // A closed window has released its lines; a step then has nothing to turn.
    if (m_store.isAllocated() && m_store.applyStep(m_pending))
        drawLines();
    m_pending = Step3D::None;
    m_busy = false;
}

void View3DWindow::tick()
{
    // The pending step is overwritten on every tick. If nothing is latched, m_timerStep is None
    // and nothing runs.
    m_pending = m_timerStep;
    if (isAutoRotateStep(m_pending))
        Zeigen();
}

void View3DWindow::latch(Step3D step)
{
    m_timerStep = step;
    m_timer->setInterval(m_config.gehaeuse.Intervall3D);
    m_timer->start();
}

void View3DWindow::stopRotation()
{
    m_timer->stop();
}

// acXp, acYp, acZp: with "Auto-Rotate" the step repeats; else it runs once and the timer stops.
void View3DWindow::rotationAction(Step3D step)
{
    // With Auto-Rotate checked, a click starts the repetition; otherwise the step runs once, and
    // any running rotation ends, so a plain left click stops the timer.
    if (m_actions.at(QStringLiteral("acAutoRotate"))->isChecked()) {
        latch(step);
        return;
    }
    runStep(step);
    stopRotation();
}

bool View3DWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Double-clicks count as presses, so a quick second click still acts. The right button latches
    // whether or not Auto-Rotate is checked. The event still goes on to the base class, so the
    // button's own press handling is kept.
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
        for (const auto& [step, button] : m_buttons) {
            if (button != watched)
                continue;
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::RightButton)
                latch(step);
            else if (mouse->button() == Qt::LeftButton)
                rotationAction(step);
            break;
        }
    }
    return ModuleWindow::eventFilter(watched, event);
}

void View3DWindow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ActivationChange) {
        // Activation only refreshes the interval and does not restart the timer; losing focus
        // stops any rotation.
        if (isActiveWindow()) {
            m_timer->setInterval(m_config.gehaeuse.Intervall3D);
            setWindowTitle(QStringLiteral("3D"));
        } else {
            stopRotation();
        }
    }
    ModuleWindow::changeEvent(event);
}

// Closing only hides the window; its lines are freed until the next "3D-view".
void View3DWindow::closeEvent(QCloseEvent* event)
{
    // The event is ignored so the window survives. Its lines are released, and the canvas is
    // emptied so no stale picture is left. Later steps fail the isAllocated check in Zeigen.
    stopRotation();
    m_store.ReleaseLines();
    m_canvas->setStrokes({}, QPoint());
    event->ignore();
    hide();
}
