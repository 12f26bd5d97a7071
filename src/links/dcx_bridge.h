#pragma once

#include "links/dcx_targets.h"
#include "links/line_exchange.h"
#include "links/link_pacing.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>

class UserDialogs;
struct ProjectDocument;
struct TEQSetup;

// The crossover of one way as it goes to the DCX2496, taken from the way's crossover file.
struct TDCXWay {
    std::int32_t Filtertyp = -1;      // 1 high-pass, 2 low-pass, 4 band-pass, -1 not set
    std::int32_t fo = 0;              // Hz, upper edge of a band-pass
    std::int32_t fu = 0;              // Hz, the crossover frequency; 0 = way not loaded
    float db = 0;                     // level, dB
    std::uint8_t Polung = 0;          // 0 normal, 1 inverted
    std::int32_t Filterart = -1;      // 0 Butterworth, 1 Bessel, 2..4 Chebyshev, 5 Linkwitz-Riley
    std::int32_t FilterOrdnungdB = 0; // slope, dB per octave
};

// The result of the connection check: the input link state (-1 when the bridge is not ready)
// and the output link state.
struct DcxConnection {
    int input = -1;
    int output = -1;
    bool ready() const { return input >= 0; }
};

// The text protocol to the bridge program Tarvik.Client (local TCP, port 49199) and the two
// transfers that use it. One object lives for the whole run: the five way records, the way
// count of the last crossover read and the note texts stay until they are next changed.
class DcxBridge {
public:
    static constexpr quint16 defaultPort = 49199;
    static constexpr int wayCount = 5;

    explicit DcxBridge(LinkEndpoint endpoint = defaultEndpoint(), LinkPacing pacing = {});
    static LinkEndpoint defaultEndpoint()
    {
        LinkEndpoint endpoint;
        endpoint.port = defaultPort;
        return endpoint;
    }

    // Sends ";" + command as one line and returns the reply line: "-1" when the exchange failed
    // (nobody listening, connection lost), "" when no reply came within the read time-out.
    // Then waits 5 ms with the event loop running. Never shows a message.
    QString Transmit_DCXNetwork(const QString& command);

    // Asks the bridge whether it and the DCX2496 are ready and reads both link states; shows
    // its own error messages and sets the two notes from `targets`.
    DcxConnection CheckDCXConnection(UserDialogs& dialogs);

    // Polls "BUSY?;" up to `tries` times, 200 ms apart; true as soon as the bridge says "0".
    bool WaitDCXNotBusy(int tries);

    // The nine bands to one DCX channel (code 0..9), then "SETDCXEQ;".
    void SendEQToDCX(const TEQSetup& setup, int channelCode);

    // The equalizer window's "EQ to channel": the bands to the first target and, when chosen,
    // the second. True when the bands went out; the LCD picture then shows image 1 when
    // targets.eqOn, else image 0.
    bool transmitEq(const TEQSetup& setup, UserDialogs& dialogs);

    // "Read all x-over files from project": fills the way records, the setup and info lines
    // and DCXWayCount from the crossover files of ways 1..5. Bare file names are taken from
    // `crossoverDir`. Returns the way count or a negative error code.
    int DCXLoadCrossoverProjectFiles(const ProjectDocument& project, const QString& crossoverDir,
                                     UserDialogs& dialogs);

    // Resets the DCX2496 routing: every output from input A in mono, outputs 4..6 from input
    // B in stereo.
    void DCXFWDefaultSetup(bool mono);

    // "Transmit to DCX2496 ": the crossovers of the last read to the DCX2496 outputs. True
    // when the transfer ran to its end.
    bool DCXFWSetting(UserDialogs& dialogs);

    // What the windows show and set.
    DcxTargets targets;
    QString noteInput;
    QString noteOutput;
    std::array<TDCXWay, wayCount> ways{};
    int DCXWayCount = 0;
    QStringList setupLines;       // "DCX2496 Setup"
    QStringList infoLines;        // "DCX2496 Info"
    bool setupShowsError = false; // the setup list's text is red
    int lcdImage = 0;             // 0 equalizer off, 1 equalizer on

    // Progress of the equalizer window (0..9) and of the DCX2496 page (0..6), and the busy
    // cursor; the windows connect them.
    std::function<void(int)> onEqProgress;
    std::function<void(int)> onPageProgress;
    std::function<void(bool)> onBusy;

    const LinkEndpoint& endpoint() const { return m_endpoint; }
    const LinkPacing& pacing() const { return m_pacing; }

private:
    void eqProgress(int value) const;
    void pageProgress(int value);
    void busy(bool on) const;
    void sendCrossoverWay(int output, const TDCXWay& way);

    // Set for the length of a transfer; its waits run the event loop, and a second transfer
    // started meanwhile is refused without a word.
    class TransferScope {
    public:
        explicit TransferScope(bool& running) : m_running(running), m_entered(!running) { m_running = true; }
        ~TransferScope()
        {
            if (m_entered)
                m_running = false;
        }
        bool entered() const { return m_entered; }

    private:
        bool& m_running;
        bool m_entered;
    };

    LinkEndpoint m_endpoint;
    LinkPacing m_pacing;
    int m_pageProgress = 0;
    bool m_transferRunning = false;
};
