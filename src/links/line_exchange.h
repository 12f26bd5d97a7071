#pragma once

#include <QString>

// One command over a local TCP line channel: connect, send one line, read one reply line,
// disconnect. No connection stays open between commands.

struct LinkEndpoint {
    QString host = QStringLiteral("127.0.0.1");
    quint16 port = 0;
    int readTimeoutMs = 5000; // for the connection and the reply together
};

enum class ExchangeStatus {
    Replied,  // a whole line arrived
    TimedOut, // no line end within the read time-out
    Failed,   // nobody listening, or the connection broke before the line end
};

struct LineExchange {
    ExchangeStatus status = ExchangeStatus::Failed;
    QString reply; // the reply line without its line end; empty unless Replied
};

// Sends `line` followed by CR LF (Windows-1252) and reads one reply line, ended by LF or CR LF.
// While waiting, the calling thread's event loop keeps running, so windows stay responsive and
// a silent peer holds the caller no longer than the read time-out. A command started while
// another one waits on the same thread (from an event handled meanwhile) is not sent and
// gives Failed. Never shows a message.
LineExchange exchangeLine(const LinkEndpoint& endpoint, const QString& line);
