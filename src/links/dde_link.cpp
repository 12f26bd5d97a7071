/*
 * Finds the Pruvex program and opens a conversation with it over a local socket named after the
 * executable. The stored path is tried first, then the executable search path, then a file the
 * user picks. After connecting, an ADVISE line is sent, and the incoming bytes are cut into lines
 * and decoded from Windows-1252. Each line is queued and passed to DdeItemHandler, and its kind is
 * reported through onItem. close(), which the destructor calls too, drops the socket and all
 * buffered data.
 */
#include "links/dde_link.h"

#include "shell/path_helpers.h"
#include "shell/shell_open.h"
#include "shell/text_helpers.h"
#include "shell/user_dialogs.h"
#include "shell/win1252_codec.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

constexpr int connectTimeoutMs = 1000;

bool isAkustraFileName(const QString& path)
{
    // Accepts the name with or without ".EXE", in any letter case, after FoldUmlautsUpper.
    const QString name = FoldUmlautsUpper(fileNamePart(path));
    return name == QLatin1String("PRUVEX.EXE") || name == QLatin1String("PRUVEX");
}

QString notInstalledText(const QString& path)
{
    return QStringLiteral("Programm Pruvex.EXE nicht installiert! \r\nDie gewählte Funktion kann nicht "
                          "ausgeführt werden. Eintrag: ") +
           path;
}

QString searchedAkustra()
{
    // Several spellings are tried because the executable search can match case exactly.
    for (const char* name : {"Pruvex", "pruvex", "PRUVEX", "Pruvex.exe", "pruvex.exe", "PRUVEX.EXE"}) {
        const QString found = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!found.isEmpty())
            return found;
    }
    return QString();
}

} // namespace

bool locateAkustra(QString& executablePath, UserDialogs& dialogs)
{
    if (!executablePath.isEmpty() && QFileInfo(executablePath).isFile())
        return true;
    const QString found = searchedAkustra();
    if (!found.isEmpty()) {
        executablePath = found;
        return true;
    }
    const UserDialogs::Button answer = dialogs.message(
        UserDialogs::Kind::Confirmation,
        QStringLiteral("Can not find program veltro.Akustra.\r\nMöchten Sie die Eingabe manuell "
                       "vornehmen?"),
        UserDialogs::Buttons(UserDialogs::Button::Yes) | UserDialogs::Button::Abort);
    // A picked file counts only if it exists and is named Pruvex. Any other pick is still stored
    // so that the error message shows it. Abort keeps the old path for the message.
    if (answer == UserDialogs::Button::Yes) {
        const std::optional<QString> chosen =
            dialogs.openFileName(QStringLiteral("Please select veltro.Akustra (Pruvex.EXE)"),
                                 directoryPart(executablePath), QStringLiteral("Program (*)"));
        if (chosen && QFileInfo(*chosen).isFile() && isAkustraFileName(*chosen)) {
            executablePath = *chosen;
            return true;
        }
        if (chosen)
            executablePath = *chosen;
    }
    dialogs.showErrorBox(notInstalledText(executablePath));
    // Clearing the path makes the next call search again instead of reusing a bad entry.
    executablePath.clear();
    return false;
}

AkustraDdeLink::AkustraDdeLink(UserDialogs& dialogs, DriverRecordWriter* writer)
    : m_dialogs(dialogs), m_handler(dialogs, writer)
{
}

AkustraDdeLink::~AkustraDdeLink()
{
    close();
}

QString AkustraDdeLink::socketName(const QString& service) const
{
    // With no socket folder the server is found by service name alone.
    return m_socketFolder.isEmpty() ? service : QDir(m_socketFolder).filePath(service);
}

bool AkustraDdeLink::DDESTART(QString& executablePath)
{
    if (!locateAkustra(executablePath, m_dialogs))
        return false;
    return openConversation(executablePath);
}

