// Script files as the desktop program reads them: every line becomes a command or is refused
// with its number and a one-line reason that shows what was read, escaped and cut short.
#include <gtest/gtest.h>

#include <string>

#include "shell/script.h"

namespace {

using shell::Command;

// A refusal is one short line: no control bytes, and the raw input never whole.
void expectOneShortLine(const std::string& error) {
    for (const char c : error) EXPECT_FALSE(static_cast<unsigned char>(c) < 0x20) << error;
    EXPECT_LT(error.size(), 200u) << error;
}

TEST(Script, EveryLineRunsOrIsRefusedWithItsNumber) {
    struct Case {
        const char* what;
        std::string text;
        int refusedLine;      // 0: the script is accepted
        const char* because;  // a fragment of the reason
        std::size_t commands;
    };
    const Case cases[] = {
        // Blank by every blank byte the word splitter knows (a form feed alone crashed the reader).
        {"a form feed alone", "\f\nwait 1\n", 0, "", 1},
        {"a vertical tab alone", "\v\n", 0, "", 0},
        {"only blank bytes", " \t\r\f\v\n\f\f\n", 0, "", 0},
        {"words split by form feeds", "tap\f10\v20\r\n", 0, "", 1},
        {"a comment after blanks", "\f# nothing\n", 0, "", 0},
        // Times are bounded, as --monkey is.
        {"wait 1e308", "wait 1e308\n", 1, "at most 1000000 seconds", 0},
        {"the longest wait", "wait 1000000\n", 0, "", 1},
        {"just past it", "wait 1000000.5\n", 1, "at most", 0},
        {"a drag of 1e9 seconds", "wait 1\ndrag 0 0 10 10 1e9\n", 2, "at most", 0},
        {"a negative wait", "wait -1\n", 1, "cannot be negative", 0},
        {"a host time beyond the bound", "host consent after:1e308\n", 1, "after:SECONDS", 0},
        {"points and tilts within bounds", "tap 100000 -100000\ntilt 16 -16 0\n", 0, "", 2},
        {"a point far away", "tap 1e30 0\n", 1, "within 100000", 0},
        {"a tilt of 1e20 g", "tilt 1e20 0 0\n", 1, "at most 16 g", 0},
        {"infinity", "wait inf\n", 1, "is not a number", 0},
        {"a NUL inside a number", std::string("tap 1 2\0" "3\n", 10), 1, "\"2\\x003\" is not a number", 0},
        // A byte-order mark at the start is skipped; anywhere else it is no command.
        {"a byte-order mark", "\xEF\xBB\xBFwait 1\ntree\n", 0, "", 2},
        {"a mark on line 2", "wait 1\n\xEF\xBB\xBFtree\n", 2, "unknown command \"\\u{FEFF}tree\"", 0},
        {"binary bytes", "tap \x01\x02\xFF 3\n", 1, "\"\\x01\\x02\\xFF\" is not a number", 0},
        {"a shot name with a control byte", "shot a\x01z\n", 1, "shot takes one NAME", 0},
        {"a very long number", "wait " + std::string(100000, '9') + "\n", 1, "(100000 bytes) is not a number", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        shell::Script script;
        std::string error;
        const bool ok = shell::parseScript(c.text, script, error);
        EXPECT_EQ(ok, c.refusedLine == 0) << error;
        if (ok) {
            EXPECT_EQ(script.commands.size(), c.commands);
            continue;
        }
        EXPECT_EQ(error.rfind("line " + std::to_string(c.refusedLine) + ": ", 0), 0u) << error;
        EXPECT_NE(error.find(c.because), std::string::npos) << error;
        expectOneShortLine(error);
    }
}

TEST(Script, WordsSplitByAnyBlankReadAsTheirCommand) {
    shell::Script script;
    std::string error;
    ASSERT_TRUE(shell::parseScript("\xEF\xBB\xBF" "drag\f1\v2 3\t4 0.5\r\nhost order 3, 2,\f1\n", script, error))
        << error;
    ASSERT_EQ(script.commands.size(), 2u);
    EXPECT_EQ(script.commands[0].kind, Command::Kind::Drag);
    EXPECT_EQ(script.commands[0].numbers, (std::vector<double>{1, 2, 3, 4, 0.5}));
    EXPECT_EQ(script.commands[1].kind, Command::Kind::Host);
    EXPECT_EQ(script.commands[1].key, "order");
    EXPECT_EQ(script.commands[1].value, "3, 2,\f1") << "the rest of the line, trimmed";
    EXPECT_EQ(script.commands[1].line, 2);
}

}  // namespace
