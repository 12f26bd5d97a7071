/*
 * Round-trip tests for the project file. writeProject stores a ProjectDocument as the INI sections
 * LSP1 to LSP5, Gehaeuse, Messung, EQ, Projekt, Info and Kosten, and readProject fills a document
 * back from them. IniFile inspects the raw sections, keys and bytes between the two steps. The
 * fixture builds a two-way document whose unused ways are named "?". The tests then check section
 * and key order, locale-dependent number text, byte-identical rewrites, where ways and notes are
 * cut off, the message shown for bad or absent files, and the JSON that the CLI prints for a
 * project.
 */
#include "project/project_document.h"
#include "shell/ini_file.h"
#include "shell/scripted_dialogs.h"

#include "test_support.h"

#include <gtest/gtest.h>

namespace {

class ProjectFileTest : public ::testing::Test {
protected:
    ProjectDocument twoWayProject()
    {
        ProjectDocument p;
        // Fields not set below keep their cleared values. The first test shows this: ways 3 to 5
        // are later written with Geh-Typ 255.
        p.clearValues();
        // Each way gets "?" so that all five LSP sections are written, because writing stops at
        // the first way with an empty name (see WaysAreWrittenUpToTheFirstWithoutAName).
        for (int way = 1; way <= ProjectDocument::wayCount; ++way)
            p.ways[way].LSPBezeichnung = "?";
        p.ways[1].LSPBezeichnung = "W17 Tieftöner";
        p.ways[1].FWDatei = "tief.fwd";
        p.ways[1].Dateiname = "/mess/w17.frd";
        // 35.25 is written with one decimal, as "35,3" under the German locale, and reads back as
        // 35.3. The round trip of this value is therefore not exact.
        p.ways[1].Gehaeuse.Volumen = 35.25f;
        p.ways[1].Gehaeuse.Typ = 1;
        p.ways[1].Gehaeuse.Boxdaten = "Port: 7 cm";
        p.ways[1].Wandler.Typ = "WOOFER170";
        p.ways[2].LSPBezeichnung = "H25 Hochtöner";
        p.ways[2].Wandler.Typ = "TWEETER25";
        p.enclosureFile = "standbox.geh";
        p.measurementFile = "box.frd";
        p.eqLeft = "links.eqs";
        p.eqRight = "rechts.eqs";
        p.folder = "/home/anna/Lautsprecher/";
        p.notes = QStringList{"Zweiwege-Standbox", "Weiche nach Messung"};
        // The first row holds the column captions. The four rows of three cells become the SPcr
        // keys of Kosten, with c the column and r the row, so "Summe" is SP30.
        p.costTable = {{"Teil", "Menge", "Summe"},
                       {"Tieftöner", "1", "89,00"},
                       {"Hochtöner", "1", "45,00"},
                       {"Holz", "2", "30,00"}};
        return p;
    }

