// The desktop program's command line. The options are a public contract (README.md lists
// them): change them only together with their documentation.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/math.h"

namespace shell {

struct Options {
    eng::Size window{540, 960};           // --window WxH: the device screen in pixels
    bool headless = false;                // --headless
    std::string dataDir;                  // --data DIR ("": the user's data directory)
    std::optional<std::uint64_t> seed;    // --seed N
    std::vector<std::pair<std::string, std::string>> host;  // --host KEY=VALUE, in order
    std::string script;                   // --script FILE
    std::string trace;                    // --trace FILE, "-" for standard output, "" none
    std::string shots = "shots";          // --shots DIR
    double monkeySeconds = 0;             // --monkey SECONDS (0: no monkey)
    std::optional<int> open;              // --open N
    bool showcase = false;                // --showcase: the engine's showcase instead of the game
    bool help = false;                    // --help
};

/// Reads the arguments into `out`. On a bad option returns false with a one-line `error`.
bool parseOptions(int argc, const char* const* argv, Options& out, std::string& error);

/// The --help text.
std::string usageText();

}  // namespace shell
