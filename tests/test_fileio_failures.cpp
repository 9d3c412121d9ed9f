// The writer under failure: a full disk, a failing flush, a target that is no
// plain file and a link loop each report the error and leave the old file
// byte for byte as it was.
#include "support/errors.h"
#include "support/fileio.h"
#include "testsupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <sched.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using namespace vx;
using vxtest::nobodyId;
using vxtest::runAsNobody;
using vxtest::strayNames;

namespace {

const std::string oldContents = [] {
    std::string s;
    for (int i = 0; i < 60; ++i) s += "old line " + std::to_string(i) + "\n";
    return s;
}();

// A folder only root may add to, holding mine.dat that nobody may write: a
// save by nobody goes in place.
struct LockedFolder {
    vxtest::TempDir dir;
    std::string mine = (dir / "locked/mine.dat").string();
    LockedFolder() {
        fs::permissions(dir.path(), static_cast<fs::perms>(0755));
        dir.write("locked/mine.dat", oldContents);
        fs::permissions(dir / "locked", static_cast<fs::perms>(0755));
        EXPECT_EQ(::chown(mine.c_str(), nobodyId, nobodyId), 0);
    }
};

// 1 when writing bytes over path throws FileWriteError, 2 when it succeeds,
// 3 for any other error.
int saveKind(const std::string& path, const std::string& bytes) {
    try {
        writeFileAtomic(path, bytes);
        return 2;
    } catch (const FileWriteError&) {
        return 1;
    } catch (const FileError&) {
        return 3;
    }
}

int failFileFlush(int fd, bool folder) {
    if (folder) return ::fsync(fd);
    errno = EIO;
    return -1;
}

int failFolderFlush(int fd, bool folder) {
    if (!folder) return ::fsync(fd);
    errno = EIO;
    return -1;
}

struct SyncSeam {
    explicit SyncSeam(WriterSyncCall call) { setWriterSyncForTesting(call); }
    ~SyncSeam() { setWriterSyncForTesting(nullptr); }
};

} // namespace

// A file-size limit stands for a disk that fills part way: the whole new size
// cannot be had, so the save is refused before the first old byte changes.
TEST(SafeFileWriterInPlace, NoRoomForTheNewContentsLeavesTheOldFile) {
    LockedFolder f;
    const int rc = runAsNobody([&] {
        vxtest::FileSizeLimit limit(1024);
        SafeFileWriter out(f.mine);
        if (!out.inPlace()) return 4;
        out.write(std::string(5000, 'n').data(), 5000);
        try {
            out.commit();
        } catch (const FileWriteError&) {
            return 1;
        }
        return 2;
    });
    ASSERT_NE(rc, 99) << "cannot become an unprivileged user here";
    EXPECT_EQ(rc, 1);
    EXPECT_EQ(f.dir.read("locked/mine.dat"), oldContents);
    EXPECT_TRUE(strayNames(f.dir / "locked", {"mine.dat"}).empty());
}

// The old bytes go back at their old length: new contents longer than the
// old ones leave no tail behind them.
TEST(SafeFileWriterInPlace, AFailedFlushPutsTheOldBytesBack) {
    for (const std::string& contents :
         {std::string("short new"), std::string(3 * oldContents.size(), 'n')}) {
        LockedFolder f;
        const int rc = runAsNobody([&] {
            SyncSeam seam(failFileFlush);
            return saveKind(f.mine, contents);
        });
        ASSERT_NE(rc, 99) << "cannot become an unprivileged user here";
        EXPECT_EQ(rc, 1) << contents.size();
        EXPECT_EQ(f.dir.read("locked/mine.dat"), oldContents) << contents.size();
    }
}

