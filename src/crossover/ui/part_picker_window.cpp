#include "crossover/ui/part_picker_window.h"

PartPickerWindow::PartPickerWindow(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TFWin"));
    setMinimumSize(320, 360);
}
