/*
 * Tests the enclosure file: a text file with a [Header] section and one numbered section per slot,
 * CR LF line ends, and numbers written with the current locale's decimal separator. threeSlots
 * builds a document with a deleted middle slot. The tests check the exact bytes written, a
 * German-to-English round trip with the rounding the reader applies, a full set of fifty slots,
 * and the result codes and single messages of ReadEnclosureFile and DateiOpen for missing, old and
 * faulty files. A last test checks that the command-line "enclosure show" prints the read document
 * as one JSON line.
 */
#include "enclosure/enclosure_document.h"
#include "shell/ini_file.h"
#include "shell/scripted_dialogs.h"

#include "test_support.h"

#include <gtest/gtest.h>

namespace {

// Fixture with a temporary folder and scripted dialogs; threeSlots gives each test the same
// three-slot document.
class EnclosureFileTest : public ::testing::Test {
protected:
    EnclosureDocument threeSlots()
    {
        EnclosureDocument d;
        d.BoxHeight = 100;
        d.BoxWidth = 25;
        d.BoxDepth = 30;
        d.BoxPanelThickness = 2.2f;
        d.BoxMaterial = "MDF-19";
        // BoxCost is text, not a number: "41,37" is written and read back unchanged, even when
        // read under an English locale.
        d.BoxCost = "41,37";
        d.DrawScale = 5;
        d.slot(d.takeNewObjectSlot()) = defaultEnclosureObject(EnclosureObjectType::ConeRound);
        d.slot(1).xp = 12.5f;
        d.slot(1).yp = 20;
        d.slot(d.takeNewObjectSlot()) = defaultEnclosureObject(EnclosureObjectType::TweeterRound);
        d.slot(d.takeNewObjectSlot()) = defaultEnclosureObject(EnclosureObjectType::VolumeLimiter);
        d.slot(3).DBTag = "SPAN-16";
        d.slot(3).byGehSeite = 2;
        // Selects slot 2 for deleteCurrentObject. The tests expect the slot to be emptied (Typ 0)
        // with ElementCount still 3 and slot 3 unmoved, so deleting does not renumber the later
        // slots.
        d.CurrentElement = 2;
        d.deleteCurrentObject();
        return d;
    }

