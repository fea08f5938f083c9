// The settings file, one line per key between a header and an end mark:
//
//     quillabee-settings 1
//     First_Time=true
//     SoundOn=false
//     end
//
// Anything else (another header, a line without "=", a value other than true/false, a repeated
// key, a missing end mark or final newline, a file over 64 KB) is a damaged file: it reads as all
// false. The end mark makes a file cut short at a line break read as damaged too, not as fewer
// settings. Writing: "<file>.tmp" in the same folder, fsync, rename over the file, fsync of the
// folder; the rename is what makes a crash leave either the old file or the new one.
#include "engine/media/store.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/echo.h"
#include "engine/core/log.h"
#include "engine/core/trace.h"

namespace eng {
namespace {

constexpr std::string_view kHeader = "quillabee-settings 1";
constexpr std::string_view kEnd = "end";
constexpr std::size_t kMaxFileBytes = 64 * 1024;

Store*& storeSlot() {
    static Store* s = nullptr;
    return s;
}

bool validKey(std::string_view key) {
    if (key.empty()) return false;
    for (const char c : key) {
        if (c == '=' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
    }
    return true;
}

// The values of a well-formed file; nothing when it is damaged.
std::optional<std::map<std::string, bool>> parse(std::string_view text) {
    if (text.empty() || text.back() != '\n') return std::nullopt;
    text.remove_suffix(1);
    std::map<std::string, bool> values;
    bool first = true;
    bool ended = false;
    while (true) {
        const std::size_t eol = text.find('\n');
        const std::string_view line = text.substr(0, eol);
        if (ended) return std::nullopt;  // something after the end mark
        if (first) {
            if (line != kHeader) return std::nullopt;
            first = false;
        } else if (line == kEnd) {
            ended = true;
        } else {
            const std::size_t eq = line.find('=');
            if (eq == std::string_view::npos) return std::nullopt;
            const std::string_view key = line.substr(0, eq);
            const std::string_view value = line.substr(eq + 1);
            if (!validKey(key)) return std::nullopt;
            bool b;
            if (value == "true") b = true;
            else if (value == "false") b = false;
            else return std::nullopt;
            if (!values.emplace(std::string(key), b).second) return std::nullopt;
        }
        if (eol == std::string_view::npos) break;
        text.remove_prefix(eol + 1);
    }
    if (!ended) return std::nullopt;
    return values;
}

// Reads the whole file; false with errno set when it cannot be read (or is too large).
bool readFile(const std::string& path, std::string& out) {
    out.clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    char buffer[4096];
    while (true) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int err = errno;
            ::close(fd);
            errno = err;
            return false;
        }
        if (n == 0) break;
        out.append(buffer, static_cast<std::size_t>(n));
        if (out.size() > kMaxFileBytes) {
            ::close(fd);
            errno = EFBIG;
            return false;
        }
    }
    ::close(fd);
    return true;
}

bool writeAll(int fd, const std::string& data) {
    std::size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// Writes `data` as `path` atomically. On failure returns false with errno set and leaves the
// old file untouched.
bool replaceFile(const std::string& path, const std::string& data) {
    const std::string temp = path + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool ok = writeAll(fd, data) && ::fsync(fd) == 0;
    int err = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        errno = err;
        return false;
    }
    // Makes the rename itself durable. Some file systems refuse to sync a folder; the new file
    // is in place either way.
    const int dir = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

}  // namespace

Store::Store(std::string file) : m_file(std::move(file)) { reload(); }

bool Store::getBool(const std::string& key) const {
    const auto it = m_values.find(key);
    return it != m_values.end() && it->second;
}

void Store::setBool(const std::string& key, bool value) {
    if (getBool(key) == value) return;
    m_values[key] = value;
    m_dirty = true;
    if (tracing()) traceEvent("store", {{"key", key}, {"value", value}});
}

bool Store::flush() {
    if (m_file.empty() || !m_dirty) return true;
    std::string text(kHeader);
    text += '\n';
    for (const auto& [key, value] : m_values) {
        if (!validKey(key)) {
            logOnce("STORE:" + key, "STORE: the key %s cannot be saved", echoed(key).c_str());
            continue;
        }
        text += key;
        text += value ? "=true\n" : "=false\n";
    }
    text += kEnd;
    text += '\n';
    if (!replaceFile(m_file, text)) {
        // Once per run of failures: a read-only folder would otherwise log on every toggle.
        if (!m_writeFailing) {
            const int err = errno;
            logf("STORE: cannot write %s (%s)", echoed(m_file).c_str(), std::strerror(err));
        }
        m_writeFailing = true;
        return false;  // the values stay in memory and m_dirty stays set, so a later flush retries
    }
    m_writeFailing = false;
    m_dirty = false;
    return true;
}

void Store::reload() {
    m_values.clear();
    m_dirty = false;
    if (m_file.empty()) return;
    std::string text;
    if (!readFile(m_file, text)) {
        const int err = errno;
        if (err == ENOENT || err == ENOTDIR) return;  // first run: nothing saved yet
        logf("STORE: cannot read %s (%s); settings start fresh", echoed(m_file).c_str(), std::strerror(err));
        m_dirty = true;  // the next flush writes a good file over it
        return;
    }
    auto values = parse(text);
    if (!values) {
        logf("STORE: %s is damaged; settings start fresh", echoed(m_file).c_str());
        m_dirty = true;
        return;
    }
    m_values = std::move(*values);
}

void setStore(Store* store) { storeSlot() = store; }

Store& store() {
    static Store fallback;  // in memory only, until the program installs the real one
    Store* s = storeSlot();
    return s ? *s : fallback;
}

std::string settingsPathFor(const std::string& dataDir) {
    std::string folder = dataDir;
    if (folder.empty()) {
        // XDG: a relative $XDG_DATA_HOME is to be ignored.
        const char* xdg = std::getenv("XDG_DATA_HOME");
        const char* home = std::getenv("HOME");
        if (xdg && xdg[0] == '/') folder = xdg;
        else if (home && home[0]) folder = std::string(home) + "/.local/share";
        else folder = ".";
        folder += "/quillabee";
    }
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) logf("STORE: cannot create %s (%s)", echoed(folder).c_str(), ec.message().c_str());
    return folder + "/settings.ini";
}

}  // namespace eng
