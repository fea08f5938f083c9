/*
 * Works in one pass: white space, then a sign, then digits; what follows the digits is ignored, so
 * "30s" gives 30.
 */
#include "screens/ad_interval.h"

#include <cctype>
#include <climits>

namespace game {

std::optional<int> Ad_Interval_From_Text(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    if (i >= text.size() || !std::isdigit(static_cast<unsigned char>(text[i]))) return std::nullopt;
    long long value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        value = value * 10 + (text[i] - '0');
        // Tested after every digit, so a very long number stops here before the long long can
        // overflow.
        if (value > INT_MAX) return std::nullopt;
    }
    if (negative && value != 0) return std::nullopt;  // no such thing as a negative interval
    return static_cast<int>(value);
}

}  // namespace game
