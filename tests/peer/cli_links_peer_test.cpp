/*
 * Runs the corvana-cli link commands through runCorvanaCli against scripted line peers and checks
 * exit status, stdout, stderr and every line the peer received. Each run gets the peer's port and
 * its own config and documents folders inside the test folder, so stored targets start from the
 * defaults. In each dcx transfer shown, the four connection-check lines come first, followed by
 * band, routing or crossover lines; the meas commands send one request each and print CSV or JSON.
 */
#include "crossover/fw_document.h"
#include "crossover/fw_file.h"
#include "eq/eq_file.h"
#include "project/project_document.h"
#include "shell/scripted_dialogs.h"

#include "line_peer.h"
#include "test_support.h"

#include <gtest/gtest.h>

// corvana-cli's link commands driving scripted peers through complete transfers.

namespace {

class CliLinks : public testing::Test {
protected:
    // The port and folders go after the caller's arguments, so every command reads and writes
    // settings only inside the test folder.
    CliResult run(QStringList arguments, quint16 port)
    {
        arguments << QStringLiteral("--port") << QString::number(port) << QStringLiteral("--config-dir")
                  << folder.file(QStringLiteral("config")) << QStringLiteral("--documents-dir")
                  << folder.file(QStringLiteral("documents"));
        return runCorvanaCli(arguments);
    }

