/*
 * Checks how the lean corvana-cli program starts. The first test reads its dynamic section with
 * readelf and requires Qt Core while rejecting the Gui, Svg, Network and GL libraries. The second
 * test runs a lone copy of the program in a temporary folder, with no corvana-cli-full beside it.
 * A plot command and a link command must then fail with status 1 and a message naming the full
 * program's path, and no output file may appear. --help must still exit 0.
 */
#include "test_support.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>

namespace {

// The libraries the program names for the dynamic loader.
QStringList neededLibraries(const QString& program)
{
    QProcess readelf;
    readelf.start(QStringLiteral("readelf"), {QStringLiteral("-d"), program});
    // The exit is not checked here. If readelf is missing or times out, the output is empty and
    // the list comes back empty.
    readelf.waitForFinished(30000);
    QStringList needed;
    // Captures the text inside the brackets of a NEEDED line, so "(NEEDED) Shared library:
    // [libQt6Core.so.6]" yields libQt6Core.so.6.
    const QRegularExpression entry(QStringLiteral(R"(\(NEEDED\).*\[(.+)\])"));
    for (const QString& line : QString::fromLocal8Bit(readelf.readAllStandardOutput()).split('\n')) {
        const QRegularExpressionMatch m = entry.match(line);
        if (m.hasMatch())
            needed << m.captured(1);
    }
    return needed;
}

TEST(CliStart, TheLeanProgramLoadsNeitherDrawingNorNetworkLibraries)
{
    const QStringList needed = neededLibraries(QStringLiteral(CORVANA_CLI_PATH));
    // This guards the loop below, because an empty list would let every EXPECT_FALSE pass without
    // reading anything.
    ASSERT_TRUE(needed.contains(QStringLiteral("libQt6Core.so.6"))) << qPrintable(needed.join(' '));
    for (const QString& library : needed) {
        // A prefix match covers each versioned and related name, such as libQt6Gui.so.6 or
        // libGLX.so.0.
        EXPECT_FALSE(library.startsWith(QLatin1String("libQt6Gui")) || library.startsWith(QLatin1String("libQt6Svg")) ||
                     library.startsWith(QLatin1String("libQt6Network")) || library.startsWith(QLatin1String("libGL")) ||
                     library.startsWith(QLatin1String("libOpenGL")))
            << qPrintable(library);
    }
}

// Drawing and network commands are handed to corvana-cli-full next to the program; without it the
// command fails with a message naming the missing program, and nothing else is done.
TEST(CliStart, AHandedOnCommandWithoutTheFullProgramFailsWithAMessage)
{
    TestFolder folder;
    // The copy lives alone in a fresh folder, so any corvana-cli-full lookup beside the program
    // finds nothing.
    const QString lone = folder.file(QStringLiteral("corvana-cli"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(CORVANA_CLI_PATH), lone));
    QFile::setPermissions(lone, QFile::permissions(lone) | QFile::ExeUser);
    // A valid two-point curve gives the plot command real input, so its failure comes from the
    // missing program.
    const QString curve = folder.write(QStringLiteral("c.frd"), "20 80\n20000 80\n");
    for (const QStringList& command : {QStringList{"curve", "plot", curve, "--out", folder.file("p.png")},
                                       QStringList{"link", "dcx", "check"}}) {
        QProcess process;
        process.start(lone, command);
        ASSERT_TRUE(process.waitForFinished(30000));
        EXPECT_EQ(process.exitCode(), 1) << qPrintable(command.join(' '));
        // The expected path is inside the test folder, which shows the full program is looked for
        // beside the copy that actually ran.
        EXPECT_TRUE(QString::fromLocal8Bit(process.readAllStandardError())
                        .startsWith(QStringLiteral("error: this command needs ") + folder.file("corvana-cli-full")))
            << qPrintable(command.join(' '));
    }
    // The absent image confirms the plot command stopped before drawing anything.
    EXPECT_FALSE(QFile::exists(folder.file(QStringLiteral("p.png"))));
    // Commands that need neither still run.
    QProcess version;
    version.start(lone, {QStringLiteral("--help")});
    ASSERT_TRUE(version.waitForFinished(30000));
    EXPECT_EQ(version.exitCode(), 0);
}

} // namespace
