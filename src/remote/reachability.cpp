#include "remote/reachability.h"

#include "shell/shell_texts.h"

#include <QTcpSocket>

bool checkRemoteReachability(AppConfig& config, const RemoteConnectionValues& remote, UserDialogs& dialogs,
                             int timeoutMs)
{
    bool reached = false;
    if (remote.isConfigured() && remote.port > 0 && remote.port < 65536) {
        QTcpSocket socket;
        socket.connectToHost(remote.server, quint16(remote.port));
        reached = socket.waitForConnected(timeoutMs);
        socket.abort();
    }
    config.InternetAvailable = reached;
    if (!reached)
        ShowErrorBox(dialogs, GetText(texts::InternetDisconnected));
    return reached;
}
