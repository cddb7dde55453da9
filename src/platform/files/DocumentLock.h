// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/files/LockOwner.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

class HeldLockFile;

// The lock file beside a document in the office programs' convention, ".~lock.<name>#": while
// this process holds a document, other programs see who has it open (LibreOffice then opens it
// read-only), and this process sees who else has it open. Copies share one lock file, removed
// when the last copy goes or the program ends.
class DocumentLock {
public:
    enum class State {
        None,          // nothing taken
        Held,          // the lock file is ours
        HeldElsewhere, // another program, or another process of ours, has the document open
        Unavailable,   // the folder takes no lock file (a read-only medium): work on without
    };

    DocumentLock() = default;
    // Takes the lock of `document` for this process, or shares the one this process holds
    // already. A lock of ours whose process is gone is replaced without a word; any other lock
    // is taken as live, since an office program's cannot be checked.
    static DocumentLock take(const QString& document);

    State state() const { return m_state; }
    // Who holds the document, as their lock file says, when it is held elsewhere.
    const std::optional<LockOwner>& holder() const { return m_holder; }
    // The same for the same lock and different for a new one, so that each is told once.
    QString holderKey() const { return m_holderKey; }

    static QString lockPathFor(const QString& document);
    // The document a path names, through links; the same for every path to it.
    static QString keyFor(const QString& document);
    // Removes every lock file this process still holds: when the program ends, whichever way.
    static void releaseAll();
    // Called when a stale lock file has been opened to be claimed, before the claim: for tests
    // that must act between the two as another process could. None by default.
    static void watchClaims(std::function<void()> watcher);

private:
    State m_state = State::None;
    std::shared_ptr<HeldLockFile> m_held;
    std::optional<LockOwner> m_holder;
    QString m_holderKey;
};
