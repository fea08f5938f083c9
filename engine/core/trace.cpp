/*
 * Holds the single process-wide trace sink and forwards events to it; with none installed an event
 * is dropped.
 */
#include "engine/core/trace.h"

#include "engine/core/log.h"

namespace eng {
namespace {

TraceSink& sink() {
    static TraceSink s;
    return s;
}

}  // namespace

void setTraceSink(TraceSink s) { sink() = std::move(s); }

bool tracing() { return static_cast<bool>(sink()); }

void traceEvent(std::string_view ev, const nlohmann::json& fields) {
    if (sink()) sink()(ev, fields);
}

}  // namespace eng
