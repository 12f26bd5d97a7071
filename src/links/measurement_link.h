#pragma once

#include "links/line_exchange.h"

#include <QString>
#include <QStringList>

class UserDialogs;
struct tdata;

// The text command channel to the measurement program Akustra (local TCP, port 49198).
class MeasurementLink {
public:
    static constexpr quint16 defaultPort = 49198;

    explicit MeasurementLink(LinkEndpoint endpoint = defaultEndpoint()) : m_endpoint(std::move(endpoint)) {}
    static LinkEndpoint defaultEndpoint()
    {
        LinkEndpoint endpoint;
        endpoint.port = defaultPort;
        return endpoint;
    }

    // Sends the command as one line and returns the reply line. A failed connection or
    // transfer, or no reply within the read time-out, gives an empty reply without a message.
    // A reply whose first field is "BUSY" shows "Busy " + its second field.
    QString SendCommand(const QString& command, UserDialogs& dialogs);

    // "MEAS;" + channel + ";": the curve of Akustra's channel 1..6 into `target` (see
    // fillChannelFromCurveReply). True when at least 2 points arrived; the caller reports a
    // failure.
    bool ImportAkustrabuAkustra(int channel, tdata& target, UserDialogs& dialogs);

    // "THS;": the fields of the reply (Vas, Qts, Qes, Qms, fs, Nref, BL, Cms, Mms, SPL, SD, Re
    // as number texts) into `values`. True when the reply has at least one field; a BUSY reply
    // gives false and no values.
    bool ImportAkustraTHS(QStringList& values, UserDialogs& dialogs);

    // Control commands of the equalizer's buttons; their replies are not used.
    void startMeasurement(UserDialogs& dialogs) { SendCommand(QStringLiteral("MEASURE;"), dialogs); }
    void showAcousticResponse(UserDialogs& dialogs) { SendCommand(QStringLiteral("AMPLA;"), dialogs); }
    void showElectricalResponse(UserDialogs& dialogs) { SendCommand(QStringLiteral("AMPLE;"), dialogs); }
    void showImpedance(UserDialogs& dialogs) { SendCommand(QStringLiteral("Z;"), dialogs); }

    const LinkEndpoint& endpoint() const { return m_endpoint; }

private:
    LinkEndpoint m_endpoint;
};
