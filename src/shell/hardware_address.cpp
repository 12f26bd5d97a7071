/*
 * Finds a hardware address by reading the kernel's text files for each interface. Every subfolder
 * with a numeric ifindex is collected and sorted by that index. The first interface whose flags
 * lack the loopback bit and whose address is a 17-character, non-zero text wins.
 */
#include "shell/hardware_address.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <vector>

namespace {

QString readLine(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    // At most 64 bytes of the first line are read; an unreadable file gives an empty string, which
    // then fails the number parse.
    return QString::fromLatin1(file.readLine(64)).trimmed();
}

constexpr unsigned kLoopbackFlag = 0x8; // IFF_LOOPBACK

} // namespace

QString firstHardwareAddress(const QString& interfacesFolder)
{
    struct Interface {
        int index;
        QString folder;
    };
    std::vector<Interface> interfaces;
    const QDir dir(interfacesFolder);
    for (const QString& name : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::System)) {
        const QString folder = dir.filePath(name);
        bool ok = false;
        const int index = readLine(folder + QStringLiteral("/ifindex")).toInt(&ok);
        if (ok)
            interfaces.push_back({index, folder});
    }
    std::sort(interfaces.begin(), interfaces.end(),
              [](const Interface& a, const Interface& b) { return a.index < b.index; });
    for (const Interface& nic : interfaces) {
        bool ok = false;
        // The flags are parsed as hex; a value such as 0x1003 has bit 0x8 clear and is kept, while
        // 0x9 has it set and is skipped.
        const unsigned flags = readLine(nic.folder + QStringLiteral("/flags")).toUInt(&ok, 16);
        if (!ok || (flags & kLoopbackFlag))
            continue;
        const QString address = readLine(nic.folder + QStringLiteral("/address")).toUpper();
        // Seventeen characters are six two-digit groups and five colons; an all-zero address is
        // skipped as unset.
        if (address.size() == 17 && address != QLatin1String("00:00:00:00:00:00"))
            return address;
    }
    return QString();
}
