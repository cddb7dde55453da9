// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/files/AtomicFile.h"
#include "platform/files/DocumentLock.h"
#include "platform/files/LockOwner.h"
#include "platform/files/WriteAccess.h"
#include "platform/files/WriteLock.h"
#include "support/OrdinaryUser.h"
#include "support/TestFiles.h"
#include "support/TestMain.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <csignal>
#include <vector>

#include <grp.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

// Drives atomic saving, write turns and document locks against real files, and judges them by what
// stands on disk afterwards. Each test works in its own temporary folder, mostly by comparing file
// contents and the folder's entries. Where a second process matters, the helper program is
// started; a line on its output says that it holds its lock or turn. Watcher callbacks let a test
// step into the middle of a save or a claim, and cleanup takes them off again. Some tests give up
// root rights for a scope, because root passes over the permission bits they rely on.
Q_DECLARE_METATYPE(atomicfile::Step)

namespace {

using testfiles::readAll;
using testfiles::writeAll;

// Lists names in QDir's default order, by name, which lets tests compare the result with a fixed
// list. Hidden is needed because lock files start with a dot, and System because links that lead
// nowhere would otherwise be left out.
QStringList entriesOf(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                  QDir::NoDotAndDotDot);
}

// A second process of ours, holding a document's lock until its input ends or it is killed.
class LockHolder {
public:
    // Returns once the helper has printed its line, or after ten seconds without one. The helper
    // prints after its attempt at the lock, so a state of "held" means that the lock file is
    // already in place.
    explicit LockHolder(const QString& document, bool spawnChild = false) {
        QStringList arguments = {QStringLiteral("hold"), document};
        if (spawnChild)
            arguments << QStringLiteral("spawn");
        m_process.start(QStringLiteral(FILES_HELPER), arguments);
        if (m_process.waitForReadyRead(10000)) {
            // A line such as "held 1234" gives the state "held" and the child 1234. Without
            // "spawn" the number is 0. The value calls give an empty word for a missing one, so a
            // short line does no harm here.
            const QList<QByteArray> words = m_process.readLine().trimmed().split(' ');
            m_state = words.value(0);
            m_child = words.value(1).toLongLong();
        }
    }
    // The child was started detached and outlives the helper, so it has to be ended by its own
    // number. The test for a number above 0 matters: kill with 0 would signal the whole process
    // group of the test.
    ~LockHolder() {
        if (m_child > 0)
            ::kill(static_cast<pid_t>(m_child), SIGKILL);
        m_process.kill();
        m_process.waitForFinished();
    }
    QByteArray state() const { return m_state; }
    // Closing the helper's input makes its read return 0, which ends its waiting loop and leads it
    // to exit with 0. Its exit handlers run, unlike after kill().
    bool endNormally() {
        m_process.closeWriteChannel();
        return m_process.waitForFinished(10000) && m_process.exitCode() == 0;
    }
    // SIGKILL leaves the helper no chance to remove its lock file. The wait collects the ended
    // process, so that its number no longer stands for a process when the test goes on.
    void kill() {
        m_process.kill();
        m_process.waitForFinished();
    }

private:
    QProcess m_process;
    // Stays empty when the helper said nothing in time, so a comparison with "held" then fails.
    QByteArray m_state;
    qint64 m_child = 0;
};

// The rest of a scope as an ordinary user who belongs to two groups, the first of them the
// one its new files get.
class MemberOfTwoGroups {
public:
    // The order counts: setgroups and setegid need root rights, which seteuid gives away, so it
    // comes last. The chain stops at the first refusal and leaves ok() false, which the caller has
    // to check.
    MemberOfTwoGroups(gid_t first, gid_t second) {
        const gid_t groups[] = {first, second};
        m_ok = ::setgroups(2, groups) == 0 && ::setegid(first) == 0 && ::seteuid(65534) == 0;
    }
    // Goes the other way round: the user comes first, since the group calls need root again. The
    // list of further groups ends empty. A failure aborts the run, because later tests would
    // otherwise go on with the wrong rights.
    ~MemberOfTwoGroups() {
        if (::seteuid(0) != 0 || ::setegid(0) != 0 || ::setgroups(0, nullptr) != 0)
            qFatal("cannot take the root rights back");
    }
    // A copy would take the root rights back at its own end, while the first object's scope still
    // counts on being an ordinary user.
    MemberOfTwoGroups(const MemberOfTwoGroups&) = delete;
    MemberOfTwoGroups& operator=(const MemberOfTwoGroups&) = delete;
    bool ok() const { return m_ok; }

private:
    bool m_ok = false;
};

} // namespace

// Qt Test runs the private slots in the order declared here. A slot ending in _data fills the
// table for the slot of the same name, which then runs once for each row, so the two names must
// change together.
class TestFiles : public QObject {
    Q_OBJECT

private slots:
    void cleanup();

    void replacingKeepsPermissions();
    void replacingKeepsTheGroup();
    void savingThroughALinkReplacesItsTarget();
    void failedReplaceLeavesTheFileUntouched();
    void failedStepLeavesNoTemporary_data();
    void failedStepLeavesNoTemporary();
    void folderIsFlushedAfterTheRename();
    void nextSaveRemovesWhatKilledSavesOfTheFileLeft();
    void filesOfSimilarNamesAreLeftAlone_data();
    void filesOfSimilarNamesAreLeftAlone();
    void saveUnderWayKeepsItsCopyFromAnotherSave();

    void writeTurnsFollowOneAnother();
    void writeTurnWaitsForASaveThatEnds();

    void lockLineIsTheOfficeProgramsForm_data();
    void lockLineIsTheOfficeProgramsForm();
    void textsThatAreNotLockLinesAreRefused_data();
    void textsThatAreNotLockLinesAreRefused();
    void ourLockNamesThisUserAndMachine();
    void fullNameIsTheFirstFieldOfTheAccountComment_data();
    void fullNameIsTheFirstFieldOfTheAccountComment();

