// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QtGlobal>

#include <sys/types.h>
#include <unistd.h>

// Runs the rest of a scope with the rights of an ordinary user: as root every file is
// writable whatever its permissions say, so a root test run takes the "nobody" user's rights.
// What that user must reach has to be open to others.
class OrdinaryUser {
public:
    OrdinaryUser() : m_wasRoot(::geteuid() == 0) {
        if (m_wasRoot && ::seteuid(kNobody) != 0)
            qFatal("cannot take the rights of an ordinary user");
    }
    ~OrdinaryUser() {
        if (m_wasRoot && ::seteuid(0) != 0)
            qFatal("cannot take the root rights back");
    }
    OrdinaryUser(const OrdinaryUser&) = delete;
    OrdinaryUser& operator=(const OrdinaryUser&) = delete;

private:
    static constexpr uid_t kNobody = 65534;
    bool m_wasRoot;
};
