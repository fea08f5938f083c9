#include "screens/level_order.h"

#include <cctype>
#include <climits>
#include <optional>
#include <vector>

namespace game {
namespace {

constexpr int Activity_Count = 20;
constexpr int Value_Capacity = 49;  // entries 1..49 of a 50-entry store

// Standard decimal conversion: leading white space skipped, an optional sign, the longest run
// of digits; nothing when there is no number or it does not fit an int.
std::optional<int> Leading_Int(const std::string& s) {
    std::size_t i = 0;
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    if (i >= s.size() || !std::isdigit(static_cast<unsigned char>(s[i]))) return std::nullopt;
    long long v = 0;
    for (; i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])); ++i) {
        v = v * 10 + (s[i] - '0');
        if (v > static_cast<long long>(INT_MAX) + 1) return std::nullopt;
    }
    if (negative) v = -v;
    if (v > INT_MAX || v < INT_MIN) return std::nullopt;
    return static_cast<int>(v);
}

void Apply_Default(Level_Order& order) {
    order.Default_Applied = true;
    for (int k = 0; k < Activity_Count; ++k) {
        order.Slots[static_cast<std::size_t>(k)] = k + 1;
        order.Values[static_cast<std::size_t>(k)] = std::to_string(k + 1);
    }
}

}  // namespace

const std::string& Rejection_Set() {
    static const std::string set =
        " \xE2\x88\x92!@#$%^&*()+=-[\xE2\x80\x98;/.{}|:\xE2\x80\x9D<>?`~]";
    return set;
}

Level_Order Parse_Level_Order(const std::string& text) {
    Level_Order order;
    std::vector<std::string> values(1);  // values[0] is value 1
    const std::string& reject = Rejection_Set();
    for (const char c : text) {
        const unsigned char b = static_cast<unsigned char>(c);
        if (reject.find(c) != std::string::npos || std::isalpha(b)) {
            order.Rejected = true;
            Apply_Default(order);
            return order;  // the scan stops here
        }
        if (c == ',') {
            if (values.size() >= Value_Capacity) break;  // no room for more: ignore the rest
            values.emplace_back();
        } else {
            values.back().push_back(c);
        }
    }
    // Duplicate test among every value read: equal texts, and an empty value anywhere but last.
    for (std::size_t j = 0; j + 1 < values.size(); ++j)
        if (values[j].empty()) {
            Apply_Default(order);
            return order;
        }
    for (std::size_t j = 0; j < values.size(); ++j)
        for (std::size_t k = 0; k < j; ++k)
            if (values[j] == values[k]) {
                Apply_Default(order);
                return order;
            }
    // Range test on the first 20, which must also name 20 different activities.
    std::array<bool, Activity_Count + 1> seen{};
    for (int k = 0; k < Activity_Count; ++k) {
        const std::string v = static_cast<std::size_t>(k) < values.size() ? values[static_cast<std::size_t>(k)] : "";
        const std::optional<int> n = Leading_Int(v);
        if (!n || *n < 1 || *n > Activity_Count || seen[static_cast<std::size_t>(*n)]) {
            Apply_Default(order);
            return order;
        }
        seen[static_cast<std::size_t>(*n)] = true;
        order.Slots[static_cast<std::size_t>(k)] = *n;
        order.Values[static_cast<std::size_t>(k)] = v;
    }
    return order;
}

}  // namespace game
