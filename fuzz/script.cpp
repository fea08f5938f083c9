// Script files: whatever the bytes, each line becomes a command or the whole script is refused
// with a line number that exists and a one-line reason; commands carry numbers within the
// documented bounds.
#include <algorithm>
#include <cmath>
#include <string>

#include "fuzz/fuzz_check.h"
#include "shell/script.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qbfuzz::watchLog();
    return 0;
}

// Checks a refusal by its message, and an accepted script command by command: first the line
// order, then finite numbers, then the bounds of each kind.
extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    const std::string text = qbfuzz::text(data, size);
    // One more than the newlines, so an empty text has 1 line and "a\nb\n" has 3, the empty last
    // one included.
    const int lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
    shell::Script script;
    std::string error;
    if (!shell::parseScript(text, script, error)) {
        QB_CHECK(qbfuzz::oneLine(error) && qbfuzz::characters(error) < 300, error);
        // Has to pass before the number is read, because the + 5 below skips exactly these five
        // characters.
        QB_CHECK(error.rfind("line ", 0) == 0, error);
        // atoi gives 0 when no digits follow, which the lower bound of 1 then catches.
        const int line = std::atoi(error.c_str() + 5);
        QB_CHECK(line >= 1 && line <= lines, error);
        return 0;
    }
    using K = shell::Command::Kind;
    int previous = 0;
    for (const shell::Command& c : script.commands) {
        QB_CHECK(c.line > previous && c.line <= lines, std::to_string(c.line));
        previous = c.line;
        for (const double v : c.numbers) QB_CHECK(std::isfinite(v), "a number");
        const auto& n = c.numbers;
        switch (c.kind) {
            case K::Wait: QB_CHECK(n.size() == 1 && n[0] >= 0 && n[0] <= shell::kMostSeconds, "wait"); break;
            case K::Drag:
                // The count is tested first in the same condition. A failed check aborts, so the
                // indexing here and in the loop below stays within the five numbers.
                QB_CHECK(n.size() == 5 && n[4] >= 0 && n[4] <= shell::kMostSeconds, "drag");
                for (int i = 0; i < 4; ++i) QB_CHECK(std::fabs(n[i]) <= shell::kMostCoordinate, "drag point");
                break;
            case K::Tap:
            case K::Down:
            case K::Move:
            case K::Up:
                QB_CHECK(n.size() == 2 && std::fabs(n[0]) <= shell::kMostCoordinate &&
                             std::fabs(n[1]) <= shell::kMostCoordinate,
                         "a point");
                break;
            case K::Tilt:
                QB_CHECK(n.size() == 3, "tilt");
                for (const double g : n) QB_CHECK(std::fabs(g) <= shell::kMostTilt, "tilt");
                break;
            case K::Shot:
                // The key must be a non-empty single line without a slash.
                QB_CHECK(!c.key.empty() && c.key.find('/') == std::string::npos && qbfuzz::oneLine(c.key), c.key);
                break;
            // These kinds have no rule of their own here; the line and finite-number checks above
            // still cover them.
            case K::Host:
            case K::Back:
            case K::Tree:
            case K::ExpectScene: break;
        }
    }
    return 0;
}
