/*
 * Formats printf-style lines and hands each one to standard error, when that is on, and then to
 * the listeners in order of their ids. logf and logOnce both end in emit; logOnce first enters its
 * key in a set shared by the whole process.
 */
#include "engine/core/log.h"

#include <cstdarg>
#include <cstdio>
#include <map>
#include <set>

namespace eng {
namespace {

struct LogState {
    std::map<int, LogListener> listeners;
    std::set<std::string> seen;
    int nextId = 1;
    bool toStderr = true;
};

LogState& state() {
    static LogState s;
    return s;
}

// A line cut to the buffer ends before a letter whose bytes did not all fit, so that what is
// shown stays valid UTF-8.
void cutAtLetter(char* text, std::size_t length) {
    // Ends up one past the last letter's first byte. With 1023 bytes ending in E2 82, lead stops
    // at 1022; the letter needs 3 bytes from index 1021, which is past 1023, so the text is cut at
    // 1021.
    std::size_t lead = length;
    while (lead > 0 && length - lead < 4 && (static_cast<unsigned char>(text[lead - 1]) & 0xC0) == 0x80) --lead;
    if (lead == 0) return;
    const unsigned char c = static_cast<unsigned char>(text[lead - 1]);
    const std::size_t size = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    if (lead - 1 + size > length) text[lead - 1] = '\0';
}

void emit(const char* fmt, va_list args) {
    char buffer[1024];
    const int wanted = std::vsnprintf(buffer, sizeof buffer, fmt, args);
    if (wanted >= static_cast<int>(sizeof buffer)) cutAtLetter(buffer, sizeof buffer - 1);
    LogState& s = state();
    if (s.toStderr) std::fprintf(stderr, "%s\n", buffer);
    // Copy: a listener may remove itself.
    const auto listeners = s.listeners;
    for (const auto& entry : listeners) entry.second(buffer);
}

}  // namespace

void logf(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    emit(fmt, args);
    va_end(args);
}

void logOnce(const std::string& key, const char* fmt, ...) {
    // The key is stored before the line goes out, so a listener that logs the same key again stops
    // here.
    if (!state().seen.insert(key).second) return;
    va_list args;
    va_start(args, fmt);
    emit(fmt, args);
    va_end(args);
}

void resetLogOnce() { state().seen.clear(); }

int addLogListener(LogListener listener) {
    LogState& s = state();
    const int id = s.nextId++;
    s.listeners.emplace(id, std::move(listener));
    return id;
}

void removeLogListener(int id) { state().listeners.erase(id); }

void setLogToStderr(bool on) { state().toStderr = on; }
bool logToStderr() { return state().toStderr; }

}  // namespace eng