    void takenLockIsSharedAndRemovedWithTheLastHolder();
    void lockOfAnotherProgramIsReportedAndLeftAlone_data();
    void lockOfAnotherProgramIsReportedAndLeftAlone();
    void lockOfAnotherRunningProcessOfOursIsLive();
    void lockOfAKilledProcessIsReplaced();
    void staleLockReplacedBeforeItsClaimIsLeftToItsNewHolder();
    void everyLockIsReleasedWhenTheProgramEnds();
    void folderThatTakesNoLockFileLeavesTheDocumentUsable();
    void lockOfOursIsJudgedByItsProcess_data();
    void lockOfOursIsJudgedByItsProcess();
    void killedRunOfAnotherUserIsReplacedWhereTheFolderAllows_data();
    void killedRunOfAnotherUserIsReplacedWhereTheFolderAllows();
    void releaseLeavesALockThatIsNoLongerOurs();
    void documentThroughALinkHasOneLockBesideIt();
};

// Runs after each test and each data row, also after a failed check, which returns from the test
// early. The watchers capture local variables of the test by reference, so one left in place would
// reach into a finished function during the next save. Releasing the locks keeps one test's
// holders out of the next.
void TestFiles::cleanup() {
    atomicfile::watchSteps(nullptr);
    atomicfile::watchFlushes(nullptr);
    DocumentLock::watchClaims(nullptr);
    DocumentLock::releaseAll();
}

void TestFiles::replacingKeepsPermissions() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("keep.xls"));
    QVERIFY(writeAll(path, "old"));
    // These bits differ from what a new file would usually get, so a replacement that did not copy
    // them would show.
    const auto permissions = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
    QVERIFY(QFile::setPermissions(path, permissions));
    QVERIFY(atomicfile::replace(path, "new contents").ok());
    QCOMPARE(readAll(path), QByteArray("new contents"));
    // The mask drops the digit for the current user, which Qt adds to the owner, group and other
    // digits. Here the expected value is 0x6040: owner read and write, group read. Reading it back
    // may give 0x6640, and the mask turns that into 0x6040 again.
    QCOMPARE(QFile::permissions(path) & 0x7077, permissions);
    // The single entry is the file itself, so the save left no temporary copy beside it.
    QCOMPARE(entriesOf(dir.path()).size(), 1);
}

void TestFiles::replacingKeepsTheGroup() {
    // A workbook shared through a group, saved by a member whose own group is another: as root,
    // an ordinary user made a member of two groups; else the user running the suite, with a
    // group of theirs that new files do not get.
    const bool asRoot = ::geteuid() == 0;
    // These two numbers serve the root case, where any group may be taken on. In the other case
    // both are overwritten with groups the user really has.
    gid_t own = 100;
    gid_t shared = 65534;
    if (!asRoot) {
        // The first call, with size 0, only returns how many groups there are. The second fills
        // the list and returns how many it wrote, and resize trims the list to that.
        std::vector<gid_t> groups(static_cast<std::size_t>(::getgroups(0, nullptr)));
        groups.resize(
            static_cast<std::size_t>(::getgroups(static_cast<int>(groups.size()), groups.data())));
        own = ::getegid();
        // Finds a group other than the one new files get. With the same group, the test would pass
        // even if the save did nothing about groups.
        const auto other =
            std::find_if(groups.begin(), groups.end(), [own](gid_t group) { return group != own; });
        if (other == groups.end())
            QSKIP("the user running the suite belongs to one group only");
        shared = *other;
    }
    QTemporaryDir dir;
    // QTemporaryDir makes a folder for its owner only. As root, the save below runs as another
    // user, who must be able to create the new copy in it.
    QCOMPARE(::chmod(QFile::encodeName(dir.path()).constData(), 0777), 0);
    const QString path = dir.filePath(QStringLiteral("partage.xls"));
    QVERIFY(writeAll(path, "old"));
    const QByteArray name = QFile::encodeName(path);
    // As root the file goes to user 65534, the one MemberOfTwoGroups turns into, so the saver owns
    // it. Otherwise -1 leaves the owner as it is and only the group changes, which an owner may do
    // for a group they belong to.
    QCOMPARE(::chown(name.constData(), asRoot ? 65534 : static_cast<uid_t>(-1), shared), 0);
    // Set outright, so that the umask of the run has no say in the starting mode.
    QCOMPARE(::chmod(name.constData(), 0664), 0);
    bool replaced = false;
    if (asRoot) {
        // Lives only for this block, so root rights are back before the result is checked. A
        // failed check inside the block also passes through its destructor.
        const MemberOfTwoGroups member(own, shared);
        QVERIFY(member.ok());
        replaced = atomicfile::replace(path, "new").ok();
    } else {
        replaced = atomicfile::replace(path, "new").ok();
    }
    QVERIFY(replaced);
    struct stat saved {};
    QCOMPARE(::stat(name.constData(), &saved), 0);
    QCOMPARE(saved.st_gid, shared);
    // The mask cuts off the file type bits. A plain new file would have the group of its maker and
    // a mode shaped by the umask, so the shared group together with 0664 shows that both were
    // carried over.
    QCOMPARE(saved.st_mode & 07777, 0664u);
}

void TestFiles::savingThroughALinkReplacesItsTarget() {
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("vrai.xls"));
    const QString link = dir.filePath(QStringLiteral("raccourci.xls"));
    QVERIFY(writeAll(target, "old"));
    QVERIFY(QFile::link(target, link));
    QVERIFY(atomicfile::replace(link, "new").ok());
    // A rename straight onto the link's path would have put a plain file in its place, leaving the
    // target with its old contents.
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(QFileInfo(link).symLinkTarget(), target);
    QCOMPARE(readAll(target), QByteArray("new"));
    // The link and its target, with no temporary copy left over.
    QCOMPARE(entriesOf(dir.path()).size(), 2);
}

