/*
 * Drives DcxBridge against a scripted bridge peer and compares the exact lines it received with
 * the expected protocol. transmitEq first needs at least one band with a frequency, then sends the
 * four connection-check lines and nine band lines plus SETDCXEQ per target channel. The crossover
 * tests load a project's way files with DCXLoadCrossoverProjectFiles before DCXFWSetting sends
 * check, routing, way and mute lines. Dialog answers are queued in ScriptedDialogs, and notes,
 * lcdImage and progress callbacks are read back after each call.
 */
#include "links/dcx_bridge.h"

#include "crossover/fw_document.h"
#include "crossover/fw_file.h"
#include "eq/eq_setup.h"
#include "project/project_document.h"
#include "shell/scripted_dialogs.h"

#include "line_peer.h"
#include "test_support.h"

#include <gtest/gtest.h>

// The bridge protocol against a scripted bridge: the exact lines it receives, one connection
// per command, CR LF line ends.

namespace {

using Button = UserDialogs::Button;

const QStringList checkLines = {";CHECKLAN;", ";GETCLIENTSWVERS;", ";GETINSETTING", ";GETOUTSETTING"};

class DcxBridgePeer : public testing::Test {
protected:
    void SetUp() override { ensureCoreApplication(); }

    // A bridge object talking to the peer, without the protocol's pauses.
    DcxBridge bridgeFor(quint16 port, int readTimeoutMs = 5000)
    {
        // Starts from the default endpoint and changes only port and read timeout, so the
        // silent-peer test can shorten the wait to 200 ms.
        LinkEndpoint endpoint = DcxBridge::defaultEndpoint();
        endpoint.port = port;
        endpoint.readTimeoutMs = readTimeoutMs;
        return DcxBridge(endpoint, LinkPacing{0});
    }

