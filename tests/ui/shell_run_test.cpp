#include "crossover/ui/crossover_assistant_window.h"
#include "crossover/ui/crossover_window.h"
#include "crossover/ui/part_picker_window.h"
#include "db/ui/article_database_window.h"
#include "db/ui/driver_database_window.h"
#include "diagram/ui/diagram_window.h"
#include "enclosure/ui/enclosure_assistant_window.h"
#include "enclosure/ui/enclosure_calculator_window.h"
#include "enclosure/ui/enclosure_editor_window.h"
#include "enclosure/ui/view_3d_window.h"
#include "eq/ui/equalizer_window.h"
#include "project/ui/project_window.h"
#include "shell/print_activity.h"
#include "shell/ui/desktop_shell.h"
#include "shell/ui/main_window.h"
#include "shell/ui/module_window.h"
#include "shell/ui/settings_dialog.h"

#include "shell_fixture.h"
#include "ui_test_app.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <functional>
#include <optional>
#include <ostream>

// The program's run from the start-up to the end of its message loop, on the offscreen
// platform: the real start-up, the real QApplication::exec, and the main window's menu used as
// a user would use it.

namespace {

using Button = UserDialogs::Button;

// The exit code of a loop the test had to end itself.
constexpr int kStuck = 99;

class ShellRunTest : public ::testing::Test {
protected:
    void SetUp() override { ensureTestApplication(); }
    void TearDown() override
    {
        // When the main window was the last one shown, Qt posts a quit of its own as it hides it.
        // The loop has ended by then; the event must not reach the windows of the next test.
        QCoreApplication::removePostedEvents(qApp, QEvent::Quit);
    }

    void start()
    {
        StartupEnvironment environment;
        environment.context = env.context();
        environment.finalSynchronisation = [] {};
        shell.start(environment);
    }

    // The program's message loop; one still running after ten seconds is ended with kStuck.
    int run()
    {
        QTimer watchdog;
        watchdog.setSingleShot(true);
        QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(kStuck); });
        watchdog.start(10000);
        return shell.run(*qApp);
    }

    // "Close" in the main window's menu after `delay` ms of the running loop.
    void closeLater(int delay, std::function<void()> before = {})
    {
        QTimer::singleShot(delay, &shell.mainWindow(), [this, before = std::move(before)] {
            if (before)
                before();
            shell.mainWindow().menuAction("acClose")->trigger();
        });
    }

    // The configuration file once the program has written it; empty before (the start-up only
    // creates it with its sections).
    QString writtenConfiguration() const
    {
        const QString text = env.configurationText();
        return text.contains("Build=25.0.0") ? text : QString();
    }

    static bool up(const QWidget* w) { return w->isVisible() && !w->isMinimized(); }

    ShellEnvironment env;
    ScriptedDialogs dialogs;
    DesktopShell shell{&dialogs};
};

struct OpenWindowsCase {
    const char* name;
    std::function<void(ShellWindows&)> arrange;
};

void PrintTo(const OpenWindowsCase& c, std::ostream* os)
{
    *os << c.name;
}

class QuitWithWindowsOpen : public ShellRunTest, public ::testing::WithParamInterface<OpenWindowsCase> {};

// Closing a module window only minimises it; none of them may hold the program once the user
// has answered Yes.
const OpenWindowsCase kOpenWindows[] = {
    {"ModuleWindowsUp",
     [](ShellWindows& w) {
         w.driverDatabase->show();
         w.crossoverEditor->show();
         w.enclosureEditor->show();
         w.equalizer->show();
     }},
    {"ModuleWindowsMinimised",
     [](ShellWindows& w) {
         for (QWidget* window :
              {static_cast<QWidget*>(w.project.get()), static_cast<QWidget*>(w.articleDatabase.get()),
               static_cast<QWidget*>(w.enclosureCalculator.get())}) {
             window->show();
             bringWindowDown(window);
         }
     }},
    {"DiagramWithItsDialogs",
     [](ShellWindows& w) {
         w.diagram->show();
         w.curveMath->show();
         w.measurementValues->show();
         w.view3d->show();
     }},
    {"AssistantsAndPartPicker",
     [](ShellWindows& w) {
         w.crossoverAssistant->show();
         w.enclosureAssistant->show();
         w.partPicker->show();
     }},
    {"OnlyTheMainWindow", [](ShellWindows& w) { w.project->hide(); }},
};