    LocaleScope locale{LocaleScope::english()};
    TestFolder folder;
    ScriptedDialogs dialogs;
};

const QStringList checkLines = {";CHECKLAN;", ";GETCLIENTSWVERS;", ";GETINSETTING", ";GETOUTSETTING"};

TEST_F(CliLinks, SendEqToOutput2)
{
    TEQSetup setup;
    setup.Band[2].fo = 1000;
    setup.Band[2].Vu = -4.5f;
    setup.Band[2].Q = 1.4f;
    setup.Band[2].On = 1;
    const QString file = folder.file(QStringLiteral("room.eqs"));
    ASSERT_TRUE(writeEqFile(file, setup).ok);
    ScriptedLinePeer peer(bridgeResponder({}));
    const CliResult r = run({"link", "dcx", "send-eq", file, "--target", "Out2", "--eq-on"}, peer.port());
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(r.err, QString());
    QStringList expected = checkLines;
    // Nine band lines go to channel 2; only band index 2, band number 3, carries data, the rest
    // are free bands with empty frequency and Q and a gain of .1, and the last field is 1 because
    // of --eq-on.
    for (int n = 1; n <= 9; ++n)
        expected << (n == 3 ? QStringLiteral(";EQ;2;3;1000;-4.5;1.4;1;0;1;")
                            : QStringLiteral(";EQ;2;%1;;.1;;1;0;1;").arg(n));
    expected << QStringLiteral(";SETDCXEQ;");
    EXPECT_EQ(peer.lines(), expected);
    EXPECT_TRUE(peer.wellFramed());
}

TEST_F(CliLinks, SendEqToASecondInputAsksAboutTheLink)
{
    TEQSetup setup;
    setup.Band[0].fo = 80;
    setup.Band[0].Vu = 2;
    setup.Band[0].Q = 0.5f;
    const QString file = folder.file(QStringLiteral("room.eqs"));
    ASSERT_TRUE(writeEqFile(file, setup).ok);
    BridgeScript script;
    script.inSetting = QStringLiteral("1");
    ScriptedLinePeer peer(bridgeResponder(script));
    const CliResult r =
        run({"link", "dcx", "send-eq", file, "--target", "In A", "--second", "inb", "--yes"}, peer.port());
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(r.err,
              QStringLiteral("question: Allow different EQ settings for the selected DCX inputs. Therefore "
                             "DCX2496 <In Stereo Link> must switch OFF. Proceed?\nanswer: Yes\n"));
    const QStringList lines = peer.lines();
    // Four check lines, the link switch-off and one busy poll, then nine bands plus SETDCXEQ for
    // each of channels 7 and 8.
    ASSERT_EQ(lines.size(), 4 + 2 + 10 + 10);
    EXPECT_EQ(lines.mid(4, 2), (QStringList{";SETINSETTING0;", ";BUSY?;"}));
    // Band 1 was never switched on, so its gain goes out as .1 while frequency and Q (.5) are
    // kept; without --eq-on the last field is 0.
    EXPECT_EQ(lines[6], QStringLiteral(";EQ;7;1;80;.1;.5;1;0;0;"));
    EXPECT_EQ(lines[16], QStringLiteral(";EQ;8;1;80;.1;.5;1;0;0;"));
}

TEST_F(CliLinks, SendXoverTwoWays)
{
    ProjectDocument project;
    // Writes one crossover file per way and points the project's way at it; filterTypeByte is kept
    // equal to basis.Filtertyp.
    auto writeWay = [&](int n, int filterart, int filtertyp, int slope, float fu, float db, quint8 polung) {
        FWDocument document;
        document.basis.Filterart = filterart;
        document.basis.Filtertyp = filtertyp;
        document.filterTypeByte = static_cast<quint8>(filtertyp);
        document.basis.FilterOrdnungdB = slope;
        document.basis.fu = fu;
        document.basis.db = db;
        document.basis.Polung = polung;
        const QString file = folder.file(QStringLiteral("way%1.fwd").arg(n));
        EXPECT_TRUE(writeCrossoverFile(file, document, dialogs));
        project.ways[n].LSPBezeichnung = QStringLiteral("Driver %1").arg(n);
        project.ways[n].FWDatei = file;
    };
    writeWay(1, 5, 2, 24, 2500, 0, 0);
    writeWay(2, 5, 1, 24, 2500, -1.5f, 1);
    const QString projectFile = folder.file(QStringLiteral("two way.pr"));
    ASSERT_TRUE(writeProject(projectFile, project, dialogs));

    ScriptedLinePeer peer(bridgeResponder({}));
    const CliResult r = run({"link", "dcx", "send-xover", projectFile, "--yes"}, peer.port());
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(r.err, QStringLiteral("warning: Have you turned off the to DCX2496 connected audio power "
                                    "amplifier?\nanswer: Yes\n"));
    EXPECT_TRUE(
        r.out.startsWith(QStringLiteral("{\"wayCount\":2,\"setup\":[\"Way 1 Filter type=Linkwitz-Riley,  "
                                        "Slope=24dB, Low-Pass , fg=2500Hz, Vu=0.0dB Phase=0°\",")))
        << r.out.toStdString();
    // Stereo routing sets sources 4 to 6 to 1, so way 1 goes to outputs 1 and 4 and way 2 to
    // outputs 2 and 5; a 0 dB level is sent as 0.1 and the transfer ends with MUTE;0;0.
    const QStringList expected = checkLines + QStringList{";SETOUTSETTING;0;0",
                                                          ";SETXOVERLINK;0",
                                                          ";SETOUTSOURCE;1;0",
                                                          ";SETOUTSOURCE;2;0",
                                                          ";SETOUTSOURCE;3;0",
                                                          ";SETOUTSOURCE;4;1",
                                                          ";SETOUTSOURCE;5;1",
                                                          ";SETOUTSOURCE;6;1",
                                                          ";FW;1;2;5;2500;0;0.1;24;0;",
                                                          ";SETDCXFW;",
                                                          ";FW;4;2;5;2500;0;0.1;24;0;",
                                                          ";SETDCXFW;",
                                                          ";FW;2;1;5;2500;0;-1.5;24;1;",
                                                          ";SETDCXFW;",
                                                          ";FW;5;1;5;2500;0;-1.5;24;1;",
                                                          ";SETDCXFW;",
                                                          ";MUTE;0;0"};
    EXPECT_EQ(peer.lines(), expected);
    EXPECT_TRUE(peer.wellFramed());

    // Without --yes the amplifier question is answered No and nothing more is sent.
    ScriptedLinePeer careful(bridgeResponder({}));
    const CliResult no = run({"link", "dcx", "send-xover", projectFile}, careful.port());
    EXPECT_EQ(no.status, 1);
    EXPECT_TRUE(no.err.endsWith(QStringLiteral("answer: No\n")));
    EXPECT_EQ(careful.lines(), checkLines);
}

TEST_F(CliLinks, Check)
{
    BridgeScript script;
    script.inSetting = QStringLiteral("3");
    script.outSetting = QStringLiteral("0");
    ScriptedLinePeer peer(bridgeResponder(script));
    // Stored targets: In A first, In A second (the defaults).
    const CliResult r = run({"link", "dcx", "check"}, peer.port());
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    // Input state 3 yields the A+B+C+Sum note for the default In A target, while output state 0
    // gives none.
    EXPECT_EQ(r.out,
              QStringLiteral("{\"input\":3,\"output\":0,\"noteInput\":\"! EQ setting copied between Input "
                             "A+B+C+Sum\",\"noteOutput\":\"none\"}\n"));

    // Nothing listens on an unused port, so check exits 1 with empty stdout and the not-found text
    // on stderr.
    const CliResult none = run({"link", "dcx", "check"}, unusedPort());
    EXPECT_EQ(none.status, 1);
    EXPECT_EQ(none.out, QString());
    EXPECT_EQ(none.err,
              QStringLiteral("error: Tarvik.Client (MS-Windows) and/or Tarvik.Server not found. Start both "
                             "apps. Then connect the Tarvik.Client to the DCX2496.\n"));
}

TEST_F(CliLinks, MeasurementImportAndThieleSmall)
{
    // The peer answers MEAS;3; and THS; only; any other request gets a busy reply.
    ScriptedLinePeer peer([](const QString& line) -> std::optional<QString> {
        if (line == QLatin1String("MEAS;3;"))
            return QStringLiteral("20;-3,5;1000;0;20000;-6,25;99");
        if (line == QLatin1String("THS;"))
            return QStringLiteral("12,5;0,38;0,41;4,2;38;0,5;6,1;1,1;12;87;132;5,6");
        return QStringLiteral("BUSY;measuring");
    });
    const CliResult curve = run({"link", "meas", "import", "3"}, peer.port());
    EXPECT_EQ(curve.status, 0) << curve.err.toStdString();
    // Comma decimals from the reply are printed with points in the CSV.
    EXPECT_EQ(curve.out, QStringLiteral("f_hz,db\n20,-3.5\n1000,0\n20000,-6.25\n"));

    const QString frd = folder.file(QStringLiteral("box.frd"));
    EXPECT_EQ(run({"link", "meas", "import", "3", "--out", frd}, peer.port()).status, 0);
    EXPECT_TRUE(QFile::exists(frd));

    const CliResult ths = run({"link", "meas", "ths"}, peer.port());
    EXPECT_EQ(ths.status, 0) << ths.err.toStdString();
    // The twelve THS fields map in order onto the JSON keys, comma decimals turned into numbers.
    EXPECT_EQ(ths.out,
              QStringLiteral("{\"Vas\":12.5,\"Qts\":0.38,\"Qes\":0.41,\"Qms\":4.2,\"fs\":38,\"Nref\":0.5,"
                             "\"BL\":6.1,\"Cms\":1.1,\"Mms\":12,\"SPL\":87,\"SD\":132,\"Re\":5.6}\n"));

    const CliResult busy = run({"link", "meas", "import", "1"}, peer.port());
    EXPECT_EQ(busy.status, 1);
    EXPECT_EQ(busy.err,
              QStringLiteral("info: Busy measuring\nerror: Can not read measurement data from Akustra "
                             "channel 1. Load first a measurement within Akustra or change the source "
                             "channel.\n"));
    // Each command sends one request, so the --out run repeats MEAS;3;.
    EXPECT_EQ(peer.lines(), (QStringList{"MEAS;3;", "MEAS;3;", "THS;", "MEAS;1;"}));
}

TEST_F(CliLinks, BadUsage)
{
    // Status 2 marks bad usage: channel 9, target Out9, port 0 and the unknown reset command;
    // failed transfers above exit with 1 instead.
    EXPECT_EQ(run({"link", "meas", "import", "9"}, 1).status, 2);
    EXPECT_EQ(run({"link", "dcx", "send-eq", "x.eqs", "--target", "Out9"}, 1).status, 2);
    EXPECT_EQ(run({"link", "dcx", "check"}, 0).status, 2);
    EXPECT_EQ(run({"link", "dcx", "reset"}, 1).status, 2);
}

} // namespace
