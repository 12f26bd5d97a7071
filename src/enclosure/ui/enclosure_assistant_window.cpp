#include "enclosure/ui/enclosure_assistant_window.h"

EnclosureAssistantWindow::EnclosureAssistantWindow(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Tgehassistent"));
    setWindowTitle(QStringLiteral("Enclosure Wizard"));
    setModal(true);
    setMinimumSize(520, 400);
}
