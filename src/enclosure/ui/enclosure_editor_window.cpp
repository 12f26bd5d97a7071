#include "enclosure/ui/enclosure_editor_window.h"

#include <QCloseEvent>

EnclosureEditorWindow::EnclosureEditorWindow(EnclosureDocument& document, QWidget* parent)
    : ModuleWindow(QStringLiteral("TGehEdit"), QStringLiteral("CAD"), QSize(670, 570), parent),
      m_document(document)
{
    setCentralWidget(new QWidget(this));
}

void EnclosureEditorWindow::closeEvent(QCloseEvent* event)
{
    if (m_assistant && m_assistant->isVisible())
        m_assistant->close();
    ModuleWindow::closeEvent(event);
}

// The editor's operations (and with them its Save / Don't save / Cancel question) come with the
// editor itself; until then nothing in the window can change the document.
bool EnclosureEditorWindow::confirmDropChanges()
{
    return true;
}
