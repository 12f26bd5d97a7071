#include "crossover/ui/crossover_window.h"

#include "shell/shell_window_texts.h"

#include <QComboBox>
#include <QToolBar>

CrossoverWindow::CrossoverWindow(FWDocument& document, QWidget* parent)
    : ModuleWindow(QStringLiteral("Tfwedit"), QString(), QSize(990, 540), parent), m_document(document),
      m_display(new QComboBox(this)), m_impedance(new QComboBox(this))
{
    setWindowTitle(GetText(texts::XOverCaption));
    m_display->setObjectName(QStringLiteral("cbDisplay"));
    m_display->addItems({QStringLiteral("Resp. filter"), QStringLiteral("Z Impedance")});
    m_impedance->setObjectName(QStringLiteral("cbImpedance"));
    m_impedance->addItems({QStringLiteral("Z with RC/RLC"), QStringLiteral("Z only driver")});
    QToolBar* bar = addToolBar(QStringLiteral("Simulation"));
    bar->setMovable(false);
    bar->addWidget(m_display);
    bar->addWidget(m_impedance);
    setCentralWidget(new QWidget(this));
}

// The editor's operations (and with them its Save / Don't save / Cancel question) come with the
// schematic editor; until then nothing in the window can change the document.
bool CrossoverWindow::confirmDropChanges()
{
    return true;
}
