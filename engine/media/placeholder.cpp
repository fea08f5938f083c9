/*
 * Parses the index of declared picture sizes into a map, and builds the pattern drawn for pictures
 * that cannot be loaded. Only a wrong header rejects the whole text; after it each line stands
 * alone, with both numbers checked by side(). The two halves share no state.
 */
#include "engine/media/placeholder.h"

#include "engine/media/picture_header.h"

namespace eng {
namespace {

constexpr std::string_view kHeader = "quillabee-picture-sizes 1";

// A whole number 1..kMostPictureSide from the digits of `s`; 0 when it is not one.
int side(std::string_view s) {
    // Five digits keep v within 99999, so it cannot overflow before the range check: "04096" gives
    // 4096, "4097" gives 0.
    if (s.empty() || s.size() > 5) return 0;
    int v = 0;
    for (const char c : s) {
        if (c < '0' || c > '9') return 0;
        v = v * 10 + (c - '0');
    }
    return v >= 1 && v <= kMostPictureSide ? v : 0;
}

}  // namespace

bool parsePictureSizes(std::string_view text, PictureSizes& out, int& badLines) {
    out.clear();
    badLines = 0;
    bool first = true;
    while (!text.empty()) {
        const std::size_t eol = text.find('\n');
        std::string_view line = text.substr(0, eol);
        text.remove_prefix(eol == std::string_view::npos ? text.size() : eol + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (first) {
            if (line != kHeader) return false;
            first = false;
            continue;
        }
        if (line.empty()) continue;
        const std::size_t space = line.find(' ');
        const std::size_t x = line.find('x');
        const std::string_view name = space == std::string_view::npos ? std::string_view{} : line.substr(space + 1);
        // Both marks are the first in the line: "860x1500 LD_BG.png" has x at 3 and the space at
        // 8, giving 860 and 1500. The x > space test catches a line whose only x is in the name,
        // and keeps space - x - 1 from wrapping.
        if (x == std::string_view::npos || space == std::string_view::npos || x > space || name.empty()) {
            ++badLines;
            continue;
        }
        const int w = side(line.substr(0, x)), h = side(line.substr(x + 1, space - x - 1));
        if (w == 0 || h == 0) {
            ++badLines;
            continue;
        }
        // A repeated name keeps its last size.
        out[std::string(name)] = Size{static_cast<float>(w), static_cast<float>(h)};
    }
    // Empty text never reaches the header test, so it counts as a wrong header.
    return !first;
}

const std::vector<std::uint8_t>& placeholderPixels() {
    // Magenta and white checks with a dark border: no game picture looks like it.
    static const std::vector<std::uint8_t> pixels = [] {
        std::vector<std::uint8_t> p;
        const int n = kPlaceholderPatternSide;
        for (int y = 0; y < n; ++y) {
            for (int x = 0; x < n; ++x) {
                const bool border = x == 0 || y == 0 || x == n - 1 || y == n - 1;
                const bool check = ((x / 2) + (y / 2)) % 2 == 0;
                const std::uint8_t r = border ? 60 : check ? 230 : 255, g = border ? 20 : check ? 40 : 255,
                                   b = border ? 60 : check ? 200 : 255;
                p.insert(p.end(), {r, g, b, 255});
            }
        }
        return p;
    }();
    return pixels;
}

}  // namespace eng
