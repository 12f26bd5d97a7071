/*
 * Runs the measurement link's command channel against a ScriptedLinePeer, which hands each
 * received line to a responder function and sends back whatever text that function returns.
 * program() builds that responder, and linkFor() points the default endpoint at the peer's port,
 * so a peer has to exist before its link. The tests check which lines are sent and how they are
 * framed. They also check how replies become channel points, equalizer curves and Thiele/Small
 * value lists, and which dialogs appear. One test uses a port where nothing listens, and another a
 * peer that never answers while an event fires during the wait.
 */
#include "links/line_exchange.h"
#include "links/measurement_importer.h"
#include "links/measurement_link.h"

#include "diagram/channel_store.h"
#include "shell/scripted_dialogs.h"

#include "line_peer.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <QTimer>

#include <memory>

// The measurement program's command channel against a scripted program.

namespace {

class MeasurementLinkPeer : public testing::Test {
protected:
    void SetUp() override { ensureCoreApplication(); }

    // Starts from the default endpoint so that only the port and the read timeout differ from what
    // the application uses; the silent-program test builds its own endpoint with a shorter
    // timeout.
    static MeasurementLink linkFor(quint16 port, int readTimeoutMs = 5000)
    {
        LinkEndpoint endpoint = MeasurementLink::defaultEndpoint();
        endpoint.port = port;
        endpoint.readTimeoutMs = readTimeoutMs;
        return MeasurementLink(endpoint);
    }

    // A program that answers "MEAS;…" with `curve` and "THS;" with `ths`, everything else "OK".
    static ScriptedLinePeer::Responder program(const QString& curve, const QString& ths = QString())
    {
        // Every command gets a reply here; with the default empty `ths`, a "THS;" command is
        // answered with an empty line. A responder that returns std::nullopt, as the silent peer's
        // does, sends nothing.
        return [curve, ths](const QString& line) -> std::optional<QString> {
            if (line.startsWith(QLatin1String("MEAS;")))
                return curve;
            if (line == QLatin1String("THS;"))
                return ths;
            return QStringLiteral("OK");
        };
    }

