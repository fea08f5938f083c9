/*
 * Makes the inputs of the particle tests and measures what is drawn from them. Text entries become
 * a property list, and raw bytes become gzip data in base64, which can be one of those entries; a
 * draw list's vertices are reduced to quad centres or to one bounding box. The functions share no
 * state.
 */
#include "tests/engine/fx/fx_files.h"

#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace qbtest {

std::string particlePlist(const std::vector<std::pair<std::string, std::string>>& entries) {
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>\n";
    for (const auto& [key, value] : entries) {
        char* end = nullptr;
        std::strtod(value.c_str(), &end);
        // A number only if strtod used up the whole text: "-1" becomes a real, "Dot.png" and an
        // empty value become strings.
        const bool number = !value.empty() && end && *end == '\0';
        out += "<key>" + key + "</key>";
        out += number ? "<real>" + value + "</real>\n" : "<string>" + value + "</string>\n";
    }
    return out + "</dict></plist>\n";
}

std::string gzipBase64(const std::string& bytes) {
    z_stream zs{};
    deflateInit2(&zs, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);  // +16: gzip
    // The buffer is sized for the worst case, so one deflate call can finish the stream.
    std::string packed(deflateBound(&zs, bytes.size()) + 32, '\0');
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    zs.avail_in = static_cast<uInt>(bytes.size());
    zs.next_out = reinterpret_cast<Bytef*>(packed.data());
    zs.avail_out = static_cast<uInt>(packed.size());
    deflate(&zs, Z_FINISH);
    packed.resize(zs.total_out);
    deflateEnd(&zs);

    static const char* abc = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    unsigned bits = 0;
    int count = 0;
    for (unsigned char c : packed) {
        bits = (bits << 8) | c;
        count += 8;
        while (count >= 6) {
            count -= 6;
            out.push_back(abc[(bits >> count) & 63]);
        }
    }
    // Left-over bits are padded with zeros: the single byte 0x4D gives T, then its last two bits
    // give Q, and the result is "TQ==".
    if (count > 0) out.push_back(abc[(bits << (6 - count)) & 63]);
    while (out.size() % 4) out.push_back('=');
    return out;
}

std::vector<eng::Vec2> quadCentres(const eng::DrawList& list) {
    std::vector<eng::Vec2> out;
    const auto& v = list.vertices();
    for (std::size_t i = 0; i + 3 < v.size(); i += 4)
        out.push_back({(v[i].x + v[i + 1].x + v[i + 2].x + v[i + 3].x) / 4,
                       (v[i].y + v[i + 1].y + v[i + 2].y + v[i + 3].y) / 4});
    return out;
}

eng::Rect vertexBox(const eng::DrawList& list) {
    float x0 = std::numeric_limits<float>::max(), y0 = x0, x1 = std::numeric_limits<float>::lowest(), y1 = x1;
    for (const eng::Vertex& v : list.vertices()) {
        x0 = std::min(x0, v.x);
        y0 = std::min(y0, v.y);
        x1 = std::max(x1, v.x);
        y1 = std::max(y1, v.y);
    }
    // Without vertices the starting limits stay crossed, which gives an empty box.
    if (x0 > x1) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace qbtest