void TestFiles::failedReplaceLeavesTheFileUntouched() {
    QTemporaryDir dir;
    // A folder cannot be replaced, even by root.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder.xls")));
    QVERIFY(!atomicfile::replace(dir.filePath(QStringLiteral("folder.xls")), "x").ok());
    QVERIFY(QFileInfo(dir.filePath(QStringLiteral("folder.xls"))).isDir());

    // A file that may be written in a folder that may not: the new copy cannot be made beside it.
    const QString path = dir.filePath(QStringLiteral("locked.xls"));
    QVERIFY(writeAll(path, "old"));
    // The file itself is writable for everyone, so a refusal can only come from the folder.
    const auto everyone = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther |
                          QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
    QVERIFY(QFile::setPermissions(path, everyone));
    const auto enterable = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup |
                           QFile::ReadOther | QFile::ExeOther;
    QVERIFY(QFile::setPermissions(dir.path(), enterable));
    // Starts as the outcome that fails the test, so the check below rests on what replace really
    // returned.
    bool replaced = true;
    {
        // Root could write in the folder whatever its bits say, so the attempt is made without
        // root rights. The block ends before the folder's permissions are changed back.
        const OrdinaryUser user;
        replaced = atomicfile::replace(path, "new").ok();
    }
    // The folder must be writable again before the checks, since a failed one returns at once and
    // QTemporaryDir could then not remove the contents.
    QVERIFY(QFile::setPermissions(dir.path(), enterable | QFile::WriteOwner));
    QVERIFY(!replaced);
    QCOMPARE(readAll(path), QByteArray("old"));
    // The two entries are folder.xls and locked.xls, so neither refused save left a copy.
    QCOMPARE(entriesOf(dir.path()).size(), 2);
}

void TestFiles::failedStepLeavesNoTemporary_data() {
    QTest::addColumn<bool>("diskFull");
    // The copy cannot be written whole: a full disk, shown by a limit on file sizes.
    QTest::newRow("write refused") << true;
    // The copy is whole and named, and the rename fails: a folder took the file's name.
    QTest::newRow("rename refused") << false;
}

void TestFiles::failedStepLeavesNoTemporary() {
    QFETCH(bool, diskFull);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("vehicule.xls"));
    QVERIFY(writeAll(path, "old"));
    // At 65536 bytes this is far above the limit of 4096 set below, so the write breaks off part
    // of the way through.
    const QByteArray large(64 * 1024, 'x');
    bool replaced = true;
    if (diskFull) {
        rlimit before{};
        QCOMPARE(::getrlimit(RLIMIT_FSIZE, &before), 0);
        rlimit small = before;
        // Only the soft limit is lowered. The hard one stays, so the process may raise the soft
        // limit back without special rights.
        small.rlim_cur = 4096;
        // By default, going over the file size limit ends the process with SIGXFSZ. With the
        // signal ignored, the write fails with an error instead, as it would on a full disk.
        const auto previous = std::signal(SIGXFSZ, SIG_IGN);
        QCOMPARE(::setrlimit(RLIMIT_FSIZE, &small), 0);
        replaced = atomicfile::replace(path, large).ok();
        ::setrlimit(RLIMIT_FSIZE, &before);
        // Limit and signal are put back before the checks on the files, so that a failed check
        // cannot leave later tests with a limit of 4096 bytes.
        std::signal(SIGXFSZ, previous);
        QCOMPARE(readAll(path), QByteArray("old"));
        QCOMPARE(entriesOf(dir.path()), QStringList{QStringLiteral("vehicule.xls")});
    } else {
        // Called from inside replace, after the copy has its name and before the rename. The old
        // file is swapped for a folder with something in it, and a file cannot be renamed over a
        // folder.
        atomicfile::watchSteps([&](atomicfile::Step step, const QString&) {
            if (step == atomicfile::Step::TemporaryNamed) {
                QFile::remove(path);
                QDir(dir.path()).mkpath(QStringLiteral("vehicule.xls/dedans"));
            }
        });
        replaced = atomicfile::replace(path, large).ok();
        // Only the folder is left under the workbook's name: the copy was already named when the
        // rename failed, and the save had to remove it itself.
        QCOMPARE(entriesOf(dir.path()), QStringList{QStringLiteral("vehicule.xls")});
        QVERIFY(QFileInfo(path).isDir());
    }
    QVERIFY(!replaced);
}

void TestFiles::folderIsFlushedAfterTheRename() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("vehicule.xls"));
    QVERIFY(writeAll(path, "old"));
    std::vector<atomicfile::Step> steps;
    atomicfile::watchSteps([&](atomicfile::Step step, const QString&) { steps.push_back(step); });
    // What was flushed, told by what the descriptor is: the copy, then the folder.
    struct stat folder {};
    // Device and inode together identify the folder. The flush watcher receives nothing but a
    // descriptor, so it compares these two numbers.
    QCOMPARE(::stat(QFile::encodeName(dir.path()).constData(), &folder), 0);
    QStringList flushed;
    atomicfile::watchFlushes([&](int fd) {
        struct stat file {};
        ::fstat(fd, &file);
        const bool isFolder = file.st_dev == folder.st_dev && file.st_ino == folder.st_ino;
        // The folder is tested first, then a regular file counts as the copy. Anything else
        // becomes "other", which makes the comparison at the end fail.
        flushed << (isFolder                ? QStringLiteral("folder")
                    : S_ISREG(file.st_mode) ? QStringLiteral("copy")
                                            : QStringLiteral("other"));
    });
    QVERIFY(atomicfile::replace(path, "new").ok());
    atomicfile::watchFlushes(nullptr);
    // Flushing the folder is what makes the rename itself last through a power cut. Done before
    // the rename, it would store the old entry, so the order is compared and not just the presence
    // of the steps.
    const std::vector<atomicfile::Step> expected = {atomicfile::Step::TemporaryNamed,
                                                    atomicfile::Step::Renamed,
                                                    atomicfile::Step::FolderFlushed};
    QVERIFY(steps == expected);
    // Exactly two flushes, the copy's contents first. This list and the list of steps are recorded
    // apart: this one gives the order of the flushes, the other puts the folder's flush after the
    // rename.
    QCOMPARE(flushed, (QStringList{QStringLiteral("copy"), QStringLiteral("folder")}));
}

void TestFiles::nextSaveRemovesWhatKilledSavesOfTheFileLeft() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("vehicule.xls"));
    QVERIFY(writeAll(path, "old"));
    // Saves killed between making their copy and renaming it, in this process and others.
    const QStringList leftovers = {
        atomicfile::temporaryPath(path, 4242), atomicfile::temporaryPath(path, 1),
        atomicfile::temporaryPath(path, QCoreApplication::applicationPid())};
    for (const QString& leftover : leftovers) {
        QVERIFY(writeAll(leftover, "killed"));
    }
    QVERIFY(atomicfile::replace(path, "new").ok());
    QCOMPARE(readAll(path), QByteArray("new"));
    QCOMPARE(entriesOf(dir.path()), QStringList{QStringLiteral("vehicule.xls")});
}