    LocaleScope locale{LocaleScope::english()};
    ScriptedDialogs dialogs;
};

// Band 1 ordinary, band 2 active at 0 dB, band 3 the documented example, band 4 inactive, the
// rest free.
TEQSetup exampleBands()
{
    TEQSetup setup;
    // Band numbers are 1-based here and stored at index n-1.
    auto set = [&setup](int n, int fo, float vu, float q, bool on) {
        TEQBand& b = setup.Band[n - 1];
        b.fo = fo;
        b.Vu = vu;
        b.Q = q;
        b.On = on ? 1 : 0;
    };
    set(1, 100, 3.0f, 0.7f, true);
    set(2, 250, 0.0f, 2.0f, true);
    set(3, 1000, -4.5f, 1.4f, true);
    set(4, 4000, -6.0f, 3.25f, false);
    return setup;
}

QStringList exampleBandLines(int channel, bool eqOn)
{
    const QString on = eqOn ? QStringLiteral("1") : QStringLiteral("0");
    // A 0 dB gain is sent empty, the inactive band 4 keeps its frequency but sends gain .1 and Q
    // 3.25 rounded to 3.3, and leading zeros are dropped, as in .7; the last field repeats eqOn.
    QStringList lines = {
        QStringLiteral(";EQ;%1;1;100;3;.7;1;0;%2;").arg(channel).arg(on),
        QStringLiteral(";EQ;%1;2;250;;2;1;0;%2;").arg(channel).arg(on),
        QStringLiteral(";EQ;%1;3;1000;-4.5;1.4;1;0;%2;").arg(channel).arg(on),
        QStringLiteral(";EQ;%1;4;4000;.1;3.3;1;0;%2;").arg(channel).arg(on),
    };
    // Bands 5 to 9 are free: empty frequency and Q, gain .1.
    for (int n = 5; n <= 9; ++n)
        lines << QStringLiteral(";EQ;%1;%2;;.1;;1;0;%3;").arg(channel).arg(n).arg(on);
    lines << QStringLiteral(";SETDCXEQ;");
    return lines;
}

TEST_F(DcxBridgePeer, TransmitGivesMinusOneWithoutABridgeAndEmptyOnSilence)
{
    DcxBridge nobody = bridgeFor(unusedPort());
    // With nothing listening on the port the transmit returns "-1".
    EXPECT_EQ(nobody.Transmit_DCXNetwork(QStringLiteral("CHECKLAN;")), QStringLiteral("-1"));

    ScriptedLinePeer silent([](const QString&) { return std::nullopt; });
    // A peer that never replies makes the read time out after 200 ms and the transmit return an
    // empty string; CheckDCXConnection then stops after its first line and reports input -1 with
    // the not-found message.
    DcxBridge slow = bridgeFor(silent.port(), 200);
    EXPECT_EQ(slow.Transmit_DCXNetwork(QStringLiteral("CHECKLAN;")), QString());
    EXPECT_EQ(slow.CheckDCXConnection(dialogs).input, -1);
    EXPECT_EQ(
        dialogs.texts().last(),
        QStringLiteral("Tarvik.Client (MS-Windows) and/or Tarvik.Server not found. Start both apps. Then "
                       "connect the Tarvik.Client to the DCX2496."));
    // One CHECKLAN came from the direct transmit and one from the check.
    EXPECT_EQ(silent.lines(), (QStringList{";CHECKLAN;", ";CHECKLAN;"}));
}

TEST_F(DcxBridgePeer, NoBridgeShowsNotFoundAndSendsNothingFurther)
{
    DcxBridge nobody = bridgeFor(unusedPort());
    nobody.targets.first = 2;
    EXPECT_FALSE(nobody.transmitEq(exampleBands(), dialogs));
    EXPECT_EQ(dialogs.texts(), QStringList{"Tarvik.Client (MS-Windows) and/or Tarvik.Server not found. Start "
                                           "both apps. Then connect the Tarvik.Client to the DCX2496."});

    BridgeScript script;
    // A CHECKLAN reply of 0 ends the transfer after that first line.
    script.checkLan = QStringLiteral("0");
    ScriptedLinePeer peer(bridgeResponder(script));
    DcxBridge bridge = bridgeFor(peer.port());
    EXPECT_FALSE(bridge.transmitEq(exampleBands(), dialogs));
    EXPECT_EQ(peer.lines(), QStringList{";CHECKLAN;"});
}

struct CheckCase {
    const char* name;
    const char* checkLan;
    const char* version;
    const char* in;
    const char* out;
    int input; // result
    int linesSent;
    const char* message; // empty when ready
};

class ConnectionCheck : public DcxBridgePeer, public testing::WithParamInterface<CheckCase> {};

TEST_P(ConnectionCheck, RepliesDecide)
{
    const CheckCase& c = GetParam();
    BridgeScript script;
    script.checkLan = QString::fromLatin1(c.checkLan);
    script.version = QString::fromLatin1(c.version);
    script.inSetting = QString::fromLatin1(c.in);
    script.outSetting = QString::fromLatin1(c.out);
    ScriptedLinePeer peer(bridgeResponder(script));
    DcxBridge bridge = bridgeFor(peer.port());
    EXPECT_EQ(bridge.CheckDCXConnection(dialogs).input, c.input);
    // linesSent counts how far the check got through the four check lines before it stopped.
    EXPECT_EQ(peer.lines(), checkLines.mid(0, c.linesSent));
    EXPECT_TRUE(peer.wellFramed());
    const QString message = QString::fromUtf8(c.message);
    EXPECT_EQ(dialogs.texts(), message.isEmpty() ? QStringList() : QStringList{message});
}

const char* const notConnected =
    "Behringer DCX2496 not connected with the Tarvik.Client. Press \"Connect\" at the Tarvik.Client.";
const char* const unsupported = "Tarvik.Client version not supported! The adjustment can not transmitted "
                                "correctly. Please update to the latest Tarvik.Client software version.";

// A successful check returns the input setting. A client version of 1.1.0 or a missing one stops
// after two lines with the unsupported text, while 1.1.1, 1.2.0 and a single number pass; a
// non-numeric CHECKLAN reply means not found and -2 not connected; a bad input setting stops after
// three lines and a negative output setting after four.
INSTANTIATE_TEST_SUITE_P(
    Table, ConnectionCheck,
    testing::Values(
        CheckCase{"Ready", "1", "1.1.1", "2", "13", 2, 4, ""},
        CheckCase{"Version110Refused", "1", "1.1.0", "0", "0", -1, 2, unsupported},
        CheckCase{"Version120Accepted", "1", "1.2.0", "0", "0", 0, 4, ""},
        CheckCase{"VersionMissing", "1", "", "0", "0", -1, 2, unsupported},
        CheckCase{"VersionOneNumber", "1", "2", "0", "0", 0, 4, ""},
        CheckCase{
            "NotANumberIsNotFound", "ok", "1.1.1", "0", "0", -1, 1,
            "Tarvik.Client (MS-Windows) and/or Tarvik.Server not found. Start both apps. Then connect the "
            "Tarvik.Client to the DCX2496."},
        CheckCase{"NotConnected", "-2", "1.1.1", "0", "0", -1, 1,
                  "Tarvik.Client not connected to the DCX2496. Please check"},
        CheckCase{"InputNegative", "1", "1.1.1", "-1", "0", -1, 3, notConnected},
        CheckCase{"InputNoNumber", "1", "1.1.1", "x", "0", -1, 3, notConnected},
        CheckCase{"OutputNegative", "1", "1.1.1", "0", "-3", -1, 4, notConnected}),
    [](const testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

TEST_F(DcxBridgePeer, CheckSetsTheNotes)
{
    BridgeScript script;
    script.inSetting = QStringLiteral("1");
    script.outSetting = QStringLiteral("10");
    ScriptedLinePeer peer(bridgeResponder(script));
    DcxBridge bridge = bridgeFor(peer.port());
    // Before any check the input note reads none.
    EXPECT_EQ(bridge.noteInput, QStringLiteral("none"));
    bridge.targets.first = 8;  // In B
    bridge.targets.second = 3; // Out2
    // Input setting 1 with first target In B gives the A+B note; output setting 10 with second
    // target Out2 gives the Out2-to-Out5 note, the same texts dcxInputNote and dcxOutputNote
    // produce.
    const DcxConnection connection = bridge.CheckDCXConnection(dialogs);
    EXPECT_EQ(connection.input, 1);
    EXPECT_EQ(connection.output, 10);
    EXPECT_EQ(bridge.noteInput, QStringLiteral("! EQ setting copied between Input A+B "));
    EXPECT_EQ(bridge.noteOutput, QStringLiteral("! EQ setting copied from Out2  to Out5"));
}

TEST_F(DcxBridgePeer, EqualizerToOneOutput)
{
    ScriptedLinePeer peer(bridgeResponder({}));
    DcxBridge bridge = bridgeFor(peer.port());
    bridge.targets.first = 2; // Out2
    bridge.targets.second = 0;
    bridge.targets.eqOn = true;
    QList<int> progress;
    bridge.onEqProgress = [&progress](int value) { progress << value; };
    EXPECT_TRUE(bridge.transmitEq(exampleBands(), dialogs));
    // With no second target only channel 2 is sent, and eqOn sets the last field of every band
    // line to 1.
    EXPECT_EQ(peer.lines(), checkLines + exampleBandLines(2, true));
    EXPECT_TRUE(peer.wellFramed());
    EXPECT_EQ(progress, (QList<int>{3, 7, 9}));
    EXPECT_EQ(bridge.lcdImage, 1);
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

TEST_F(DcxBridgePeer, EqualizerWithoutBandsIsRefusedBeforeAnyConnection)
{
    ScriptedLinePeer peer(bridgeResponder({}));
    DcxBridge bridge = bridgeFor(peer.port());
    TEQSetup setup;
    setup.Band[0].Vu = -3; // a gain without a frequency is no band
    // A gain alone does not make a band, so the transfer is refused before the peer is contacted
    // and connections stays 0.
    EXPECT_FALSE(bridge.transmitEq(setup, dialogs));
    EXPECT_EQ(dialogs.texts(), QStringList{"No EQ data to transmit to the DCX2496."});
    EXPECT_EQ(peer.connections(), 0);
}

TEST_F(DcxBridgePeer, SecondTargetWithLinkedInputsSwitchesTheLinkOff)
{
    BridgeScript script;
    script.inSetting = QStringLiteral("1");
    script.busyReplies = {QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("0")};
    ScriptedLinePeer peer(bridgeResponder(script));
    DcxBridge bridge = bridgeFor(peer.port());
    bridge.targets.first = 7;  // In A
    bridge.targets.second = 9; // In B, channel 8
    // The link question follows the check that reports linked inputs; Yes sends SETINSETTING0 and
    // then polls BUSY? until the peer replies 0, here on the third poll.
    dialogs.queueAnswer(Button::Yes);
    EXPECT_TRUE(bridge.transmitEq(exampleBands(), dialogs));
    const QStringList busyLines = {";SETINSETTING0;", ";BUSY?;", ";BUSY?;", ";BUSY?;"};
    // eqOn was never set, so both channels send their bands with the last field 0.
    EXPECT_EQ(peer.lines(), checkLines + busyLines + exampleBandLines(7, false) + exampleBandLines(8, false));
    EXPECT_EQ(
        dialogs.texts(),
        QStringList{"Allow different EQ settings for the selected DCX inputs. Therefore DCX2496 <In Stereo "
                    "Link> must switch OFF. Proceed?"});
    // Switching the link off resets the input note to none and lcdImage to 0.
    EXPECT_EQ(bridge.noteInput, QStringLiteral("none"));
    EXPECT_EQ(bridge.lcdImage, 0);
}

TEST_F(DcxBridgePeer, SecondTargetAnsweredNoKeepsTheLink)
{
    BridgeScript script;
    script.inSetting = QStringLiteral("1");
    ScriptedLinePeer peer(bridgeResponder(script));
    DcxBridge bridge = bridgeFor(peer.port());
    bridge.targets.first = 7;
    bridge.targets.second = 9;
    // No answer is queued, so the link question is declined: no SETINSETTING line goes out, both
    // channels still get their bands and the input note still describes the link.
    EXPECT_TRUE(bridge.transmitEq(exampleBands(), dialogs));
    EXPECT_EQ(peer.lines(), checkLines + exampleBandLines(7, false) + exampleBandLines(8, false));
    EXPECT_EQ(bridge.noteInput, QStringLiteral("! EQ setting copied between Input A+B "));
}

TEST_F(DcxBridgePeer, SecondTargetOffNeverAsks)
{
    BridgeScript script;
    script.inSetting = QStringLiteral("3");
    ScriptedLinePeer peer(bridgeResponder(script));
    DcxBridge bridge = bridgeFor(peer.port());
    bridge.targets.first = 0;
    bridge.targets.second = 0;
    // With second target Off no link question is asked even though input setting 3 links all
    // inputs; first position 0 sends channel 0.
    EXPECT_TRUE(bridge.transmitEq(exampleBands(), dialogs));
    EXPECT_TRUE(dialogs.texts().isEmpty());
    EXPECT_EQ(peer.lines(), checkLines + exampleBandLines(0, false));
}

TEST_F(DcxBridgePeer, BusyBridgeStopsBeforeAnyBand)
{
    BridgeScript script;
    script.inSetting = QStringLiteral("1");
    script.busyReplies = {QStringLiteral("1")};
    ScriptedLinePeer peer(bridgeResponder(script));
    DcxBridge bridge = bridgeFor(peer.port());
    bridge.targets.first = 7;
    bridge.targets.second = 9;
    dialogs.queueAnswer(Button::Yes);
    EXPECT_FALSE(bridge.transmitEq(exampleBands(), dialogs));
    QStringList expected = checkLines + QStringList{";SETINSETTING0;"};
    // When the busy reply never turns 0, polling stops after 30 BUSY? lines, no band is sent and
    // the busy message is shown.
    for (int i = 0; i < 30; ++i)
        expected << QStringLiteral(";BUSY?;");
    EXPECT_EQ(peer.lines(), expected);
    EXPECT_EQ(dialogs.texts().last(),
              QStringLiteral("Tarvik.Client busy! Restart the Tarvik.Client software."));
}

// Crossover transfers.

struct WayFigures {
    int filterart;
    int filtertyp;
    int slope;
    float fu;
    // fo, db and polung default to 0 so the way tables can leave them out.
    float fo = 0;
    float db = 0;
    quint8 polung = 0;
};

class DcxCrossoverPeer : public DcxBridgePeer {
protected:
    // Writes way n as its own crossover file in the test folder and points the project's way at
    // it.
    void setWay(int n, const WayFigures& figures)
    {
        FWDocument document;
        document.basis.Filterart = figures.filterart;
        document.basis.Filtertyp = figures.filtertyp;
        document.filterTypeByte = static_cast<quint8>(figures.filtertyp);
        document.basis.FilterOrdnungdB = figures.slope;
        document.basis.fu = figures.fu;
        document.basis.fo = figures.fo;
        document.basis.db = figures.db;
        document.basis.Polung = figures.polung;
        const QString file = folder.file(QStringLiteral("way%1.fwd").arg(n));
        ASSERT_TRUE(writeCrossoverFile(file, document, dialogs));
        project.ways[n].FWDatei = file;
    }

    TestFolder folder;
    ProjectDocument project;
};

QStringList routingLines(bool mono)
{
    // Outputs 1 to 3 take source 0; outputs 4 to 6 take source 0 in mono and 1 in stereo.
    const QString s = mono ? QStringLiteral("0") : QStringLiteral("1");
    return {";SETOUTSETTING;0;0", ";SETXOVERLINK;0",      ";SETOUTSOURCE;1;0",    ";SETOUTSOURCE;2;0",
            ";SETOUTSOURCE;3;0",  ";SETOUTSOURCE;4;" + s, ";SETOUTSOURCE;5;" + s, ";SETOUTSOURCE;6;" + s};
}

TEST_F(DcxCrossoverPeer, TwoWaysInStereo)
{
    setWay(1, {5, 2, 24, 2500});
    setWay(2, {0, 1, 12, 2500, 0, -2.46f, 1});
    ScriptedLinePeer peer(bridgeResponder({}));
    DcxBridge bridge = bridgeFor(peer.port());
    // Loading returns the number of ways, or -1 when a way is refused.
    ASSERT_EQ(bridge.DCXLoadCrossoverProjectFiles(project, QString(), dialogs), 2);
    // The single Yes answers the amplifier warning shown before the transfer.
    dialogs.queueAnswer(Button::Yes);
    QList<int> progress;
    bridge.onPageProgress = [&progress](int value) { progress << value; };
    EXPECT_TRUE(bridge.DCXFWSetting(dialogs));
    // In stereo each way goes to two outputs, way 1 to 1 and 4 and way 2 to 2 and 5; 0 dB is sent
    // as 0.1 and -2.46 is rounded to -2.5.
    const QStringList wayLines = {";FW;1;2;5;2500;0;0.1;24;0;",
                                  ";SETDCXFW;",
                                  ";FW;4;2;5;2500;0;0.1;24;0;",
                                  ";SETDCXFW;",
                                  ";FW;2;1;0;2500;0;-2.5;12;1;",
                                  ";SETDCXFW;",
                                  ";FW;5;1;0;2500;0;-2.5;12;1;",
                                  ";SETDCXFW;",
                                  ";MUTE;0;0"};
    EXPECT_EQ(peer.lines(), checkLines + routingLines(false) + wayLines);
    EXPECT_TRUE(peer.wellFramed());
    // Page progress counts 0 to 5 during the transfer and returns to 0 at the end.
    EXPECT_EQ(progress, (QList<int>{0, 1, 2, 3, 4, 5, 0}));
    EXPECT_EQ(dialogs.texts(),
              QStringList{"Have you turned off the to DCX2496 connected audio power amplifier?"});
    EXPECT_EQ(dialogs.records()[0].kind, ScriptedDialogs::RecordKind::Warning);
}

TEST_F(DcxCrossoverPeer, FourWaysInMonoOneOutputEach)
{
    setWay(1, {5, 2, 24, 300});
    setWay(2, {5, 4, 24, 300, 3000});
    setWay(3, {1, 4, 18, 3000, 8000, -1.5f});
    setWay(4, {0, 1, 12, 8000, 0, -3});
    ScriptedLinePeer peer(bridgeResponder({}));
    DcxBridge bridge = bridgeFor(peer.port());
    ASSERT_EQ(bridge.DCXLoadCrossoverProjectFiles(project, QString(), dialogs), 4);
    dialogs.setAnswerYes(true);
    EXPECT_TRUE(bridge.DCXFWSetting(dialogs));
    // With four ways each takes one output, 1 to 4, under mono routing; a way with an fo sends it
    // in the fifth field, 0 otherwise.
    const QStringList wayLines = {";FW;1;2;5;300;0;0.1;24;0;",
                                  ";SETDCXFW;",
                                  ";FW;2;4;5;300;3000;0.1;24;0;",
                                  ";SETDCXFW;",
                                  ";FW;3;4;1;3000;8000;-1.5;18;0;",
                                  ";SETDCXFW;",
                                  ";FW;4;1;0;8000;0;-3;12;0;",
                                  ";SETDCXFW;",
                                  ";MUTE;0;0"};
    EXPECT_EQ(peer.lines(), checkLines + routingLines(true) + wayLines);
}

TEST_F(DcxCrossoverPeer, LinkedDeviceAsksBeforeChangingItsSetup)
{
    setWay(1, {5, 2, 24, 2500});
    BridgeScript script;
    script.outSetting = QStringLiteral("10");
    ScriptedLinePeer peer(bridgeResponder(script));
    DcxBridge bridge = bridgeFor(peer.port());
    bridge.DCXLoadCrossoverProjectFiles(project, QString(), dialogs);
    // Output setting 10 makes the bridge ask a second question: the first answer accepts the
    // amplifier warning and the No declines the device-setup change, so nothing beyond the check
    // lines is sent.
    dialogs.queueAnswer(Button::Yes);
    dialogs.queueAnswer(Button::No);
    EXPECT_FALSE(bridge.DCXFWSetting(dialogs));
    EXPECT_EQ(peer.lines(), checkLines);
    EXPECT_EQ(dialogs.texts().last(),
              QStringLiteral(
                  "Attention: DCX2496 device setup must be changed.\r\nCorvana set \"Out Configuration\" "
                  "and \"In Stereo-Link\" to OFF (see DCX2496 device setup).\r\nProceed?"));
}

TEST_F(DcxCrossoverPeer, AmplifierStillOnStopsAfterTheCheck)
{
    setWay(1, {5, 2, 24, 2500});
    ScriptedLinePeer peer(bridgeResponder({}));
    DcxBridge bridge = bridgeFor(peer.port());
    bridge.DCXLoadCrossoverProjectFiles(project, QString(), dialogs);
    // No answer is queued, so the amplifier warning is declined and only the check lines go out.
    EXPECT_FALSE(bridge.DCXFWSetting(dialogs));
    EXPECT_EQ(peer.lines(), checkLines);
}

TEST_F(DcxCrossoverPeer, ChebyshevMakesTheTransferRefuse)
{
    setWay(1, {5, 2, 24, 2500});
    setWay(2, {2, 1, 12, 2500});
    ScriptedLinePeer peer(bridgeResponder({}));
    DcxBridge bridge = bridgeFor(peer.port());
    // A way with filterart 2 makes loading return -1, after which DCXFWSetting refuses with the
    // no-data message without ever connecting.
    EXPECT_EQ(bridge.DCXLoadCrossoverProjectFiles(project, QString(), dialogs), -1);
    dialogs.setAnswerYes(true);
    EXPECT_FALSE(bridge.DCXFWSetting(dialogs));
    EXPECT_EQ(dialogs.texts().last(), QStringLiteral("No project audio filter data. Please check"));
    EXPECT_EQ(peer.connections(), 0);
}

} // namespace