namespace {
constexpr int noMount = 77;
// Runs fn in a child process with a mount namespace of its own, so that the
// mounts it makes go with it; fn's exit code, or noMount where the system
// allows none (fn returns it too when its own mount fails).
int inMountNamespace(const std::function<int()>& fn) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (::unshare(CLONE_NEWNS) != 0 ||
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            ::_exit(noMount);
        ::_exit(fn());
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
} // namespace

// A real full disk: a small file system of its own, in a mount namespace of
// a child process. Skipped where the system allows no mount.
TEST(SafeFileWriterInPlace, FullFileSystemLeavesTheOldFile) {
    vxtest::TempDir dir;
    fs::permissions(dir.path(), static_cast<fs::perms>(0755));
    fs::create_directory(dir / "mnt");
    const std::string mnt = (dir / "mnt").string(), mine = mnt + "/mine.dat";
    const int rc = inMountNamespace([&] {
        if (::mount("tmpfs", mnt.c_str(), "tmpfs", 0, "size=256k,mode=0755") != 0) return noMount;
        vxtest::writeFile(mine, oldContents);
        if (::chown(mine.c_str(), nobodyId, nobodyId) != 0) return 90;
        const int fill = ::open((mnt + "/fill").c_str(), O_WRONLY | O_CREAT, 0644);
        const std::string block(4096, 'f');
        while (::write(fill, block.data(), block.size()) > 0) {
        }
        ::close(fill);
        const std::string big(64 * 1024, 'n');
        int bits = saveKind(mine, big) == 1 ? 1 : 0; // as root: through a temporary file
        bits |= runAsNobody([&] { return saveKind(mine, big); }) == 1 ? 2 : 0; // in place
        bits |= vxtest::readFile(mine) == oldContents ? 4 : 0;
        bits |= strayNames(mnt, {"mine.dat", "fill"}).empty() ? 8 : 0;
        return bits;
    });
    if (rc == noMount) GTEST_SKIP() << "no mount allowed here";
    EXPECT_EQ(rc, 15) << "1 root refused, 2 nobody refused, 4 old kept, 8 clean";
}

// A file system that has no reservation of its own (ramfs): the C library
// reserves by writing zeros, and when that fails part way (here at the
// file-size limit) the file is cut back to its old length.
TEST(SafeFileWriterInPlace, AFailedEmulatedReservationLeavesNoZerosBehind) {
    vxtest::TempDir dir;
    fs::permissions(dir.path(), static_cast<fs::perms>(0755));
    fs::create_directory(dir / "mnt");
    const std::string mnt = (dir / "mnt").string(), mine = mnt + "/mine.dat";
    const int rc = inMountNamespace([&] {
        if (::mount("ramfs", mnt.c_str(), "ramfs", 0, "mode=0755") != 0) return noMount;
        vxtest::writeFile(mine, oldContents);
        if (::chown(mine.c_str(), nobodyId, nobodyId) != 0) return 90;
        const int fd = ::open(mine.c_str(), O_RDWR);
        int bits = ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, 8192) != 0 && errno == EOPNOTSUPP;
        ::close(fd);
        bits |= runAsNobody([&] {
                    vxtest::FileSizeLimit limit(1024);
                    return saveKind(mine, std::string(5000, 'n'));
                }) == 1
                    ? 2
                    : 0;
        bits |= vxtest::readFile(mine) == oldContents ? 4 : 0;
        return bits;
    });
    if (rc == noMount) GTEST_SKIP() << "no mount allowed here";
    EXPECT_EQ(rc, 7) << "1 emulated reservation, 2 refused, 4 old kept at its length";
}

