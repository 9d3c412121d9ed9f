// Private X servers start however the test process is interrupted and however
// many start at once: each gets a display of its own and a connection to it.
#include "xsession.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <set>
#include <string>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// A signal every two milliseconds, whose handler lets interrupted calls fail
// with EINTR instead of restarting them.
struct Interruptions {
    struct sigaction old {};
    Interruptions() {
        struct sigaction sa {};
        sa.sa_handler = [](int) {};
        sigemptyset(&sa.sa_mask);
        sa.sa_flags = 0; // no SA_RESTART
        sigaction(SIGALRM, &sa, &old);
        const itimerval every{{0, 2000}, {0, 2000}};
        setitimer(ITIMER_REAL, &every, nullptr);
    }
    ~Interruptions() {
        const itimerval off{};
        setitimer(ITIMER_REAL, &off, nullptr);
        sigaction(SIGALRM, &old, nullptr);
    }
};

} // namespace

TEST(XServerStart, ManyAtOnceAndInterruptedEachGetADisplayOfItsOwn) {
    constexpr int n = 6;
    int names[2], go[2];
    ASSERT_EQ(pipe(names), 0);
    ASSERT_EQ(pipe(go), 0);
    std::vector<pid_t> children;
    for (int i = 0; i < n; ++i) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(names[0]);
            close(go[1]);
            std::string line;
            try {
                const Interruptions signals;
                e2e::XServer x(320, 240);
                line = x.name() + "\n";
                if (write(names[1], line.data(), line.size()) != ssize_t(line.size())) _exit(2);
                char c;
                while (read(go[0], &c, 1) < 0 && errno == EINTR) {
                } // all hold their displays until every one has one
            } catch (const std::exception& e) {
                line = std::string("failed: ") + e.what() + "\n";
                if (write(names[1], line.data(), line.size()) < 0) _exit(3);
                _exit(1);
            }
            _exit(0);
        }
        children.push_back(pid);
    }
    close(names[1]);
    close(go[0]);
    std::string got;
    char buf[512];
    while (std::count(got.begin(), got.end(), '\n') < n) {
        const ssize_t r = read(names[0], buf, sizeof buf);
        if (r <= 0) break;
        got.append(buf, size_t(r));
    }
    close(go[1]); // every child may go
    close(names[0]);
    for (pid_t pid : children) {
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << got;
    }
    std::set<std::string> displays;
    for (size_t at = 0, nl; (nl = got.find('\n', at)) != std::string::npos; at = nl + 1) {
        const std::string name = got.substr(at, nl - at);
        EXPECT_EQ(name.rfind(':', 0), 0u) << name;
        displays.insert(name);
    }
    EXPECT_EQ(displays.size(), size_t(n)) << got;
}
