// Asset-pack test helpers (see pack.h).
#include "tests/assets/pack.h"

#include <zlib.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace qbtest {

#ifndef QB_DEFAULT_ASSETS
// Finds the pack and source folders, loads the manifest from the source folder, and turns file
// contents into data the tests can check. The decoders work on bytes in memory and report bad
// input as nullopt, so they can be chained: base64 text, then gzip, then the PNG header.
#define QB_DEFAULT_ASSETS ""
#endif
#ifndef QB_DEFAULT_SOURCE
#define QB_DEFAULT_SOURCE ""
#endif

std::string packDir() {
    // A variable set to nothing counts as unset, so the build's default applies.
    const char* v = std::getenv("QB_ASSETS");
    return v && *v ? v : QB_DEFAULT_ASSETS;
}

std::string sourceDir() {
    const char* v = std::getenv("QB_SOURCE");
    return v && *v ? v : QB_DEFAULT_SOURCE;
}

const Manifest& sourceManifest() {
    // Read on the first call and kept, so a later change of QB_SOURCE has no effect here.
    static const Manifest m = readManifest(sourceDir() + "/assets/manifest");
    return m;
}

std::optional<std::string> readFile(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    // Only a failed open gives nullopt; an empty file gives an empty string.
    if (!f) return std::nullopt;
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

std::optional<PngInfo> pngInfo(const std::string& b) {
    static const std::string sig("\x89PNG\r\n\x1a\n", 8);
    // 33 bytes are the signature (8) and the whole IHDR chunk: length 4, type 4, data 13, checksum
    // 4. This makes the fixed offsets below valid.
    if (b.size() < 33 || b.compare(0, 8, sig) != 0 || b.compare(12, 4, "IHDR") != 0) return std::nullopt;
    auto be32 = [&](size_t at) {
        // Going through unsigned char keeps bytes from 0x80 up from being sign-extended into the
        // higher bits.
        return (static_cast<unsigned>(static_cast<unsigned char>(b[at])) << 24) |
               (static_cast<unsigned>(static_cast<unsigned char>(b[at + 1])) << 16) |
               (static_cast<unsigned>(static_cast<unsigned char>(b[at + 2])) << 8) |
               static_cast<unsigned>(static_cast<unsigned char>(b[at + 3]));
    };
    PngInfo info;
    info.width = static_cast<int>(be32(16));
    info.height = static_cast<int>(be32(20));
    info.bitDepth = static_cast<unsigned char>(b[24]);
    info.colorType = static_cast<unsigned char>(b[25]);
    return info;
}

std::optional<std::string> base64Decode(const std::string& text) {
    std::string out;
    unsigned buf = 0;
    int bits = 0;
    for (char ch : text) {
        int v;
        if (ch >= 'A' && ch <= 'Z') v = ch - 'A';
        else if (ch >= 'a' && ch <= 'z') v = ch - 'a' + 26;
        else if (ch >= '0' && ch <= '9') v = ch - '0' + 52;
        else if (ch == '+') v = 62;
        else if (ch == '/') v = 63;
        else if (ch == '=' || ch == '\n' || ch == '\r' || ch == ' ' || ch == '\t') continue;
        else return std::nullopt;
        buf = (buf << 6) | static_cast<unsigned>(v);
        bits += 6;
        // A byte leaves as soon as 8 bits are waiting: "TW" gives 19 and 22, 12 bits, and the top
        // 8 are 77, 'M'. The 4 left wait for the next character; leftovers at the end are dropped.
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<char>((buf >> bits) & 0xff));
        }
    }
    return out;
}

std::optional<std::string> gunzip(const std::string& bytes) {
    z_stream zs{};
    // Adding 16 to the window bits makes zlib expect a gzip wrapper.
    if (inflateInit2(&zs, 16 + MAX_WBITS) != Z_OK) return std::nullopt;
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    zs.avail_in = static_cast<uInt>(bytes.size());
    std::string out;
    char chunk[16384];
    int rc;
    do {
        zs.next_out = reinterpret_cast<Bytef*>(chunk);
        zs.avail_out = sizeof chunk;
        rc = inflate(&zs, Z_NO_FLUSH);
        // Truncated or empty input ends here too: inflate reports Z_BUF_ERROR once it can make no
        // progress, so the loop can't run forever.
        if (rc != Z_OK && rc != Z_STREAM_END) {
            inflateEnd(&zs);
            return std::nullopt;
        }
        out.append(chunk, sizeof chunk - zs.avail_out);
    } while (rc != Z_STREAM_END);
    inflateEnd(&zs);
    return out;
}

std::vector<const ManifestEntry*> entriesOf(const std::vector<std::string>& templates) {
    std::vector<const ManifestEntry*> out;
    for (const auto& e : sourceManifest().entries)
        for (const auto& t : templates)
            if (e.templ == t) out.push_back(&e);
    return out;
}

}  // namespace qbtest
