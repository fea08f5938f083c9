// The activity order the host gives the level select: a comma-separated text of the numbers
// 1..20, the first naming the activity in the top-left slot. Anything that is not a clean list
// gives the built-in order 1..20:
// - any byte of the rejection set (space, signs, brackets, punctuation and the bytes of a few
//   typographic characters, compared byte by byte) or an ASCII letter;
// - two equal values among those read (an empty value anywhere but last counts);
// - a first-20 value without a leading number, too large, outside 1..20, or two of them
//   naming the same activity ("5" and "05").
// At most 49 values are kept; the rest of the text is ignored. Nothing here throws.
#pragma once

#include <array>
#include <string>

namespace game {

struct Level_Order {
    /// Slot k (0-based) shows activity Slots[k].
    std::array<int, 20> Slots{};
    /// The text of each value as the level select records it in LVL_Value[1..20].
    std::array<std::string, 20> Values;
    bool Default_Applied = false;
    bool Rejected = false;  // a byte of the text itself caused the default
};

/// The 37 bytes that make a host text unusable, in their fixed order.
const std::string& Rejection_Set();

Level_Order Parse_Level_Order(const std::string& text);

}  // namespace game
