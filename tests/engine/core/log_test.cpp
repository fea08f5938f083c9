// A log line longer than the log's buffer is cut before a letter whose bytes would not all fit,
// so that what is shown stays valid UTF-8.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/core/log.h"

namespace {

std::string Logged(const std::string& text) {
    std::string got;
    const int id = eng::addLogListener([&got](std::string_view line) { got = std::string(line); });
    const bool was = eng::logToStderr();
    eng::setLogToStderr(false);
    eng::logf("%s", text.c_str());
    eng::setLogToStderr(was);
    eng::removeLogListener(id);
    return got;
}

// Whole letters only: every lead byte followed by as many continuation bytes as it announces.
bool ValidUtf8(const std::string& s) {
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        const std::size_t n = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 0;
        if (n == 0 || i + n > s.size()) return false;
        for (std::size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += n;
    }
    return true;
}

TEST(Log, ALongLineIsCutBetweenLettersNotInsideOne) {
    // The buffer holds 1023 bytes: letters of 2 to 4 bytes placed so that one straddles the end.
    for (const std::string letter : {"\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x90\x9D"}) {
        for (std::size_t pad = 1019; pad < 1023; ++pad) {
            SCOPED_TRACE(std::to_string(letter.size()) + "-byte letter after " + std::to_string(pad) + " bytes");
            const std::string text = std::string(pad, 'a') + letter + std::string(20, 'z');
            const std::string line = Logged(text);
            EXPECT_TRUE(ValidUtf8(line));
            EXPECT_EQ(text.compare(0, line.size(), line), 0) << "not the start of what was logged";
            EXPECT_GE(line.size(), pad) << "cut more than the letter";
        }
    }
    EXPECT_EQ(Logged("short \xE2\x82\xAC line"), "short \xE2\x82\xAC line");
}

}  // namespace
