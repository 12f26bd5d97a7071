#include "db/ui/driver_database_window.h"

#include <QComboBox>
#include <QFileInfo>
#include <QToolBar>

DriverDatabaseWindow::DriverDatabaseWindow(QWidget* parent)
    : ModuleWindow(QStringLiteral("Tdbeditor"), QStringLiteral("Driver database"), QSize(850, 510), parent),
      m_view(new QComboBox(this))
{
    m_view->setObjectName(QStringLiteral("cbView"));
    m_view->addItems({QStringLiteral("Grouped"), QStringLiteral("List"), QStringLiteral("Table")});
    QToolBar* bar = addToolBar(QStringLiteral("View"));
    bar->setMovable(false);
    bar->addWidget(m_view);
    setCentralWidget(new QWidget(this));
}

// The database layer opens the file here once the window's catalogue is built; until then a
// file counts as opened when it is there.
bool DriverDatabaseWindow::SetDataBaseFile(const QString& fileName)
{
    m_file = fileName;
    return QFileInfo(fileName).isFile();
}

void DriverDatabaseWindow::showAll()
{
}
