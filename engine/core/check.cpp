#include "engine/core/check.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "engine/core/log.h"

namespace eng {
namespace {

#ifdef QB_STRICT_CHECKS
constexpr bool kStrict = true;
#else
constexpr bool kStrict = false;
#endif

bool& aborting() {
    static bool on = kStrict;
    return on;
}

}  // namespace

void setAbortOnMisuse(bool on) { aborting() = on; }
bool abortOnMisuse() { return aborting(); }

namespace detail {

bool misuse(const char* fmt, ...) {
    char text[512];
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(text, sizeof text, fmt, args);
    va_end(args);
    logf("ENGINE: %s", text);
    if (aborting()) {
        // The line must reach standard error even when the log keeps quiet there (tests).
        if (!logToStderr()) std::fprintf(stderr, "ENGINE: %s\n", text);
        std::abort();
    }
    return false;
}

}  // namespace detail
}  // namespace eng
