/*
 * Turns the command line into an Options value, or into one line of error text for the caller to
 * print. Small readers convert whole strings to numbers or sizes and refuse trailing characters,
 * and parseOptions walks the arguments from left to right, storing each option once its value has
 * passed. Parsing stops at the first bad argument, and what was stored before it stays in the
 * result, so the options are to be used only after a true return. The usage text is kept beside
 * the parser and has to be updated with it.
 */
#include "shell/options.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "app/catalogue.h"
#include "engine/core/echo.h"
#include "shell/host_settings.h"
#include "shell/script.h"

namespace shell {
namespace {

// Reads a decimal number within lo..hi and leaves `out` untouched on failure. The empty text is
// refused first because strtoll would give 0 for it with `end` at the terminator, which looks like
// success. errno is cleared beforehand since strtoll sets it on overflow but never resets it.
bool readInt(const std::string& s, long long lo, long long hi, long long& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    errno = 0;
    const long long v = std::strtoll(s.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || v < lo || v > hi) return false;
    out = v;
    return true;
}

bool readSeed(const std::string& s, std::uint64_t& out) {
    // strtoull accepts a minus sign and wraps the result, so "-1" would become the largest 64-bit
    // number instead of an error.
    if (s.empty() || s[0] == '-') return false;
    char* end = nullptr;
    errno = 0;
    const unsigned long long v = std::strtoull(s.c_str(), &end, 10);
    if (errno != 0 || *end != '\0') return false;
    out = v;
    return true;
}

bool readWindow(const std::string& s, eng::Size& out) {
    // Splits at the first x: "540x960" gives 540 and 960. In "540x960x2" the second part is
    // "960x2", which readInt refuses, as it does the empty part of "x960".
    const auto x = s.find('x');
    if (x == std::string::npos) return false;
    long long w = 0, h = 0;
    if (!readInt(s.substr(0, x), 16, 8192, w) || !readInt(s.substr(x + 1), 16, 8192, h)) return false;
    out = {static_cast<float>(w), static_cast<float>(h)};
    return true;
}

// The routed numbers, the level select's phone buttons and the catalogue's review numbers.
bool validOpen(long long n) {
    if ((n >= 0 && n <= 20) || n == 101 || n == 102) return true;
    for (const game::Review_Number& review : game::Review_Numbers)
        if (review.Number == n) return true;
    return false;
}

}  // namespace

// Repeating an option overwrites its earlier value, except --host, which appends. --help doesn't
// end the parsing, so a bad option after it still makes the call fail.
bool parseOptions(int argc, const char* const* argv, Options& out, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string name = argv[i];
        std::optional<std::string> inlineValue;  // --name=value
        if (name.rfind("--", 0) == 0) {
            // Only the first = separates name from value: "--host=order=a" becomes "--host" with
            // the value "order=a", which the --host branch splits again.
            const auto eq = name.find('=');
            if (eq != std::string::npos) {
                inlineValue = name.substr(eq + 1);
                name.resize(eq);
            }
        }
        auto flag = [&]() {
            if (!inlineValue) return true;
            error = name + " takes no value";
            return false;
        };
        // Takes the inline value, even an empty one, or else the next argument. That second case
        // advances the loop's own `i`, so the value isn't parsed as an option afterwards; it may
        // itself start with dashes, as in "--data --headless", where the folder becomes
        // "--headless".
        auto value = [&](std::string& v) {
            if (inlineValue) {
                v = *inlineValue;
                return true;
            }
            if (i + 1 >= argc) {
                error = name + " needs a value";
                return false;
            }
            v = argv[++i];
            return true;
        };
        std::string v;
        if (name == "--help" || name == "-h") {
            if (!flag()) return false;
            out.help = true;
        } else if (name == "--headless") {
            if (!flag()) return false;
            out.headless = true;
        } else if (name == "--window") {
            if (!value(v)) return false;
            if (!readWindow(v, out.window)) {
                error = "--window takes WIDTHxHEIGHT in pixels (16..8192 each), such as 540x960; not " + eng::echoed(v);
                return false;
            }
        } else if (name == "--data") {
            if (!value(v)) return false;
            if (v.empty()) {
                error = "--data needs a folder";
                return false;
            }
            out.dataDir = v;
        } else if (name == "--seed") {
            if (!value(v)) return false;
            std::uint64_t seed = 0;
            if (!readSeed(v, seed)) {
                error = "--seed takes a whole number 0 or more; not " + eng::echoed(v);
                return false;
            }
            out.seed = seed;
        } else if (name == "--host") {
            if (!value(v)) return false;
            const auto eq = v.find('=');
            if (eq == std::string::npos) {
                error = "--host takes KEY=VALUE; not " + eng::echoed(v);
                return false;
            }
            const std::string key = v.substr(0, eq), setting = v.substr(eq + 1);
            // The setting is checked here, so a bad one stops the start with a reason instead of
            // reaching the host. Pairs are kept in the order given.
            const std::string why = checkHostSetting(key, setting);
            if (!why.empty()) {
                error = "--host: " + why;
                return false;
            }
            out.host.emplace_back(key, setting);
        } else if (name == "--script") {
            if (!value(v)) return false;
            out.script = v;
        } else if (name == "--trace") {
            if (!value(v)) return false;
            if (v.empty()) {
                error = "--trace needs a file (or - for standard output)";
                return false;
            }
            out.trace = v;
        } else if (name == "--shots") {
            if (!value(v)) return false;
            if (v.empty()) {
                error = "--shots needs a folder";
                return false;
            }
            out.shots = v;
        } else if (name == "--monkey") {
            if (!value(v)) return false;
            char* end = nullptr;
            const double s = std::strtod(v.c_str(), &end);
            // isfinite is needed for "nan", which makes both range comparisons false. Zero is
            // refused here, unlike in the host's "after:0".
            if (v.empty() || end != v.c_str() + v.size() || !std::isfinite(s) || s <= 0 || s > kMostSeconds) {
                error = "--monkey takes a number of seconds above 0, at most " + std::to_string(static_cast<long>(kMostSeconds)) +
                        "; not " + eng::echoed(v);
                return false;
            }
            out.monkeySeconds = s;
        } else if (name == "--open") {
            if (!value(v)) return false;
            long long n = 0;
            // readInt's wide bounds keep the later cast to int lossless; validOpen then decides
            // which numbers are real choices.
            if (!readInt(v, -1000000, 1000000, n) || !validOpen(n)) {
                error = "--open takes an activity number 0..20, 101, 102 or 103; not " + eng::echoed(v);
                return false;
            }
            out.open = static_cast<int>(n);
        } else if (name == "--showcase") {
            if (!flag()) return false;
            out.showcase = true;
        } else {
            // Shows argv[i] rather than `name`, which has already lost any "=value" part.
            error = "unknown option " + eng::echoed(argv[i]) + " (see --help)";
            return false;
        }
    }
    return true;
}

