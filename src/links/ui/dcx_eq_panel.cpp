/*
 * Builds the DCX2496 part of the equalizer window. It restores the two target lists from the
 * stored configuration and writes each later index change back into it. transmit copies the lists
 * and the check box into the bridge's targets and installs progress and busy callbacks only while
 * transmitEq runs. showState then shows the bridge's two notes and its LCD state.
 */
#include "links/ui/dcx_eq_panel.h"

#include "links/dcx_bridge.h"
#include "links/ui/link_busy_cursor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

DcxEqPanel::DcxEqPanel(DcxBridge& bridge, AppConfig::EQ& stored, std::function<const TEQSetup&()> bands,
                       UserDialogs& dialogs, QWidget* parent)
    : QWidget(parent), m_bridge(bridge), m_stored(stored), m_bands(std::move(bands)), m_dialogs(dialogs),
      m_first(new QComboBox(this)), m_second(new QComboBox(this)),
      m_eqOn(new QCheckBox(QStringLiteral("Set EQ On"), this)), m_noteInput(new QLabel(this)),
      m_noteOutput(new QLabel(this)), m_progress(new QProgressBar(this)), m_lcd(new QLabel(this))
{
    m_first->addItems(dcxFirstTargetItems());
    m_second->addItems(dcxSecondTargetItems());
    // A stored index outside a list's range is ignored, and the list keeps the position addItems
    // gave it; DCX2496In1 of -1 leaves the first list unchanged.
    if (m_stored.DCX2496In1 >= 0 && m_stored.DCX2496In1 < DcxTargets::firstCount)
        m_first->setCurrentIndex(m_stored.DCX2496In1);
    if (m_stored.DCX2496In2 >= 0 && m_stored.DCX2496In2 < DcxTargets::secondCount)
        m_second->setCurrentIndex(m_stored.DCX2496In2);
    m_progress->setRange(0, 9);
    m_progress->setValue(0);
    m_lcd->setFrameShape(QFrame::Box);
    m_lcd->setAlignment(Qt::AlignCenter);

    auto* send = new QPushButton(QStringLiteral("EQ to channel"), this);
    auto* layout = new QFormLayout(this);
    layout->addRow(QStringLiteral("DCX2496 channel"), m_first);
    layout->addRow(QStringLiteral("2nd channel"), m_second);
    layout->addRow(QString(), m_eqOn);
    layout->addRow(QStringLiteral("Note link input"), m_noteInput);
    layout->addRow(QStringLiteral("Note link output"), m_noteOutput);
    layout->addRow(m_lcd);
    layout->addRow(m_progress);
    layout->addRow(send);

    // Connected after the restore above, so restoring does not write the configuration; every
    // later change, including one made through firstTarget(), does.
    connect(m_first, &QComboBox::currentIndexChanged, this,
            [this](int index) { m_stored.DCX2496In1 = index; });
    connect(m_second, &QComboBox::currentIndexChanged, this,
            [this](int index) { m_stored.DCX2496In2 = index; });
    connect(send, &QPushButton::clicked, this, &DcxEqPanel::transmit);
    showState();
}

void DcxEqPanel::toggleEqOn()
{
    m_eqOn->toggle();
}

void DcxEqPanel::transmit()
{
    // The targets are read from the widgets at each transmit, so the bridge sees only what was
    // selected when the button fired.
    m_bridge.targets.first = m_first->currentIndex();
    m_bridge.targets.second = m_second->currentIndex();
    m_bridge.targets.eqOn = m_eqOn->isChecked();
    // Passed on without clamping, unlike the crossover page's progress; the range set above is 0
    // to 9.
    m_bridge.onEqProgress = [this](int value) { m_progress->setValue(value); };
    m_bridge.onBusy = showLinkBusyCursor;
    m_bridge.transmitEq(m_bands(), m_dialogs);
    m_bridge.onEqProgress = nullptr;
    m_bridge.onBusy = nullptr;
    showState();
}

void DcxEqPanel::showState()
{
    // lcdImage 1 shows "EQ ON", and any other value, not only 0, shows "EQ OFF".
    m_noteInput->setText(m_bridge.noteInput);
    m_noteOutput->setText(m_bridge.noteOutput);
    // The two pictures of the LCD display: equalizer off (0) and on (1).
    m_lcd->setText(m_bridge.lcdImage == 1 ? QStringLiteral("DCX2496  EQ ON")
                                          : QStringLiteral("DCX2496  EQ OFF"));
}
