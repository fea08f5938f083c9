// The command line as the desktop program reads it: what is refused, and how the refusal
// echoes the option (one line, escaped, cut short).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/options.h"

namespace {

// Puts a program name in front, as argv[0] is not an option. The pointers refer to the strings in
// `args`, so `args` must outlive the call, and the count alone marks the end of the list.
bool parse(const std::vector<std::string>& args, shell::Options& out, std::string& error) {
    std::vector<const char*> argv = {"quillabee"};
    for (const std::string& a : args) argv.push_back(a.c_str());
    return shell::parseOptions(static_cast<int>(argv.size()), argv.data(), out, error);
}

TEST(Options, RefusalsAreOneShortLineThatShowsWhatWasGiven) {
    struct Case {
        const char* what;
        std::vector<std::string> args;
        const char* because;  // a fragment of the error
    };
    // Control and non-text bytes come back as visible escapes, with hex digits in capitals. The
    // byte count tells the full length of a value that was cut: 100000 digits plus "x960" make
    // 100004.
    const Case cases[] = {
        {"a newline in a value", {"--window", "540\nx960"}, "not \"540\\nx960\""},
        {"a newline in an option", {"--bogus\nline two"}, "unknown option \"--bogus\\nline two\""},
        {"binary bytes", {"--seed", "\x1b[31m\xff"}, "not \"\\x1B[31m\\xFF\""},
        {"a 100000-digit seed", {"--seed", std::string(100000, '9')}, "(100000 bytes)"},
        {"a 100000-digit window", {"--window", std::string(100000, '5') + "x960"}, "(100004 bytes)"},
        {"a flag with a value", {"--showcase=yes"}, "--showcase takes no value"},
        {"the same for headless", {"--headless=1"}, "--headless takes no value"},
        {"a monkey beyond the bound", {"--monkey", "1e7"}, "at most 1000000"},
        {"a host time beyond the bound", {"--host", "ad-ready=after:1e308"}, "after:SECONDS"},
        {"a host key with a newline", {"--host", "col\nour=red"}, "unknown host setting \"col\\nour\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Fresh for each case, so no message or setting carries over.
        shell::Options o;
        std::string error;
        EXPECT_FALSE(parse(c.args, o, error));
        EXPECT_NE(error.find(c.because), std::string::npos) << error;
        // Without the cast, bytes from 80 up would be negative where char is signed and would
        // wrongly count as control characters.
        for (const char ch : error) EXPECT_FALSE(static_cast<unsigned char>(ch) < 0x20) << error;
        // Holds for the 100000-digit values too, so the echo must be cut and not merely escaped.
        EXPECT_LT(error.size(), 220u) << error;
    }
}

TEST(Options, TheBoundsThemselvesAreAccepted) {
    shell::Options o;
    std::string error;
    // 1000000 is the largest value taken for both the monkey run and a host delay; the refusals
    // above go beyond it with 1e7 and 1e308.
    ASSERT_TRUE(parse({"--showcase", "--headless", "--monkey", "1000000", "--host", "consent=after:1000000"}, o, error))
        << error;
    EXPECT_TRUE(o.showcase);
    EXPECT_EQ(o.monkeySeconds, 1e6);
}

}  // namespace
