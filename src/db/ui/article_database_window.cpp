#include "db/ui/article_database_window.h"

#include "shell/language_texts.h"

#include <QComboBox>
#include <QToolBar>

ArticleDatabaseWindow::ArticleDatabaseWindow(const AppConfig& config, UserDialogs& dialogs, QWidget* parent)
    : ModuleWindow(QStringLiteral("TBauteildb"), QString(), QSize(420, 480), parent),
      m_database(config, dialogs), m_view(new QComboBox(this))
{
    m_view->setObjectName(QStringLiteral("cbView"));
    m_view->addItems({QStringLiteral("Grouped"), QStringLiteral("List"), QStringLiteral("Table")});
    QToolBar* bar = addToolBar(QStringLiteral("View"));
    bar->setMovable(false);
    bar->addWidget(m_view);
    setCentralWidget(new QWidget(this));
    renewCaption(false);
}

void ArticleDatabaseWindow::renewCaption(bool cloudSync)
{
    QString caption = GetText(QStringLiteral("Article database"), 915);
    if (cloudSync)
        caption += QStringLiteral(" (Sync Cloud)");
    setWindowTitle(caption);
}

bool ArticleDatabaseWindow::SetDataBaseFile(const QString& fileName)
{
    if (!m_database.SetDataBaseFile(fileName))
        return false;
    if (m_synchronise) {
        m_synchronise();
        m_database.ZeigeAlleArtikel(false);
    }
    refresh();
    return true;
}

void ArticleDatabaseWindow::showAll()
{
    if (!m_database.isOpen())
        return;
    m_database.ZeigeAlleArtikel(false);
    refresh();
}