    TestFolder folder;
    ScriptedDialogs dialogs;
};

TEST_F(EnclosureFileTest, WritesTheDescribedLayout)
{
    LocaleScope german(LocaleScope::german());
    EnclosureDocument d = threeSlots();
    ASSERT_TRUE(WriteEnclosureFile(folder.file("box.geh"), d));
    const QByteArray bytes = folder.read("box.geh");
    // Header sizes are written with two decimals and X/Y with four, all with commas under the
    // German locale, and Build=23001 is written. A=15, B=21 and C=5 are the ConeRound defaults,
    // since the fixture does not set them.
    EXPECT_TRUE(bytes.startsWith(
        "[Header]\r\nBuild=23001\r\nH\xF6he=100,00\r\nBreite=25,00\r\nTiefe=30,00\r\nHolz=2,20\r\n"
        "Holztyp=MDF-19\r\nHolzpreis=41,37\r\nFaktor=5\r\n"
        "[1]\r\nX=12,5000\r\nY=20,0000\r\nTyp=4\r\nA=15,00\r\nB=21,00\r\nC=5,00\r\nD=0,00\r\n"
        "E=0,00\r\nHolztyp=\r\nFront=0\r\n[2]\r\nX=1,0000\r\n"))
        << bytes.constData();
    EXPECT_TRUE(bytes.contains("[2]\r\nX=1,0000\r\nY=0,0000\r\nTyp=0\r\n"));
    EXPECT_TRUE(bytes.endsWith("Holztyp=SPAN-16\r\nFront=2\r\n"));
}

// Written under German, read under English, so the reader must accept a comma decimal whatever the
// locale. The reader rounds the header sizes to whole centimetres (99.6 → 100) and X to one
// decimal (12.3456 → 12.3). After reading, activ is false even for a filled slot.
TEST_F(EnclosureFileTest, RoundTripAcrossLocalesWithTheReadRoundings)
{
    {
        LocaleScope german(LocaleScope::german());
        EnclosureDocument d = threeSlots();
        d.BoxHeight = 99.6f;
        d.slot(1).xp = 12.3456f;
        ASSERT_TRUE(WriteEnclosureFile(folder.file("box.geh"), d));
    }
    LocaleScope english(LocaleScope::english());
    EnclosureDocument back;
    ASSERT_EQ(ReadEnclosureFile(folder.file("box.geh"), back), EnclosureReadResult::Ok);
    EXPECT_EQ(back.BoxHeight, 100.0f); // whole centimetres
    EXPECT_FLOAT_EQ(back.slot(1).xp, 12.3f);
    EXPECT_FLOAT_EQ(back.BoxPanelThickness, 2.2f);
    EXPECT_EQ(back.ElementCount, 3);
    EXPECT_EQ(back.slot(2).Typ, 0);
    EXPECT_EQ(back.slot(3).Typ, EnclosureObjectType::VolumeLimiter);
    EXPECT_EQ(back.slot(3).DBTag, "SPAN-16");
    EXPECT_EQ(back.slot(3).byGehSeite, 2);
    EXPECT_FALSE(back.slot(3).activ);
    EXPECT_EQ(back.BoxCost, "41,37");
}

// Fills all fifty slots, each with yp equal to its slot number, so checking slot 50 shows that the
// last section was read too.
TEST_F(EnclosureFileTest, FiftyObjectsReadBackCompletely)
{
    EnclosureDocument d;
    for (int i = 1; i <= 50; ++i) {
        d.slot(d.takeNewObjectSlot()) = defaultEnclosureObject(EnclosureObjectType::CutoutRound);
        d.slot(i).yp = static_cast<float>(i);
    }
    EXPECT_EQ(d.takeNewObjectSlot(), 50); // full: the last slot
    ASSERT_TRUE(WriteEnclosureFile(folder.file("full.geh"), d));
    EnclosureDocument back;
    ASSERT_EQ(ReadEnclosureFile(folder.file("full.geh"), back), EnclosureReadResult::Ok);
    EXPECT_EQ(back.ElementCount, 50);
    EXPECT_EQ(back.slot(50).yp, 50.0f);
}

TEST_F(EnclosureFileTest, ResultCodesAndMessages)
{
    // content is null (QByteArray{}) when no file should be created. isNull, unlike isEmpty, keeps
    // this apart from an empty file.
    struct Case {
        const char* name;
        QByteArray content; // empty: no file
        EnclosureReadResult result;
        const char* message;
    } cases[] = {
        {"missing", {}, EnclosureReadResult::Missing, "Can not find enclosure file"},
        {"old", "[Header]\r\nBuild=22999\r\nH\xF6he=50\r\n", EnclosureReadResult::OldVersion,
         "Enclosure file version not supported (old version)"},
        {"no build", "[Header]\r\nH\xF6he=50\r\n", EnclosureReadResult::OldVersion,
         "Enclosure file version not supported (old version)"},
        {"bad number", "[Header]\r\nBuild=23000\r\nH\xF6he=50\r\n[1]\r\nTyp=4\r\n[2]\r\nX=zwei\r\n",
         EnclosureReadResult::Faulty, "Error read enclosure file"},
        {"type range", "[Header]\r\nBuild=23000\r\nH\xF6he=50\r\n[1]\r\nTyp=300\r\n",
         EnclosureReadResult::Faulty, "Error read enclosure file"},
    };
    // For each case DateiOpen must return false with exactly one message, and ReadEnclosureFile
    // must return the code. Build 22999, or no Build key, counts as old. A non-number X, or Typ
    // 300, in a later section counts as faulty. The old cases also contain Höhe=50 but leave 77,
    // so the version check runs before any header value is applied. A faulty file keeps the 50
    // that was read before the failure.
    for (const Case& c : cases) {
        EnclosureDocument d;
        d.BoxHeight = 77;
        const QString file =
            c.content.isNull() ? folder.file("nothing.geh") : folder.write("case.geh", c.content);
        ScriptedDialogs messages;
        EXPECT_FALSE(DateiOpen(file, d, messages)) << c.name;
        EXPECT_EQ(messages.texts(), QStringList{c.message}) << c.name;
        EXPECT_EQ(ReadEnclosureFile(file, d), c.result) << c.name;
        // Refused files change nothing; a faulty one keeps what was read before the failure.
        EXPECT_EQ(d.BoxHeight, c.result == EnclosureReadResult::Faulty ? 50.0f : 77.0f) << c.name;
    }
    // A build of 23000 loads; a point decimal reads in a comma locale.
    LocaleScope german(LocaleScope::german());
    EnclosureDocument d;
    // A fresh document loaded from a header holding only Build and Holz ends with BoxHeight 10 and
    // DrawScale 3 for the keys the file lacks. The point decimal 2.20 is read under the German
    // locale.
    ASSERT_TRUE(DateiOpen(folder.write("ok.geh", "[Header]\r\nBuild=23000\r\nHolz=2.20\r\n"), d, dialogs));
    EXPECT_FLOAT_EQ(d.BoxPanelThickness, 2.2f);
    EXPECT_EQ(d.BoxHeight, 10.0f);
    EXPECT_EQ(d.DrawScale, 3);
}

// show reads the file and prints one JSON line: header fields, then one object per slot up to
// ElementCount. Numbers are printed in short form (100, not 100,00), and BoxCost stays a string.
// Slot 2 has only Typ=0 in the file, so all its other fields print as 0.
TEST(CliEnclosure, ShowPrintsEverySlot)
{
    TestFolder folder;
    const QString file =
        folder.write("b.geh", "[Header]\r\nBuild=23001\r\nH\xF6he=100,00\r\nBreite=25,00\r\nTiefe=30,00\r\n"
                              "Holz=2,20\r\nHolztyp=MDF\r\nHolzpreis=41,37\r\nFaktor=5\r\n[1]\r\nX=12,5\r\n"
                              "Y=20\r\nTyp=4\r\nA=15\r\nB=21\r\nC=5\r\n[2]\r\nTyp=0\r\n");
    const CliResult r = runCorvanaCli({"enclosure", "show", file});
    ASSERT_EQ(r.status, 0) << qPrintable(r.err);
    EXPECT_EQ(
        r.out,
        "{\"BoxHeight\":100,\"BoxWidth\":25,\"BoxDepth\":30,\"BoxPanelThickness\":2.2,\"BoxMaterial\":"
        "\"MDF\","
        "\"BoxCost\":\"41,37\",\"DrawScale\":5,\"ElementCount\":2,\"Elements\":["
        "{\"slot\":1,\"xp\":12.5,\"yp\":20,\"Typ\":4,\"A\":15,\"B\":21,\"C\":5,\"D\":0,\"E\":0,\"DBTag\":"
        "\"\","
        "\"byGehSeite\":0},"
        "{\"slot\":2,\"xp\":0,\"yp\":0,\"Typ\":0,\"A\":0,\"B\":0,\"C\":0,\"D\":0,\"E\":0,\"DBTag\":\"\","
        "\"byGehSeite\":0}]}\n");
    const CliResult old =
        runCorvanaCli({"enclosure", "show", folder.write("o.geh", "[Header]\r\nBuild=1\r\n")});
    // A refused file gives exit status 1 and the read message on stderr, prefixed "error: ".
    EXPECT_EQ(old.status, 1);
    EXPECT_EQ(old.err, "error: Enclosure file version not supported (old version)\n");
}

} // namespace
