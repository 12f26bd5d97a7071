#include "crossover/ui/crossover_assistant_window.h"

CrossoverAssistantWindow::CrossoverAssistantWindow(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TFWAssist"));
    setWindowTitle(QStringLiteral("Filter Wizard"));
    setMinimumSize(560, 420);
}
