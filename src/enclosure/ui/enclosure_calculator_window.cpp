#include "enclosure/ui/enclosure_calculator_window.h"

#include "enclosure/enclosure_texts.h"

EnclosureCalculatorWindow::EnclosureCalculatorWindow(QWidget* parent)
    : ModuleWindow(QStringLiteral("TGehaeuse"), QString(), QSize(750, 485), parent)
{
    setWindowTitle(GetText(texts::CalculatorCaption));
    setCentralWidget(new QWidget(this));
}
