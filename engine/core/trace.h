// Observable events (scene changes, sounds, host calls, stored settings...) for whoever
// watches the game: the desktop program's --trace output and the tests. Emitting costs
// nothing when no sink is installed; callers check `tracing()` before building fields.
#pragma once

#include <functional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace eng {

/// Receives the event name and its fields (a JSON object without "t" and "ev").
using TraceSink = std::function<void(std::string_view ev, const nlohmann::json& fields)>;

void setTraceSink(TraceSink sink);
bool tracing();
void traceEvent(std::string_view ev, const nlohmann::json& fields = nlohmann::json::object());

}  // namespace eng
