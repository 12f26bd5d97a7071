// The program's real dialogs open on the window the user works in, not on the main window.
#include "shell/ui/qt_user_dialogs.h"

#include "ui_test_app.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

namespace {

// QtUserDialogs is given the main window, yet the box must take the window the user has active as
// its parent and open centred on it.
TEST(QtUserDialogs, AMessageOpensCentredOnTheActiveWindow)
{
    ensureTestApplication();
    QWidget main;
    main.setGeometry(0, 0, 300, 200);
    QWidget module;
    module.setGeometry(500, 300, 600, 400);
    main.show();
    module.show();
    // The test depends on the second window being the active one, so the assertion stops it early
    // if activation did not happen on this platform.
    QApplication::setActiveWindow(&module);
    ASSERT_EQ(QApplication::activeWindow(), &module);

    QtUserDialogs dialogs(&main);
    QWidget* parentSeen = nullptr;
    QPoint centreSeen;
    // message() blocks in the box's own modal loop, so this zero-delay timer runs inside that
    // loop; it records parent and centre, then ends the box with Ok so message() can return.
    QTimer::singleShot(0, [&] {
        QWidget* box = QApplication::activeModalWidget();
        ASSERT_NE(box, nullptr);
        parentSeen = box->parentWidget();
        centreSeen = box->frameGeometry().center();
        static_cast<QMessageBox*>(box)->done(QMessageBox::Ok);
    });
    dialogs.message(UserDialogs::Kind::Information, QStringLiteral("Saved."), UserDialogs::Button::Ok);
    EXPECT_EQ(parentSeen, &module);
    EXPECT_TRUE(module.frameGeometry().contains(centreSeen)) << centreSeen.x() << "," << centreSeen.y();
}

} // namespace
