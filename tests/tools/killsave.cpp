// Kills saves with SIGKILL at random moments and tells what each kill left:
// the old file, the new file, or a torn one (part new, part old), and how
// many hidden temporary files stayed beside it. Not a test (the figures vary
// from run to run): a measurement of the writer's two roads. Run as root:
//   vx_killsave [runs per case]
// The in-place road is taken by a save as the user "nobody" of a file it may
// write in a folder it may not; the normal road by root. Everything happens
// in a temporary folder of its own.
#include "support/fileio.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <random>
#include <signal.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr uid_t nobody = 65534;

std::string pattern(size_t size, char seed) {
    std::string s(size, '\0');
    for (size_t i = 0; i < size; ++i) s[i] = static_cast<char>(seed + i % 61);
    return s;
}

std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void writeAll(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

int leftovers(const fs::path& folder, const std::string& keep) {
    int n = 0;
    for (const auto& e : fs::directory_iterator(folder))
        if (e.path().filename() != keep) ++n;
    return n;
}

// One save in a child process, killed delayUs after it says it starts.
// Returns false when the save ended before the kill.
bool killedSave(const fs::path& target, const std::string& bytes, bool asNobody, long delayUs) {
    int ready[2];
    if (::pipe(ready) != 0) std::exit(2);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(ready[0]);
        if (asNobody && (::setgid(nobody) != 0 || ::setuid(nobody) != 0)) ::_exit(99);
        if (::write(ready[1], "r", 1) != 1) ::_exit(98);
        try {
            vx::writeFileAtomic(target.string(), bytes);
        } catch (...) {
            ::_exit(97);
        }
        ::_exit(0);
    }
    ::close(ready[1]);
    char c = 0;
    if (::read(ready[0], &c, 1) != 1) std::exit(3);
    ::close(ready[0]);
    const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(delayUs);
    while (std::chrono::steady_clock::now() < until) {
    }
    const bool running = ::kill(pid, SIGKILL) == 0;
    int status = 0;
    ::waitpid(pid, &status, 0);
    return running && WIFSIGNALED(status);
}

// The time one save takes from its start, in microseconds: the median of nine.
long saveMicroseconds(const fs::path& target, const std::string& bytes, bool asNobody) {
    std::vector<long> us;
    for (int i = 0; i < 9; ++i) {
        int out[2];
        if (::pipe(out) != 0) std::exit(2);
        const pid_t pid = ::fork();
        if (pid == 0) {
            if (asNobody && (::setgid(nobody) != 0 || ::setuid(nobody) != 0)) ::_exit(99);
            const auto t0 = std::chrono::steady_clock::now();
            vx::writeFileAtomic(target.string(), bytes);
            const long d = std::chrono::duration_cast<std::chrono::microseconds>(
                               std::chrono::steady_clock::now() - t0)
                               .count();
            ::_exit(::write(out[1], &d, sizeof d) == sizeof d ? 0 : 1);
        }
        ::close(out[1]);
        long d = 0;
        if (::read(out[0], &d, sizeof d) == sizeof d) us.push_back(d);
        ::close(out[0]);
        ::waitpid(pid, nullptr, 0);
    }
    std::sort(us.begin(), us.end());
    return us.empty() ? 1000 : us[us.size() / 2];
}

struct Case {
    const char* name;
    size_t oldSize, newSize;
    bool inPlace;
};

} // namespace

int main(int argc, char** argv) {
    if (::geteuid() != 0) {
        std::fprintf(stderr, "run as root: the in-place road needs another user\n");
        return 2;
    }
    const int runs = argc > 1 ? std::atoi(argv[1]) : 50;
    std::string tmpl = (fs::temp_directory_path() / "vx-killsave-XXXXXX").string();
    if (!::mkdtemp(tmpl.data())) return 2;
    const fs::path root = tmpl;
    fs::permissions(root, static_cast<fs::perms>(0755));
    std::mt19937 rng(12345);
    const Case cases[] = {
        {"in place, 33 kB, same size", 33000, 33000, true},
        {"in place, 33 kB, 10% shorter", 33000, 29700, true},
        {"in place, 33 kB, 10% longer", 33000, 36300, true},
        {"in place, 1 MB, same size", 1 << 20, 1 << 20, true},
        {"in place, 1 MB, 10% shorter", 1 << 20, 943718, true},
        {"in place, 1 MB, 10% longer", 1 << 20, 1153433, true},
        {"normal road, 1 MB", 1 << 20, 1 << 20, false},
    };
    std::printf("%-32s %6s %6s %6s %6s %6s %9s %10s\n", "case", "kills", "old", "new", "torn",
                "ended", "leftover", "save (us)");
    for (const Case& c : cases) {
        const fs::path folder = root / "folder", target = folder / "mine.dat";
        fs::remove_all(folder);
        fs::create_directory(folder);
        const std::string oldBytes = pattern(c.oldSize, 'A'), newBytes = pattern(c.newSize, 'a');
        auto reset = [&] {
            writeAll(target, oldBytes);
            if (::chown(target.c_str(), nobody, nobody) != 0) std::exit(2);
        };
        reset();
        const long median = saveMicroseconds(target, oldBytes, c.inPlace);
        int old = 0, fresh = 0, torn = 0, ended = 0, left = 0;
        std::uniform_int_distribution<long> delay(0, median + median / 5);
        for (int i = 0; i < runs; ++i) {
            reset();
            if (!killedSave(target, newBytes, c.inPlace, delay(rng))) {
                ++ended;
                continue;
            }
            const std::string now = readAll(target);
            if (now == oldBytes)
                ++old;
            else if (now == newBytes)
                ++fresh;
            else
                ++torn;
            left += leftovers(folder, "mine.dat") > 0 ? 1 : 0;
        }
        const int kills = runs - ended;
        std::printf("%-32s %6d %6d %6d %6d %6d %9d %10ld\n", c.name, kills, old, fresh, torn, ended,
                    left, median);
        if (!c.inPlace) {
            reset();
            vx::writeFileAtomic(target.string(), oldBytes);
            std::printf("%-32s leftovers after one more save: %d\n", "",
                        leftovers(folder, "mine.dat"));
        }
        fs::remove_all(folder);
    }
    fs::remove_all(root);
    return 0;
}
