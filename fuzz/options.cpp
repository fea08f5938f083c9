// The command line (the input's NUL bytes split it into arguments): whatever is given, the
// options read lie within their documented ranges, and a refusal is one short line.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#include "app/catalogue.h"
#include "fuzz/fuzz_check.h"
#include "shell/options.h"
#include "shell/script.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qbfuzz::watchLog();
    return 0;
}

// Cuts the input into arguments, parses them as a command line and checks whichever result comes
// back: the refusal text or the options.
extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    const std::string text = qbfuzz::text(data, size);
    std::vector<std::string> args;
    // The <= lets an empty input give one empty argument, and a trailing NUL a last empty one.
    // "a\0b" is cut at 1 and at 3, then at becomes 4 and the loop ends.
    for (std::size_t at = 0; at <= text.size() && args.size() < 64;) {
        const std::size_t end = std::min(text.find('\0', at), text.size());
        args.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    std::vector<const char*> argv = {"quillabee"};
    // These pointers lead into the strings of args, so args must stay unchanged until parsing is
    // over.
    for (const std::string& a : args) argv.push_back(a.c_str());
    shell::Options o;
    std::string error;
    if (!shell::parseOptions(static_cast<int>(argv.size()), argv.data(), o, error)) {
        QB_CHECK(qbfuzz::oneLine(error) && !error.empty() && qbfuzz::characters(error) < 300, error);
        return 0;
    }
    QB_CHECK(o.window.width >= 16 && o.window.width <= 8192 && o.window.height >= 16 && o.window.height <= 8192,
             "window");
    QB_CHECK(o.monkeySeconds >= 0 && o.monkeySeconds <= shell::kMostSeconds, std::to_string(o.monkeySeconds));
    // Without an opening number there is nothing to check; 0 to 20, 101, 102 and the numbers in
    // the review table pass.
    if (o.open) {
        const bool review = std::any_of(std::begin(game::Review_Numbers), std::end(game::Review_Numbers),
                                        [&o](const game::Review_Number& r) { return r.Number == *o.open; });
        QB_CHECK((*o.open >= 0 && *o.open <= 20) || *o.open == 101 || *o.open == 102 || review, "open");
    }
    return 0;
}
