#include "app/corvana_startup.h"
#include "shell/program_icon.h"

#include <QApplication>
#include <QStyleFactory>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Corvana"));
    // No display name: the window system would append it to every caption.
    QApplication::setDesktopFileName(QStringLiteral("corvana"));
    QApplication::setWindowIcon(programIcon());
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    return runCorvana(app);
}
