// The --trace output: every observable event as one JSON object a line, with `t` (game seconds
// since start, to the millisecond) and `ev` first, then the event's own fields (sorted by name).
// Log lines are traced too, as `log` events with their `text`. While a writer is open it is the
// engine's trace sink; closing it (or destroying it) takes the sink and the log listener away.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace shell {

class TraceWriter {
public:
    TraceWriter() = default;
    ~TraceWriter();
    TraceWriter(const TraceWriter&) = delete;
    TraceWriter& operator=(const TraceWriter&) = delete;

    /// Starts writing to `path` ("-": standard output). False (with `error`) if it cannot.
    bool open(const std::string& path, std::string& error);
    void close();

    /// One trace line, as the sink receives it.
    static std::string format(double t, std::string_view ev, const nlohmann::json& fields);

private:
    void write(std::string_view ev, const nlohmann::json& fields);

    std::FILE* m_file = nullptr;
    bool m_ownsFile = false;
    int m_logListener = 0;
    bool m_inLog = false;  // a log line written from inside a write is not traced again
};

}  // namespace shell