    LocaleScope locale{LocaleScope::english()};
    ScriptedDialogs dialogs;
    std::unique_ptr<tdata> channel = std::make_unique<tdata>();
};

TEST_F(MeasurementLinkPeer, CurveImportReadsThePairsAndIgnoresAnOddField)
{
    // Seven fields make three frequency/level pairs plus a trailing 25000 with no partner, which
    // is dropped, so DATAxCount is 3. "0,25" reads as 0.25, so a comma works as the decimal
    // separator here.
    ScriptedLinePeer peer(program(QStringLiteral("20;-3.5;1000;0,25;20000;-6;25000")));
    MeasurementLink link = linkFor(peer.port());
    // Set before the import to show that the import keeps the channel's colour while it sets the
    // pen width to 2.
    channel->DATACOLOR = 77;
    EXPECT_TRUE(link.ImportAkustrabuAkustra(5, *channel, dialogs));
    EXPECT_EQ(peer.lines(), QStringList{"MEAS;5;"});
    EXPECT_TRUE(peer.wellFramed());
    ASSERT_EQ(channel->DATAxCount, 3u);
    EXPECT_EQ(channel->DATAx[2], 20000.0f);
    EXPECT_EQ(channel->DATAy[1], 0.25f);
    EXPECT_EQ(channel->DATAPENwidth, 2);
    EXPECT_EQ(channel->DATACOLOR, 77);
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

TEST_F(MeasurementLinkPeer, TheEqualizerImportsThroughTheLink)
{
    ScriptedLinePeer peer(program(QStringLiteral("100;-1;200;-2;400;-3")));
    MeasurementLink link = linkFor(peer.port());
    const EqualizerDocument::Importer importer = measurementImporter(link, dialogs);
    // importer(4) sends "MEAS;4;" and returns the three pairs split into x and y; the second
    // peer's single pair gives no curve, as in ASinglePairFails.
    const std::optional<EqCurve> curve = importer(4);
    ASSERT_TRUE(curve);
    EXPECT_EQ(curve->x, (std::vector<float>{100, 200, 400}));
    EXPECT_EQ(curve->y, (std::vector<float>{-1, -2, -3}));
    EXPECT_EQ(peer.lines(), QStringList{"MEAS;4;"});

    ScriptedLinePeer single(program(QStringLiteral("100;-1")));
    MeasurementLink singleLink = linkFor(single.port());
    EXPECT_FALSE(measurementImporter(singleLink, dialogs)(4));
}

TEST_F(MeasurementLinkPeer, ASinglePairFails)
{
    ScriptedLinePeer peer(program(QStringLiteral("1000;-3")));
    MeasurementLink link = linkFor(peer.port());
    // One pair is too few: the import fails, leaves the channel without points and shows no
    // message.
    EXPECT_FALSE(link.ImportAkustrabuAkustra(1, *channel, dialogs));
    EXPECT_EQ(channel->DATAxCount, 0u);
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

TEST_F(MeasurementLinkPeer, BusyShowsItsMessageAndGivesNoData)
{
    // Both MEAS and THS get the BUSY reply; each failing import shows one "Busy measuring"
    // message, and the THS import empties the list it was given.
    ScriptedLinePeer peer(program(QStringLiteral("BUSY;measuring"), QStringLiteral("BUSY;measuring")));
    MeasurementLink link = linkFor(peer.port());
    EXPECT_FALSE(link.ImportAkustrabuAkustra(2, *channel, dialogs));
    QStringList values{"stale"};
    EXPECT_FALSE(link.ImportAkustraTHS(values, dialogs));
    EXPECT_TRUE(values.isEmpty());
    EXPECT_EQ(dialogs.texts(), (QStringList{"Busy measuring", "Busy measuring"}));
}

TEST_F(MeasurementLinkPeer, ThieleSmallValuesInReplyOrder)
{
    ScriptedLinePeer peer(
        program(QString(), QStringLiteral("12,5;0,38;0,41;4,2;38;0,5;6,1;1,1;12;87;132;5,6;")));
    MeasurementLink link = linkFor(peer.port());
    QStringList values;
    EXPECT_TRUE(link.ImportAkustraTHS(values, dialogs));
    EXPECT_EQ(values, (QStringList{"12,5", "0,38", "0,41", "4,2", "38", "0,5", "6,1", "1,1", "12", "87",
                                   "132", "5,6"}));
    EXPECT_EQ(peer.lines(), QStringList{"THS;"});
}

TEST_F(MeasurementLinkPeer, NoProgramGivesAnEmptyReplyWithoutAMessage)
{
    // With no listener, SendCommand returns an empty string and both imports fail without a
    // dialog.
    MeasurementLink link = linkFor(unusedPort());
    EXPECT_EQ(link.SendCommand(QStringLiteral("MEASURE;"), dialogs), QString());
    EXPECT_FALSE(link.ImportAkustrabuAkustra(1, *channel, dialogs));
    QStringList values;
    EXPECT_FALSE(link.ImportAkustraTHS(values, dialogs));
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

TEST_F(MeasurementLinkPeer, ControlCommands)
{
    ScriptedLinePeer peer(program(QString()));
    MeasurementLink link = linkFor(peer.port());
    // Each control call sends one command, and the peer records them in call order, each answered
    // "OK".
    link.startMeasurement(dialogs);
    link.showAcousticResponse(dialogs);
    link.showElectricalResponse(dialogs);
    link.showImpedance(dialogs);
    EXPECT_EQ(peer.lines(), (QStringList{"MEASURE;", "AMPLA;", "AMPLE;", "Z;"}));
    EXPECT_TRUE(peer.wellFramed());
}

TEST_F(MeasurementLinkPeer, ASilentProgramKeepsTheEventLoopRunningUntilTheTimeOut)
{
    // This peer never replies, so the outer exchange waits for the full readTimeoutMs of 300 ms.
    ScriptedLinePeer silent([](const QString&) { return std::nullopt; });
    LinkEndpoint endpoint;
    endpoint.port = silent.port();
    endpoint.readTimeoutMs = 300;
    // A window event handled during the wait runs, but the command it starts is not sent.
    bool timerRan = false;
    ExchangeStatus nested = ExchangeStatus::Replied;
    // Fires 10 ms into the outer exchange's wait, which shows that events are still processed; the
    // nested exchange reports Failed, and its "Z;" never reaches the peer, which records only
    // "MEAS;1;".
    QTimer::singleShot(10, [&] {
        timerRan = true;
        nested = exchangeLine(endpoint, QStringLiteral("Z;")).status;
    });
    const LineExchange exchange = exchangeLine(endpoint, QStringLiteral("MEAS;1;"));
    EXPECT_EQ(exchange.status, ExchangeStatus::TimedOut);
    EXPECT_TRUE(timerRan);
    EXPECT_EQ(nested, ExchangeStatus::Failed);
    EXPECT_EQ(silent.lines(), QStringList{"MEAS;1;"});
}

} // namespace
