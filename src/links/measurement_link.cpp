/*
 * Sends every command through exchangeLine, which uses a new connection per call. Replies are read
 * with the field helpers of measurement_reply. Both imports go through SendCommand, so a BUSY
 * reply is shown there once.
 */
#include "links/measurement_link.h"

#include "links/measurement_reply.h"
#include "shell/user_dialogs.h"

QString MeasurementLink::SendCommand(const QString& command, UserDialogs& dialogs)
{
    const LineExchange exchange = exchangeLine(m_endpoint, command);
    // A time-out, a refused connection or a broken transfer all become an empty string, which
    // replyFields turns into no fields.
    if (exchange.status != ExchangeStatus::Replied)
        return QString();
    const QStringList fields = replyFields(exchange.reply);
    if (isBusyReply(fields))
        dialogs.information(QStringLiteral("Busy ") + fields.value(1));
    return exchange.reply;
}

bool MeasurementLink::ImportAkustrabuAkustra(int channel, tdata& target, UserDialogs& dialogs)
{
    const QString reply = SendCommand(QStringLiteral("MEAS;%1;").arg(channel), dialogs);
    return fillChannelFromCurveReply(reply, target);
}

bool MeasurementLink::ImportAkustraTHS(QStringList& values, UserDialogs& dialogs)
{
    const QStringList fields = replyFields(SendCommand(QStringLiteral("THS;"), dialogs));
    values.clear();
    // BUSY is checked again because SendCommand only shows it and still returns the reply.
    if (fields.isEmpty() || isBusyReply(fields))
        return false;
    for (const QString& field : fields)
        values << field.trimmed();
    return true;
}
