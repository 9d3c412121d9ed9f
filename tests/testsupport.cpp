/*
 * Builds the fixtures the tests share: byte images of object files and file headers, guards that
 * change process-wide state and put it back, and child-process runners. TempDir, DialogScope,
 * CwdScope and FileSizeLimit each change something in their constructor, such as a folder, the
 * dialog service, the working folder or the file-size limit, and undo it in their destructor, so
 * nested guards must end in reverse order. runAsNobody and runBounded fork, run a function in the
 * child and report its exit status; runBounded also polls the child and kills it on a time or
 * memory limit. makeSpecial and makeSparseFile create the unusual file-system entries that the
 * reader tests need.
 */
#include "testsupport.h"

#include "support/records.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fstream>
#include <ostream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace vxtest {

// The header is zero apart from count and recsize, and the records follow as their raw in-memory
// bytes. count need not match objs.size(): two objects with count 5 give a header that claims five
// records while only two follow.
std::string objectFile(const std::vector<vx::LOobject>& objs, uint16_t count) {
    vx::landmarkhead h{};
    h.count = count;
    h.recsize = 20;
    std::string out(reinterpret_cast<const char*>(&h), sizeof h);
    for (const auto& o : objs) out.append(reinterpret_cast<const char*>(&o), sizeof o);
    return out;
}

vx::LOobject makeObject(uint8_t cls, uint8_t type, float x, float y, float rota, uint8_t hide,
                        float elev) {
    // Value-initialised, so every field that is not set below stays zero, including loid[0].
    vx::LOobject o{};
    o.loid.at(1) = cls;
    o.loid.at(2) = type;
    o.x = x;
    o.y = y;
    o.rota = rota;
    o.hide = hide;
    o.elev = elev;
    return o;
}

TempDir::TempDir() {
    // mkdtemp fills in the XXXXXX in place, so it needs the string's writable buffer rather than a
    // copy.
    std::string tmpl = (fs::temp_directory_path() / "vxtest-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
    path_ = tmpl;
}

TempDir::~TempDir() {
    std::error_code ec;
    // Gives the owner full rights again first, so a test that made the folder read-only does not
    // stop remove_all. Errors land in ec, so the destructor never throws.
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(path_, ec);
}

void TempDir::write(const std::string& rel, const std::string& bytes) const {
    // Creates any missing folders on the way, so "a/b/c.dat" also makes a and a/b.
    fs::create_directories((path_ / rel).parent_path());
    writeFile(path_ / rel, bytes);
}

std::string TempDir::read(const std::string& rel) const {
    return readFile(path_ / rel);
}

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + p.string());
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void writeFile(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error("cannot write " + p.string());
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void ScriptedDialogs::showMessage(const std::string& text) {
    messages.push_back(text);
}

// A confirmation is logged in messages like a plain message. Answers are used in queue order, and
// an empty queue answers false.
bool ScriptedDialogs::confirm(const std::string& text) {
    messages.push_back(text);
    if (confirmAnswers.empty()) return false;
    bool a = confirmAnswers.front();
    confirmAnswers.pop_front();
    return a;
}

// An empty scripted answer is consumed and returns false, but it still sets path to "".
bool ScriptedDialogs::chooseFile(const vx::FileDialogRequest& req, std::string& path) {
    fileRequests.push_back(req);
    if (fileAnswers.empty()) return false;
    path = fileAnswers.front();
    fileAnswers.pop_front();
    return !path.empty();
}

// Always reports false to the caller after logging the text.
bool ScriptedDialogs::showError(const std::string& text) {
    errors.push_back(text);
    return false;
}

DialogScope::DialogScope() : svc_(std::make_shared<ScriptedDialogs>()) {
    // setDialogService hands back the service it replaces, which the destructor puts back.
    prev_ = vx::setDialogService(svc_);
}

DialogScope::~DialogScope() {
    vx::setDialogService(prev_);
}

FileSizeLimit::FileSizeLimit(unsigned long bytes) {
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    oldCur_ = old.rlim_cur;
    oldMax_ = old.rlim_max;
    // With SIGXFSZ ignored, a write past the limit fails with an error instead of ending the
    // process. Only the soft limit is lowered; the hard limit is kept, so the destructor can raise
    // it again.
    oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    small.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &small);
}
FileSizeLimit::~FileSizeLimit() {
    rlimit old{oldCur_, oldMax_};
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler_);
}

// prev_ is taken in the initialiser, before the change; the destructor ignores errors so it cannot
// throw.
CwdScope::CwdScope(const fs::path& dir) : prev_(fs::current_path()) {
    fs::current_path(dir);
}
CwdScope::~CwdScope() {
    std::error_code ec;
    fs::current_path(prev_, ec);
}

