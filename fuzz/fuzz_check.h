// What every fuzz target shares: a failed check stops the run as a crash does (libFuzzer keeps
// the input that caused it), and the engine's log stays quiet but is checked: each line must
// stay one line, whatever bytes the input held.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/log.h"

namespace qbfuzz {

[[noreturn]] inline void fail(const char* what, const std::string& detail) {
    std::fprintf(stderr, "FUZZ CHECK FAILED: %s\n  %s\n", what, detail.c_str());
    std::abort();
}

#define QB_CHECK(condition, detail)                                    \
    do {                                                               \
        if (!(condition)) ::qbfuzz::fail(#condition, std::string(detail)); \
    } while (0)

inline bool oneLine(std::string_view text) {
    for (const char c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
    return true;
}

/// Characters of UTF-8 text (bytes that do not continue a letter): echoes are cut by
/// characters, and 72 letters of four bytes each are 288 bytes.
inline std::size_t characters(std::string_view text) {
    std::size_t n = 0;
    for (const char c : text) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

/// Call once (from LLVMFuzzerInitialize): the log off standard error, every line checked.
inline void watchLog() {
    eng::setLogToStderr(false);
    eng::addLogListener([](std::string_view line) { QB_CHECK(oneLine(line), std::string(line)); });
}

/// The input as text.
inline std::string text(const unsigned char* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

}  // namespace qbfuzz
