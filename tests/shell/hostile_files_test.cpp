// Reading files the user did not mean, or that were made to hurt: only regular files of a
// bounded size are read, and INI files are written back without losing what the program does not
// own.

#include "shell/config_store.h"
#include "shell/file_copy.h"
#include "shell/ini_file.h"
#include "shell/input_file.h"
#include "shell/scripted_dialogs.h"

#include "test_support.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>

#include <sys/stat.h>

namespace {

TEST(InputFile, OnlyRegularFilesOfBoundedSize)
{
    TestFolder folder;
    const QString small = folder.write("small.txt", "12345");
    const QString pipe = folder.file("pipe");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString link = folder.file("zero-link");
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), link));
    using S = InputFileRead::Status;
    struct Case {
        QString path;
        qint64 limit;
        S status;
        const char* message; // part of the message; nullptr: none
    } cases[] = {
        {small, 5, S::Ok, nullptr},
        {small, 4, S::TooLarge, "is larger than the 4 bytes allowed for this kind of file."},
        {folder.file("missing.txt"), 10, S::Missing, nullptr},
        {QStringLiteral("/dev/zero"), 10, S::NotRegular, "is not a regular file"},
        {QStringLiteral("/dev/null"), 10, S::NotRegular, "is not a regular file"},
        {pipe, 10, S::NotRegular, "is not a regular file"},
        {link, 10, S::NotRegular, "is not a regular file"},
        {folder.path(), 10, S::NotRegular, "(a folder, device or pipe) and is not read."},
    };
    for (const Case& c : cases) {
        const InputFileRead read = readInputFile(c.path, c.limit);
        EXPECT_EQ(read.status, c.status) << qPrintable(c.path);
        EXPECT_EQ(inputFileProblem(c.path, c.limit).isEmpty(), c.message == nullptr) << qPrintable(c.path);
        if (c.message) {
            EXPECT_TRUE(read.error.startsWith(c.path + " ")) << qPrintable(read.error);
            EXPECT_TRUE(read.error.contains(c.message)) << qPrintable(read.error);
        }
    }
    EXPECT_EQ(readInputFile(small, 5).bytes, "12345");
}

// The imports copy files the user names: a device is refused, not copied without end.
TEST(InputFile, CopyingADeviceIsRefused)
{
    TestFolder folder;
    QDir().mkpath(folder.path());
    ScriptedDialogs dialogs;
    EXPECT_FALSE(copyFileChecked(QStringLiteral("/dev/zero"), folder.file("t.spk"), dialogs, false));
    EXPECT_EQ(dialogs.texts(), QStringList{"Abort: Source file not found: /dev/zero"});
    EXPECT_FALSE(QFileInfo::exists(folder.file("t.spk")));
}

