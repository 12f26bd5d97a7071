/*
 * Drives the device through a network client: each command goes out as one line with a leading
 * semicolon, one reply line comes back, and every exchange is followed by a short pause.
 * CheckDCXConnection runs four exchanges in a fixed order (LAN check, client version, input
 * setting, output setting) and stops at the first failure with an error box. Each exchange is
 * wrapped in busy(true)/busy(false) for the optional callback.
 */
#include "links/dcx_bridge.h"

#include "links/links_texts.h"
#include "shell/user_dialogs.h"

namespace {

// Returns the fallback for any reply that is not a whole number, including the empty reply of a
// timeout.
int wholeNumber(const QString& reply, int fallback)
{
    bool ok = false;
    const int value = reply.trimmed().toInt(&ok);
    return ok ? value : fallback;
}

// major × 100 + minor × 10 + patch of "major.minor.patch"; a missing or unreadable part, or
// one outside 0..65535, counts 0.
int versionNumber(const QString& reply)
{
    const QStringList parts = reply.trimmed().split(QLatin1Char('.'));
    const int weights[3] = {100, 10, 1};
    int number = 0;
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        const ushort part = parts.value(i).trimmed().toUShort(&ok);
        if (ok)
            number += weights[i] * part;
    }
    return number;
}

QString notConnectedText()
{
    return QStringLiteral("Behringer DCX2496 not connected with the Tarvik.Client. Press \"Connect\" at the "
                          "Tarvik.Client.");
}

} // namespace

DcxBridge::DcxBridge(LinkEndpoint endpoint, LinkPacing pacing)
    : noteInput(GetText(texts::DcxNoteNone)), noteOutput(GetText(texts::DcxNoteNone)), m_endpoint(std::move(endpoint)),
      m_pacing(pacing)
{
}

QString DcxBridge::Transmit_DCXNetwork(const QString& command)
{
    // A timeout yields an empty string and a failed exchange yields "-1", so callers can tell them
    // apart.
    const LineExchange exchange = exchangeLine(m_endpoint, QLatin1Char(';') + command);
    m_pacing.wait(5);
    switch (exchange.status) {
    case ExchangeStatus::Replied:
        return exchange.reply;
    case ExchangeStatus::TimedOut:
        return QString();
    case ExchangeStatus::Failed:
        break;
    }
    return QStringLiteral("-1");
}

DcxConnection DcxBridge::CheckDCXConnection(UserDialogs& dialogs)
{
    DcxConnection result;
    busy(true);
    const int lan = wholeNumber(Transmit_DCXNetwork(QStringLiteral("CHECKLAN;")), 0);
    busy(false);
    // An empty reply parses to the fallback 0 and a failure to -1, so both count as bridge not
    // found.
    if (lan == 0 || lan == -1) {
        ShowErrorBox(dialogs, GetText(texts::DcxBridgeNotFound));
        return result;
    }
    if (lan == -2) {
        ShowErrorBox(dialogs, GetText(texts::DcxClientNotConnected));
        return result;
    }

    busy(true);
    const int version = versionNumber(Transmit_DCXNetwork(QStringLiteral("GETCLIENTSWVERS;")));
    busy(false);
    // "1.2.0" gives 120 and passes; "1.1.0" gives exactly 110 and is rejected.
    if (version <= 110) {
        ShowErrorBox(dialogs, GetText(texts::DcxVersionUnsupported));
        return result;
    }

    busy(true);
    const int input = wholeNumber(Transmit_DCXNetwork(QStringLiteral("GETINSETTING")), -1);
    busy(false);
    if (input < 0) {
        ShowErrorBox(dialogs, notConnectedText());
        return result;
    }
    busy(true);
    const int output = wholeNumber(Transmit_DCXNetwork(QStringLiteral("GETOUTSETTING")), -1);
    busy(false);
    if (output < 0) {
        ShowErrorBox(dialogs, notConnectedText());
        return result;
    }

    // The notes and the result are filled only after both settings were read; on any earlier
    // return the result stays default.
    noteOutput = dcxOutputNote(output, targets.second);
    noteInput = dcxInputNote(input, targets.first);
    result.input = input;
    result.output = output;
    return result;
}

bool DcxBridge::WaitDCXNotBusy(int tries)
{
    // Each poll waits 200 first, so the call takes at least tries × 200; zero tries returns false
    // at once.
    for (int i = 0; i < tries; ++i) {
        m_pacing.wait(200);
        if (Transmit_DCXNetwork(QStringLiteral("BUSY?;")).trimmed() == QLatin1String("0"))
            return true;
    }
    return false;
}

void DcxBridge::eqProgress(int value) const
{
    if (onEqProgress)
        onEqProgress(value);
}

void DcxBridge::pageProgress(int value)
{
    m_pageProgress = value;
    if (onPageProgress)
        onPageProgress(value);
}

void DcxBridge::busy(bool on) const
{
    if (onBusy)
        onBusy(on);
}
