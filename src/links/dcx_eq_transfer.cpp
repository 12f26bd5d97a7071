/*
 * Sends the nine equalizer bands to one or two DCX channels through the bridge. transmitEq refuses
 * a second transfer while one runs and needs at least one band with a frequency above 0. It checks
 * the connection and, when asked, resets the input setting. It then calls SendEQToDCX for the
 * first target and, if one is chosen, the second. Each SendEQToDCX sends one line per band and
 * closes with "SETDCXEQ;".
 */
#include "links/dcx_bridge.h"

#include "eq/eq_setup.h"
#include "links/dcx_number_format.h"
#include "links/links_texts.h"
#include "shell/user_dialogs.h"

#include <algorithm>

namespace {

// ";EQ;" line of band n (1..9): an inactive band goes out with the gain 0.1, so the bridge
// never sees a stale gain for it.
QString eqBandCommand(int channelCode, int n, const TEQBand& band, bool eqOn)
{
    // 0.1 formats as ".1". An active band with a gain that rounds to 0 goes out as an empty field.
    const double gain = band.On != 0 ? static_cast<double>(band.Vu) : 0.1;
    // The fields are channel code, band number, frequency, gain and Q, then the fixed values 1 and
    // 0, then the on flag.
    return QStringLiteral("EQ;%1;%2;%3;%4;%5;1;0;%6;")
        .arg(channelCode)
        .arg(n)
        .arg(formatHashDotHash(band.fo), formatHashDotHash(gain), formatHashDotHash(band.Q),
             eqOn ? QStringLiteral("1") : QStringLiteral("0"));
}

} // namespace

void DcxBridge::SendEQToDCX(const TEQSetup& setup, int channelCode)
{
    busy(true);
    // Bands are numbered from 1 in the command and indexed from 0 in the setup.
    for (int n = 1; n <= eqBandCount; ++n) {
        Transmit_DCXNetwork(eqBandCommand(channelCode, n, setup.Band[n - 1], targets.eqOn));
        m_pacing.pause(10);
    }
    Transmit_DCXNetwork(QStringLiteral("SETDCXEQ;"));
    busy(false);
}

bool DcxBridge::transmitEq(const TEQSetup& setup, UserDialogs& dialogs)
{
    const TransferScope transfer(m_transferRunning);
    if (!transfer.entered())
        return false;
    const bool anyBand =
        std::any_of(setup.Band.begin(), setup.Band.end(), [](const TEQBand& band) { return band.fo > 0; });
    if (!anyBand) {
        ShowErrorBox(dialogs, GetText(texts::DcxNoEqData));
        return false;
    }
    const DcxConnection connection = CheckDCXConnection(dialogs);
    if (!connection.ready())
        return false;
    eqProgress(3);
    dialogs.processEvents();
    m_pacing.pause(350);

    // The question is asked only when a second target is chosen and the input link state is above
    // 0. After "SETINSETTING0;" and 750 ms, WaitDCXNotBusy polls up to 30 times, 200 ms apart, so
    // about 6 s.
    if (targets.hasSecond() && connection.input > 0 &&
        dialogs.message(UserDialogs::Kind::Confirmation, GetText(texts::DcxAllowDifferentEq),
                        UserDialogs::Buttons(UserDialogs::Button::Yes) | UserDialogs::Button::No) ==
            UserDialogs::Button::Yes) {
        busy(true);
        eqProgress(4);
        Transmit_DCXNetwork(QStringLiteral("SETINSETTING0;"));
        eqProgress(5);
        m_pacing.pause(750);
        const bool idle = WaitDCXNotBusy(30);
        busy(false);
        if (!idle) {
            ShowErrorBox(dialogs, GetText(texts::DcxClientBusy));
            return false;
        }
        // Sets the input note to none, since the input link has just been reset.
        noteInput = GetText(texts::DcxNoteNone);
    }

    eqProgress(7);
    SendEQToDCX(setup, targets.firstChannel());
    if (targets.hasSecond()) {
        eqProgress(8);
        SendEQToDCX(setup, targets.secondChannel());
    }
    eqProgress(9);
    lcdImage = targets.eqOn ? 1 : 0;
    return true;
}
