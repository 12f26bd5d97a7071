/*
 * Tests firstHardwareAddress, which scans a folder with one subfolder per interface, each holding
 * ifindex, flags and address files. It returns the upper-case address of the non-loopback
 * interface with the lowest index that has a full, non-zero address, or an empty string. A last
 * test compares the default scan with the choice QNetworkInterface makes.
 */
#include "shell/hardware_address.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <QNetworkInterface>

namespace {

struct FakeInterface {
    const char* name;
    const char* index;
    const char* flags;
    const char* address;
};

// Each file ends with a newline, as real interface files do, so parsing is tested with that
// newline present.
void writeInterfaces(TestFolder& folder, std::initializer_list<FakeInterface> interfaces)
{
    for (const FakeInterface& nic : interfaces) {
        const QString dir = QStringLiteral("net/") + QLatin1String(nic.name);
        folder.write(dir + QStringLiteral("/ifindex"), QByteArray(nic.index) + '\n');
        folder.write(dir + QStringLiteral("/flags"), QByteArray(nic.flags) + '\n');
        folder.write(dir + QStringLiteral("/address"), QByteArray(nic.address) + '\n');
    }
}

TEST(HardwareAddress, FirstNonLoopbackInterfaceByIndex)
{
    struct Case {
        const char* what;
        std::initializer_list<FakeInterface> interfaces;
        const char* expected;
    };
    // br0 wins with index 2 over eth0's 3. wlan0 remains once lo and the all-zero tun0 are passed
    // over. Neither folder of the last case qualifies, so the result is empty.
    const Case cases[] = {
        {"lowest index wins, not the name order",
         {{"lo", "1", "0x9", "00:00:00:00:00:00"},
          {"eth0", "3", "0x1003", "52:54:00:aa:bb:cc"},
          {"br0", "2", "0x1003", "02:42:ac:11:00:02"}},
         "02:42:AC:11:00:02"},
        {"loopback and all-zero addresses are passed over",
         {{"lo", "1", "0x9", "00:00:00:00:00:01"},
          {"tun0", "2", "0x1091", "00:00:00:00:00:00"},
          {"wlan0", "5", "0x1003", "a0:b1:c2:d3:e4:f5"}},
         "A0:B1:C2:D3:E4:F5"},
        {"a folder without an index or with a short address does not count",
         {{"odd", "x", "0x1003", "11:22:33:44:55:66"}, {"sit0", "4", "0x80", "00:00:00:00"}},
         ""},
    };
    for (const Case& c : cases) {
        TestFolder folder;
        writeInterfaces(folder, c.interfaces);
        // The expected address is upper-case although the files hold lower-case hex.
        EXPECT_EQ(firstHardwareAddress(folder.path() + QStringLiteral("/net")), QLatin1String(c.expected)) << c.what;
    }
    // A missing folder gives an empty string rather than an error.
    EXPECT_EQ(firstHardwareAddress(QStringLiteral("/nonexistent/net")), QString());
}

// The address the program used to take from Qt's network library: the same on this machine.
TEST(HardwareAddress, AgreesWithTheNetworkLibrary)
{
    QString expected;
    for (const QNetworkInterface& nic : QNetworkInterface::allInterfaces()) {
        if (nic.flags().testFlag(QNetworkInterface::IsLoopBack))
            continue;
        const QString address = nic.hardwareAddress();
        // 17 characters are six two-digit hex groups joined by five colons.
        if (address.size() == 17 && address != QLatin1String("00:00:00:00:00:00")) {
            expected = address;
            break;
        }
    }
    // Called without a folder, the function must reach the same address.
    EXPECT_EQ(firstHardwareAddress(), expected);
}

} // namespace
