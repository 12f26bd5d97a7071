#include "crossover/ui/crossover_assistant_window.h"
#include "crossover/ui/crossover_window.h"
#include "db/ui/article_database_window.h"
#include "db/ui/driver_database_window.h"
#include "diagram/ui/diagram_window.h"
#include "enclosure/ui/enclosure_assistant_window.h"
#include "enclosure/ui/enclosure_calculator_window.h"
#include "enclosure/ui/enclosure_editor_window.h"
#include "enclosure/ui/view_3d_window.h"
#include "eq/ui/equalizer_window.h"
#include "project/ui/project_window.h"
#include "shell/ui/desktop_shell.h"
#include "shell/ui/main_window.h"
#include "shell/ui/settings_dialog.h"

#include "shell_fixture.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QMainWindow>
#include <QScreen>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>

// Every window of the program opened the way a user opens it, on one virtual 1280 x 720 screen;
// the test runs twice, at 1x and at 2x (where the screen is 640 x 360 logical pixels).

namespace {

double screenScale()
{
    return qEnvironmentVariable("CORVANA_TEST_SCREEN_SCALE", QStringLiteral("1")).toDouble();
}

QRect available()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

class WindowPlacementTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible())
                d->reject();
        }
    }

    void start()
    {
        StartupEnvironment environment;
        environment.context = env.context();
        environment.finalSynchronisation = [] {};
        shell.start(environment);
        QApplication::processEvents();
    }

    // The window's frame (with title bar and border) lies wholly in the screen's available area.
    static void expectOnScreen(const QWidget* window, const char* what)
    {
        ASSERT_TRUE(window) << what;
        EXPECT_TRUE(window->isVisible()) << what;
        EXPECT_TRUE(available().contains(window->frameGeometry()))
            << what << ": frame " << window->frameGeometry().x() << ',' << window->frameGeometry().y() << ' '
            << window->frameGeometry().width() << 'x' << window->frameGeometry().height() << " on "
            << available().width() << 'x' << available().height();
    }

    // A modal window: checked while its own loop runs, then closed.
    static void expectModalOnScreen(const char* objectName, const std::function<void()>& open)
    {
        bool seen = false;
        QTimer::singleShot(0, [&] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* dialog = qobject_cast<QDialog*>(w);
                if (dialog && dialog->isVisible() && dialog->objectName() == QLatin1String(objectName)) {
                    seen = true;
                    expectOnScreen(dialog, objectName);
                    dialog->reject();
                }
            }
        });
        open();
        EXPECT_TRUE(seen) << objectName;
    }

    ShellEnvironment env;
    ScriptedDialogs dialogs;
    DesktopShell shell{&dialogs};
};

TEST_F(WindowPlacementTest, TheScreenIsTheOneAsked)
{
    EXPECT_EQ(QGuiApplication::primaryScreen()->devicePixelRatio(), screenScale());
    EXPECT_EQ(available().size(), QSize(1280, 720) / screenScale());
}

TEST_F(WindowPlacementTest, ModuleButtonsOpenTheirWindowsBesideTheBar)
{
    start();
    MainWindow& main = shell.mainWindow();
    expectOnScreen(&main, "TMain");
    const QRect bar = main.frameGeometry();
    ShellWindows& w = shell.windows();
    const std::array<QWidget*, MainWindowModules::count> modules = {
        w.project.get(),         w.driverDatabase.get(),
        w.articleDatabase.get(), w.enclosureCalculator.get(),
        w.crossoverEditor.get(), w.enclosureEditor.get(),
        w.equalizer.get()};
    for (int m = 0; m < MainWindowModules::count; ++m) {
        if (m > 0) // the project window comes up with the main window
            QTest::mouseClick(main.moduleButton(m), Qt::LeftButton);
        const std::string name = modules[m]->objectName().toStdString();
        expectOnScreen(modules[m], name.c_str());
        // Default places leave the bar's buttons free.
        EXPECT_FALSE(modules[m]->frameGeometry().intersects(bar)) << name;
    }
}

