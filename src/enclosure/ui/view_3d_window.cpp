#include "enclosure/ui/view_3d_window.h"

View3DWindow::View3DWindow(QWidget* parent)
    : ModuleWindow(QStringLiteral("TGehDesigner"), QStringLiteral("3D View"), QSize(632, 422), parent)
{
    auto* area = new QWidget(this);
    area->setAutoFillBackground(true);
    QPalette white = area->palette();
    white.setColor(QPalette::Window, Qt::white);
    area->setPalette(white);
    setCentralWidget(area);
    resize(1200, 570);
}