    TestFolder folder;
    ScriptedDialogs dialogs;
};

TEST_F(ProjectFileTest, WritesTheSectionsInOrderAndReadsThemBack)
{
    // Writing under German gives decimal commas. Reading later under English checks that the
    // reader does not follow the current locale.
    LocaleScope german(LocaleScope::german());
    const QString file = folder.file("Standbox.pr");
    ASSERT_TRUE(writeProject(file, twoWayProject(), dialogs));
    const IniFile ini = IniFile::load(file);
    EXPECT_EQ(ini.sectionNames(), (QStringList{"LSP1", "LSP2", "LSP3", "LSP4", "LSP5", "Gehaeuse", "Messung",
                                               "EQ", "Projekt", "Info", "Kosten"}));
    EXPECT_EQ(ini.keyNames("LSP1"),
              (QStringList{"Treiber", "FW-Datei", "Messdatei", "Volumen", "Geh-Typ", "Geh-Info", "Lsp-Typ"}));
    EXPECT_EQ(ini.readString("LSP1", "Volumen", ""), "35,3");
    EXPECT_EQ(ini.readString("LSP3", "Treiber", ""), "?");
    // Way 3 was never given an enclosure, so its cleared Typ is written as 255.
    EXPECT_EQ(ini.readString("LSP3", "Geh-Typ", ""), "255");
    // Four rows, then the empty row that ends the table.
    EXPECT_EQ(ini.keyNames("Kosten").size(), 15);
    // 15 keys are 4 rows times 3 cells plus 3 empty cells for row 4. SP14 is column 1 of that
    // ending row and exists with an empty value, which the "x" default would otherwise reveal.
    EXPECT_EQ(ini.readString("Kosten", "SP14", "x"), "");
    // The raw file is written with a single byte for ö and with CRLF line ends.
    EXPECT_TRUE(folder.read("Standbox.pr").contains("Treiber=W17 Tieft\xF6ner\r\n"));

    LocaleScope english(LocaleScope::english());
    ProjectDocument back;
    ASSERT_TRUE(readProject(file, back, dialogs)) << qPrintable(dialogs.texts().join('|'));
    EXPECT_EQ(back.ways[1].LSPBezeichnung, "W17 Tieftöner");
    EXPECT_FLOAT_EQ(back.ways[1].Gehaeuse.Volumen, 35.3f);
    EXPECT_EQ(back.ways[1].Gehaeuse.Typ, 1);
    EXPECT_EQ(back.ways[1].Gehaeuse.Boxdaten, "Port: 7 cm");
    EXPECT_EQ(back.ways[1].Wandler.Typ, "WOOFER170");
    EXPECT_EQ(back.ways[1].FWDatei, "tief.fwd");
    EXPECT_EQ(back.ways[1].Dateiname, "/mess/w17.frd");
    EXPECT_EQ(back.ways[4].LSPBezeichnung, "?");
    EXPECT_EQ(back.eqRight, "rechts.eqs");
    EXPECT_EQ(back.folder, "/home/anna/Lautsprecher/");
    EXPECT_EQ(back.notes, (QStringList{"Zweiwege-Standbox", "Weiche nach Messung"}));
    // The empty ending row is not read back, so only the four real rows remain.
    ASSERT_EQ(back.costTable.size(), 4u);
    EXPECT_EQ(back.costTable[2][2], "45,00");

    // Nothing changed: the same bytes again.
    ASSERT_TRUE(writeProject(folder.file("again.pr"), back, dialogs));
    LocaleScope germanAgain(LocaleScope::german());
    ASSERT_TRUE(writeProject(folder.file("again.pr"), back, dialogs));
    EXPECT_EQ(folder.read("again.pr"), folder.read("Standbox.pr"));
}

TEST_F(ProjectFileTest, WaysAreWrittenUpToTheFirstWithoutAName)
{
    ProjectDocument p = twoWayProject();
    // Way 3 has no name, so LSP3 is not written, and neither are LSP4 and LSP5 even though they
    // are still named "?".
    p.ways[3].LSPBezeichnung = "";
    ASSERT_TRUE(writeProject(folder.file("p.pr"), p, dialogs));
    EXPECT_EQ(IniFile::load(folder.file("p.pr")).sectionNames().mid(0, 3),
              (QStringList{"LSP1", "LSP2", "Gehaeuse"}));
}

// Each case gives the notes and how many lines survive the round trip. 12 lines keep the first 10,
// a blank third line keeps the 2 before it, and no notes keep none.
TEST_F(ProjectFileTest, NotesStopAtTenLinesAndAtTheFirstEmptyLine)
{
    struct Case {
        QStringList notes;
        int stored;
    } cases[] = {
        {QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"}, 10},
        {QStringList{"eins", "zwei", "", "vier"}, 2},
        {QStringList{}, 0},
    };
    for (const Case& c : cases) {
        ProjectDocument p = twoWayProject();
        p.notes = c.notes;
        ASSERT_TRUE(writeProject(folder.file("n.pr"), p, dialogs));
        ProjectDocument back;
        ASSERT_TRUE(readProject(folder.file("n.pr"), back, dialogs));
        EXPECT_EQ(back.notes, c.notes.mid(0, c.stored));
    }
}

TEST_F(ProjectFileTest, MissingKeysAndBadValues)
{
    // No Geh-Typ: no enclosure in every way; a missing section leaves the way empty.
    const QString plain =
        folder.write("plain.pr", "[LSP1]\r\nTreiber=A\r\nVolumen=12,5\r\n[LSP2]\r\nTreiber=B\r\n");
    ProjectDocument p;
    ASSERT_TRUE(readProject(plain, p, dialogs));
    // Without a Geh-Typ key, way 1 reads as having no enclosure (255), while Volumen "12,5" is
    // still parsed with its comma.
    EXPECT_EQ(p.ways[1].Gehaeuse.Typ, 255);
    EXPECT_FLOAT_EQ(p.ways[1].Gehaeuse.Volumen, 12.5f);
    EXPECT_EQ(p.ways[2].Gehaeuse.Typ, 255);
    // There is no LSP3 section, so way 3 stays empty rather than "?". The document is read without
    // Kosten, and the cost table still holds one row, as the assert checks.
    EXPECT_EQ(p.ways[3].LSPBezeichnung, "");
    ASSERT_EQ(p.costTable.size(), 1u);

    const QString message = "IOPROJ: Error read project file, function: \"LeseProjekt";
    const QString bad =
        folder.write("bad.pr", "[LSP1]\r\nTreiber=A\r\nGeh-Typ=300\r\n[LSP2]\r\nTreiber=B\r\n");
    // Geh-Typ 300 is rejected, so the read fails after way 1. Way 2 was "B" from the previous read
    // and is now empty, so the document is cleared before reading and is not filled past the
    // error.
    EXPECT_FALSE(readProject(bad, p, dialogs));
    EXPECT_EQ(dialogs.texts(), QStringList{message});
    EXPECT_EQ(p.ways[1].LSPBezeichnung, "A"); // kept as far as it was read
    EXPECT_EQ(p.ways[2].LSPBezeichnung, "");

    dialogs.clear();
    // A file that does not exist fails with the same single message.
    EXPECT_FALSE(readProject(folder.file("none.pr"), p, dialogs));
    EXPECT_EQ(dialogs.texts(), QStringList{message});
}

TEST(CliProject, ShowPrintsTheProject)
{
    TestFolder folder;
    const QString file =
        folder.write("p.pr", "[LSP1]\r\nTreiber=W17\r\nFW-Datei=w.fwd\r\nMessdatei=\r\nVolumen=35,3\r\n"
                             "Geh-Typ=0\r\nGeh-Info=without damping\r\nLsp-Typ=WOOFER170\r\n"
                             "[Gehaeuse]\r\nDatei=box.geh\r\n[Info]\r\nZeile0=Notiz\r\n"
                             "[Kosten]\r\nSP10=Teil\r\nSP20=Menge\r\nSP30=Summe\r\nSP11=\r\n");
    // The show command prints all five ways, even where the file has only LSP1. Absent ways appear
    // with empty texts, Volumen 0 and Geh-Typ 255. The empty SP11 ends the cost table after its
    // caption row.
    const CliResult r = runCorvanaCli({"project", "show", file});
    ASSERT_EQ(r.status, 0) << qPrintable(r.err);
    EXPECT_EQ(
        r.out,
        "{\"ways\":[{\"n\":1,\"Treiber\":\"W17\",\"FW-Datei\":\"w.fwd\",\"Messdatei\":\"\",\"Volumen\":35.3,"
        "\"Geh-Typ\":0,\"Geh-Info\":\"without damping\",\"Lsp-Typ\":\"WOOFER170\"},"
        "{\"n\":2,\"Treiber\":\"\",\"FW-Datei\":\"\",\"Messdatei\":\"\",\"Volumen\":0,\"Geh-Typ\":255,"
        "\"Geh-Info\":\"\",\"Lsp-Typ\":\"\"},"
        "{\"n\":3,\"Treiber\":\"\",\"FW-Datei\":\"\",\"Messdatei\":\"\",\"Volumen\":0,\"Geh-Typ\":255,"
        "\"Geh-Info\":\"\",\"Lsp-Typ\":\"\"},"
        "{\"n\":4,\"Treiber\":\"\",\"FW-Datei\":\"\",\"Messdatei\":\"\",\"Volumen\":0,\"Geh-Typ\":255,"
        "\"Geh-Info\":\"\",\"Lsp-Typ\":\"\"},"
        "{\"n\":5,\"Treiber\":\"\",\"FW-Datei\":\"\",\"Messdatei\":\"\",\"Volumen\":0,\"Geh-Typ\":255,"
        "\"Geh-Info\":\"\",\"Lsp-Typ\":\"\"}],"
        "\"enclosure\":\"box.geh\",\"measurement\":\"\",\"eqLeft\":\"\",\"eqRight\":\"\",\"folder\":\"\","
        "\"notes\":[\"Notiz\"],\"cost\":[[\"Teil\",\"Menge\",\"Summe\"]]}\n");
    // A read failure makes the CLI exit with status 1 and print the reader's message after "error:
    // " on stderr.
    const CliResult missing = runCorvanaCli({"project", "show", folder.file("none.pr")});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "error: IOPROJ: Error read project file, function: \"LeseProjekt\n");
}

} // namespace
