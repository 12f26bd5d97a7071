#include "links/view_mess_data.h"

#include "shell/scripted_dialogs.h"

#include "line_peer.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QFile>
#include <QThread>

#include <csignal>

// Starting the measurement program with a file, with a harmless script standing in for it: it
// appends its process id and its argument to a log and idles until it is ended.

namespace {

class ViewMessDataPeer : public testing::Test {
protected:
    void SetUp() override
    {
        ensureCoreApplication();
        log = folder.file(QStringLiteral("started.log"));
        program = folder.write(QStringLiteral("akustra-stand-in.sh"), "#!/bin/sh\necho \"$$ $1\" >> '" +
                                                                          log.toUtf8() +
                                                                          "'\nwhile :; do sleep 0.2; done\n");
        QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        measurement = folder.write(QStringLiteral("box 1.tes"), "measurement");
    }
    void TearDown() override { endProcesses(processesOfProgram(QStringLiteral("akustra-stand-in.sh"))); }

    // The log lines once `count` of them are there (at most five seconds).
    QStringList logLines(int count)
    {
        QDeadlineTimer deadline(5000);
        QStringList lines;
        while (!deadline.hasExpired()) {
            lines =
                QString::fromUtf8(folder.read(QStringLiteral("started.log"))).split('\n', Qt::SkipEmptyParts);
            if (lines.size() >= count)
                break;
            QThread::msleep(10);
        }
        return lines;
    }

    TestFolder folder;
    ScriptedDialogs dialogs;
    QString log;
    QString program;
    QString measurement;
};

TEST_F(ViewMessDataPeer, MissingProgramOrFileIsReported)
{
    const QString noProgram = folder.file(QStringLiteral("none.sh"));
    EXPECT_FALSE(ViewMessData(noProgram, measurement, dialogs));
    const QString noFile = folder.file(QStringLiteral("none.tes"));
    EXPECT_FALSE(ViewMessData(program, noFile, dialogs));
    EXPECT_EQ(dialogs.texts(),
              (QStringList{"Measuring software not found! Check input from setup." + noProgram,
                           "Measuring file not found! File: " + noFile}));
    EXPECT_FALSE(QFile::exists(log));
}

TEST_F(ViewMessDataPeer, ARunningInstanceIsEndedBeforeTheFileIsShown)
{
    ASSERT_TRUE(ViewMessData(program, measurement, dialogs));
    const QStringList first = logLines(1);
    ASSERT_EQ(first.size(), 1);
    const qint64 firstPid = first[0].section(' ', 0, 0).toLongLong();
    EXPECT_EQ(first[0].section(' ', 1), measurement);
    EXPECT_TRUE(processesOfProgram(QStringLiteral("akustra-stand-in.sh")).contains(firstPid));

    const QString second = folder.write(QStringLiteral("box 2.tes"), "measurement");
    ASSERT_TRUE(ViewMessData(program, second, dialogs));
    const QStringList both = logLines(2);
    ASSERT_EQ(both.size(), 2);
    EXPECT_EQ(both[1].section(' ', 1), second);
    const qint64 secondPid = both[1].section(' ', 0, 0).toLongLong();
    // (A child forked for the script's sleep may show for a moment under the script's name.)
    const QList<qint64> running = processesOfProgram(QStringLiteral("akustra-stand-in.sh"));
    EXPECT_TRUE(running.contains(secondPid));
    EXPECT_FALSE(running.contains(firstPid));
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

} // namespace
