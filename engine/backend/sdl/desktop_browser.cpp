#include "engine/backend/sdl/desktop_browser.h"

#include <spawn.h>
#include <sys/wait.h>

#include "engine/core/log.h"
#include "engine/core/platform.h"

extern char** environ;

namespace eng {

bool openInDesktopBrowser(const std::string& address) {
    const bool web = address.rfind("https://", 0) == 0 || address.rfind("http://", 0) == 0;
    if (!web) {
        logf("URL: not a web address, not opened: %s", address.c_str());
        return false;
    }
    // The frame loop never blocks on the browser; the previous opener is reaped (if it has
    // exited) at the next call instead, without touching the process's SIGCHLD handling.
    static pid_t previous = 0;
    if (previous > 0) ::waitpid(previous, nullptr, WNOHANG);
    std::string program = "xdg-open";
    std::string arg = address;
    char* argv[] = {program.data(), arg.data(), nullptr};
    pid_t pid = 0;
    const int rc = ::posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ);
    if (rc != 0) {
        logf("URL: cannot start xdg-open for %s", address.c_str());
        return false;
    }
    previous = pid;
    return true;
}

void installDesktopBrowser() {
    setUrlOpener([](const std::string& address) { openInDesktopBrowser(address); });
}

}  // namespace eng