// A raw string, printed with its line breaks and indentation exactly as typed. Defaults and limits
// are written out by hand, so changing kMostSeconds or the --window default means editing them
// here too.
std::string usageText() {
    return R"(usage: quillabee [options]
  --window WxH       the device screen in pixels (default 540x960)
  --headless         no window: virtual time, frames as fast as the machine runs
  --data DIR         where the settings live (default: the user's data directory)
  --seed N           seeds the random source, for repeatable runs
  --host KEY=VALUE   the simulated phone shell (repeatable): consent, order, ad-interval,
                     ad-ready (consent and ad-ready also take after:SECONDS)
  --script FILE      replays the commands of FILE, then exits (0: every expect held, 1: not)
  --trace FILE       writes observable events as JSON lines (- for standard output)
  --shots DIR        where the script's shot command writes pictures (default ./shots)
  --monkey SECONDS   random taps, drags, back keys and tilts for that much game time (at most
                     1000000), then exits
  --open N           starts in the scene of activity N (0..20, 101, 102, 103) after start-up
  --showcase         opens the engine's showcase instead of the game
  --help             this text
Script commands: wait S | tap X Y | down X Y | move X Y | up X Y | drag X1 Y1 X2 Y2 S | back |
  tilt X Y Z | host KEY VALUE | shot NAME | tree | expect scene CLASS   (# starts a comment)
Exit codes: 0 done, 1 an expect failed, 2 a bad option or script, 3 the program could not start,
  4 a trace line or a shot could not be written.
)";
}

}  // namespace shell
