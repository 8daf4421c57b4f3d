/*
 * Gathers the machine's names, the user and one IPv4 address on the first call to current(), and
 * keeps them in a static optional. override replaces the cached value; reset makes the next
 * current() capture again.
 */
#include "platform/HostInfo.h"

#include <QHostAddress>
#include <QNetworkInterface>
#include <QSysInfo>
#include <optional>

namespace pos {
namespace {

HostInfo capture() {
    HostInfo info;
    info.hostName = QSysInfo::machineHostName();
    // The host name is the fallback when the variable is unset; either way the result is cut to 50
    // characters.
    info.computerName = qEnvironmentVariable("ZELVORI_COMPUTERNAME", info.hostName).left(50);
    info.userName = qEnvironmentVariable("USER", qEnvironmentVariable("LOGNAME"));
    for (const QHostAddress& address : QNetworkInterface::allAddresses()) {
        if (address.protocol() == QAbstractSocket::IPv4Protocol && !address.isLoopback()) {
            info.hostAddress = address.toString();
            break;
        }
    }
    if (info.hostAddress.isEmpty())
        info.hostAddress = QStringLiteral("127.0.0.1");
    return info;
}

std::optional<HostInfo>& cached() {
    static std::optional<HostInfo> info;
    return info;
}

} // namespace

const HostInfo& HostInfo::current() {
    if (!cached())
        cached() = capture();
    return *cached();
}

void HostInfo::override(const HostInfo& info) {
    cached() = info;
}

void HostInfo::reset() {
    cached().reset();
}

} // namespace pos
