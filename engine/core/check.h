// Programmer mistakes the engine catches: a node given a second parent, a null child, an index
// out of range, and the like. A failed check writes one log line ("ENGINE: ...") and the caller
// returns safely, so a shipped game goes on; in strict builds (QB_STRICT_CHECKS: the tests and
// the sanitizer build) it aborts right after the line, so the mistake fails where it is made.
// Bad assets are not mistakes: they log their own line and never come through here.
#pragma once

namespace eng {

/// Whether a failed check aborts after its log line: on in strict builds, off otherwise.
/// A test of the safe path turns it off for a while (and back on).
void setAbortOnMisuse(bool on);
bool abortOnMisuse();

namespace detail {
/// Logs "ENGINE: " and the message; aborts when abortOnMisuse(). Returns false.
bool misuse(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
}  // namespace detail

}  // namespace eng

/// True when `cond` holds; otherwise reports the misuse (see above) and is false:
///     if (!QB_CHECK(child != nullptr, "addChild: a null child")) return;
#define QB_CHECK(cond, ...) (static_cast<bool>(cond) || ::eng::detail::misuse(__VA_ARGS__))
