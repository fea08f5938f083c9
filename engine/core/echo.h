// Text from outside (a command line, a script, an asset file) made safe to echo in a one-line
// message: in double quotes, control bytes and broken UTF-8 escaped, and cut short when long.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace eng {

/// Characters an echo shows at most (the quotes and the length note not counted).
constexpr std::size_t kMostEchoed = 72;

/// `text` in double quotes for a message: printable ASCII and valid UTF-8 letters as they are;
/// `"` and `\` with a backslash; \n, \r, \t; other control bytes, bytes of broken UTF-8 and
/// invisible or line-breaking code points as \xNN (or \u{XXXX}). Past `most` characters the
/// rest is cut: "..." and the full length in bytes follow the closing quote, as in
/// "123456"... (100000 bytes).
std::string echoed(std::string_view text, std::size_t most = kMostEchoed);

}  // namespace eng
