#include "eq/ui/equalizer_window.h"

EqualizerWindow::EqualizerWindow(QWidget* parent)
    : ModuleWindow(QStringLiteral("TEQfreqF"), QStringLiteral("EQ"), QSize(720, 480), parent)
{
    setCentralWidget(new QWidget(this));
}
