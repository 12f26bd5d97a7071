/*
 * Tests how DcxBridge reads the crossover files named by a project's ways. The fixture's setWay
 * writes an FWDocument through writeCrossoverFile and stores its path, or only its file name, in
 * the way. read() then calls DCXLoadCrossoverProjectFiles with the folder as base. The tests check
 * the returned way count, the summary and error lines in setupLines, the stereo or mono hints in
 * infoLines, the copied way figures and the dialog texts. DCXFWSetting is called only when nothing
 * was loaded, so it refuses before any connection.
 */
#include "links/dcx_bridge.h"

#include "crossover/fw_document.h"
#include "crossover/fw_file.h"
#include "project/project_document.h"
#include "shell/scripted_dialogs.h"

#include "test_support.h"

#include <gtest/gtest.h>

// The crossover read touches only files; nothing is sent to the bridge.

namespace {

// Aggregate order matters: braces fill filterart, filtertyp, slope and fu, then optionally fo, db
// and polung, e.g. {0, 1, 12, 2500.4f, 0, -2.5f, 1}.
struct WayFigures {
    int filterart;
    int filtertyp;
    int slope;
    float fu;
    float fo = 0;
    float db = 0;
    quint8 polung = 0;
};

class DcxCrossoverRead : public testing::Test {
protected:
    // Writes the way's crossover file into the folder and names it in way n of the project.
    void setWay(int n, const WayFigures& figures, bool bareName = false)
    {
        FWDocument document;
        document.basis.Filterart = figures.filterart;
        document.basis.Filtertyp = figures.filtertyp;
        // The byte copy of the filter type is written as well, so both fields agree in the file.
        document.filterTypeByte = static_cast<quint8>(figures.filtertyp);
        document.basis.FilterOrdnungdB = figures.slope;
        document.basis.fu = figures.fu;
        document.basis.fo = figures.fo;
        document.basis.db = figures.db;
        document.basis.Polung = figures.polung;
        const QString name = QStringLiteral("way%1.fwd").arg(n);
        ASSERT_TRUE(writeCrossoverFile(folder.file(name), document, dialogs));
        // With bareName only the file name is stored, and read() must resolve it against the
        // folder it is given.
        project.ways[n].FWDatei = bareName ? name : folder.file(name);
    }
    int read() { return bridge.DCXLoadCrossoverProjectFiles(project, folder.path(), dialogs); }

