/*
 * Checks how a comma-separated text of activity numbers becomes the slot order of the level
 * select. Join writes a well-formed list in either direction, and the tests edit it before handing
 * it to Parse_Level_Order. The result is judged by its slots, by the kept text and by whether the
 * built-in order 1 to 20 took over. No fixture or state is shared, so the tests may run in any
 * order.
 */
#include <gtest/gtest.h>

#include <string>

#include "screens/level_order.h"

namespace {

// Both ends are included, and the exit test sits between number and separator, so the text does
// not end in `sep`; Join(1, 1) gives "1".
std::string Join(int from, int to, const std::string& sep = ",") {
    std::string s;
    const int step = from <= to ? 1 : -1;
    for (int n = from;; n += step) {
        s += std::to_string(n);
        if (n == to) break;
        s += sep;
    }
    return s;
}

TEST(Level_Order, TheRejectionSetIsThoseThirtySevenBytes) {
    EXPECT_EQ(game::Rejection_Set().size(), 37u);
    // Plain char may be signed, in which case the byte E2 would compare as a negative number
    // without the cast.
    EXPECT_EQ(static_cast<unsigned char>(game::Rejection_Set()[1]), 0xE2);
    EXPECT_EQ(game::Rejection_Set().back(), ']');
}

TEST(Level_Order, CleanListsAreAppliedAndAnythingElseGivesTheBuiltInOrder) {
    std::string withSpace = Join(1, 20);
    withSpace.insert(withSpace.find(',') + 1, " ");
    std::string twiceFive = Join(1, 20);
    // The first "6" in the text is the number six, as 16 comes later, so the list reads 4,5,5,7.
    twiceFive.replace(twiceFive.find("6"), 1, "5");
    std::string zeroPadded = Join(1, 20);
    zeroPadded.replace(zeroPadded.find(",6,") + 1, 1, "05");  // "5" and "05" name one activity
    std::string sixty = Join(20, 1);
    for (int n = 21; n <= 60; ++n) sixty += "," + std::to_string(n);
    struct Case {
        const char* what;
        std::string text;
        int slot1;   // the activity in the top-left slot
        bool isDefault;
    };
    // What follows the twentieth value still matters: one trailing comma is accepted, but ",,99"
    // after the same twenty values brings the built-in order.
    const Case cases[] = {
        {"reversed order", Join(20, 1), 20, false},
        {"three values", "1,2,3", 1, true},
        {"a space after a comma", withSpace, 1, true},
        {"a duplicate", twiceFive, 1, true},
        {"5 and 05", zeroPadded, 1, true},
        {"a zero", "0," + Join(2, 20), 1, true},
        {"a 21", "21," + Join(2, 20), 1, true},
        {"a trailing comma", Join(20, 1) + ",", 20, false},
        {"sixty values: the first twenty decide", sixty, 20, false},
        {"letters", "a," + Join(2, 20), 1, true},
        {"a multi-byte character", Join(1, 19) + ",2\xC3\xA9", 1, true},
        {"an empty text", "", 1, true},
        {"an empty value before the last", Join(20, 1) + ",,99", 1, true},
        {"a huge number", "99999999999," + Join(2, 20), 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const game::Level_Order order = game::Parse_Level_Order(c.text);
        EXPECT_EQ(order.Default_Applied, c.isDefault);
        EXPECT_EQ(order.Slots[0], c.slot1);
        if (c.isDefault) {
            for (int k = 0; k < 20; ++k) EXPECT_EQ(order.Slots[static_cast<std::size_t>(k)], k + 1);
        }
    }
}

TEST(Level_Order, AMultiByteCharacterIsRejectedByItsBytes) {
    // U+201D ends in 9D, one of the rejection bytes; é (C3 A9) is not, so it fails conversion.
    EXPECT_TRUE(game::Parse_Level_Order(Join(1, 19) + ",2\xE2\x80\x9D").Rejected);
    EXPECT_FALSE(game::Parse_Level_Order(Join(1, 19) + ",2\xC3\xA9").Rejected);
}

TEST(Level_Order, ValuesKeepTheirTextForTheRecord) {
    const game::Level_Order order = game::Parse_Level_Order(Join(20, 1));
    EXPECT_EQ(order.Values[0], "20");
    EXPECT_EQ(order.Values[19], "1");
    EXPECT_EQ(order.Slots[19], 1);
}

}  // namespace
