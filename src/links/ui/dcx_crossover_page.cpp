/*
 * Builds the DCX2496 page and forwards its two buttons to DcxBridge. After a read, showLists
 * copies the bridge's infoLines and setupLines into the two lists. A transmit installs progress
 * and busy callbacks on the bridge only while DCXFWSetting runs. The page keeps no records of its
 * own; it shows what the bridge holds.
 */
#include "links/ui/dcx_crossover_page.h"

#include "links/dcx_bridge.h"
#include "links/ui/link_busy_cursor.h"
#include "project/project_document.h"

#include <QGroupBox>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Puts a new list in a titled group box and adds the box to `layout`; Qt's parent chain deletes
// both with the page.
QListWidget* titledList(const QString& title, QWidget* parent, QVBoxLayout* layout)
{
    auto* box = new QGroupBox(title, parent);
    auto* list = new QListWidget(box);
    auto* boxLayout = new QVBoxLayout(box);
    boxLayout->addWidget(list);
    layout->addWidget(box);
    return list;
}

} // namespace

DcxCrossoverPage::DcxCrossoverPage(DcxBridge& bridge, std::function<const ProjectDocument&()> project,
                                   std::function<QString()> crossoverDir, UserDialogs& dialogs,
                                   QWidget* parent)
    : QWidget(parent), m_bridge(bridge), m_project(std::move(project)),
      m_crossoverDir(std::move(crossoverDir)), m_dialogs(dialogs)
{
    auto* layout = new QVBoxLayout(this);
    auto* read = new QPushButton(QStringLiteral("Read all x-over files from project"), this);
    layout->addWidget(read);
    m_info = titledList(QStringLiteral("DCX2496 Info"), this, layout);
    m_setup = titledList(QStringLiteral("DCX2496 Setup"), this, layout);
    auto* send = new QPushButton(QStringLiteral("Transmit to DCX2496 "), this);
    layout->addWidget(send);
    m_progress = new QProgressBar(this);
    // Six steps; transmit clamps larger progress values to this maximum, so 8 shows as 6.
    m_progress->setRange(0, 6);
    m_progress->setValue(0);
    layout->addWidget(m_progress);

    connect(read, &QPushButton::clicked, this, &DcxCrossoverPage::readProjectFiles);
    connect(send, &QPushButton::clicked, this, &DcxCrossoverPage::transmit);
    // The records live for the whole run: a page created later shows the last read.
    showLists();
}

void DcxCrossoverPage::readProjectFiles()
{
    m_bridge.DCXLoadCrossoverProjectFiles(m_project(), m_crossoverDir(), m_dialogs);
    showLists();
}

void DcxCrossoverPage::transmit()
{
    // The callbacks capture this and are cleared right after DCXFWSetting returns, so bridge
    // reports outside this transmit never reach this page's widgets.
    m_bridge.onPageProgress = [this](int value) {
        m_progress->setValue(std::min(value, m_progress->maximum()));
    };
    m_bridge.onBusy = showLinkBusyCursor;
    m_bridge.DCXFWSetting(m_dialogs);
    m_bridge.onPageProgress = nullptr;
    m_bridge.onBusy = nullptr;
}

void DcxCrossoverPage::showLists()
{
    m_info->clear();
    m_info->addItems(m_bridge.infoLines);
    m_setup->clear();
    m_setup->addItems(m_bridge.setupLines);
    // One colour for all setup lines: red when the bridge flags an error, else the palette's
    // normal text colour.
    const QColor colour = m_bridge.setupShowsError ? QColor(Qt::red) : palette().color(QPalette::Text);
    for (int i = 0; i < m_setup->count(); ++i)
        m_setup->item(i)->setForeground(colour);
}
