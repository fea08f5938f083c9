// Text from outside, echoed in one-line messages: quoted, escaped, and cut short.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/echo.h"

namespace {

using eng::echoed;

// Compares the whole output of echoed(), quotes included, first for what gets escaped and then for
// where long text is cut.
TEST(Echoed, EscapesWhatWouldBreakOrHideInALine) {
    struct Case {
        const char* what;
        std::string text;
        std::string want;
    };
    const Case cases[] = {
        {"plain", "tap", "\"tap\""},
        {"empty", "", "\"\""},
        {"quote and backslash", "a\"b\\c", "\"a\\\"b\\\\c\""},
        {"line breaks and tabs", "a\nb\r\tc", "\"a\\nb\\r\\tc\""},
        {"control bytes", std::string("\x01\x1b[31m\x7f", 7), "\"\\x01\\x1B[31m\\x7F\""},
        {"a NUL", std::string("a\0b", 3), "\"a\\x00b\""},
        {"UTF-8 letters stay", "caf\xC3\xA9 \xE2\x82\xAC", "\"caf\xC3\xA9 \xE2\x82\xAC\""},
        {"broken UTF-8", "\xC3(\xFF\xE2\x82", "\"\\xC3(\\xFF\\xE2\\x82\""},
        {"overlong form", "\xC0\xAF", "\"\\xC0\\xAF\""},
        {"a byte-order mark", "\xEF\xBB\xBFwait", "\"\\u{FEFF}wait\""},
        {"a line separator", "a\xE2\x80\xA8" "b", "\"a\\u{2028}b\""},
        {"a right-to-left override", "\xE2\x80\xAEtxt", "\"\\u{202E}txt\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(echoed(c.text), c.want);
    }
}

TEST(Echoed, LongTextIsCutWithItsLength) {
    const std::string digits(100000, '7');
    const std::string q = echoed(digits);
    EXPECT_EQ(q, "\"" + std::string(eng::kMostEchoed, '7') + "\"... (100000 bytes)");

    // Escapes count by what they show, and a letter is never cut in half.
    const std::string bytes(50, '\x01');
    // Each escape shows four characters: two make 8, a third would make 12, over the limit of 10.
    EXPECT_EQ(echoed(bytes, 10), "\"\\x01\\x01\"... (50 bytes)");
    std::string letters;
    for (int i = 0; i < 20; ++i) letters += "\xC3\xA9";
    // The limit counts letters, the note counts input bytes: 20 letters of 2 bytes are 40.
    EXPECT_EQ(echoed(letters, 3), "\"\xC3\xA9\xC3\xA9\xC3\xA9\"... (40 bytes)");
    EXPECT_EQ(echoed("12345", 5), "\"12345\"") << "exactly the most: not cut";
}

}  // namespace
