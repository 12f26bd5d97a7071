/*
 * Runs a scripted TCP peer for the link tests. A QThread subclass owns a QTcpServer on a localhost
 * port chosen by the system and runs its own event loop, so replies go out even while the test
 * thread blocks. For each connection, incoming bytes are split into lines, recorded under a mutex
 * and answered with the responder's reply. The outer class only starts and stops the thread and
 * reads the recorded state under the same mutex.
 */
#include "line_peer.h"

#include <QCoreApplication>
#include <QMutexLocker>
#include <QTcpServer>
#include <QTcpSocket>

#include <memory>

class ScriptedLinePeer::Thread : public QThread {
public:
    explicit Thread(Responder responder) : m_responder(std::move(responder)) {}

    quint16 port = 0;
    QSemaphore ready;
    // Guards lines, connections and framed, which the peer thread writes and the test thread
    // reads.
    mutable QMutex mutex;
    QStringList lines;
    int connections = 0;
    bool framed = true;

protected:
    void run() override
    {
        // The server and its sockets are made inside run, so they belong to the peer thread and
        // its event loop handles their signals.
        QTcpServer server;
        server.listen(QHostAddress::LocalHost, 0);
        port = server.serverPort();
        QObject::connect(&server, &QTcpServer::newConnection, &server, [this, &server] {
            while (QTcpSocket* socket = server.nextPendingConnection())
                serve(socket);
        });
        // The port is written before the release, so the constructor, waiting on the semaphore,
        // reads a set value.
        ready.release();
        exec();
    }

private:
    void serve(QTcpSocket* socket)
    {
        {
            QMutexLocker lock(&mutex);
            ++connections;
        }
        // The lambda is copied into the connection, so these are shared pointers; they keep one
        // connection's partial line and line count across readyRead calls.
        auto buffer = std::make_shared<QByteArray>();
        auto count = std::make_shared<int>(0);
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer, count] {
            *buffer += socket->readAll();
            // Bytes can arrive split anywhere; only complete lines are taken out, and the rest
            // waits in the buffer for the next read.
            for (qsizetype end = buffer->indexOf('\n'); end >= 0; end = buffer->indexOf('\n')) {
                QByteArray line = buffer->left(end);
                buffer->remove(0, end + 1);
                const bool crlf = line.endsWith('\r');
                if (crlf)
                    line.chop(1);
                const QString text = QString::fromLatin1(line);
                {
                    QMutexLocker lock(&mutex);
                    lines << text;
                    // A line without CR, or a second line on the same connection, clears framed
                    // for good; "A\r\nB\r\n" on one socket clears it at B.
                    if (!crlf || ++*count > 1)
                        framed = false;
                }
                if (const std::optional<QString> reply = m_responder(text))
                    socket->write(reply->toLatin1() + "\r\n");
            }
        });
        // Each socket is deleted once its client disconnects.
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }

    Responder m_responder;
};

ScriptedLinePeer::ScriptedLinePeer(Responder responder)
{
    ensureCoreApplication(); // the peer's event loop needs it
    m_thread = new Thread(std::move(responder));
    m_thread->start();
    // Blocks until the peer thread is listening, so port() is valid on return.
    m_thread->ready.acquire();
    m_port = m_thread->port;
}

ScriptedLinePeer::~ScriptedLinePeer()
{
    // quit ends exec in run, and waiting before the delete lets run destroy its server first.
    m_thread->quit();
    m_thread->wait();
    delete m_thread;
}

QStringList ScriptedLinePeer::lines() const
{
    QMutexLocker lock(&m_thread->mutex);
    return m_thread->lines;
}

int ScriptedLinePeer::connections() const
{
    QMutexLocker lock(&m_thread->mutex);
    return m_thread->connections;
}

bool ScriptedLinePeer::wellFramed() const
{
    QMutexLocker lock(&m_thread->mutex);
    // Two connections with one CR LF line each pass; one connection carrying two lines fails,
    // because framed is already false.
    return m_thread->framed && m_thread->connections == m_thread->lines.size();
}

quint16 unusedPort()
{
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    return server.serverPort(); // closed again when the server goes
}

void ensureCoreApplication()
{
    if (QCoreApplication::instance())
        return;
    // QCoreApplication keeps references to argc and argv, so they are static and outlive it.
    static int argc = 1;
    static char name[] = "test_peer";
    static char* argv[] = {name, nullptr};
    new QCoreApplication(argc, argv);
}

ScriptedLinePeer::Responder bridgeResponder(BridgeScript script)
{
    // Every copy of the returned function shares the busy list and its mutex, so the replies
    // advance once per query, whichever copy answers.
    auto busy = std::make_shared<QStringList>(script.busyReplies);
    auto mutex = std::make_shared<QMutex>();
    return [script, busy, mutex](const QString& line) -> std::optional<QString> {
        if (line == QLatin1String(";CHECKLAN;"))
            return script.checkLan;
        if (line == QLatin1String(";GETCLIENTSWVERS;"))
            return script.version;
        if (line == QLatin1String(";GETINSETTING"))
            return script.inSetting;
        if (line == QLatin1String(";GETOUTSETTING"))
            return script.outSetting;
        if (line == QLatin1String(";BUSY?;")) {
            QMutexLocker lock(mutex.get());
            // Replies are taken from the front while more than one is left, so the last one
            // repeats: {"1","0"} answers 1, then 0 from then on. An empty list answers with an
            // empty line.
            return busy->size() > 1 ? busy->takeFirst() : busy->value(0);
        }
        return QStringLiteral("OK");
    };
}
