/*
 * Decides whether the remote database server accepts a TCP connection, using plain POSIX sockets.
 * remoteServerReachable resolves the configured host and port with getaddrinfo and tries each
 * resolved address in turn through connectsWithin, with one time budget shared across all
 * addresses. checkRemoteReachability stores the outcome in InternetAvailable and shows the
 * disconnection message when the server cannot be reached.
 */
#include "remote/reachability.h"

#include "shell/shell_texts.h"

#include <QElapsedTimer>

#include <cerrno>

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// A non-blocking connect to one address, waited for at most `timeoutMs`.
bool connectsWithin(const addrinfo& address, int timeoutMs)
{
    // SOCK_NONBLOCK makes connect return at once with EINPROGRESS, so poll bounds the wait instead
    // of the system's own connect timeout; SOCK_CLOEXEC keeps the descriptor out of child
    // processes.
    const int fd = ::socket(address.ai_family, address.ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC,
                            address.ai_protocol);
    if (fd < 0)
        return false;
    bool reached = ::connect(fd, address.ai_addr, address.ai_addrlen) == 0;
    // Any other errno, such as a refused connection, leaves reached false without waiting.
    if (!reached && errno == EINPROGRESS) {
        pollfd wait{fd, POLLOUT, 0};
        int ready;
        // An interrupted poll is retried, and each retry waits the full timeoutMs again.
        do
            ready = ::poll(&wait, 1, timeoutMs);
        while (ready < 0 && errno == EINTR);
        int error = 0;
        socklen_t length = sizeof error;
        // A failed connect also makes the socket writable, so success needs SO_ERROR to be 0;
        // ready 0 means the wait timed out.
        reached = ready == 1 && ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
    }
    ::close(fd);
    return reached;
}

} // namespace

// Plain sockets: the check needs no network library, so the command line starts without one.
bool remoteServerReachable(const RemoteConnectionValues& remote, int timeoutMs)
{
    // Ports outside 1..65535, such as 0 or 70000, give false before any name lookup.
    if (!remote.isConfigured() || remote.port <= 0 || remote.port >= 65536)
        return false;
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* addresses = nullptr;
    if (::getaddrinfo(remote.server.toUtf8().constData(), QByteArray::number(remote.port).constData(), &hints,
                      &addresses) != 0)
        return false;
    QElapsedTimer clock;
    clock.start();
    bool reached = false;
    for (const addrinfo* a = addresses; a && !reached; a = a->ai_next) {
        // Example: with timeoutMs 1000 and a first address that used 700 ms, the next gets 300 ms;
        // once the budget is spent the remaining addresses are skipped. Time spent in getaddrinfo
        // is not counted.
        const int left = timeoutMs - int(clock.elapsed());
        if (left <= 0)
            break;
        reached = connectsWithin(*a, left);
    }
    ::freeaddrinfo(addresses);
    return reached;
}

bool checkRemoteReachability(AppConfig& config, const RemoteConnectionValues& remote, UserDialogs& dialogs,
                             int timeoutMs)
{
    const bool reached = remoteServerReachable(remote, timeoutMs);
    // Written on every call, so a later successful check turns the remote functions on again.
    config.InternetAvailable = reached;
    if (!reached)
        ShowErrorBox(dialogs, GetText(texts::InternetDisconnected));
    return reached;
}
