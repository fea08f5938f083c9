#include "engine/core/echo.h"

#include <cstdint>
#include <cstdio>

namespace eng {
namespace {

// Length of the valid UTF-8 sequence at text[i] and its code point; 0 when it is not one
// (overlong forms, surrogates and values past U+10FFFF are not).
std::size_t utf8At(std::string_view text, std::size_t i, std::uint32_t& cp) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char b = byte(i);
    std::size_t n = 0;
    std::uint32_t lowest = 0;
    if (b >= 0xC2 && b <= 0xDF) n = 2, cp = b & 0x1F, lowest = 0x80;
    else if (b >= 0xE0 && b <= 0xEF) n = 3, cp = b & 0x0F, lowest = 0x800;
    else if (b >= 0xF0 && b <= 0xF4) n = 4, cp = b & 0x07, lowest = 0x10000;
    else return 0;
    if (i + n > text.size()) return 0;
    for (std::size_t k = 1; k < n; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    if (cp < lowest || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return n;
}

// Code points that would break the line, hide themselves or turn the text around.
bool invisible(std::uint32_t cp) {
    return cp < 0xA0 || cp == 0xAD || (cp >= 0x200B && cp <= 0x200F) || (cp >= 0x2028 && cp <= 0x202E) ||
           (cp >= 0x2060 && cp <= 0x206F) || cp == 0xFEFF || (cp >= 0xFFF9 && cp <= 0xFFFB);
}

}  // namespace

std::string echoed(std::string_view text, std::size_t most) {
    std::string out = "\"";
    std::size_t shown = 0;  // characters written inside the quotes
    std::size_t i = 0;
    char escape[16];
    while (i < text.size()) {
        const unsigned char b = static_cast<unsigned char>(text[i]);
        std::string piece;
        std::size_t used = 1;
        if (b == '"' || b == '\\') {
            piece = {'\\', static_cast<char>(b)};
        } else if (b >= 0x20 && b < 0x7F) {
            piece = std::string(1, static_cast<char>(b));
        } else if (b == '\n') {
            piece = "\\n";
        } else if (b == '\r') {
            piece = "\\r";
        } else if (b == '\t') {
            piece = "\\t";
        } else if (std::uint32_t cp = 0; b >= 0x80 && (used = utf8At(text, i, cp)) != 0) {
            if (invisible(cp)) {
                std::snprintf(escape, sizeof escape, "\\u{%04X}", static_cast<unsigned>(cp));
                piece = escape;
            } else {
                piece = std::string(text.substr(i, used));
            }
        } else {
            used = 1;
            std::snprintf(escape, sizeof escape, "\\x%02X", b);
            piece = escape;
        }
        // A letter of several bytes counts as one character.
        const std::size_t width = piece[0] == '\\' ? piece.size() : 1;
        if (shown + width > most) break;
        out += piece;
        shown += width;
        i += used;
    }
    out += '"';
    if (i < text.size()) out += "... (" + std::to_string(text.size()) + " bytes)";
    return out;
}

}  // namespace eng
