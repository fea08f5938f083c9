// The settings store: what a restarted game reads back after good writes, crashes, damaged
// files and folders it cannot write to.
#include "engine/media/store.h"

#include <csignal>
#include <cstdio>
#include <fstream>
#include <random>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "media_test_helpers.h"

namespace {

using eng::settingsPathFor;
using eng::Store;
using media_test::LogCapture;
using media_test::ScratchDir;
using media_test::TraceCapture;

// The stream is a temporary, so it is flushed and closed when the statement ends, and a Store
// opened next reads the whole text. Binary mode keeps the damaged bytes as given.
void writeText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// A file that cannot be opened gives an empty string.
std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const char* const kGameKeys[] = {"First_Time", "SoundOn", "MusicOn"};

TEST(Store, RoundTripsAcrossAReloadAndTracesOnlyChanges) {
    ScratchDir dir;
    const std::string path = dir / "settings.ini";
    LogCapture log;
    TraceCapture trace;
    Store s(path);
    for (const char* key : kGameKeys) EXPECT_FALSE(s.getBool(key)) << key;

    s.setBool("First_Time", true);
    s.setBool("SoundOn", true);
    s.setBool("SoundOn", true);   // no change
    s.setBool("MusicOn", false);  // absent already reads false
    ASSERT_TRUE(s.flush());

    Store restarted(path);
    EXPECT_TRUE(restarted.getBool("First_Time"));
    EXPECT_TRUE(restarted.getBool("SoundOn"));
    EXPECT_FALSE(restarted.getBool("MusicOn"));

    // The other store read the file when it was made, so it sees this change only after reload().
    s.setBool("SoundOn", false);
    ASSERT_TRUE(s.flush());
    restarted.reload();
    EXPECT_FALSE(restarted.getBool("SoundOn"));
    EXPECT_TRUE(restarted.getBool("First_Time"));

    // Two of the four calls above changed a value, and the later switch to false is the third
    // event. Reading, flushing and reloading add none.
    const std::vector<nlohmann::json> expected = {
        {{"ev", "store"}, {"key", "First_Time"}, {"value", true}},
        {{"ev", "store"}, {"key", "SoundOn"}, {"value", true}},
        {{"ev", "store"}, {"key", "SoundOn"}, {"value", false}},
    };
    EXPECT_EQ(trace.events, expected);
    EXPECT_TRUE(log.lines.empty()) << "a missing file is the first run, not an error";
}

// Two full states that differ in every key, so a mix of them or a partial file shows.
void applyState(Store& s, int state) {
    // State 0 sets the even keys true and state 1 the odd ones.
    for (int k = 0; k < 60; ++k) s.setBool("Key_" + std::to_string(k), (k + state) % 2 == 0);
    s.setBool("Phase", state == 0);
}

// A missing key reads false, so an empty store matches neither state: state 0 needs Key_0 true and
// state 1 needs Key_1.
bool holdsState(const Store& s, int state) {
    for (int k = 0; k < 60; ++k) {
        if (s.getBool("Key_" + std::to_string(k)) != ((k + state) % 2 == 0)) return false;
    }
    return s.getBool("Phase") == (state == 0);
}

TEST(Store, AKillDuringAFlushLeavesTheOldStateOrTheNew) {
    ScratchDir dir;
    const std::string path = dir / "settings.ini";
    {
        // Puts a complete state on disk before the first round, so even the earliest kill has an
        // old state to fall back on.
        Store s(path);
        applyState(s, 0);
        ASSERT_TRUE(s.flush());
    }
    std::mt19937 rng(12345);
    for (int round = 0; round < 25; ++round) {
        // The child sends one byte after its first flush, so the kill does not land before the
        // writer is running.
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::alarm(60);  // never outlives a parent that died
            ::close(ready[0]);
            Store s(path);
            // Each pass flips every key, so each flush has a full new state to write. The child
            // leaves by _exit, which skips the exit handlers and stdio buffers it copied from the
            // parent.
            for (int i = 0;; ++i) {
                applyState(s, i % 2);
                if (!s.flush()) ::_exit(2);
                if (i == 0 && ::write(ready[1], "x", 1) != 1) ::_exit(3);
            }
        }
        ::close(ready[1]);
        char byte;
        // The parent has closed its own write end, so if the child dies early this read returns 0
        // instead of waiting for ever.
        ASSERT_EQ(::read(ready[0], &byte, 1), 1) << "the writer never flushed";
        ::close(ready[0]);
        ::usleep(std::uniform_int_distribution<useconds_t>(0, 4000)(rng));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // An exit with status 2 or 3, a failed flush or a failed write to the pipe, is no signal
        // and fails here.
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself, status " << status;

        LogCapture log;
        // The file is left as it is for the next round, whose child starts from whatever this kill
        // left.
        Store reread(path);
        EXPECT_TRUE(holdsState(reread, 0) || holdsState(reread, 1))
            << "round " << round << ":\n" << readText(path);
        EXPECT_TRUE(log.lines.empty()) << "round " << round << ": " << log.lines.front();
    }
}

struct Damage {
    const char* what;
    std::string bytes;
};

