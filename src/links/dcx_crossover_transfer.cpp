/*
 * Sends the crossover data of the last read to the DCX2496 through the bridge. DCXFWSetting checks
 * the data, the connection and the user's consent. It then resets the routing with
 * DCXFWDefaultSetup and sends each loaded way through sendCrossoverWay: to one output in mono, or
 * to outputs i and i+3 in stereo. Finally it unmutes. The pauses between commands give the device
 * time to take each one.
 */
#include "links/dcx_bridge.h"

#include "links/dcx_number_format.h"
#include "links/links_texts.h"
#include "shell/user_dialogs.h"

#include <algorithm>

void DcxBridge::DCXFWDefaultSetup(bool mono)
{
    Transmit_DCXNetwork(QStringLiteral("SETOUTSETTING;0;0"));
    m_pacing.pause(150);
    Transmit_DCXNetwork(QStringLiteral("SETXOVERLINK;0"));
    m_pacing.pause(150);
    // Source 0 is input A (left), source 1 input B (right).
    for (int k = 1; k <= 6; ++k) {
        // In stereo the outputs 4..6 take input B and carry the second channel of the same ways.
        const bool fromB = k >= 4 && !mono;
        Transmit_DCXNetwork(QStringLiteral("SETOUTSOURCE;%1;%2").arg(k).arg(fromB ? 1 : 0));
        m_pacing.pause(50);
    }
}

void DcxBridge::sendCrossoverWay(int output, const TDCXWay& way)
{
    // The formatter gives "" for a gain that rounds to 0, so 0.1 is sent in its place: 0.04 dB
    // goes out as "0.1", and -3.25 dB as "-3.3".
    QString gain = formatHashDotHash(way.db);
    if (gain.isEmpty())
        gain = QStringLiteral("0.1");
    Transmit_DCXNetwork(QStringLiteral("FW;%1;%2;%3;%4;%5;%6;%7;%8;")
                            .arg(output)
                            .arg(way.Filtertyp)
                            .arg(way.Filterart)
                            .arg(way.fu)
                            .arg(way.fo)
                            .arg(gain)
                            .arg(way.FilterOrdnungdB)
                            .arg(static_cast<int>(way.Polung)));
    m_pacing.pause(150);
    Transmit_DCXNetwork(QStringLiteral("SETDCXFW;"));
    m_pacing.pause(150);
}

bool DcxBridge::DCXFWSetting(UserDialogs& dialogs)
{
    // The scope refuses a call made while another transfer's waits let events run. Its destructor
    // clears the flag on every return below.
    const TransferScope transfer(m_transferRunning);
    if (!transfer.entered())
        return false;
    pageProgress(0);
    if (DCXWayCount < 1) {
        ShowErrorBox(dialogs, GetText(texts::DcxNoFilterData));
        return false;
    }
    // At least one way must have a crossover frequency of 20 Hz or more. Any way below 20 Hz is
    // skipped in the loop further down.
    if (std::none_of(ways.begin(), ways.end(), [](const TDCXWay& way) { return way.fu >= 20; })) {
        ShowErrorBox(dialogs, GetText(texts::DcxNoCrossoverData));
        return false;
    }
    const DcxConnection connection = CheckDCXConnection(dialogs);
    if (!connection.ready())
        return false;
    const UserDialogs::Buttons yesNo =
        UserDialogs::Buttons(UserDialogs::Button::Yes) | UserDialogs::Button::No;
    if (dialogs.message(UserDialogs::Kind::Warning, GetText(texts::DcxAmplifierOff), yesNo) !=
        UserDialogs::Button::Yes)
        return false;
    // A link state of 1 or more means channels are linked on the device. The transfer will change
    // that, so the user confirms it first.
    if (connection.input >= 1 || connection.output >= 1) {
        const QString question = GetText(texts::DcxSetupChange1) + QStringLiteral("\r\n") +
                                 GetText(texts::DcxSetupChange2) + QStringLiteral("\r\n") +
                                 GetText(texts::DcxSetupChange3);
        if (dialogs.message(UserDialogs::Kind::Confirmation, question, yesNo) != UserDialogs::Button::Yes)
            return false;
    }

    // Four or five ways need every output for one channel. Up to three ways leave room for a
    // second channel on outputs 4..6.
    const bool mono = DCXWayCount > 3;
    pageProgress(m_pageProgress + 1);
    DCXFWDefaultSetup(mono);
    busy(true);
    // The way count can exceed the five records only through a damaged state; never read past
    // them.
    const int last = std::min(DCXWayCount, wayCount);
    // In stereo, way i also goes to output i + 3, so way 2 goes to outputs 2 and 5. The page
    // progress rises by one per output sent.
    for (int i = 1; i <= last; ++i) {
        const TDCXWay& way = ways[i - 1];
        if (way.fu < 20)
            continue;
        pageProgress(m_pageProgress + 1);
        sendCrossoverWay(i, way);
        if (!mono) {
            pageProgress(m_pageProgress + 1);
            sendCrossoverWay(i + 3, way);
        }
    }
    // Waits before unmuting so the last settings are in place first.
    m_pacing.wait(750);
    Transmit_DCXNetwork(QStringLiteral("MUTE;0;0"));
    m_pacing.pause(150);
    pageProgress(0);
    busy(false);
    return true;
}
