#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "engine/backend/sdl/desktop_browser.h"
#include "tests/support/temp_assets.h"

namespace {

// A stand-in xdg-open on PATH that records its arguments, one per line.
class FakeOpener : public ::testing::Test {
protected:
    qbtest::TempAssets dir;
    std::string oldPath;
    void SetUp() override {
        const std::string script = dir.dir() + "/xdg-open";
        // The quoted "$@" keeps an argument with spaces on one line; $0 places args beside the
        // script, where recorded() looks.
        std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$(dirname \"$0\")/args\"\n";
        ::chmod(script.c_str(), 0755);
        oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
        ::setenv("PATH", (dir.dir() + ":" + oldPath).c_str(), 1);
    }
    void TearDown() override { ::setenv("PATH", oldPath.c_str(), 1); }
    // Polls 200 times, 10 ms apart, so about two seconds pass before it gives up with an empty
    // string.
    std::string recorded() {
        for (int i = 0; i < 200; ++i) {  // the child writes soon after it starts
            std::ifstream in(dir.dir() + "/args");
            std::stringstream ss;
            ss << in.rdbuf();
            if (!ss.str().empty()) return ss.str();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return {};
    }
};

TEST_F(FakeOpener, TheAddressIsOneArgumentAndNoShellSeesIt) {
    // A shell would cut this at the & and ; and run the touch, leaving the file checked below.
    const std::string address = "https://example.org/privacy?a=1&b=2;touch /tmp/qb-pwned $(id)";
    ASSERT_TRUE(eng::openInDesktopBrowser(address));
    EXPECT_EQ(recorded(), address + "\n");
    struct stat st {};
    EXPECT_NE(::stat("/tmp/qb-pwned", &st), 0);
}

TEST_F(FakeOpener, OnlyWebAddressesAreOpened) {
    EXPECT_FALSE(eng::openInDesktopBrowser("file:///etc/passwd"));
    EXPECT_FALSE(eng::openInDesktopBrowser("-h"));
}

}  // namespace
