/*
 * Tests IniFile, the Windows-1252 codec and writeFileAtomically. IniFile matches section and key
 * names without case and uses only the first occurrence of each. Writes keep the first spelling
 * given and produce CRLF lines, and toBytes with load round-trips text through Windows-1252.
 * writeFileAtomically leaves the old file unchanged whenever it reports failure.
 */
#include "shell/atomic_file.h"
#include "shell/ini_file.h"
#include "shell/win1252_codec.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <QFile>

namespace {

TEST(IniFile, NamesWithoutCaseAndTheFirstOccurrenceWins)
{
    const IniFile ini = IniFile::parse(QStringLiteral("[Main]\r\nBuild=200500\r\nbuild=1\r\n"
                                                      "[main]\r\nBuild=2\r\nOther=x\r\n"
                                                      "[3,2]\r\n Info = a=b \r\n"));
    // The second Build key and the whole repeated [main] section are ignored, so 200500 is found.
    EXPECT_EQ(ini.readString("MAIN", "BUILD", "-"), "200500");
    EXPECT_FALSE(ini.hasKey("Main", "Other")); // keys of a repeated section are never seen
    // The value is split at the first '=' only and then trimmed, so ' a=b ' reads as a=b.
    EXPECT_EQ(ini.readString("3,2", "info", "-"), "a=b");
    EXPECT_EQ(ini.readString("3,2", "missing", "dflt"), "dflt");
    EXPECT_EQ(ini.readString("none", "Info", "dflt"), "dflt");
}

TEST(IniFile, IntegersFollowTheProfileRules)
{
    const IniFile ini = IniFile::parse(QStringLiteral("[S]\nA=42\nB=0x1F\nC=4x\nD=\nE=-7\nF=99999999999\n"));
    EXPECT_EQ(ini.readInteger("S", "A", 0), 42);
    // A 0x prefix is read as hex, so 0x1F gives 31; trailing text, an empty value and a number too
    // large for an int each give the default.
    EXPECT_EQ(ini.readInteger("S", "B", 0), 31);
    EXPECT_EQ(ini.readInteger("S", "C", 5), 5);
    EXPECT_EQ(ini.readInteger("S", "D", 5), 5);
    EXPECT_EQ(ini.readInteger("S", "E", 0), -7);
    EXPECT_EQ(ini.readInteger("S", "F", 3), 3);
}

TEST(IniFile, WritesSectionsAndKeysInTheOrderGivenWithCrLf)
{
    IniFile ini;
    ini.writeString("Simu", "R", "4");
    ini.writeString("Main", "Build", "200500");
    ini.writeString("simu", "Re", "3,2");
    ini.writeString("SIMU", "r", "8");
    // Writes to simu and SIMU update the first section and key spelling, so R holds 8 and the
    // names stay as first written.
    EXPECT_EQ(ini.toText(), "[Simu]\r\nR=8\r\nRe=3,2\r\n[Main]\r\nBuild=200500\r\n");
    // A line break in a value would start a new line, read as a key of its own.
    ini.writeString("Main", "Info", "erste\r\nzweite\nDritte=3");
    // Line breaks are replaced by blanks on write, so the whole text stays one value and no Dritte
    // key appears.
    EXPECT_EQ(IniFile::parse(ini.toText()).readString("Main", "Info", ""), "erste zweite Dritte=3");
    EXPECT_FALSE(IniFile::parse(ini.toText()).hasKey("Main", "Dritte"));
}

TEST(IniFile, Windows1252RoundTripThroughAFile)
{
    TestFolder folder;
    IniFile ini;
    ini.writeString("1,1", "Einheit", QStringLiteral("µF"));
    ini.writeString("1,1", "Info", QStringLiteral("Kondensator für 3 € — \u4e2d"));
    const QString path = folder.file("x.fwd");
    ASSERT_TRUE(writeFileAtomically(path, ini.toBytes()).ok);
    const QByteArray bytes = folder.read("x.fwd");
    EXPECT_TRUE(bytes.contains("Einheit=\xB5"
                               "F\r\n"));
    // µ, ü, € and the dash each map to one code-page byte; the CJK character has none and becomes
    // '?', which is also what reads back.
    EXPECT_TRUE(bytes.contains("f\xFCr 3 \x80 \x97 ?")); // outside the code page: '?'
    const IniFile back = IniFile::load(path);
    EXPECT_EQ(back.readString("1,1", "Einheit", ""), QStringLiteral("µF"));
    EXPECT_EQ(back.readString("1,1", "Info", ""), QStringLiteral("Kondensator für 3 € — ?"));
}

TEST(Windows1252, EveryByteDecodesAndEncodesBack)
{
    QByteArray all;
    // Byte 0 is left out; the other 255 bytes must survive a decode and an encode unchanged.
    for (int b = 1; b < 256; ++b)
        all.append(static_cast<char>(b));
    EXPECT_EQ(encodeWindows1252(decodeWindows1252(all)), all);
}

TEST(AtomicFile, AFailedWriteKeepsTheOldFile)
{
    TestFolder folder;
    const QString path = folder.write("keep.ini", "old");
    // A folder standing where the temporary file would be renamed to cannot be replaced.
    QDir().mkpath(folder.file("dir.ini"));
    // The target is a folder, so the final replacement fails and ok is false.
    const auto failed = writeFileAtomically(folder.file("dir.ini"), "new");
    EXPECT_FALSE(failed.ok);
    // A target below a regular file cannot even be created, also not by root.
    EXPECT_FALSE(writeFileAtomically(folder.file("keep.ini/sub.ini"), "new").ok);
    // Neither failure touched keep.ini; only the successful write below replaces it.
    EXPECT_EQ(folder.read("keep.ini"), "old");
    EXPECT_TRUE(writeFileAtomically(path, "new").ok);
    EXPECT_EQ(folder.read("keep.ini"), "new");
}

} // namespace