INSTANTIATE_TEST_SUITE_P(Cases, QuitWithWindowsOpen, ::testing::ValuesIn(kOpenWindows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(QuitWithWindowsOpen, YesEndsTheLoopAndWritesTheConfigurationAtTheEnd)
{
    start();
    GetParam().arrange(shell.windows());
    QString beforeQuit = "not reached";
    closeLater(0, [&] {
        beforeQuit = writtenConfiguration();
        shell.mainWindow().move(33, 44);
        dialogs.queueAnswer(Button::Yes);
    });

    EXPECT_EQ(run(), 0);
    EXPECT_EQ(beforeQuit, QString());
    EXPECT_EQ(dialogs.texts(), QStringList({"Quit program?"}));
    EXPECT_FALSE(shell.mainWindow().isVisible());
    const QString ini = writtenConfiguration();
    EXPECT_TRUE(ini.contains("FormL0=33")) << ini.toStdString();
    EXPECT_TRUE(ini.contains("FormT0=44"));
}

struct RefusalCase {
    const char* name;
    bool printing;
    QStringList messages;
};

void PrintTo(const RefusalCase& c, std::ostream* os)
{
    *os << c.name;
}

class RefusedQuit : public ShellRunTest, public ::testing::WithParamInterface<RefusalCase> {};

const RefusalCase kRefusals[] = {
    {"AnsweredNo", false, {"Quit program?"}},
    {"PrintRunning", true, {"Printer still active! Please wait..."}},
};

INSTANTIATE_TEST_SUITE_P(Cases, RefusedQuit, ::testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

// A refused close leaves the program running as it was; a later Yes still ends it.
TEST_P(RefusedQuit, KeepsTheLoopRunningUntilALaterYes)
{
    const RefusalCase& c = GetParam();
    start();
    shell.windows().driverDatabase->show();
    std::optional<PrintJobScope> job;
    if (c.printing)
        job.emplace();
    else
        dialogs.queueAnswer(Button::No);
    closeLater(0);

    bool ranOn = false;
    bool windowsUp = false;
    QStringList messages;
    QString written = "not reached";
    // Runs only if the loop outlived the refusal.
    closeLater(100, [&] {
        ranOn = true;
        windowsUp = up(&shell.mainWindow()) && up(shell.windows().driverDatabase.get()) &&
                    up(shell.windows().project.get());
        messages = dialogs.texts();
        written = writtenConfiguration();
        job.reset();
        dialogs.queueAnswer(Button::Yes);
    });

    EXPECT_EQ(run(), 0);
    EXPECT_TRUE(ranOn);
    EXPECT_TRUE(windowsUp);
    EXPECT_EQ(messages, c.messages);
    EXPECT_EQ(written, QString());
    EXPECT_EQ(dialogs.texts(), c.messages + QStringList({"Quit program?"}));
    EXPECT_NE(writtenConfiguration(), QString());
}

struct SettingsCase {
    const char* name;
    const char* inductorThreshold;
    bool pressOk;
    bool written;
    QStringList messages;
};

void PrintTo(const SettingsCase& c, std::ostream* os)
{
    *os << c.name;
}

class SettingsWrite : public ShellRunTest, public ::testing::WithParamInterface<SettingsCase> {};

const SettingsCase kSettings[] = {
    {"AcceptedOk", "0,25", true, true, {}},
    {"RefusedOk", "many", true, false, {"'many' is not a valid floating point value"}},
    {"ClosedByTheFrame", "0,25", false, false, {}},
};

INSTANTIATE_TEST_SUITE_P(Cases, SettingsWrite, ::testing::ValuesIn(kSettings),
                         [](const auto& info) { return std::string(info.param.name); });

// A setting taken with "Ok" is on disk at once, long before the program ends.
TEST_P(SettingsWrite, OkWritesTheConfigurationAtOnce)
{
    const SettingsCase& c = GetParam();
    start();
    SettingsDialog* setup = shell.windows().setup;
    bool openAfterOk = false;
    QTimer::singleShot(0, setup, [&] {
        setup->currencyField()->setText("CHF");
        setup->cloudBox()->setChecked(false);
        setup->inductorField()->setText(QString::fromLatin1(c.inductorThreshold));
        if (c.pressOk) {
            setup->okButton()->click();
            openAfterOk = setup->isVisible();
        }
        if (setup->isVisible())
            setup->close();
    });
    shell.mainWindow().menuAction("acSetup")->trigger();

    ASSERT_FALSE(setup->isVisible());
    EXPECT_TRUE(shell.mainWindow().isVisible());
    const QString ini = writtenConfiguration();
    if (c.written) {
        EXPECT_TRUE(ini.contains("Waehrung=CHF")) << ini.toStdString();
        EXPECT_TRUE(ini.contains("CloudSync=0"));
        EXPECT_TRUE(ini.contains("L Schwelle=0.25"));
    } else {
        EXPECT_EQ(ini, QString());
    }
    EXPECT_EQ(dialogs.texts(), c.messages);
    EXPECT_EQ(openAfterOk, c.pressOk && !c.written);
}

} // namespace
