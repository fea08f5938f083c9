// The desktop program in a real window on a virtual display (Xvfb, started here on a free
// display): it opens, takes the script's input, and its screenshot, read back from the
// window's renderer, shows the scene.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "tests/e2e/program_runner.h"

extern char** environ;

namespace qbtest {
namespace {

// A virtual X display for the length of a test; Xvfb picks the display number itself
// (-displayfd), so parallel runs never collide.
class VirtualDisplay {
public:
    VirtualDisplay() {
        int fds[2];
        if (::pipe(fds) != 0) return;
        const std::string fd = std::to_string(fds[1]);
        const char* argv[] = {"Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "800x1000x24", "-nolisten", "tcp",
                              nullptr};
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addclose(&files, fds[0]);
        posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
        if (posix_spawnp(&m_pid, "Xvfb", &files, nullptr, const_cast<char**>(argv), environ) != 0) m_pid = -1;
        posix_spawn_file_actions_destroy(&files);
        ::close(fds[1]);
        // Xvfb writes the display number once it accepts connections.
        std::string number;
        pollfd p{fds[0], POLLIN, 0};
        while (m_pid > 0 && ::poll(&p, 1, 20000) > 0) {
            char c = 0;
            if (::read(fds[0], &c, 1) != 1 || c == '\n') break;
            number += c;
        }
        ::close(fds[0]);
        if (!number.empty()) m_display = ":" + number;
    }
    ~VirtualDisplay() {
        if (m_pid <= 0) return;
        ::kill(m_pid, SIGTERM);
        int status = 0;
        ::waitpid(m_pid, &status, 0);
    }
    /// ":N", or empty when Xvfb could not start.
    const std::string& display() const { return m_display; }

private:
    pid_t m_pid = -1;
    std::string m_display;
};

TEST(Window, OpensTakesInputAndShootsTheScene) {
    VirtualDisplay x;
    ASSERT_FALSE(x.display().empty()) << "Xvfb did not start (scripts/install-deps installs it)";
    TempFolder dir;
    const std::string script = dir.write("look.script", "wait 0.5\ntap 320 500\nwait 0.3\nshot window\nexpect scene Showcase\n");
    const ProgramRun run = runProgram(
        {"--showcase", "--window", "270x480", "--data", dir.path(), "--script", script, "--shots", dir.path(), "--trace", "-"},
        // A window on the virtual display; sound stays on the dummy driver. The X and GL
        // libraries keep a few allocations until exit, which the leak checker would report.
        {"DISPLAY=" + x.display(), "SDL_VIDEODRIVER=x11", "ASAN_OPTIONS=detect_leaks=0"});
    ASSERT_EQ(run.exitCode, 0) << run.err;

    const auto trace = parseTrace(run.out);
    const auto running = eventsNamed(trace, "running");
    ASSERT_EQ(running.size(), 1u);
    EXPECT_EQ(running[0]["name"], "Showcase");
    EXPECT_EQ(eventsNamed(trace, "sound").size(), 1u) << "the tap did not reach the scene";

    int w = 0, h = 0;
    EXPECT_GE(distinctColours(dir.path() + "/window.png", w, h), 3) << "the window's shot is missing or blank";
    EXPECT_EQ(w, 270);
    EXPECT_EQ(h, 480);
}

}  // namespace
}  // namespace qbtest
