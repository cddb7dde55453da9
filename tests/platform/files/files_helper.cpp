// SPDX-License-Identifier: GPL-3.0-or-later

// A second process for the file tests:
//   files_helper replace FILE TEXT      replaces FILE atomically with TEXT
//   files_helper turn FILE MILLISECONDS takes the write turn of FILE, prints "held", keeps it
//                                       that long, then ends
//   files_helper hold DOCUMENT [spawn]  takes the lock of DOCUMENT, prints its state (and with
//                                       "spawn", starts a long-running child first), then holds
//                                       it until its input ends, and ends normally without
//                                       letting go of it
#include "platform/files/AtomicFile.h"
#include "platform/files/DocumentLock.h"
#include "platform/files/WriteLock.h"

#include <QCoreApplication>
#include <QProcess>

#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <thread>

#include <unistd.h>

namespace {

const char* stateName(DocumentLock::State state) {
    switch (state) {
    case DocumentLock::State::Held:
        return "held";
    case DocumentLock::State::HeldElsewhere:
        return "elsewhere";
    case DocumentLock::State::Unavailable:
        return "unavailable";
    default:
        return "none";
    }
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    if (argc == 4 && std::string_view(argv[1]) == "replace") {
        return atomicfile::replace(QString::fromLocal8Bit(argv[2]), QByteArray(argv[3])) ? 0 : 1;
    }
    if (argc == 4 && std::string_view(argv[1]) == "turn") {
        const auto turn =
            WriteLock::acquire(QString::fromLocal8Bit(argv[2]), std::chrono::milliseconds(0));
        std::printf("%s\n", turn ? "held" : "refused");
        std::fflush(stdout);
        std::this_thread::sleep_for(std::chrono::milliseconds(std::atoi(argv[3])));
        return turn ? 0 : 1;
    }
    if ((argc == 3 || argc == 4) && std::string_view(argv[1]) == "hold") {
        const DocumentLock lock = DocumentLock::take(QString::fromLocal8Bit(argv[2]));
        qint64 child = 0;
        if (argc == 4 && std::string_view(argv[3]) == "spawn") {
            // As the menu starts the calculator: a program that may outlive this one.
            QProcess::startDetached(QStringLiteral("/bin/sleep"), {QStringLiteral("30")}, QString(),
                                    &child);
        }
        std::printf("%s %lld\n", stateName(lock.state()), static_cast<long long>(child));
        std::fflush(stdout);
        char ignored = 0;
        while (::read(STDIN_FILENO, &ignored, 1) > 0) {
        }
        // As the program ends with its windows still standing: the lock's holder is never
        // destroyed, and only what the program does at its end can remove the lock file.
        std::exit(0);
    }
    std::fprintf(
        stderr,
        "usage: files_helper replace FILE TEXT | turn FILE MILLISECONDS | hold DOCUMENT [spawn]\n");
    return 2;
}
