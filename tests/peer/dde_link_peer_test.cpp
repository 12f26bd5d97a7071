/*
 * Drives the link to the measurement program over a local socket against small scripted servers.
 * Each server runs its own event loop in a thread of its own. A server's constructor waits on a
 * semaphore until run() is listening, so the link can connect as soon as the server object exists.
 * The main thread then pumps its own events through processUntil so the link receives what the
 * server sends. The tests check the line the link sends, how it classifies each reply line, the
 * state and driver-record fields it takes from them, and the dialogs shown when no program listens
 * or the program hangs up.
 */
#include "links/dde_link.h"

#include "db/driver_record_writer.h"
#include "shell/scripted_dialogs.h"

#include "line_peer.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QMap>
#include <QMutex>
#include <QSemaphore>
#include <QThread>

// The conversation with the measurement program over its local socket, against a scripted
// program in a thread of its own.

namespace {

using Button = UserDialogs::Button;

// Listens at `name`; records the first line a client sends and then sends the item texts.
class ItemServer : public QThread {
public:
    // Starting the thread and then acquiring m_ready blocks the caller until run() has called
    // listen(), so a link created right after construction finds the server listening.
    ItemServer(QString name, QStringList items) : m_name(std::move(name)), m_items(std::move(items))
    {
        start();
        m_ready.acquire();
    }
    // quit() ends the exec() loop in run(); wait() then joins the thread, so the QLocalServer on
    // run()'s stack is gone before the members are destroyed.
    ~ItemServer() override
    {
        quit();
        wait();
    }
    // Called from the test thread while the server thread may write m_request, hence the mutex; it
    // stays empty until a complete line has arrived.
    QString request() const
    {
        QMutexLocker lock(&m_mutex);
        return m_request;
    }

protected:
    void run() override
    {
        QLocalServer server;
        // Removes any leftover socket of the same name first, so that listen() does not fail on
        // it.
        QLocalServer::removeServer(m_name);
        server.listen(m_name);
        // Both lambdas run in this thread's event loop, since the server and the sockets it hands
        // out live here.
        QObject::connect(&server, &QLocalServer::newConnection, &server, [this, &server] {
            QLocalSocket* socket = server.nextPendingConnection();
            QObject::connect(socket, &QLocalSocket::readyRead, socket, [this, socket] {
                // readyRead can fire with only part of a line, so nothing happens until a whole
                // line with its terminator is buffered; the test compares the request including
                // its "\r\n".
                if (!socket->canReadLine())
                    return;
                {
                    QMutexLocker lock(&m_mutex);
                    m_request = QString::fromLatin1(socket->readLine());
                }
                // All item texts are written back to back in reply to the one request, each as
                // Latin-1 with CR LF, so the link receives several lines in one stream.
                for (const QString& item : m_items)
                    socket->write(item.toLatin1() + "\r\n");
            });
        });
        // Released only after listen() and the connections are set up, which is what the
        // constructor waits for.
        m_ready.release();
        exec();
    }

private:
    QString m_name;
    QStringList m_items;
    QSemaphore m_ready;
    mutable QMutex m_mutex;
    QString m_request;
};

// Keeps every driver field write in `fields` under its column name, reports each write as
// succeeding, and returns a fixed name for the selected driver.
class MemoryDriverRecord : public DriverRecordWriter {
public:
    QMap<QString, QString> fields;
    QString selectedDriverName() const override { return QStringLiteral("W 130 S"); }
    bool writeDriverField(const QString& column, const QString& valueText) override
    {
        fields[column] = valueText;
        return true;
    }
};

class DdeLinkPeer : public testing::Test {
protected:
    void SetUp() override { ensureCoreApplication(); }