// Our own copies are named after the workbook, then ".save-", digits and ".tmp". Most rows change
// one part of that form. The last three have the exact name or form and differ in what stands
// under it: a folder, a link or a locked file.
void TestFiles::filesOfSimilarNamesAreLeftAlone_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind"); // file, folder, link or locked
    QTest::newRow("another program's temporary copy") << "vehicule.xls.a1B2c3"
                                                      << "file";
    QTest::newRow("another workbook's") << "autre.xls.save-4242.tmp"
                                        << "file";
    QTest::newRow("a name that goes on") << "vehicule.xls.save-4242.tmp.bak"
                                         << "file";
    QTest::newRow("a user's backup of that name") << "vehicule.xls.save-42.bak"
                                                  << "file";
    // An empty number must not pass as digits: a check that only looked at the beginning and end
    // of the name would remove this file.
    QTest::newRow("no process number") << "vehicule.xls.save-.tmp"
                                       << "file";
    QTest::newRow("a letter in the number") << "vehicule.xls.save-42a.tmp"
                                            << "file";
    // Names are compared with their letter case, since on most Unix file systems this one belongs
    // to a different workbook.
    QTest::newRow("other letter case") << "Vehicule.xls.save-4242.tmp"
                                       << "file";
    QTest::newRow("the lock file of an office program") << ".~lock.vehicule.xls#"
                                                        << "file";
    QTest::newRow("a folder of our name") << "vehicule.xls.save-4242.tmp"
                                          << "folder";
    QTest::newRow("a link of our name") << "vehicule.xls.save-4242.tmp"
                                        << "link";
    // Another process saving the same workbook at this moment holds its copy locked.
    QTest::newRow("a save under way") << "vehicule.xls.save-4242.tmp"
                                      << "locked";
}

void TestFiles::filesOfSimilarNamesAreLeftAlone() {
    QFETCH(QString, name);
    QFETCH(QString, kind);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("vehicule.xls"));
    const QString other = dir.filePath(name);
    const QString linked = dir.filePath(QStringLiteral("cible.txt"));
    QVERIFY(writeAll(path, "old"));
    // Declared at this level so that it stays open until the test ends. The flock taken below goes
    // away when the descriptor is closed, so a narrower scope would free the file before the save
    // runs.
    QFile locked(other);
    if (kind == "folder") {
        QVERIFY(QDir(dir.path()).mkdir(name));
    } else if (kind == "link") {
        QVERIFY(writeAll(linked, "kept"));
        QVERIFY(QFile::link(linked, other));
    } else {
        QVERIFY(writeAll(other, "kept"));
    }
    if (kind == "locked") {
        QVERIFY(locked.open(QIODevice::ReadOnly));
        // A flock belongs to one opening of the file. Another opening in this same process is
        // refused like one from elsewhere, so no second process is needed.
        QCOMPARE(::flock(locked.handle(), LOCK_EX | LOCK_NB), 0);
    }
    QVERIFY(atomicfile::replace(path, "new").ok());
    QCOMPARE(readAll(path), QByteArray("new"));
    const QFileInfo left(other);
    // exists() follows a link to its target and isSymLink() looks at the link itself, so together
    // they also accept a link whose target has gone.
    QVERIFY(left.exists() || left.isSymLink());
    QCOMPARE(left.isDir(), kind == "folder");
    QCOMPARE(left.isSymLink(), kind == "link");
    if (kind != "folder") {
        // In the link case this reads the target through the link, so it also shows that the save
        // neither emptied nor overwrote what the link points to.
        QCOMPARE(readAll(other), QByteArray("kept"));
    }
}

void TestFiles::saveUnderWayKeepsItsCopyFromAnotherSave() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("vehicule.xls"));
    QVERIFY(writeAll(path, "old"));
    // This save stops with its copy named, and another program's save runs to its end meanwhile:
    // it must take the copy for a save under way, not for a killed save's leftover.
    int otherSave = -1;
    // The watcher runs inside our own replace, which waits until the helper has finished. The test
    // for a value below 0 lets the helper start once only.
    atomicfile::watchSteps([&](atomicfile::Step step, const QString&) {
        if (step == atomicfile::Step::TemporaryNamed && otherSave < 0) {
            otherSave =
                QProcess::execute(QStringLiteral(FILES_HELPER),
                                  {QStringLiteral("replace"), path, QStringLiteral("other")});
        }
    });
    QVERIFY(atomicfile::replace(path, "ours").ok());
    // The other save has to succeed as well. A helper that crashed or could not be started would
    // give a negative number here.
    QCOMPARE(otherSave, 0);
    // The contents go from "old" to "other" inside the watcher, then to "ours" when our rename
    // follows. Had the helper removed our copy, that rename would have had nothing to move.
    QCOMPARE(readAll(path), QByteArray("ours"));
    QCOMPARE(entriesOf(dir.path()), QStringList{QStringLiteral("vehicule.xls")});
}

void TestFiles::writeTurnsFollowOneAnother() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("vehicule.xls"));
    QVERIFY(writeAll(path, "old"));
    using std::chrono::milliseconds;
    {
        // The turn lasts as long as this object, so it needs a name. A result that is not kept, as
        // in the later calls, gives the turn back at the end of its statement.
        const auto first = WriteLock::acquire(path, milliseconds(0));
        QVERIFY(first.has_value());
        // Another open of the file stands for another process: it waits, then gives up.
        QVERIFY(!WriteLock::acquire(path, milliseconds(50)).has_value());
    }
    // The block above has ended and its turn with it, so a wait of zero is enough.
    QVERIFY(WriteLock::acquire(path, milliseconds(0)).has_value());
    // A new file's turn is taken before it exists; a folder that does not exist gives none.
    QVERIFY(WriteLock::acquire(dir.filePath(QStringLiteral("absent.xls")), milliseconds(0)));
    QVERIFY(!WriteLock::acquire(dir.filePath(QStringLiteral("absent/a.xls")), milliseconds(0)));
}

