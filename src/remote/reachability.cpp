#include "remote/reachability.h"

#include "shell/shell_texts.h"

#include <QTcpSocket>

bool remoteServerReachable(const RemoteConnectionValues& remote, int timeoutMs)
{
    if (!remote.isConfigured() || remote.port <= 0 || remote.port >= 65536)
        return false;
    QTcpSocket socket;
    socket.connectToHost(remote.server, quint16(remote.port));
    const bool reached = socket.waitForConnected(timeoutMs);
    socket.abort();
    return reached;
}

bool checkRemoteReachability(AppConfig& config, const RemoteConnectionValues& remote, UserDialogs& dialogs,
                             int timeoutMs)
{
    const bool reached = remoteServerReachable(remote, timeoutMs);
    config.InternetAvailable = reached;
    if (!reached)
        ShowErrorBox(dialogs, GetText(texts::InternetDisconnected));
    return reached;
}