TEST(Store, ADamagedFileReadsAllFalseOnceLoggedAndTheNextFlushRepairsIt) {
    const std::string good =
        "quillabee-settings 1\nFirst_Time=true\nMusicOn=true\nSoundOn=true\nend\n";
    // The literal is split after \x7f because E is a hex digit and would join the escape. The size
    // is taken from the array, less its closing zero, since the bytes hold zeros of their own.
    const char binary[] = "\x7f" "ELF\0\0\x01\xff\xfe SoundOn=true\n";
    std::vector<Damage> cases = {
        {"garbage text", "hello there\nthis is not a settings file\n"},
        {"binary", std::string(binary, sizeof binary - 1)},
        {"another format", "quillabee-settings 2\nSoundOn=true\nend\n"},
        {"a value that is no bool", "quillabee-settings 1\nSoundOn=yes\nend\n"},
        {"a repeated key", "quillabee-settings 1\nSoundOn=true\nSoundOn=false\nend\n"},
        {"text after the end", good + "MusicOn=false\n"},
    };
    // Every proper prefix, from 0 bytes to all but the final newline. An empty file therefore
    // counts as damaged, unlike a missing one.
    for (std::size_t n = 0; n < good.size(); ++n) cases.push_back({"cut short", good.substr(0, n)});

    ScratchDir dir;
    const std::string path = dir / "settings.ini";
    for (const Damage& d : cases) {
        SCOPED_TRACE(std::string(d.what) + " (" + std::to_string(d.bytes.size()) + " bytes)");
        writeText(path, d.bytes);
        LogCapture log;
        Store s(path);
        // Nothing is salvaged: keys that stood intact before the damage read false as well.
        for (const char* key : kGameKeys) EXPECT_FALSE(s.getBool(key)) << key;
        EXPECT_EQ(log.count("STORE: "), 1);
        EXPECT_EQ(log.lines.size(), 1u);

        // No value was set since loading, yet this flush must still write, or the damaged file
        // would stay and the next store would log a second line.
        ASSERT_TRUE(s.flush());
        Store repaired(path);
        EXPECT_EQ(log.lines.size(), 1u) << "the repaired file still reads as damaged";
        repaired.setBool("SoundOn", true);
        ASSERT_TRUE(repaired.flush());
        EXPECT_TRUE(Store(path).getBool("SoundOn"));
    }
}

struct Blocker {
    const char* what;
    // Makes `folder` unwritable; returns false when this machine cannot (root ignores modes).
    bool (*block)(const std::string& folder);
    void (*unblock)(const std::string& folder);
};

TEST(Store, AFolderItCannotWriteFailsTheFlushButKeepsTheValues) {
    const Blocker blockers[] = {
        {"read-only folder",
         [](const std::string& f) {
             ::mkdir(f.c_str(), 0755);
             ::chmod(f.c_str(), 0555);
             // Root passes this check in spite of the mode, so the result is false and the case is
             // skipped.
             return ::access(f.c_str(), W_OK) != 0;
         },
         [](const std::string& f) { ::chmod(f.c_str(), 0755); }},
        {"a file where the folder should be",
         [](const std::string& f) {
             writeText(f, "not a folder");
             return true;
         },
         [](const std::string& f) {
             ::unlink(f.c_str());
             ::mkdir(f.c_str(), 0755);
         }},
    };
    ScratchDir dir;
    for (const Blocker& b : blockers) {
        SCOPED_TRACE(b.what);
        const std::string folder = dir / b.what;
        const std::string path = folder + "/settings.ini";
        if (!b.block(folder)) {
            std::printf("(skipped \"%s\": this user may write anywhere)\n", b.what);
            continue;
        }
        LogCapture log;
        Store s(path);
        s.setBool("SoundOn", true);
        EXPECT_FALSE(s.flush());
        // A second change gives the second flush something new to write, so it fails for the
        // folder again and shows that the failure is not logged twice.
        s.setBool("MusicOn", true);
        EXPECT_FALSE(s.flush());
        EXPECT_EQ(log.count("STORE: "), 1) << "one line, not one per flush";
        EXPECT_TRUE(s.getBool("SoundOn"));
        EXPECT_TRUE(s.getBool("MusicOn"));

        b.unblock(folder);
        // Nothing is set after the failures, so both values must still be waiting to be written.
        ASSERT_TRUE(s.flush()) << "the kept values are written once the folder is writable";
        Store restarted(path);
        EXPECT_TRUE(restarted.getBool("SoundOn"));
        EXPECT_TRUE(restarted.getBool("MusicOn"));
    }
}

TEST(Store, SettingsPathFollowsTheDataFolderAndCreatesIt) {
    ScratchDir dir;
    struct Case {
        std::string dataDir, xdg, home, expected;
    };
    // In order: a given folder wins over both variables, then an absolute XDG_DATA_HOME is used,
    // and a relative one is passed over for the home folder. None of the folders exists
    // beforehand.
    const Case cases[] = {
        {dir / "given/deep", dir / "xdg", dir / "home", dir / "given/deep/settings.ini"},
        {"", dir / "xdg", dir / "home", dir / "xdg/quillabee/settings.ini"},
        {"", "relative/xdg", dir / "home", dir / "home/.local/share/quillabee/settings.ini"},
    };
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    const char* oldHome = std::getenv("HOME");
    // Copied because setenv may invalidate what getenv returned. Afterwards the old pointers serve
    // only to tell whether a variable was set.
    const std::string savedXdg = oldXdg ? oldXdg : "", savedHome = oldHome ? oldHome : "";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        ::setenv("XDG_DATA_HOME", c.xdg.c_str(), 1);
        ::setenv("HOME", c.home.c_str(), 1);
        const std::string path = settingsPathFor(c.dataDir);
        EXPECT_EQ(path, c.expected);
        EXPECT_TRUE(std::filesystem::is_directory(std::filesystem::path(path).parent_path()));
    }
    // A variable that was unset is removed again, not left as an empty string, so later tests see
    // the same environment.
    if (oldXdg) ::setenv("XDG_DATA_HOME", savedXdg.c_str(), 1); else ::unsetenv("XDG_DATA_HOME");
    if (oldHome) ::setenv("HOME", savedHome.c_str(), 1); else ::unsetenv("HOME");
}

}  // namespace
