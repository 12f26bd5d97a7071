#include "shell/ui/main_window.h"

#include <QCloseEvent>
#include <QLabel>
#include <QStatusBar>

QString mainWindowCaption(const QString& userId)
{
    return QStringLiteral("Corvana V25, UserId: ") + userId;
}

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent), m_status(new QLabel(this))
{
    setObjectName(QStringLiteral("TMain"));
    setMinimumSize(640, 90);
    m_status->setMargin(8);
    m_status->setText(QStringLiteral("Corvana — loudspeaker design suite"));
    setCentralWidget(m_status);
}

void MainWindow::setUserId(const QString& userId)
{
    setWindowTitle(mainWindowCaption(userId));
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    Q_EMIT closing();
    event->accept();
}