std::string fileHeader(uint16_t count, uint16_t recsize) {
    vx::landmarkhead h{};
    // Marks set in fields other than count and recsize, so a test can check that a save carries
    // them through unchanged.
    std::memcpy(h.hchars1, "VXHEAD01", 8);
    h.hbytes2[1] = 0xa5;
    h.hword = 0x1234;
    h.htail[73] = 0x5a;
    h.count = count;
    h.recsize = recsize;
    return {reinterpret_cast<const char*>(&h), sizeof h};
}

int runAsNobody(const std::function<int()>& fn) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        // The group is dropped first because once the user is no longer root the process may not
        // change its group.
        if (::setgid(nobodyId) != 0 || ::setuid(nobodyId) != 0) ::_exit(99);
        // 98 stays as the exit code when fn throws.
        int rc = 98;
        try {
            rc = fn();
        } catch (...) {
        }
        ::_exit(rc);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

const char* specialName(Special kind) {
    switch (kind) {
    case Special::pipe:
        return "pipe";
    case Special::socket:
        return "socket";
    case Special::zeroDevice:
        return "zero device";
    case Special::linkToPipe:
        return "link to a pipe";
    case Special::linkToDevice:
        return "link to a device";
    }
    // Reached only for a value outside the enum.
    return "?";
}

bool makeSpecial(const fs::path& path, Special kind) {
    switch (kind) {
    case Special::pipe:
        return ::mkfifo(path.c_str(), 0644) == 0;
    case Special::socket: {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        // The path plus its terminating zero must fit in sun_path; a longer path gives false.
        if (path.string().size() >= sizeof addr.sun_path) return false;
        std::strncpy(addr.sun_path, path.c_str(), sizeof addr.sun_path - 1);
        const bool ok = ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
        ::close(fd); // the socket file stays
        return ok;
    }
    case Special::zeroDevice:
        return ::mknod(path.c_str(), S_IFCHR | 0644, makedev(1, 5)) == 0;
    case Special::linkToPipe:
    case Special::linkToDevice: {
        // For dir/p the target is dir/.p.target. The link holds only the target's file name, so it
        // resolves beside itself wherever the folder is.
        const fs::path target = path.parent_path() / ("." + path.filename().string() + ".target");
        if (!makeSpecial(target, kind == Special::linkToPipe ? Special::pipe : Special::zeroDevice))
            return false;
        fs::create_symlink(target.filename(), path);
        return true;
    }
    }
    return false;
}

void makeSparseFile(const fs::path& path, uint64_t size) {
    // Extending an empty file with resize_file leaves a hole that reads back as zeros.
    writeFile(path, "");
    fs::resize_file(path, size);
}

std::ostream& operator<<(std::ostream& os, const ChildEnd& e) {
    if (!e.killed.empty()) return os << "killed: " << e.killed;
    return os << "exit code " << e.code;
}

namespace {
// Resident memory of a process in megabytes, -1 when it is gone.
long residentMegabytes(const std::string& pid) {
    // VmRSS is given in kB. stol skips the spaces after "VmRSS:" and stops at " kB", so "VmRSS:
    // 204800 kB" gives 200. If the process is gone, the file does not open and the result is -1.
    std::ifstream in("/proc/" + pid + "/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6)) / 1024;
    return -1;
}
} // namespace

ChildEnd runBounded(const std::function<int()>& fn, int seconds, long maxGrowthMb) {
    // The parent's size before the fork is the baseline, since the child starts as a copy of it.
    // With 30 MB and maxGrowthMb 512, the child is killed above 542 MB.
    const long before = residentMegabytes("self");
    const pid_t pid = ::fork();
    if (pid == 0) {
        int rc = 98;
        try {
            rc = fn();
        } catch (...) {
        }
        ::_exit(rc);
    }
    ChildEnd end;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    for (;;) {
        int status = 0;
        // Polled every 10 ms. After a kill the child is still reaped here, and code stays -1
        // because killed is no longer empty.
        if (::waitpid(pid, &status, WNOHANG) == pid) {
            if (end.killed.empty()) end.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            return end;
        }
        // Once a reason is set, no further checks run; the loop only waits for the killed child to
        // be reaped.
        if (end.killed.empty()) {
            if (residentMegabytes(std::to_string(pid)) > before + maxGrowthMb)
                end.killed = "its memory grew by more than " + std::to_string(maxGrowthMb) + " MB";
            else if (std::chrono::steady_clock::now() > deadline)
                end.killed = "still running after " + std::to_string(seconds) + " s";
            if (!end.killed.empty()) ::kill(pid, SIGKILL);
        }
        ::usleep(10000);
    }
}

std::vector<std::string> strayNames(const fs::path& dir, std::initializer_list<std::string> keep) {
    std::vector<std::string> out;
    // Looks only at the top level of dir, in the order directory_iterator gives, which is
    // unspecified.
    for (const auto& e : fs::directory_iterator(dir)) {
        const std::string n = e.path().filename().string();
        if (std::find(keep.begin(), keep.end(), n) == keep.end()) out.push_back(n);
    }
    return out;
}

} // namespace vxtest
