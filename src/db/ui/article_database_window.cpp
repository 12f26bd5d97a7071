#include "db/ui/article_database_window.h"

#include "shell/language_texts.h"

#include <QComboBox>
#include <QFileInfo>
#include <QToolBar>

ArticleDatabaseWindow::ArticleDatabaseWindow(QWidget* parent)
    : ModuleWindow(QStringLiteral("TBauteildb"), QString(), QSize(420, 480), parent),
      m_view(new QComboBox(this))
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

// The database layer opens the file here once the window's list is built; until then a file
// counts as opened when it is there.
bool ArticleDatabaseWindow::SetDataBaseFile(const QString& fileName)
{
    m_file = fileName;
    return QFileInfo(fileName).isFile();
}

void ArticleDatabaseWindow::showAll()
{
}
