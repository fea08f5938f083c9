// One logging hook for the whole engine and game. Lines go to standard error and to every
// installed listener (the desktop program's trace, a test reading what was logged).
// Failures of assets are reported with a short prefix ("IMAGE: ", "SOUND: ", ...) and once.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace eng {

/// printf-style log line (no trailing newline needed).
void logf(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

/// As logf, but only the first time `key` is seen in this process (until resetLogOnce).
void logOnce(const std::string& key, const char* fmt, ...) __attribute__((format(printf, 2, 3)));

/// Forgets which keys were logged once (tests start each case fresh).
void resetLogOnce();

using LogListener = std::function<void(std::string_view line)>;
/// Adds a listener; returns an id for removeLogListener.
int addLogListener(LogListener listener);
void removeLogListener(int id);

/// Standard error output on or off (tests switch it off to keep their output short).
void setLogToStderr(bool on);
bool logToStderr();

}  // namespace eng
