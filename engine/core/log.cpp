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

void emit(const char* fmt, va_list args) {
    char buffer[1024];
    std::vsnprintf(buffer, sizeof buffer, fmt, args);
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
