#include "links/line_exchange.h"

#include "shell/win1252_codec.h"

#include <QEventLoop>
#include <QTcpSocket>
#include <QTimer>

#include <optional>

namespace {

enum class End { None, Line, TimedOut, Failed };

// The first line of the received bytes, without CR LF; nullopt while no line end arrived.
std::optional<QString> firstLine(const QByteArray& received)
{
    const qsizetype end = received.indexOf('\n');
    if (end < 0)
        return std::nullopt;
    QByteArray line = received.left(end);
    if (line.endsWith('\r'))
        line.chop(1);
    return decodeWindows1252(line);
}

// Set while this thread waits for a reply. The wait runs the event loop, so a window could
// start another command meanwhile; only one command may be outstanding at a time.
thread_local bool exchangeRunning = false;

} // namespace

LineExchange exchangeLine(const LinkEndpoint& endpoint, const QString& line)
{
    if (exchangeRunning)
        return {};
    exchangeRunning = true;
    QTcpSocket socket;
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    QByteArray received;
    End end = End::None;
    auto finish = [&](End how) {
        if (end != End::None)
            return;
        end = how;
        loop.quit();
    };
    auto takeBytes = [&] {
        received += socket.readAll();
        if (received.contains('\n'))
            finish(End::Line);
    };

    QObject::connect(&socket, &QTcpSocket::connected, &loop,
                     [&] { socket.write(encodeWindows1252(line) + "\r\n"); });
    QObject::connect(&socket, &QTcpSocket::readyRead, &loop, takeBytes);
    QObject::connect(&socket, &QAbstractSocket::errorOccurred, &loop, [&](QAbstractSocket::SocketError) {
        takeBytes(); // a peer that answers and closes at once still gave its line
        finish(End::Failed);
    });
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] { finish(End::TimedOut); });

    timer.start(endpoint.readTimeoutMs);
    socket.connectToHost(endpoint.host, endpoint.port);
    if (end == End::None)
        loop.exec();
    timer.stop();
    socket.abort();
    exchangeRunning = false;

    LineExchange result;
    switch (end) {
    case End::Line:
        result.status = ExchangeStatus::Replied;
        result.reply = firstLine(received).value_or(QString());
        break;
    case End::TimedOut:
        result.status = ExchangeStatus::TimedOut;
        break;
    default:
        result.status = ExchangeStatus::Failed;
        break;
    }
    return result;
}
