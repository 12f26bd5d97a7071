/*
 * Checks the shell's text and path helpers on Windows and Unix style paths alike. It covers
 * upper-casing with umlauts spelled out, shortening paths for display, fixed-width fields and
 * decimal marks. It also covers separators, relative file references, file dates and the current
 * folder.
 */
#include "shell/path_helpers.h"
#include "shell/text_helpers.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <QDir>

namespace {

TEST(TextHelpers, FoldUmlautsUpper)
{
    // Only the German letters are folded; é passes through without being upper-cased.
    EXPECT_EQ(FoldUmlautsUpper(QStringLiteral("Lautsprecher Größe ÄÖÜ äöü ß-12é")),
              QStringLiteral("LAUTSPRECHER GROESSE AEOEUE AEOEUE SS-12é"));
    // A 300-letter input comes back as 255 characters, so the result is capped at that length.
    EXPECT_EQ(FoldUmlautsUpper(QString(300, 'a')).size(), 255);
}

TEST(TextHelpers, ShortenPathForDisplay)
{
    struct Case {
        const char* path;
        int width;
        const char* expected;
    } cases[] = {
        {"C:\\Daten\\Corvana\\project\\Standbox.pr", 40, "C:\\Daten\\Corvana\\project\\Standbox.pr"},
        {"C:\\Daten\\Corvana\\project\\Standbox.pr", 25, "C:\\Daten\\Co...\\Standbox.pr"},
        {"/home/anna/Corvana/crossover/tweeter.fwd", 24, "/home/anna.../tweeter.fwd"},
        {"/x/averyveryverylongname.fwd", 10, "/x/averyve"},
        {"nofolderatall_long_name.fwd", 10, "nofolderat"},
    };
    // Paths that are too long keep their start and the file name, with "..." between them; when
    // even that leaves no room, the text is simply cut to the width, as the last two cases show.
    for (const Case& c : cases)
        EXPECT_EQ(ShortenPathForDisplay(QString::fromUtf8(c.path), c.width), QString::fromUtf8(c.expected))
            << c.path;
}

TEST(TextHelpers, FixedWidthAndDecimalMarks)
{
    EXPECT_EQ(fixedWidthField("abc", 5), "abc  ");
    EXPECT_EQ(fixedWidthField("abcdef", 4), "abcd");
    EXPECT_EQ(fixedWidthField("abc", 0), "");
    EXPECT_EQ(replaceDecimalMarks("1,5 und 2.5", '#'), "1#5 und 2#5");
}

TEST(PathHelpers, SeparatorsFromEitherSystem)
{
    EXPECT_EQ(IncludeTrailingBackslash("/a/b"), "/a/b/");
    EXPECT_EQ(IncludeTrailingBackslash("C:\\x\\"), "C:\\x\\");
    EXPECT_EQ(IncludeTrailingBackslash(""), "");
    // The extension is cut at the first dot of the name, so "box.v2.geh" gives "box".
    EXPECT_EQ(FileNameWithoutExtension("C:\\proj\\box.v2.geh"), "box");
    EXPECT_EQ(FileNameWithoutExtension("/proj/readme"), "readme");
    EXPECT_EQ(directoryPart("C:\\proj\\box.geh"), "C:\\proj\\");
    EXPECT_EQ(directoryPart("box.geh"), "");
}

TEST(PathHelpers, RelativeFileReference)
{
    EXPECT_EQ(relativeFileReference("/docs/proj/way1.fwd", "/docs/proj/"), "way1.fwd");
    EXPECT_EQ(relativeFileReference("/docs/proj/way1.fwd", "/docs/proj"), "way1.fwd");
    // A path outside the base, in either style, comes back unchanged; a bare name is joined to the
    // base with a forward slash.
    EXPECT_EQ(relativeFileReference("/other/way1.fwd", "/docs/proj"), "/other/way1.fwd");
    EXPECT_EQ(relativeFileReference("D:\\speaker\\way1.fwd", "/docs/proj"), "D:\\speaker\\way1.fwd");
    EXPECT_EQ(relativeFileReference("way1.fwd", "/docs/proj"), "/docs/proj/way1.fwd");
}

TEST(PathHelpers, FileDateIsZeroForMissingFiles)
{
    TestFolder folder;
    const QString file = folder.write("a.txt", "x");
    // A written file has a date above this lower bound; a missing file and a folder both give
    // zero.
    EXPECT_GT(fileDate(file), 1600000000);
    EXPECT_EQ(fileDate(folder.file("missing.txt")), 0);
    EXPECT_EQ(fileDate(folder.path()), 0);
}

TEST(PathHelpers, CurrentDirectoryGetsASeparator)
{
    const QString saved = QDir::currentPath();
    QDir::setCurrent("/");
    EXPECT_EQ(currentDirectoryWithSeparator(), "/");
    QDir::setCurrent("/tmp");
    EXPECT_EQ(currentDirectoryWithSeparator(), "/tmp/");
    // The working folder is shared by the whole process, so it is put back for the tests that
    // follow.
    QDir::setCurrent(saved);
}

} // namespace
