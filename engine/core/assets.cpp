/*
 * Turns bare asset names into paths under one process-wide root folder and reads the files behind
 * them. Each lookup goes through assetPath, which answers an empty string for a refused name;
 * assetExists and readAsset build on that, so a refused name looks the same to callers as a
 * missing file.
 */
#include "engine/core/assets.h"

#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace eng {
namespace {

std::string& root() {
    static std::string r = "assets";
    return r;
}

bool safeName(const std::string& name) {
    if (name.empty() || name[0] == '/') return false;
    // Reject any ".." path segment.
    std::size_t start = 0;
    // The <= lets the empty segment after a trailing slash be looked at too. Only whole segments
    // count: "a/../b" is refused at its second one, "a..b" passes.
    while (start <= name.size()) {
        const std::size_t end = name.find('/', start);
        const std::string seg = name.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (seg == "..") return false;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return true;
}

}  // namespace

void setAssetRoot(const std::string& folder) { root() = folder; }
const std::string& assetRoot() { return root(); }

std::string assetPath(const std::string& name) {
    if (!safeName(name)) return {};
    if (root().empty()) return name;
    return root() + "/" + name;
}

bool assetExists(const std::string& name) {
    const std::string path = assetPath(name);
    if (path.empty()) return false;
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool readAsset(const std::string& name, std::string& out) {
    out.clear();
    if (!assetExists(name)) return false;
    std::ifstream in(assetPath(name), std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

}  // namespace eng