TEST_F(WindowPlacementTest, EveryOtherWindowOpensOnTheScreen)
{
    start();
    MainWindow& main = shell.mainWindow();
    ShellWindows& w = shell.windows();

    main.menuAction(QStringLiteral("acDiagram"))->trigger();
    expectOnScreen(w.diagram.get(), "Txy");
    EXPECT_FALSE(w.diagram->frameGeometry().intersects(main.frameGeometry()));
    QTest::mouseClick(w.diagram->findChild<QWidget*>(QStringLiteral("diagramCanvas")), Qt::LeftButton);
    expectOnScreen(w.measurementValues, "Tmessw");
    QTest::mouseClick(w.diagram->findChild<QToolButton*>(QStringLiteral("setting")), Qt::LeftButton);
    expectOnScreen(w.curveMath, "Txyoption");

    QTest::mouseClick(main.moduleButton(4), Qt::LeftButton);
    w.crossoverEditor->action(QStringLiteral("acWizard"))->trigger();
    expectOnScreen(w.crossoverAssistant.get(), "TFWAssist");
    expectModalOnScreen("PowerDialog",
                        [&] { w.crossoverEditor->action(QStringLiteral("acPower"))->trigger(); });

    QTest::mouseClick(main.moduleButton(5), Qt::LeftButton);
    w.enclosureEditor->action(QStringLiteral("ac3D"))->trigger();
    expectOnScreen(w.view3d.get(), "TGehDesigner");

    QTest::mouseClick(main.moduleButton(3), Qt::LeftButton);
    dialogs.queueAnswer(UserDialogs::Button::Yes); // the calculator's "remove the enclosure?"
    w.enclosureCalculator->action(QStringLiteral("acAssistant"))->trigger();
    expectOnScreen(w.enclosureAssistant.get(), "Tgehassistent");
    w.enclosureAssistant->reject();

    expectModalOnScreen("Tsetup", [&] { main.menuAction(QStringLiteral("acSetup"))->trigger(); });
}

// Positions and sizes stored on a larger screen (or at 1x before the user chose 2x) come back
// inside this one.
TEST_F(WindowPlacementTest, StoredGeometryLargerThanTheScreenIsFitted)
{
    env.writeConfiguration("[System]\nFormL0=700\nFormT0=600\nFormL1=1100\nFormT1=650\n"
                           "FormL4=1000\nFormT4=20\nxyx=600\nxyy=300\nxyw=1900\nxyh=1150\n");
    start();
    expectOnScreen(&shell.mainWindow(), "TMain");
    expectOnScreen(shell.windows().project.get(), "TProjekt");
    QTest::mouseClick(shell.mainWindow().moduleButton(4), Qt::LeftButton);
    expectOnScreen(shell.windows().crossoverEditor.get(), "Tfwedit");
    shell.mainWindow().menuAction(QStringLiteral("acDiagram"))->trigger();
    expectOnScreen(shell.windows().diagram.get(), "Txy");
}

// A module window whose minimum does not fit the screen scrolls its content instead of cutting
// it; where it fits, its layout is left as it is.
TEST_F(WindowPlacementTest, AWindowLargerThanTheScreenScrollsItsContent)
{
    start();
    QTest::mouseClick(shell.mainWindow().moduleButton(4), Qt::LeftButton);
    QMainWindow* editor = shell.windows().crossoverEditor.get();
    auto* scroll = qobject_cast<QScrollArea*>(editor->centralWidget());
    if (screenScale() > 1) {
        ASSERT_TRUE(scroll);
        // The content keeps the room its layout needs; the scroll bars show the rest.
        const QWidget* content = scroll->widget();
        ASSERT_TRUE(content);
        EXPECT_GE(content->width(), content->minimumSizeHint().width());
        EXPECT_GE(content->height(), content->minimumSizeHint().height());
        EXPECT_LE(editor->minimumWidth(), available().width());
        EXPECT_LE(editor->minimumHeight(), available().height());
    } else {
        EXPECT_FALSE(scroll);
        EXPECT_EQ(editor->minimumSize(), QSize(990, 540));
    }

    // A dialog the same way: the settings dialog's fields scroll at 2x.
    bool scrolls = false;
    expectModalOnScreen("Tsetup", [&] {
        QTimer::singleShot(0, [&] {
            scrolls =
                shell.windows().setup->findChild<QScrollArea*>(QStringLiteral("saFitScreen")) != nullptr;
        });
        shell.mainWindow().menuAction(QStringLiteral("acSetup"))->trigger();
    });
    EXPECT_EQ(scrolls, screenScale() > 1);
}

} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // The platform reads its screens when the application starts, so the screen is chosen here.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("screen.json"));
    QFile json(file);
    if (!json.open(QIODevice::WriteOnly))
        return 1;
    json.write(R"({"screens":[{"name":"s","x":0,"y":0,"width":1280,"height":720,)"
               R"("logicalDpi":96,"logicalBaseDpi":96}]})");
    json.close();
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + file).toUtf8());
    // The offscreen platform of Qt 6.4 has no device pixel ratio per screen; the scale factor
    // gives the same logical screen.
    qputenv("QT_SCALE_FACTOR", QByteArray::number(screenScale()));
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