void TestFiles::writeTurnWaitsForASaveThatEnds() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("vehicule.xls"));
    QVERIFY(writeAll(path, "old"));
    // Another process saving slowly, on a busy machine or a slow share: it keeps its turn for
    // seconds, far less than the patience of a save, which then goes through.
    QProcess other;
    other.start(QStringLiteral(FILES_HELPER),
                {QStringLiteral("turn"), path, QStringLiteral("3000")});
    // The helper prints before it starts its sleep of three seconds. Waiting for the line makes
    // sure that its turn comes first and that the next acquire really has to wait.
    QVERIFY(other.waitForReadyRead(10000));
    QCOMPARE(other.readLine().trimmed(), QByteArray("held"));
    // Blocks for about the rest of the three seconds. WriteLock::patience must stay clearly above
    // that, or the call gives up and the test fails.
    QVERIFY(WriteLock::acquire(path, WriteLock::patience).has_value());
    QVERIFY(other.waitForFinished(10000));
    QCOMPARE(other.exitCode(), 0);
}

void TestFiles::lockLineIsTheOfficeProgramsForm_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("login");
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("since");
    QTest::addColumn<QString>("profile");
    QTest::addColumn<QByteArray>("line");
    // An empty name still keeps its place, so the line starts with a comma. Five fields are parted
    // by four commas, and a semicolon ends them.
    QTest::newRow("no full name") << ""
                                  << "jdupont"
                                  << "portable"
                                  << "14.12.2026 11:20"
                                  << "file:///home/jdupont/.config/libreoffice/4"
                                  << QByteArray(",jdupont,portable,14.12.2026 11:20,"
                                                "file:///home/jdupont/.config/libreoffice/4;");
    // The letter e after the last accent is written \x65 because a hexadecimal escape takes in as
    // many digits as follow it: \xa9 followed by a plain e would be read as the single number a9e.
    QTest::newRow("accented full name, UTF-8")
        << "Hélène Durées"
        << "hdurees"
        << "bureau.example"
        << "01.02.2027 09:05"
        << "pid:4242 bresvane"
        << QByteArray("H\xc3\xa9l\xc3\xa8ne Dur\xc3\xa9\x65s,hdurees,bureau.example,"
                      "01.02.2027 09:05,pid:4242 bresvane;");
    // A backslash goes before each comma, semicolon or backslash inside a field. The host poste\1
    // thus becomes poste\\1 in the file, and reading has to undo it, or the name would break in
    // two at its comma.
    QTest::newRow("commas, semicolons and backslashes escaped")
        << "Dupont, Jean; fils"
        << "jd"
        << "poste\\1"
        << "31.12.2026 23:59"
        << "pid:7 bresvane"
        << QByteArray("Dupont\\, Jean\\; fils,jd,poste\\\\1,31.12.2026 23:59,pid:7 bresvane;");
}

// Checks both directions with the same row: the fields must give exactly these bytes, and the
// bytes must give back each field.
void TestFiles::lockLineIsTheOfficeProgramsForm() {
    QFETCH(QString, name);
    QFETCH(QString, login);
    QFETCH(QString, host);
    QFETCH(QString, since);
    QFETCH(QString, profile);
    QFETCH(QByteArray, line);
    const LockOwner owner{name, login, host, since, profile};
    QCOMPARE(owner.toLine(), line);
    const auto read = LockOwner::fromLine(line);
    QVERIFY(read.has_value());
    QCOMPARE(read->name, name);
    QCOMPARE(read->login, login);
    QCOMPARE(read->host, host);
    QCOMPARE(read->since, since);
    QCOMPARE(read->profile, profile);
    // Whether a lock is ours rests on the last field starting with "pid:". The rows carry no start
    // time after the number, and they still count as ours.
    QCOMPARE(read->isOurs(), profile.startsWith(QStringLiteral("pid:")));
}

void TestFiles::textsThatAreNotLockLinesAreRefused_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("isLine");
    QTest::newRow("empty") << QByteArray() << false;
    QTest::newRow("four fields") << QByteArray(",jd,portable,14.12.2026 11:20;") << false;
    QTest::newRow("no end") << QByteArray(",jd,portable,14.12.2026 11:20,file:///p") << false;
    // The only semicolon follows a backslash and so belongs to the field. The line has five fields
    // but no end, and is refused like the row before it.
    QTest::newRow("an escaped end only") << QByteArray(",jd,portable,1,file:///p\\;") << false;
    // A later office program's extra fields are read past.
    QTest::newRow("six fields") << QByteArray(",jd,portable,14.12.2026 11:20,file:///p,x;") << true;
}

void TestFiles::textsThatAreNotLockLinesAreRefused() {
    QFETCH(QByteArray, text);
    QFETCH(bool, isLine);
    QCOMPARE(LockOwner::fromLine(text).has_value(), isLine);
}

void TestFiles::ourLockNamesThisUserAndMachine() {
    // The 42 seconds are there to show that the line keeps minutes only: the expected time below
    // is 11:20.
    const QDateTime now(QDate(2026, 12, 14), QTime(11, 20, 42));
    const LockOwner owner = LockOwner::thisProcess(now, ::getpid());
    // getpwuid may reuse its storage at the next call, so the entry is fetched after thisProcess
    // has run and is read before anything else could look up an account.
    const passwd* entry = ::getpwuid(::geteuid());
    QVERIFY(entry != nullptr);
    QCOMPARE(owner.login, QString::fromLocal8Bit(entry->pw_name));
    QCOMPARE(owner.name, QString::fromLocal8Bit(entry->pw_gecos).section(u',', 0, 0));
    QCOMPARE(owner.host, QSysInfo::machineHostName());
    QCOMPARE(owner.since, QStringLiteral("14.12.2026 11:20"));
    // The process and when it started: this run, and no other given the same number later.
    const auto process = owner.process();
    QVERIFY(process.has_value());
    QCOMPARE(process->id, qint64(::getpid()));
    // If the start time cannot be read, -1 stands in for it, which no real start time equals, so
    // the comparison does not pass by chance.
    QCOMPARE(process->startTicks, processStartTicks(::getpid()).value_or(-1));
    QVERIFY(owner.isOurs());
    QVERIFY(owner.isThisProcess());
    QVERIFY(owner.mayStillRun());
}

