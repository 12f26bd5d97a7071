/*
 * Shows the link's state as three coloured panels plus two text labels in one row. The constructor
 * builds the widgets and sets the link's item callback, so every item the link reports repaints
 * all of them through showState. A double click on the online panel is caught by the event filter,
 * which starts the link with the executable path as it is at that moment and repaints.
 */
#include "links/ui/dde_status_panels.h"

#include "links/dde_link.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>

namespace {

// Panels are raised, centred labels; background filling is switched on so that the Window colour
// set by paint actually shows.
QLabel* panel(const QString& text, QWidget* parent, QHBoxLayout* layout)
{
    auto* label = new QLabel(text, parent);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Raised);
    label->setAlignment(Qt::AlignCenter);
    label->setAutoFillBackground(true);
    layout->addWidget(label);
    return label;
}

// An invalid colour means "plain": the panel takes the parent's Button colour rather than keeping
// an earlier red or green.
void paint(QLabel* label, const QColor& colour)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window,
                     colour.isValid() ? colour : label->parentWidget()->palette().color(QPalette::Button));
    label->setPalette(palette);
}

} // namespace

// The path is held by reference, so a path changed later by the owner is the one used on the next
// double click.
DdeStatusPanels::DdeStatusPanels(AkustraDdeLink& link, QString& executablePath, QWidget* parent)
    : QWidget(parent), m_link(link), m_executablePath(executablePath)
{
    auto* layout = new QHBoxLayout(this);
    m_busy = panel(QStringLiteral("DDE Busy"), this, layout);
    m_command = panel(QStringLiteral("DDE Command"), this, layout);
    m_online = panel(QStringLiteral("DDE Online"), this, layout);
    m_value = new QLabel(this);
    m_version = new QLabel(this);
    layout->addWidget(m_value);
    layout->addWidget(m_version);
    m_online->installEventFilter(this);
    // Replaces any item handler the link had; every item kind, whatever it is, leads to a full
    // repaint.
    m_link.onItem = [this](DdeItemKind) { showState(); };
    showState();
}

void DdeStatusPanels::showState()
{
    const DdeLinkState& state = m_link.state();
    paint(m_busy, state.busy ? QColor(Qt::red) : QColor(Qt::green));
    paint(m_command, state.commandError ? QColor(Qt::red) : QColor(Qt::green));
    paint(m_online, state.online ? QColor(Qt::green) : QColor());
    m_value->setText(state.lastValue);
    m_version->setText(state.version);
}

bool DdeStatusPanels::eventFilter(QObject* watched, QEvent* event)
{
    // Only a double click on the online panel is handled; the event is consumed so the label does
    // not process it further.
    if (watched == m_online && event->type() == QEvent::MouseButtonDblClick) {
        m_link.DDESTART(m_executablePath);
        showState();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
