#pragma once

#include <QString>

namespace pos {

// What the machine is called and who runs the program; captured once, overridable in tests.
struct HostInfo {
    QString computerName; // at most 50 characters
    QString userName;     // the operating-system logon name
    QString hostName;
    QString hostAddress; // dotted IPv4 of the first non-loopback address

    static const HostInfo& current();
    static void override(const HostInfo& info);
    static void reset();
};

} // namespace pos
