#pragma once

#include "links/dde_item_handler.h"

#include <QByteArray>
#include <QLocalSocket>
#include <QString>

#include <deque>
#include <functional>
#include <memory>

class DriverRecordWriter;
class UserDialogs;

// The conversation with the measurement program, in place of a DDE hot link: the program
// listens on a local socket named after its service (its executable's name without
// extension); the client connects, asks for the item with one line
// "ADVISE;AKUSTRASERVER;AKUSTRAITEM" and then receives every change of the item text as one
// line (Windows-1252, LF or CR LF).
class AkustraDdeLink {
public:
    static constexpr const char* topic = "AKUSTRASERVER";
    static constexpr const char* item = "AKUSTRAITEM";

    AkustraDdeLink(UserDialogs& dialogs, DriverRecordWriter* writer);
    ~AkustraDdeLink();

    // DDESTART: locates the program (`executablePath` is the configured one and is updated or
    // forgotten as the lookup decides) and opens the conversation. True when the link is open.
    bool DDESTART(QString& executablePath);

    // Opens the conversation with a located program; the messages of the failed steps are
    // shown. True when the link is open.
    bool openConversation(const QString& executablePath);

    bool isOpen() const;
    void close();

    // A folder for the sockets instead of the system's default (tests use a private one).
    void setSocketFolder(const QString& folder) { m_socketFolder = folder; }
    QString socketName(const QString& service) const;

    const DdeLinkState& state() const { return m_handler.state(); }
    // Called after every item handled, with its kind, so the window can repaint its panels.
    std::function<void(DdeItemKind)> onItem;

private:
    void readLines();

    UserDialogs& m_dialogs;
    DdeItemHandler m_handler;
    std::unique_ptr<QLocalSocket> m_socket;
    QByteArray m_buffer;
    std::deque<QString> m_pending;
    bool m_handling = false;
    QString m_socketFolder;
};

// The lookup of step 1 of DDESTART: an existing configured path is kept; else the program is
// searched on the PATH; else the user is asked to choose it. The chosen file must exist and be
// named PRUVEX.EXE (or PRUVEX), without case, umlauts folded. False, with the path forgotten
// and the error shown, when no program was found.
bool locateAkustra(QString& executablePath, UserDialogs& dialogs);
