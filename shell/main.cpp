// quillabee: the game on a desktop, in a window or headless, with script replay, the trace and
// the monkey. See README.md for the options, the script commands and the trace events.
#include <cstdio>
#include <string>

#include "shell/options.h"
#include "shell/program.h"

int main(int argc, char** argv) {
    shell::Options options;
    std::string error;
    if (!shell::parseOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "quillabee: %s\n", error.c_str());
        return shell::kExitBadInput;
    }
    if (options.help) {
        std::fputs(shell::usageText().c_str(), stdout);
        return shell::kExitOk;
    }
    return shell::runProgram(options, argc > 0 ? argv[0] : nullptr);
}