    // Lets the link handle what arrives until `done` holds (at most two seconds).
    template <typename Done> bool processUntil(Done done)
    {
        // Processes events in slices of at most 20 ms so the link's socket signals are delivered
        // on this thread, and evaluates done() once more at the end so a condition met right at
        // the deadline still counts.
        QDeadlineTimer deadline(2000);
        while (!done() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return done();
    }

    // Fixes the locale for the test; the expected lastValue below is written with a decimal point.
    LocaleScope locale{LocaleScope::english()};
    TestFolder folder;
    ScriptedDialogs dialogs;
    MemoryDriverRecord record;
};

TEST_F(DdeLinkPeer, FollowsTheItemTexts)
{
    // The executable file only has to exist; the server listens under its base name inside the
    // folder handed to setSocketFolder, which is where this test expects the link to connect.
    QString executable = folder.write(QStringLiteral("Pruvex.exe"), "stand-in");
    ItemServer server(
        folder.file(QStringLiteral("Pruvex")),
        {"DDEONLINE", "BUSY", "XY_GET_VALUE;12,5", "GET_VERSION;4.2.1", "VAS12,5", "QTS0.38", "NOBUSY"});
    AkustraDdeLink link(dialogs, &record);
    link.setSocketFolder(folder.path());
    QList<DdeItemKind> kinds;
    link.onItem = [&kinds](DdeItemKind kind) { kinds << kind; };
    // DDESTART asks one question, as the dialog count at the end shows; the queued Yes answers it.
    dialogs.queueAnswer(Button::Yes);

    ASSERT_TRUE(link.DDESTART(executable));
    EXPECT_TRUE(link.isOpen());
    // The reply lines arrive asynchronously, so events are pumped until all seven have been
    // classified.
    ASSERT_TRUE(processUntil([&] { return kinds.size() == 7; }));
    EXPECT_EQ(server.request(), QStringLiteral("ADVISE;AKUSTRASERVER;AKUSTRAITEM\r\n"));
    EXPECT_EQ(kinds, (QList<DdeItemKind>{DdeItemKind::Online, DdeItemKind::Busy, DdeItemKind::Value,
                                         DdeItemKind::Version, DdeItemKind::DriverParameter,
                                         DdeItemKind::DriverParameter, DdeItemKind::NotBusy}));
    EXPECT_TRUE(link.state().online);
    EXPECT_FALSE(link.state().busy);
    // The value "12,5" from the XY line comes back as "12.50000", while the two driver-parameter
    // lines reach the record under "Vas" and "qts" with their text unchanged, comma included.
    EXPECT_EQ(link.state().lastValue, QStringLiteral("12.50000"));
    EXPECT_EQ(link.state().version, QStringLiteral("4.2.1"));
    EXPECT_EQ(record.fields, (QMap<QString, QString>{{"Vas", "12,5"}, {"qts", "0.38"}}));
    EXPECT_EQ(dialogs.records().size(), 1u); // the one question, answered Yes
}

// With no server listening, DDESTART fails, the link stays closed and exactly one warning is
// shown.
TEST_F(DdeLinkPeer, ProgramNotRunning)
{
    QString executable = folder.write(QStringLiteral("Pruvex.exe"), "stand-in");
    AkustraDdeLink link(dialogs, &record);
    link.setSocketFolder(folder.path());
    EXPECT_FALSE(link.DDESTART(executable));
    EXPECT_FALSE(link.isOpen());
    EXPECT_EQ(dialogs.texts(),
              QStringList{"DDE Datenübertragung nicht möglich: Bitte das Programm <Pruvex> starten"});
    EXPECT_EQ(dialogs.records()[0].kind, ScriptedDialogs::RecordKind::Warning);
}

TEST_F(DdeLinkPeer, AProgramThatDropsTheConversationLeavesItClosed)
{
    QString executable = folder.write(QStringLiteral("Pruvex.exe"), "stand-in");
    const QString name = folder.file(QStringLiteral("Pruvex"));
    // A program that hangs up at once.
    class Rejecting : public QThread {
    public:
        // Same start-up handshake as ItemServer: the constructor returns only once run() is
        // listening.
        explicit Rejecting(QString name) : m_name(std::move(name))
        {
            start();
            m_ready.acquire();
        }
        ~Rejecting() override
        {
            quit();
            wait();
        }

    protected:
        void run() override
        {
            QLocalServer server;
            server.listen(m_name);
            // Each accepted connection is aborted at once and scheduled for deletion, so the link
            // loses the conversation before any line is exchanged.
            QObject::connect(&server, &QLocalServer::newConnection, &server, [&server] {
                QLocalSocket* socket = server.nextPendingConnection();
                socket->abort();
                socket->deleteLater();
            });
            m_ready.release();
            exec();
        }

    private:
        QString m_name;
        QSemaphore m_ready;
    } rejecting(name);

    AkustraDdeLink link(dialogs, &record);
    link.setSocketFolder(folder.path());
    EXPECT_FALSE(link.DDESTART(executable));
    EXPECT_FALSE(link.isOpen());
    const QStringList texts = dialogs.texts();
    // Losing the conversation gives two messages: one starting with "DDE32 ", followed by the
    // start error for the executable.
    ASSERT_EQ(texts.size(), 2);
    EXPECT_TRUE(texts[0].startsWith(QStringLiteral("DDE32 ")));
    EXPECT_EQ(texts[1], QStringLiteral("DDE Fehler:Start Pruvex.EXE"));
}

} // namespace