bool AkustraDdeLink::openConversation(const QString& executablePath)
{
    // Any earlier conversation is closed first, so at most one socket is held.
    close();
    // The service is the executable's name without extension, so ".../Pruvex.EXE" gives "Pruvex".
    const QString service = FileNameWithoutExtension(executablePath);
    const QString folder = directoryPart(executablePath);

    // The program is running when its socket accepts a connection.
    auto socket = std::make_unique<QLocalSocket>();
    socket->connectToServer(socketName(service));
    if (!socket->waitForConnected(connectTimeoutMs)) {
        m_dialogs.warning(QStringLiteral("DDE Datenübertragung nicht möglich: Bitte das Programm <") +
                          service + QStringLiteral("> starten"));
        return false;
    }

    waitProcessingEvents(50);
    // The handshake line is "ADVISE;" followed by topic and item separated by ";" and ended by CR
    // LF.
    const QByteArray advise = QByteArray("ADVISE;") + topic + ';' + item + "\r\n";
    bool opened = false;
    if (socket->write(advise) != advise.size() || !socket->waitForBytesWritten(connectTimeoutMs)) {
        m_dialogs.showErrorBox(
            QStringLiteral("DDE32 Setlink: DDE-Verbindung konnte nicht aufgebaut werden\r\nPfad <") + folder +
            QStringLiteral("> Programmname <") + service + QStringLiteral(">"));
    } else {
        waitProcessingEvents(50);
        // The program may drop the connection after reading the handshake, so the link only counts
        // as open if it is still connected after the short wait.
        opened = socket->state() == QLocalSocket::ConnectedState;
        if (!opened)
            m_dialogs.showErrorBox(
                QStringLiteral("DDE32 Openlink: DDE-Verbindung konnte nicht aufgebaut werden\r\nPfad <") +
                folder + QStringLiteral(">  Programmname: <") + service + QStringLiteral(">"));
    }
    if (!opened) {
        m_dialogs.information(QStringLiteral("DDE Fehler:Start Pruvex.EXE"));
        return false;
    }

    // The socket becomes the member only after success. On any failure above, the local socket is
    // destroyed on return.
    m_socket = std::move(socket);
    // The socket is the context of both connections, so they end when the socket is destroyed.
    QObject::connect(m_socket.get(), &QLocalSocket::readyRead, m_socket.get(), [this] { readLines(); });
    QObject::connect(m_socket.get(), &QLocalSocket::disconnected, m_socket.get(), [this] {
        m_handler.state().online = false;
        if (onItem)
            onItem(DdeItemKind::Offline);
    });
    // Item texts that came with the handshake are handled now.
    if (m_socket->bytesAvailable() > 0)
        readLines();
    return true;
}

bool AkustraDdeLink::isOpen() const
{
    return m_socket && m_socket->state() == QLocalSocket::ConnectedState;
}

void AkustraDdeLink::close()
{
    if (!m_socket)
        return;
    // Removing the signal connections first keeps abort() from running the disconnected handler,
    // which would report Offline during a deliberate close.
    m_socket->disconnect();
    m_socket->abort();
    m_socket.reset();
    m_buffer.clear();
    m_pending.clear();
}

void AkustraDdeLink::readLines()
{
    if (!m_socket)
        return;
    m_buffer += m_socket->readAll();
    // Only complete lines are taken: with "BUSY\r\nVAS 1" in the buffer, "BUSY" is queued and "VAS
    // 1" waits for its newline.
    for (qsizetype end = m_buffer.indexOf('\n'); end >= 0; end = m_buffer.indexOf('\n')) {
        QByteArray line = m_buffer.left(end);
        m_buffer.remove(0, end + 1);
        if (line.endsWith('\r'))
            line.chop(1);
        m_pending.push_back(decodeWindows1252(line));
    }
    // A question shown for one item lets events run; items arriving meanwhile wait their turn.
    if (m_handling)
        return;
    // The flag stops a nested call, made while a question lets events run, from handling items out
    // of order. That call only queues its lines, and the outer loop handles them.
    m_handling = true;
    while (!m_pending.empty()) {
        const QString text = m_pending.front();
        m_pending.pop_front();
        const DdeItemKind kind = m_handler.handle(text);
        if (onItem)
            onItem(kind);
    }
    m_handling = false;
}
