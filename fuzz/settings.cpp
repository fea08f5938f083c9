// The settings file: whatever bytes it holds, the store reads either the file's values or, for
// a damaged file, none at all; and what it then flushes reads back the same, undamaged.
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <unistd.h>

#include "engine/core/log.h"
#include "engine/media/store.h"
#include "fuzz/fuzz_check.h"

namespace {

std::string g_file;     // the settings file the runs share
bool g_damaged = false;  // the last read found a damaged file

// The keys a file's lines name (before "="), the game's own three, and one set by the run.
std::vector<std::string> keysIn(const std::string& text) {
    std::vector<std::string> keys = {"First_Time", "SoundOn", "MusicOn", "Fuzz_Key"};
    std::size_t at = 0;
    while (at < text.size() && keys.size() < 64) {
        const std::size_t eol = text.find('\n', at);
        const std::string line = text.substr(at, eol == std::string::npos ? std::string::npos : eol - at);
        const std::size_t eq = line.find('=');
        if (eq != std::string::npos && eq > 0) keys.push_back(line.substr(0, eq));
        if (eol == std::string::npos) break;
        at = eol + 1;
    }
    return keys;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qbfuzz::watchLog();
    eng::addLogListener([](std::string_view line) { g_damaged = g_damaged || line.find("damaged") != line.npos; });
    // In memory where there is such a folder: the store syncs every write to the disk.
    std::string folder = ::access("/dev/shm", W_OK) == 0 ? "/dev/shm/qb-fuzz-settings-XXXXXX" : "/tmp/qb-fuzz-settings-XXXXXX";
    if (!::mkdtemp(folder.data())) std::abort();
    g_file = folder + "/settings.ini";
    std::atexit([] {
        std::remove(g_file.c_str());
        std::remove((g_file + ".tmp").c_str());
        ::rmdir(g_file.substr(0, g_file.rfind('/')).c_str());
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    const std::string text = qbfuzz::text(data, size);
    std::FILE* f = std::fopen(g_file.c_str(), "wb");
    if (!f) std::abort();
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);

    g_damaged = false;
    eng::Store store(g_file);
    const bool damaged = g_damaged;
    const std::vector<std::string> keys = keysIn(text);
    std::map<std::string, bool> read;
    for (const std::string& k : keys) read[k] = store.getBool(k);
    if (damaged)
        for (const auto& [k, v] : read) QB_CHECK(!v, "a damaged file read a value: " + k);

    // Flush (with one setting changed) and read back as a restarted game would.
    store.setBool("Fuzz_Key", !read["Fuzz_Key"]);
    read["Fuzz_Key"] = !read["Fuzz_Key"];
    QB_CHECK(store.flush(), "the flush failed");
    g_damaged = false;
    eng::Store again(g_file);
    QB_CHECK(!g_damaged, "what was flushed reads as damaged");
    for (const auto& [k, v] : read) QB_CHECK(again.getBool(k) == v, "a setting changed on the way back: " + k);
    return 0;
}
