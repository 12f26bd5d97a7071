/*
 * Creates one QApplication on the offscreen platform for widget tests, reusing any existing
 * instance.
 */
#include "ui_test_app.h"

#include <QApplication>

void ensureTestApplication()
{
    if (QApplication::instance())
        return;
    static int argc = 1;
    static char name[] = "corvana-ui-tests";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    new QApplication(argc, argv);
}
