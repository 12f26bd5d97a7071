#pragma once

#include "remote/remote_connection.h"
#include "shell/app_config.h"
#include "shell/user_dialogs.h"

// The start-up reachability check: a TCP connection to the remote database server, given up
// after `timeoutMs`. Sets `InternetAvailable`; when the server cannot be reached (or none is
// configured) shows message 620 and leaves the remote functions off for the run. Never stops
// the start-up: the result only tells the caller.
// Whether a TCP connection to the configured server succeeds within `timeoutMs`; false when none
// is configured. Shows nothing.
bool remoteServerReachable(const RemoteConnectionValues& remote, int timeoutMs = 1000);

bool checkRemoteReachability(AppConfig& config, const RemoteConnectionValues& remote, UserDialogs& dialogs,
                             int timeoutMs = 1000);
