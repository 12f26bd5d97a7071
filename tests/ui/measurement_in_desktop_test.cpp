// The measurement files of the desktop: the driver database's "Chart" draws a curve file into
// the diagram of the running program.
#include "db/ui/driver_database_window.h"
#include "diagram/diagram_model.h"
#include "diagram/ui/diagram_window.h"
#include "shell/language_texts.h"
#include "shell/ui/desktop_shell.h"

#include "shell_fixture.h"
#include "ui_test_app.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QFile>

namespace {

// Each test starts a full desktop shell in a temporary environment. Every dialog is scripted, and
// the measurement program points at a file that does not exist.
class MeasurementInDesktopTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ensureTestApplication();
        StartupEnvironment environment;
        environment.context = env.context();
        // An empty final synchronisation, so start-up does nothing more.
        environment.finalSynchronisation = [] {};
        shell.start(environment);
        shell.config().system.MessSoftware = env.folder.file(QStringLiteral("no-akustra.exe"));
        // Drops whatever start-up recorded, so the tests see only their own dialogs.
        dialogs.clear();
    }
    // Unloads the language texts that start-up loaded, so the next test starts without them.
    void TearDown() override { languageTexts().unload(); }

    ShellEnvironment env;
    ScriptedDialogs dialogs;
    DesktopShell shell{&dialogs};
};

TEST_F(MeasurementInDesktopTest, ChartDrawsTheDriversMeasurementIntoAnEmptyChannel)
{
    DiagramModel& diagram = *shell.documents().diagram;
    // Channel 1 looks occupied, so the drawn curve must go to the next empty channel.
    diagram.channel(1).DATAxCount = 3; // channel 1 holds a curve of the user's
    const QString file = env.folder.file(QStringLiteral("bookshelf.frd"));
    ASSERT_TRUE(QFile::copy(sourcePath(QStringLiteral("tests/eq/fixtures/bookshelf.frd")), file));
    dialogs.queueInput(file);
    shell.windows().driverDatabase->action(QStringLiteral("Chart"))->trigger();
    // No message containing "not", such as a "not found" message, was shown.
    EXPECT_TRUE(dialogs.texts().filter(QStringLiteral("not")).isEmpty())
        << qPrintable(dialogs.texts().join('\n'));
    EXPECT_EQ(diagram.channel(1).DATAxCount, 3u);
    const tdata& drawn = diagram.channel(2);
    // All 1000 points of the fixture land in channel 2, labelled with the file's base name, and
    // the diagram window comes up.
    EXPECT_EQ(drawn.DATAxCount, 1000u);
    EXPECT_EQ(drawn.DATASHORTTXT, "bookshelf");
    EXPECT_TRUE(drawn.DATAVISIBLE);
    EXPECT_TRUE(shell.windows().diagram->isVisible());

    // A file the diagram cannot read goes to the measurement program, which is not there.
    dialogs.clear();
    const QString tes = env.folder.file(QStringLiteral("mi130.tes"));
    QFile binary(tes);
    ASSERT_TRUE(binary.open(QIODevice::WriteOnly));
    binary.write(QByteArray("\x00\x01\x02", 3));
    binary.close();
    // Field 8 of the driver record now holds the binary file, and Chart uses that path.
    shell.windows().driverDatabase->database().editor().ValueEditorSetValueIndex(8, tes);
    shell.windows().driverDatabase->action(QStringLiteral("Chart"))->trigger();
    EXPECT_TRUE(dialogs.texts().value(0).startsWith("Measuring software not found!"))
        << qPrintable(dialogs.texts().join('\n'));
    // Nothing is drawn into the next free channel.
    EXPECT_EQ(diagram.channel(3).DATAxCount, 0u);
}

} // namespace