// The account comment holds fields parted by commas. From "Jean Dupont,,," the name is what comes
// before the first comma, and a comment without commas is taken whole.
void TestFiles::fullNameIsTheFirstFieldOfTheAccountComment_data() {
    QTest::addColumn<QString>("comment");
    QTest::addColumn<QString>("name");
    QTest::newRow("made by adduser") << "Jean Dupont,,,"
                                     << "Jean Dupont";
    QTest::newRow("office and telephone") << "Hélène Durées,Bureau 12,0102030405,"
                                          << "Hélène Durées";
    QTest::newRow("the name alone") << "Jean Dupont"
                                    << "Jean Dupont";
    QTest::newRow("none") << ""
                          << "";
}

void TestFiles::fullNameIsTheFirstFieldOfTheAccountComment() {
    QFETCH(QString, comment);
    QFETCH(QString, name);
    QCOMPARE(LockOwner::fullNameOf(comment), name);
}

void TestFiles::takenLockIsSharedAndRemovedWithTheLastHolder() {
    QTemporaryDir dir;
    const QString document = dir.filePath(QStringLiteral("vehicule.xls"));
    QVERIFY(writeAll(document, "workbook"));
    const QString lockPath = DocumentLock::lockPathFor(document);
    QCOMPARE(lockPath, dir.filePath(QStringLiteral(".~lock.vehicule.xls#")));
    // Held through pointers so that each holder can be let go at a chosen moment. The order of the
    // two resets is the point of the test.
    auto first = std::make_unique<DocumentLock>(DocumentLock::take(document));
    QCOMPARE(first->state(), DocumentLock::State::Held);
    const auto written = LockOwner::fromLine(readAll(lockPath));
    QVERIFY(written.has_value());
    QVERIFY(written->isOurs());
    // Only the login is compared, so an empty time and the process number 0 will do here.
    QCOMPARE(written->login, LockOwner::thisProcess(QDateTime(), 0).login);
    QCOMPARE(written->host, QSysInfo::machineHostName());
    QVERIFY(QDateTime::fromString(written->since, QStringLiteral("dd.MM.yyyy hh:mm")).isValid());

    // A second data control of this process on the same workbook: the same lock, no message.
    auto second = std::make_unique<DocumentLock>(DocumentLock::take(document));
    QCOMPARE(second->state(), DocumentLock::State::Held);
    first.reset();
    // One holder has gone and the second still counts on the lock, so the file must stay. It goes
    // with the second reset.
    QVERIFY(QFile::exists(lockPath));
    second.reset();
    QVERIFY(!QFile::exists(lockPath));
    QCOMPARE(entriesOf(dir.path()), QStringList{QStringLiteral("vehicule.xls")});
}

void TestFiles::lockOfAnotherProgramIsReportedAndLeftAlone_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("login");
    QTest::newRow("LibreOffice's") << QByteArray(",jdupont,portable,14.12.2026 11:20,"
                                                 "file:///home/jdupont/.config/libreoffice/4;")
                                   << "jdupont";
    // Taken as live: nothing tells whose it is or whether its program still runs.
    QTest::newRow("unreadable") << QByteArray("\x01\x02 not a lock") << "";
    QTest::newRow("empty") << QByteArray() << "";
}

void TestFiles::lockOfAnotherProgramIsReportedAndLeftAlone() {
    QFETCH(QByteArray, text);
    QFETCH(QString, login);
    QTemporaryDir dir;
    const QString document = dir.filePath(QStringLiteral("vehicule.xls"));
    QVERIFY(writeAll(document, "workbook"));
    const QString lockPath = DocumentLock::lockPathFor(document);
    QVERIFY(writeAll(lockPath, text));
    QString key;
    {
        const DocumentLock lock = DocumentLock::take(document);
        QCOMPARE(lock.state(), DocumentLock::State::HeldElsewhere);
        // A holder is reported even for an empty or unreadable file, with an empty login, so
        // callers can tell a lock without a name from no lock.
        QVERIFY(lock.holder().has_value());
        QCOMPARE(lock.holder()->login, login);
        key = lock.holderKey();
        // Asking again about the same unchanged lock file gives the same key, so a caller can tell
        // that it has already reported this lock.
        QCOMPARE(DocumentLock::take(document).holderKey(), key);
    }
    // Two takes have come and gone by now. Letting go of a lock that was not held must leave the
    // other program's file as it was.
    QCOMPARE(readAll(lockPath), text);
    // The document opened again elsewhere: a new lock, to be told of again.
    QVERIFY(writeAll(lockPath, text + "x"));
    // One more byte in the lock file is enough for a new key.
    QVERIFY(DocumentLock::take(document).holderKey() != key);
}

void TestFiles::lockOfAnotherRunningProcessOfOursIsLive() {
    QTemporaryDir dir;
    const QString document = dir.filePath(QStringLiteral("vehicule.xls"));
    QVERIFY(writeAll(document, "workbook"));
    LockHolder other(document);
    QCOMPARE(other.state(), QByteArray("held"));
    const DocumentLock lock = DocumentLock::take(document);
    QCOMPARE(lock.state(), DocumentLock::State::HeldElsewhere);
    QVERIFY(lock.holder()->isOurs());
    // The profile field carries the process number and start time, so the two processes differ
    // there although user and machine are the same.
    QVERIFY(lock.holder()->profile != LockOwner::thisProcess(QDateTime(), ::getpid()).profile);
    // The other program ends as programs end: its lock goes with it.
    QVERIFY(other.endNormally());
    // The helper ends through exit without destroying its DocumentLock, so the file can only have
    // been removed by what runs at the end of the program.
    QVERIFY(!QFile::exists(DocumentLock::lockPathFor(document)));
}

