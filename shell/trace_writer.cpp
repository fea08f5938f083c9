#include "shell/trace_writer.h"

#include <cerrno>
#include <cmath>
#include <cstring>

#include "engine/core/log.h"
#include "engine/core/echo.h"
#include "engine/core/trace.h"
#include "engine/director/director.h"

namespace shell {
namespace {

// Every number of the trace to 0.001, as the game's clock and the tree are: a float such as a
// transition's 0.3 s would otherwise print as 0.30000001192092896.
nlohmann::json rounded(const nlohmann::json& j) {
    if (j.is_number_float()) {
        const double r = std::round(j.get<double>() * 1000.0) / 1000.0;
        return r == 0 ? 0.0 : r;  // no "-0"
    }
    if (j.is_array() || j.is_object()) {
        nlohmann::json out = j;
        for (auto& v : out) v = rounded(v);
        return out;
    }
    return j;
}

std::string dump(const nlohmann::json& j) {
    // Texts that are not valid UTF-8 (a file name, say) are written with replacement
    // characters instead of failing.
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

TraceWriter::~TraceWriter() { close(); }

bool TraceWriter::open(const std::string& path, std::string& error) {
    close();
    m_path = path;
    m_error.clear();
    if (path == "-") {
        m_file = stdout;
        m_ownsFile = false;
    } else {
        m_file = std::fopen(path.c_str(), "w");
        if (!m_file) {
            error = "cannot write the trace " + eng::echoed(path) + ": " + std::strerror(errno);
            return false;
        }
        m_ownsFile = true;
    }
    eng::setTraceSink([this](std::string_view ev, const nlohmann::json& fields) { write(ev, fields); });
    m_logListener = eng::addLogListener([this](std::string_view line) {
        if (m_inLog) return;
        write("log", {{"text", std::string(line)}});
    });
    return true;
}

bool TraceWriter::close() {
    if (!m_file) return !failed();
    eng::setTraceSink(nullptr);
    eng::removeLogListener(m_logListener);
    m_logListener = 0;
    errno = 0;
    if (std::fflush(m_file) != 0 || std::ferror(m_file)) fail(errno);
    if (m_ownsFile && std::fclose(m_file) != 0) fail(errno);
    m_file = nullptr;
    return !failed();
}

void TraceWriter::fail(int err) {
    if (failed()) return;
    m_error = "cannot write the trace " + (m_path == "-" ? std::string("to standard output") : eng::echoed(m_path)) +
              ": " + (err != 0 ? std::strerror(err) : "write error");
    // Said at once, not only at the exit: the trace itself cannot carry the news.
    std::fprintf(stderr, "quillabee: %s\n", m_error.c_str());
}

std::string TraceWriter::format(double t, std::string_view ev, const nlohmann::json& fields) {
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%.3f", t);
    std::string line = "{\"t\":";
    line += stamp;
    line += ",\"ev\":";
    line += dump(nlohmann::json(std::string(ev)));
    if (fields.is_object()) {
        for (auto it = fields.begin(); it != fields.end(); ++it) {
            line += ',';
            line += dump(nlohmann::json(it.key()));
            line += ':';
            line += dump(rounded(it.value()));
        }
    }
    line += '}';
    return line;
}

void TraceWriter::write(std::string_view ev, const nlohmann::json& fields) {
    if (!m_file || failed()) return;
    m_inLog = true;
    const double t = eng::hasDirector() ? eng::director().gameTime() : 0.0;
    std::string line = format(t, ev, fields);
    line += '\n';
    errno = 0;
    // Flushed line by line: a run that crashes still leaves its trace up to the crash.
    if (std::fwrite(line.data(), 1, line.size(), m_file) != line.size() || std::fflush(m_file) != 0) fail(errno);
    m_inLog = false;
}

}  // namespace shell
