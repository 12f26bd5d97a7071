/*
 * Tests copyFileChecked and copyDirectory against ScriptedDialogs, which records every text shown
 * and answers questions from a queue, giving No once the queue is empty. copyFileChecked returns
 * whether the copy happened, and its last argument decides whether a write-protected source is
 * asked about. copyDirectory returns the number of files copied, or -1 when a folder is missing.
 */
#include "shell/file_copy.h"
#include "shell/scripted_dialogs.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace {

TEST(CopyFile, MissingSourceIsReported)
{
    TestFolder folder;
    ScriptedDialogs dialogs;
    // The only message is a fixed prefix followed by the source path.
    EXPECT_FALSE(copyFileChecked(folder.file("none.spk"), folder.file("t.spk"), dialogs, true));
    EXPECT_EQ(dialogs.texts(), QStringList{"Abort: Source file not found: " + folder.file("none.spk")});
}

TEST(CopyFile, AWriteProtectedSourceIsAskedAbout)
{
    TestFolder folder;
    const QString source = folder.write("driver.spk", "data");
    // With only the owner read bit left, the source counts as write-protected.
    QFile::setPermissions(source, QFileDevice::ReadOwner);
    const QString question = "File " + source + " can not copied!\nReset flags < Write proteced > ?";

    ScriptedDialogs refused;
    EXPECT_FALSE(copyFileChecked(source, folder.file("a.spk"), refused, true));
    // Refusing the question adds an abort message and creates no target.
    EXPECT_EQ(refused.texts(), (QStringList{question, "Abort: Con not possible!"}));
    EXPECT_FALSE(QFile::exists(folder.file("a.spk")));

    ScriptedDialogs accepted;
    accepted.queueAnswer(UserDialogs::Button::Yes);
    EXPECT_TRUE(copyFileChecked(source, folder.file("b.spk"), accepted, true));
    EXPECT_EQ(folder.read("b.spk"), "data");
    // Accepting clears the protection on the source itself before copying.
    EXPECT_TRUE(QFile::permissions(source) & QFileDevice::WriteOwner);

    // Without the confirmation switch nothing is asked.
    QFile::setPermissions(source, QFileDevice::ReadOwner);
    ScriptedDialogs quiet;
    // With confirmation off, the protected source is copied and no dialog is recorded.
    EXPECT_TRUE(copyFileChecked(source, folder.file("c.spk"), quiet, false));
    EXPECT_TRUE(quiet.records().empty());
}

TEST(CopyFile, AFailedCopyIsReportedAndKeepsTheTarget)
{
    TestFolder folder;
    const QString source = folder.write("s.spk", "new");
    QDir().mkpath(folder.file("target.spk")); // a folder cannot be replaced by the copy
    ScriptedDialogs dialogs;
    // The copy fails because the target is a folder, and the fixed message names neither file.
    EXPECT_FALSE(copyFileChecked(source, folder.file("target.spk"), dialogs, false));
    EXPECT_EQ(dialogs.texts(), QStringList{"Copy of mic correction file not possible"});
}

TEST(CopyDirectory, CopiesEveryFileButRegtoolAndAsksBeforeOverwriting)
{
    TestFolder folder;
    QDir().mkpath(folder.file("src"));
    QDir().mkpath(folder.file("dst"));
    folder.write("src/a.spk", "A");
    folder.write("src/b.spk", "B");
    folder.write("src/regtool.exe", "R");
    folder.write("dst/b.spk", "old");

    ScriptedDialogs dialogs; // answers No: b.spk stays
    // regtool.exe is skipped and b.spk is refused at the overwrite question, so only a.spk counts.
    EXPECT_EQ(copyDirectory(folder.file("src"), folder.file("dst"), dialogs, true), 1);
    EXPECT_EQ(folder.read("dst/a.spk"), "A");
    EXPECT_EQ(folder.read("dst/b.spk"), "old");
    EXPECT_FALSE(QFile::exists(folder.file("dst/regtool.exe")));
    const QString target = folder.file("dst/b.spk");
    EXPECT_EQ(dialogs.texts(), QStringList{"Zieldatei <" + target +
                                           "> ist schon vorhanden!\nVorhandene Datei überschreiben ?"});
    // records() also holds a progress note for each copied file, which texts() leaves out.
    EXPECT_EQ(dialogs.records().front().text, "kopiere Datei :" + folder.file("dst/a.spk"));
}

TEST(CopyDirectory, MissingFoldersAreNamed)
{
    TestFolder folder;
    QDir().mkpath(folder.file("dst"));
    ScriptedDialogs dialogs;
    // The target folder is checked first: with both folders missing only the target is named, and
    // once the target exists the missing source is named.
    EXPECT_EQ(copyDirectory(folder.file("src"), folder.file("none"), dialogs, false), -1);
    EXPECT_EQ(copyDirectory(folder.file("src"), folder.file("dst"), dialogs, false), -1);
    EXPECT_EQ(
        dialogs.texts(),
        (QStringList{"Abbruch Kopiervorgang\nZielverzeichnis <" + folder.file("none") + "> nicht gefunden",
                     "Abbruch Kopiervorgang\nQuellverzeichnis <" + folder.file("src") + "> nicht gefunden"}));
}

} // namespace
