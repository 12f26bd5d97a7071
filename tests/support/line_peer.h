#pragma once

#include <QMutex>
#include <QSemaphore>
#include <QString>
#include <QStringList>
#include <QThread>

#include <functional>
#include <optional>

// A TCP line peer on 127.0.0.1 in a thread of its own, so it answers while the test thread
// blocks (a command-line run) or runs its own event loop (the link code). Every line received
// is recorded; the responder gives the reply line for it (sent with CR LF), or nullopt to stay
// silent. Lines are decoded as Latin-1.
class ScriptedLinePeer {
public:
    using Responder = std::function<std::optional<QString>(const QString& line)>;

    explicit ScriptedLinePeer(Responder responder);
    ~ScriptedLinePeer();

    quint16 port() const { return m_port; }
    QStringList lines() const;
    int connections() const;
    // Every line arrived with CR LF, and each connection carried exactly one line.
    bool wellFramed() const;

private:
    class Thread;
    Thread* m_thread;
    quint16 m_port = 0;
};

// A port on which nobody listens.
quint16 unusedPort();

// The QCoreApplication the link code's event loops need.
void ensureCoreApplication();

// The bridge as the tests script it: the connection-check replies, the replies to "BUSY?;" in
// turn (the last one repeats), and "OK" for every setting command.
struct BridgeScript {
    QString checkLan = QStringLiteral("1");
    QString version = QStringLiteral("1.1.1");
    QString inSetting = QStringLiteral("0");
    QString outSetting = QStringLiteral("0");
    QStringList busyReplies = {QStringLiteral("0")};
};
ScriptedLinePeer::Responder bridgeResponder(BridgeScript script);
