#include "db/ui/driver_database_window.h"

#include <QComboBox>
#include <QToolBar>

DriverDatabaseWindow::DriverDatabaseWindow(const AppConfig& config, UserDialogs& dialogs, LSPtyp& selected,
                                           QWidget* parent)
    : ModuleWindow(QStringLiteral("Tdbeditor"), QStringLiteral("Driver database"), QSize(850, 510), parent),
      m_database(config, dialogs, selected), m_view(new QComboBox(this))
{
    m_view->setObjectName(QStringLiteral("cbView"));
    m_view->addItems({QStringLiteral("Grouped"), QStringLiteral("List"), QStringLiteral("Table")});
    QToolBar* bar = addToolBar(QStringLiteral("View"));
    bar->setMovable(false);
    bar->addWidget(m_view);
    setCentralWidget(new QWidget(this));
}

bool DriverDatabaseWindow::SetDataBaseFile(const QString& fileName)
{
    if (!m_database.SetDataBaseFile(fileName))
        return false;
    if (m_synchronise)
        m_synchronise();
    showAll();
    return true;
}

void DriverDatabaseWindow::showAll()
{
    if (!m_database.isOpen())
        return;
    m_database.ZeigeAlleundPapierkorb(false);
    refresh();
}