void TestFiles::lockOfAKilledProcessIsReplaced() {
    QTemporaryDir dir;
    const QString document = dir.filePath(QStringLiteral("vehicule.xls"));
    QVERIFY(writeAll(document, "workbook"));
    const QString lockPath = DocumentLock::lockPathFor(document);
    // The holder started a program that outlives it, as the menu starts the calculator, and is
    // then killed: its lock file stays behind, held by nobody.
    LockHolder killed(document, true);
    QCOMPARE(killed.state(), QByteArray("held"));
    killed.kill();
    const QByteArray left = readAll(lockPath);
    // Makes sure that a complete lock line was left behind. Without it the take below could
    // succeed simply because there was nothing to replace.
    QVERIFY(LockOwner::fromLine(left).has_value());

    const DocumentLock lock = DocumentLock::take(document);
    QCOMPARE(lock.state(), DocumentLock::State::Held);
    const auto now = LockOwner::fromLine(readAll(lockPath));
    QVERIFY(now.has_value());
    QCOMPARE(now->profile, LockOwner::thisProcess(QDateTime(), ::getpid()).profile);
    // The workbook and one lock file: the stale one was replaced, not kept under some other name.
    QCOMPARE(entriesOf(dir.path()).size(), 2);
}

void TestFiles::staleLockReplacedBeforeItsClaimIsLeftToItsNewHolder() {
    QTemporaryDir dir;
    const QString document = dir.filePath(QStringLiteral("vehicule.xls"));
    QVERIFY(writeAll(document, "workbook"));
    const QString lockPath = DocumentLock::lockPathFor(document);
    LockHolder killed(document);
    QCOMPARE(killed.state(), QByteArray("held"));
    killed.kill();
    // Between this process opening the stale lock and claiming it, another program took the
    // document: its lock file now stands under the name.
    const QByteArray theirs = ",jdupont,portable,14.12.2026 11:20,file:///home/jdupont/.lo;";
    const QString theirFile = dir.filePath(QStringLiteral("theirs"));
    QVERIFY(writeAll(theirFile, theirs));
    // Called in the gap between opening the stale file and claiming it. The rename swaps the files
    // in one step, so the name is never free, and the file already opened is no longer the one
    // standing there.
    DocumentLock::watchClaims([&] {
        ::rename(QFile::encodeName(theirFile).constData(), QFile::encodeName(lockPath).constData());
    });
    const DocumentLock lock = DocumentLock::take(document);
    DocumentLock::watchClaims(nullptr);
    // A decision based on the opened file alone would say Held, since its process is dead. The
    // name has to be looked at again after the claim.
    QCOMPARE(lock.state(), DocumentLock::State::HeldElsewhere);
    QCOMPARE(lock.holder()->login, QStringLiteral("jdupont"));
    QCOMPARE(readAll(lockPath), theirs);
}

void TestFiles::everyLockIsReleasedWhenTheProgramEnds() {
    QTemporaryDir dir;
    const QString first = dir.filePath(QStringLiteral("a.xls"));
    const QString second = dir.filePath(QStringLiteral("b.xls"));
    QVERIFY(writeAll(first, "a"));
    QVERIFY(writeAll(second, "b"));
    // Data controls whose windows are never deleted still hold theirs.
    const DocumentLock kept = DocumentLock::take(first);
    const DocumentLock alsoKept = DocumentLock::take(second);
    // Two workbooks and two lock files. This count shows that there was something to release.
    QCOMPARE(entriesOf(dir.path()).size(), 4);
    DocumentLock::releaseAll();
    QCOMPARE(entriesOf(dir.path()),
             (QStringList{QStringLiteral("a.xls"), QStringLiteral("b.xls")}));
}