    // English formatting gives "-2.5"; the GermanTexts test switches to a decimal comma.
    LocaleScope locale{LocaleScope::english()};
    TestFolder folder;
    ScriptedDialogs dialogs;
    ProjectDocument project;
    DcxBridge bridge{DcxBridge::defaultEndpoint(), LinkPacing{0}};
};

TEST_F(DcxCrossoverRead, TwoWaysGiveTheirSummariesAndTheStereoHints)
{
    setWay(1, {5, 2, 24, 2500});
    // Way 2 is stored by bare name. Its fu 2500.4 shows as 2500 Hz and is copied as 2500, and
    // polung 1 shows as Phase=180°.
    setWay(2, {0, 1, 12, 2500.4f, 0, -2.5f, 1}, true);
    EXPECT_EQ(read(), 2);
    EXPECT_EQ(bridge.DCXWayCount, 2);
    EXPECT_EQ(
        bridge.setupLines,
        (QStringList{"Way 1 Filter type=Linkwitz-Riley,  Slope=24dB, Low-Pass , fg=2500Hz, Vu=0.0dB Phase=0°",
                     "Way 2 Filter type=Butterworth   ,  Slope=12dB, High-Pass, fg=2500Hz, Vu=-2.5dB "
                     "Phase=180°"}));
    // Two ways give the stereo hints, with each way mapped to a left and a right output.
    EXPECT_EQ(bridge.infoLines,
              (QStringList{"Stereo setup used", "DCX2496 Input A = channel LEFT, used for Out 1,2,3",
                           "DCX2496 Input B = channel RIGHT, used for Out 4,5,6",
                           "Way 1: DCX2496 \"Out1\"(LEFT) and \"Out4\"(RIGHT)",
                           "Way 2: DCX2496 \"Out2\"(LEFT) and \"Out5\"(RIGHT)"}));
    EXPECT_FALSE(bridge.setupShowsError);
    EXPECT_TRUE(dialogs.texts().isEmpty());
    // The bridge's ways are indexed from 0, so index 1 holds way 2.
    const TDCXWay& way2 = bridge.ways[1];
    EXPECT_EQ(way2.fu, 2500);
    EXPECT_EQ(way2.Filtertyp, 1);
    EXPECT_EQ(way2.Polung, 1);
    EXPECT_FLOAT_EQ(way2.db, -2.5f);
}

TEST_F(DcxCrossoverRead, FourWaysGiveTheMonoHints)
{
    setWay(1, {5, 2, 24, 300});
    // The way with both fu and fo is summarised as a band-pass with f1 and f2; four ways give the
    // mono hints instead of stereo.
    setWay(2, {5, 4, 24, 300, 3000});
    setWay(3, {1, 4, 18, 3000, 8000});
    setWay(4, {0, 1, 12, 8000});
    EXPECT_EQ(read(), 4);
    EXPECT_EQ(
        bridge.setupLines[1],
        QStringLiteral("Way 2 Filter type=Linkwitz-Riley,  Slope=24dB, Band-Pass, f1=300 f2=3000Hz, Vu=0.0dB "
                       "Phase=0°"));
    EXPECT_EQ(bridge.infoLines, (QStringList{"4- or 5-way only in \"DCX2496 MONO\" setup possible",
                                             "For \"Stereo\" use a 2nd DCX2496 device",
                                             "For both DCX2496: Input A used for Out 1,2,3,4,5"}));
}

TEST_F(DcxCrossoverRead, ChebyshevEndsWithMinusOne)
{
    setWay(1, {5, 2, 24, 2500});
    setWay(2, {3, 1, 12, 2500});
    // Filter kind 3 is marked "(x)" in its line. An extra line is added, the read returns -1 with
    // no hints, and one dialog points to the text box.
    EXPECT_EQ(read(), -1);
    EXPECT_EQ(bridge.DCXWayCount, -1);
    EXPECT_EQ(bridge.setupLines.last(), QStringLiteral("(x): DCX2496 can not support Tschebyscheff filter!"));
    EXPECT_EQ(bridge.setupLines[1],
              QStringLiteral(
                  "Way 2 Filter type=TSCH 0.5dB (x),  Slope=12dB, High-Pass, fg=2500Hz, Vu=0.0dB Phase=0°"));
    EXPECT_TRUE(bridge.infoLines.isEmpty());
    EXPECT_EQ(dialogs.texts(), QStringList{"See messages from the textbox \"DCX2496 X-OVER Setup\"."});
}

TEST_F(DcxCrossoverRead, BadFiguresGiveTheirErrorLines)
{
    // Each bad figure (fu 15, fo 25000, filterart -1, slope 3) gets its own error line before the
    // way's summary, and setupShowsError is set.
    setWay(1, {-1, 7, 3, 15, 25000});
    EXPECT_EQ(read(), -1);
    EXPECT_EQ(
        bridge.setupLines,
        (QStringList{"Way 1, Error message: Cut-off frequency f1<20Hz. Renew the crossover file.",
                     "Way 1, Error: Cut-off frequency f1 or f2>20kHz. Renew the crossover file.",
                     "Way: 1, Error: Filter type unknown. Renew the crossover file.",
                     "Way: 1, Error: Slope (dB) undefined. Renew the crossover file.",
                     "Way 1 Filter type=unknown      ,  Slope= unknown, unknown      , Vu=0.0dB Phase=0°"}));
    EXPECT_TRUE(bridge.setupShowsError);
}

TEST_F(DcxCrossoverRead, MissingFilesAreCountedAsLines)
{
    project.ways[1].FWDatei = QStringLiteral("gone1.fwd");
    project.ways[2].FWDatei = folder.file(QStringLiteral("gone2.fwd"));
    // A "?" entry gives no line, while each named but missing file gives one with its full path,
    // so the read returns 2.
    project.ways[3].FWDatei = QStringLiteral("?");
    EXPECT_EQ(read(), 2);
    EXPECT_EQ(bridge.setupLines, (QStringList{"X-Over file not found: " + folder.file("gone1.fwd"),
                                              "X-Over file not found: " + folder.file("gone2.fwd")}));
    // Nothing was loaded, so the transfer refuses before any connection.
    EXPECT_FALSE(bridge.DCXFWSetting(dialogs));
    EXPECT_EQ(dialogs.texts(), QStringList{"No audio crossover data"});
}

TEST_F(DcxCrossoverRead, EmptyProjectAsksForAProject)
{
    // An empty project returns 0 and asks for a project; the transfer then refuses with its own
    // text.
    EXPECT_EQ(read(), 0);
    EXPECT_EQ(dialogs.texts(), QStringList{"Open first a project file with audio crossover data"});
    EXPECT_FALSE(bridge.DCXFWSetting(dialogs));
    EXPECT_EQ(dialogs.texts().last(), QStringLiteral("No project audio filter data. Please check"));
}

TEST_F(DcxCrossoverRead, ARefusedFileNeverKeepsTheWayBefore)
{
    setWay(1, {5, 2, 24, 2500});
    folder.write(QStringLiteral("broken.fwd"), "not a crossover file");
    project.ways[2].FWDatei = folder.file(QStringLiteral("broken.fwd"));
    // The refused way's figures are 0 rather than those of the way read before it, and its line
    // reports f1 below 20 Hz.
    EXPECT_LT(read(), 0);
    EXPECT_EQ(bridge.ways[1].fu, 0);
    EXPECT_TRUE(bridge.setupLines.contains(
        QStringLiteral("Way 2, Error message: Cut-off frequency f1<20Hz. Renew the crossover file.")));
}

TEST_F(DcxCrossoverRead, GermanTexts)
{
    LocaleScope german(LocaleScope::german());
    setWay(1, {5, 2, 24, 2500, 0, -1.5f});
    read();
    // Under the German locale the gain is written with a decimal comma.
    EXPECT_TRUE(bridge.setupLines[0].endsWith(QStringLiteral("Vu=-1,5dB Phase=0°")))
        << bridge.setupLines[0].toStdString();
}

} // namespace
