// The --trace output: every observable event as one JSON object a line, with `t` (game seconds
// since start, to the millisecond) and `ev` first, then the event's own fields (sorted by name).
// Log lines are traced too, as `log` events with their `text`. While a writer is open it is the
// engine's trace sink; closing it (or destroying it) takes the sink and the log listener away.
// A write that fails (a full disk, a closed pipe) is remembered: the first failure is reported
// once on standard error, later lines are not attempted, and `failed()` tells the program to
// exit with its output-failure code.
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
    /// Flushes and closes the file; false when a line, the flush or the close failed (now or
    /// earlier).
    bool close();

    /// True once a line, a flush or the close has failed.
    bool failed() const { return !m_error.empty(); }
    /// Why the first failure happened ("" while none has).
    const std::string& error() const { return m_error; }

    /// One trace line, as the sink receives it.
    static std::string format(double t, std::string_view ev, const nlohmann::json& fields);

private:
    void write(std::string_view ev, const nlohmann::json& fields);
    void fail(int err);

    std::FILE* m_file = nullptr;
    bool m_ownsFile = false;
    int m_logListener = 0;
    bool m_inLog = false;  // a log line written from inside a write is not traced again
    std::string m_path;    // as given, for the failure message
    std::string m_error;
};

}  // namespace shell