void TestFiles::folderThatTakesNoLockFileLeavesTheDocumentUsable() {
    QTemporaryDir dir;
    const QString document = dir.filePath(QStringLiteral("vehicule.xls"));
    QVERIFY(writeAll(document, "workbook"));
    QCOMPARE(::chmod(QFile::encodeName(document).constData(), 0666), 0);
    QCOMPARE(::chmod(QFile::encodeName(dir.path()).constData(), 0555), 0);
    // The starting values differ from the results expected below, so a value that was not set in
    // the block makes the test fail.
    DocumentLock::State state = DocumentLock::State::None;
    WriteAccess access = WriteAccess::Writable;
    QByteArray read;
    bool replaced = true;
    {
        // The folder's mode 0555 would not stop root, so take, access check and save are tried as
        // an ordinary user.
        const OrdinaryUser user;
        state = DocumentLock::take(document).state();
        // What the user can do there: read the workbook, and learn why it cannot be saved.
        access = writeAccessOf(document);
        read = readAll(document);
        replaced = atomicfile::replace(document, "new").ok();
    }
    // Comes before the checks for the same reason as in the failed replace: the temporary folder
    // must be removable even when one of them fails.
    QCOMPARE(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
    QCOMPARE(state, DocumentLock::State::Unavailable);
    QCOMPARE(access, WriteAccess::FolderReadOnly);
    QCOMPARE(read, QByteArray("workbook"));
    QVERIFY(!replaced);
    QCOMPARE(entriesOf(dir.path()), QStringList{QStringLiteral("vehicule.xls")});
}

void TestFiles::lockOfOursIsJudgedByItsProcess_data() {
    QTest::addColumn<QString>("process");
    QTest::addColumn<bool>("sameHost");
    QTest::addColumn<bool>("live");
    // None of these holds a lock on the file, as on a medium that keeps none.
    QTest::newRow("its process runs") << "parent" << true << true;
    // Process numbers are given out again after a while. A number that runs but with another start
    // time means that the holder itself is gone.
    QTest::newRow("its number now names a later process") << "parent, other start" << true << false;
    QTest::newRow("its process is gone") << "gone" << true << false;
    QTest::newRow("another machine's: cannot be checked") << "gone" << false << true;
}

void TestFiles::lockOfOursIsJudgedByItsProcess() {
    QFETCH(QString, process);
    QFETCH(bool, sameHost);
    QFETCH(bool, live);
    QTemporaryDir dir;
    const QString document = dir.filePath(QStringLiteral("vehicule.xls"));
    QVERIFY(writeAll(document, "workbook"));
    // The parent is a convenient other process: it is running while the test runs, and its number
    // differs from ours.
    qint64 id = ::getppid();
    qint64 start = processStartTicks(id).value_or(0);
    if (process.endsWith(QStringLiteral("other start"))) {
        // Start times are compared exactly, so one tick more already describes a different
        // process.
        start += 1;
    } else if (process == QStringLiteral("gone")) {
        QProcess ended;
        ended.start(QStringLiteral("/bin/true"));
        QVERIFY(ended.waitForStarted());
        // Read before the wait, because QProcess forgets the number once the process has ended.
        id = ended.processId();
        QVERIFY(ended.waitForFinished());
        // Confirms that the number is free at this moment and has not been given to a new process.
        QVERIFY(!processStartTicks(id).has_value());
    }
    // With parent 1234 started at tick 5678 the last field reads "pid:1234.5678 bresvane". The
    // other host name turns the same "gone" number into one that cannot be looked up here.
    const LockOwner owner{QString(), QStringLiteral("jdupont"),
                          sameHost ? QSysInfo::machineHostName() : QStringLiteral("ailleurs"),
                          QStringLiteral("14.12.2026 11:20"),
                          QStringLiteral("pid:%1.%2 bresvane").arg(id).arg(start)};
    const QString lockPath = DocumentLock::lockPathFor(document);
    QVERIFY(writeAll(lockPath, owner.toLine()));
    const DocumentLock lock = DocumentLock::take(document);
    QCOMPARE(lock.state(), live ? DocumentLock::State::HeldElsewhere : DocumentLock::State::Held);
    // A lock judged live keeps its foreign line. One judged stale has been replaced, so the file
    // now names this process.
    QCOMPARE(LockOwner::fromLine(readAll(lockPath))->isThisProcess(), !live);
}

void TestFiles::killedRunOfAnotherUserIsReplacedWhereTheFolderAllows_data() {
    QTest::addColumn<bool>("sticky");
    QTest::newRow("a folder of a group") << false;
    // Only the owner of a file may remove it from a sticky folder: the lock stays, unused.
    QTest::newRow("a sticky shared folder") << true;
}

void TestFiles::killedRunOfAnotherUserIsReplacedWhereTheFolderAllows() {
    QFETCH(bool, sticky);
    if (::geteuid() != 0)
        QSKIP("a lock file of another user needs root to be made");
    QTemporaryDir dir;
    const QString document = dir.filePath(QStringLiteral("vehicule.xls"));
    QVERIFY(writeAll(document, "workbook"));
    QVERIFY(::chmod(QFile::encodeName(document).constData(), 0666) == 0);
    // The mode 01777 is 0777 with the sticky bit. Both let the ordinary user create files in the
    // folder, so the rows differ only in who may remove root's lock file.
    QVERIFY(::chmod(QFile::encodeName(dir.path()).constData(), sticky ? 01777 : 0777) == 0);
    // Root's run, killed while it held the document: its lock file, readable by all, stays.
    const QString lockPath = DocumentLock::lockPathFor(document);
    // Started while this process is still root, so that the lock file belongs to root and not to
    // the user who comes next.
    LockHolder killed(document);
    QCOMPARE(killed.state(), QByteArray("held"));
    killed.kill();
    const QByteArray left = readAll(lockPath);
    QVERIFY(LockOwner::fromLine(left).has_value());
    DocumentLock::State state = DocumentLock::State::None;
    {
        const OrdinaryUser user;
        state = DocumentLock::take(document).state();
        // The lock taken above was a temporary and has gone with its statement. This drops
        // whatever may still be held while the user is the one who took it.
        DocumentLock::releaseAll();
    }
    QCOMPARE(state, sticky ? DocumentLock::State::Unavailable : DocumentLock::State::Held);
    // In the plain folder the stale file was replaced, and the new one went with its holder. In
    // the sticky folder root's file is still there.
    QCOMPARE(QFile::exists(lockPath), sticky);
}

void TestFiles::releaseLeavesALockThatIsNoLongerOurs() {
    QTemporaryDir dir;
    const QString document = dir.filePath(QStringLiteral("vehicule.xls"));
    QVERIFY(writeAll(document, "workbook"));
    const QString lockPath = DocumentLock::lockPathFor(document);
    auto lock = std::make_unique<DocumentLock>(DocumentLock::take(document));
    QCOMPARE(lock->state(), DocumentLock::State::Held);
    // Another program put its own lock file in the place of ours.
    const QByteArray foreign = ",jdupont,portable,14.12.2026 11:20,file:///home/jdupont/.lo;";
    const QString replacement = dir.filePath(QStringLiteral("autre"));
    QVERIFY(writeAll(replacement, foreign));
    // The rename puts a different file under the lock's name while our holder still believes it
    // has the lock.
    QVERIFY(::rename(QFile::encodeName(replacement).constData(),
                     QFile::encodeName(lockPath).constData()) == 0);
    // Releasing must look at which file now has the name. Removing by path alone would delete the
    // other program's lock.
    lock.reset();
    QCOMPARE(readAll(lockPath), foreign);
}

void TestFiles::documentThroughALinkHasOneLockBesideIt() {
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("vrai")));
    const QString target = dir.filePath(QStringLiteral("vrai/vehicule.xls"));
    const QString link = dir.filePath(QStringLiteral("raccourci.xls"));
    QVERIFY(writeAll(target, "workbook"));
    QVERIFY(QFile::link(target, link));
    const DocumentLock throughLink = DocumentLock::take(link);
    QCOMPARE(throughLink.state(), DocumentLock::State::Held);
    // The two lock paths differ, so lockPathFor uses the path as given and it is take that follows
    // the link. Two people who open the workbook by different paths thus meet at one lock.
    QVERIFY(QFile::exists(DocumentLock::lockPathFor(target)));
    QVERIFY(!QFile::exists(DocumentLock::lockPathFor(link)));
    // The real path finds the same lock, held by this process: no message, one file.
    QCOMPARE(DocumentLock::take(target).state(), DocumentLock::State::Held);
    // The workbook and its one lock file. The second take came through the real path and added no
    // file of its own.
    QCOMPARE(entriesOf(dir.filePath(QStringLiteral("vrai"))).size(), 2);
}

// The class uses Q_OBJECT inside a .cpp file, so the code moc generates for it is included below,
// where the full class is already known.
BRESVANE_TEST_MAIN(TestFiles, QCoreApplication)
#include "tst_files.moc"