// "Read-only file system": a writable file bind-mounted in a read-only
// folder takes no temporary file beside it, but is written in place.
TEST(SafeFileWriterInPlace, AWritableFileInAReadOnlyFolderIsWrittenInPlace) {
    vxtest::TempDir dir;
    dir.write("ro/mine.dat", "the place it is mounted on");
    dir.write("rw/mine.dat", oldContents);
    const std::string ro = (dir / "ro").string(), mine = ro + "/mine.dat";
    const int rc = inMountNamespace([&] {
        if (::mount(ro.c_str(), ro.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
            ::mount(nullptr, ro.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0 ||
            ::mount((dir / "rw/mine.dat").c_str(), mine.c_str(), nullptr, MS_BIND, nullptr) != 0)
            return noMount;
        if (::mkdir((ro + "/new").c_str(), 0755) == 0 || errno != EROFS) return 90;
        try {
            SafeFileWriter out(mine);
            out.write("written in place", 16);
            out.commit();
            return out.inPlace() ? 0 : 1;
        } catch (const FileError&) {
            return 2;
        }
    });
    if (rc == noMount) GTEST_SKIP() << "no mount allowed here";
    EXPECT_EQ(rc, 0) << "1 not in place, 2 refused";
    EXPECT_EQ(dir.read("rw/mine.dat"), "written in place");
    EXPECT_EQ(dir.read("ro/mine.dat"), "the place it is mounted on");
    EXPECT_TRUE(strayNames(dir / "ro", {"mine.dat"}).empty());
}

// Each flush is checked: the file's before the rename, its folder's after it
// (the old file is put back when that fails). A new file is then not made.
TEST(SafeFileWriter, AFailedFlushIsReportedAndTheOldFileStays) {
    for (WriterSyncCall call : {failFileFlush, failFolderFlush}) {
        const bool folder = call == failFolderFlush;
        vxtest::TempDir dir;
        dir.write("old.dat", oldContents);
        SyncSeam seam(call);
        EXPECT_THROW(writeFileAtomic((dir / "old.dat").string(), "new"), FileWriteError) << folder;
        EXPECT_EQ(dir.read("old.dat"), oldContents) << folder;
        EXPECT_THROW(writeFileAtomic((dir / "new.dat").string(), "new"), FileCreateError) << folder;
        EXPECT_FALSE(fs::exists(dir / "new.dat")) << folder;
        EXPECT_TRUE(strayNames(dir.path(), {"old.dat"}).empty()) << folder;
    }
}

// A pipe without a reader would block the save for ever; a socket or device
// is no file to save into. Each is refused at once and left as it was (run in
// a child process with an alarm, so a save that blocks fails the test).
TEST(SafeFileWriter, TargetsThatAreNoPlainFileAreRefusedAtOnce) {
    vxtest::TempDir dir;
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0644), 0);
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::strncpy(addr.sun_path, (dir / "sock").c_str(), sizeof addr.sun_path - 1);
    ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    // A device of its own (a copy of the null device), reached through a
    // link: a writer that replaced it would not touch the system's one.
    std::vector<std::string> names = {"pipe", "sock"};
    if (::mknod((dir / "device").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0) {
        fs::create_symlink("device", dir / "device.lnk");
        names.push_back("device.lnk");
    }
    for (const std::string& name : names) {
        const std::string path = (dir / name).string();
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::alarm(10);
            try {
                writeFileAtomic(path, "data");
            } catch (const FileWriteError& e) {
                ::_exit(std::strstr(e.what(), "not a plain file") ? 1 : 3);
            }
            ::_exit(2);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << name << " status " << status;
    }
    ::close(sock);
    EXPECT_EQ(fs::status(dir / "pipe").type(), fs::file_type::fifo);
    EXPECT_EQ(fs::status(dir / "sock").type(), fs::file_type::socket);
    if (names.size() == 3) {
        EXPECT_EQ(fs::status(dir / "device.lnk").type(), fs::file_type::character);
    }
    EXPECT_TRUE(strayNames(dir.path(), {"pipe", "sock", "device", "device.lnk"}).empty());
}

TEST(SafeFileWriter, ALinkLoopIsReportedAndLeftAsItIs) {
    vxtest::TempDir dir;
    fs::create_symlink("b.lnk", dir / "a.lnk");
    fs::create_symlink("a.lnk", dir / "b.lnk");
    fs::create_symlink("self.lnk", dir / "self.lnk");
    fs::create_symlink("a.lnk", dir / "into"); // a loop further up the path
    for (const char* name : {"a.lnk", "b.lnk", "self.lnk", "into/x.dat"})
        EXPECT_THROW(writeFileAtomic((dir / name).string(), "x"), FileWriteError) << name;
    EXPECT_EQ(fs::read_symlink(dir / "a.lnk"), "b.lnk");
    EXPECT_EQ(fs::read_symlink(dir / "b.lnk"), "a.lnk");
    EXPECT_EQ(fs::read_symlink(dir / "self.lnk"), "self.lnk");
    EXPECT_TRUE(strayNames(dir.path(), {"a.lnk", "b.lnk", "self.lnk", "into"}).empty());
}

namespace {
// The flush at which a save in a child process stops for good, and the pipe
// on which it says so.
bool stopAtFolderFlush = false;
int stoppedPipe = -1;
int stopForGood(int fd, bool folder) {
    if (folder != stopAtFolderFlush) return ::fsync(fd);
    if (::write(stoppedPipe, "s", 1) != 1) ::_exit(3);
    for (;;) ::pause();
}
} // namespace

// A save killed with SIGKILL leaves its temporary file (killed before the
// rename) or the old file's second name (after it) beside the target. While
// that save still runs, its file is locked and other saves leave it alone;
// once it is dead, the next save of the same target removes it. Names that
// are not the writer's own for that target stay.
TEST(SafeFileWriter, ASaveKilledMidwayLeavesNothingThatTheNextSaveKeeps) {
    for (bool folderFlush : {false, true}) {
        vxtest::TempDir dir;
        const std::string target = (dir / "target.dat").string();
        dir.write("target.dat", "old");
        const std::vector<std::string> others = {".target.dat.not", ".target.dat.ABC-EF",
                                                 ".other.dat.AbCdEf", "target.dat.AbCdEf"};
        for (const auto& n : others) dir.write(n, "not a leftover");
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(ready[0]);
            stopAtFolderFlush = folderFlush;
            stoppedPipe = ready[1];
            setWriterSyncForTesting(stopForGood);
            writeFileAtomic(target, "killed save");
            ::_exit(2);
        }
        ::close(ready[1]);
        char c = 0;
        ASSERT_EQ(::read(ready[0], &c, 1), 1) << "the save in the child stopped";
        ::close(ready[0]);
        std::vector<std::string> keep = {"target.dat"};
        keep.insert(keep.end(), others.begin(), others.end());
        auto strays = [&] {
            std::vector<std::string> out;
            for (const auto& e : fs::directory_iterator(dir.path()))
                if (std::find(keep.begin(), keep.end(), e.path().filename()) == keep.end())
                    out.push_back(e.path().filename());
            return out;
        };
        const auto left = strays();
        ASSERT_EQ(left.size(), 1u) << folderFlush;
        EXPECT_EQ(left[0].back() == '~', folderFlush) << left[0];
        writeFileAtomic(target, "while it runs");
        EXPECT_EQ(strays(), left) << "a running save keeps its file " << folderFlush;
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        writeFileAtomic(target, "after it");
        EXPECT_TRUE(strays().empty()) << folderFlush;
        EXPECT_EQ(dir.read("target.dat"), "after it");
        for (const auto& n : others) EXPECT_EQ(dir.read(n), "not a leftover") << n;
    }
}