TEST(InputFile, ControlCharactersAreDropped)
{
    const struct {
        QString in, out;
    } cases[] = {
        {"W 170 S", "W 170 S"},
        {"W1\x1b]2;title\x07\x1b[2J", "W1]2;title[2J"},
        {QString("a") + QChar(0x9b) + "b" + QChar(0x7f) + "c\td\r\n", "abcd"},
        {"Grüße – Ω", "Grüße – Ω"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(withoutControlCharacters(c.in), c.out);
}

// Written back, a file keeps every line the writer did not change, as the profile functions do.
TEST(IniFileHostile, LinesNotOwnedAreKept)
{
    const QString original = QStringLiteral("; comment first\r\n"
                                            "stray=before any section\r\n"
                                            "[System]\r\n"
                                            "UserId = \"CAFE\"  \r\n"
                                            "\r\n"
                                            "; a note\r\n"
                                            "Waehrung=EUR\r\n"
                                            "userid=repeated key\r\n"
                                            "[Other]\r\n"
                                            "x=1\r\n"
                                            "[SYSTEM]\r\n"
                                            "Waehrung=repeated section\r\n");
    struct Case {
        const char* what;
        std::function<void(IniFile&)> edit;
        QString expected;
    } cases[] = {
        {"unchanged", [](IniFile&) {}, original},
        {"same value written", [](IniFile& ini) { ini.writeString("System", "UserId", "CAFE"); }, original},
        {"one value changed", [](IniFile& ini) { ini.writeString("system", "WAEHRUNG", "CHF"); },
         QString(original).replace("Waehrung=EUR\r\n", "Waehrung=CHF\r\n")},
        {"keys and sections added",
         [](IniFile& ini) {
             ini.writeString("Other", "y", "2");
             ini.writeString("New", "z", "3");
         },
         QString(original).replace("x=1\r\n", "x=1\r\ny=2\r\n") + "[New]\r\nz=3\r\n"},
    };
    for (const Case& c : cases) {
        IniFile ini = IniFile::parse(original);
        c.edit(ini);
        EXPECT_EQ(ini.toText(), c.expected) << c.what;
    }
    // What is found is what Windows finds: the first section and key, without quotes and blanks.
    const IniFile ini = IniFile::parse(original);
    EXPECT_EQ(ini.value("System", "UserId"), "CAFE");
    EXPECT_EQ(ini.value("System", "Waehrung"), "EUR");
    EXPECT_FALSE(ini.hasKey("System", "stray"));
    EXPECT_EQ(ini.sectionNames(), QStringList({"System", "Other"}));
    EXPECT_EQ(ini.keyNames("System"), QStringList({"UserId", "Waehrung"}));
}

// The configuration: reading never writes; writing keeps comments, unknown sections and keys and
// the file's encoding.
TEST(IniFileHostile, ConfigurationKeepsWhatItDoesNotOwn)
{
    TestFolder folder;
    const QByteArray original =
        "; Hand-written notes \xfc\r\n[System]\r\nUserId=CAFE\r\n[Mine]\r\nkey = kept \r\n";
    const QString file = folder.write("Corvana2.ini", original);
    {
        ConfigStore store;
        store.openKey(file);
        EXPECT_EQ(store.readString("System", "UserId", ""), "CAFE");
        EXPECT_EQ(store.readString("Web", "Missing", "fallback"), "fallback"); // a section it lacks
        EXPECT_TRUE(store.closeKey());
    }
    QFile read(file);
    ASSERT_TRUE(read.open(QIODevice::ReadOnly));
    EXPECT_EQ(read.readAll(), original) << "a read wrote the file";
    read.close();
    {
        ConfigStore store;
        store.openKey(file);
        store.writeString("System", "UserId", "BEEF");
        EXPECT_TRUE(store.closeKey());
    }
    ASSERT_TRUE(read.open(QIODevice::ReadOnly));
    EXPECT_EQ(read.readAll(),
              "; Hand-written notes \xfc\r\n[System]\r\nUserId=BEEF\r\n[Mine]\r\nkey = kept \r\n");
}

// A configuration name that is no regular file is read as empty and never replaced.
TEST(IniFileHostile, ConfigurationOnADeviceIsNeverReplaced)
{
    TestFolder folder;
    const QString link = folder.file("Corvana2.ini");
    QDir().mkpath(folder.path());
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/null"), link));
    ConfigStore store;
    store.openKey(link);
    EXPECT_TRUE(store.lastError().contains("is not a regular file"));
    store.writeString("System", "UserId", "X");
    store.closeKey();
    EXPECT_TRUE(QFileInfo(link).isSymLink());
}

// Many keys and sections read in linear time; the figures are in bench/RESULTS.md. Here: the
// result is right for a file of thousands of keys and sections.
TEST(IniFileHostile, ManyKeysAndSections)
{
    QString text;
    for (int s = 0; s < 200; ++s) {
        text += QStringLiteral("[S%1]\r\n").arg(s);
        for (int k = 0; k < 200; ++k)
            text += QStringLiteral("Key%1=%2\r\n").arg(k).arg(s * 1000 + k);
    }
    const IniFile ini = IniFile::parse(text);
    EXPECT_EQ(ini.sectionNames().size(), 200);
    EXPECT_EQ(ini.readInteger("s199", "KEY199", -1), 199199);
    EXPECT_EQ(ini.toText(), text);
}

} // namespace
