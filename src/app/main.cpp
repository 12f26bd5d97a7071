#include "app/corvana_startup.h"

#include <QApplication>
#include <QStyleFactory>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Corvana"));
    QApplication::setApplicationDisplayName(QStringLiteral("Corvana"));
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    return runCorvana(app);
}
