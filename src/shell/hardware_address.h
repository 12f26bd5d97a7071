#pragma once

#include <QString>

// The hardware address of the machine's first network interface that is not a loopback, in
// interface index order, as "AA:BB:CC:DD:EE:FF"; empty when there is none. Read from the kernel's
// interface folder (/sys/class/net by default), so the command line needs no network library.
QString firstHardwareAddress(const QString& interfacesFolder = QStringLiteral("/sys/class/net"));
