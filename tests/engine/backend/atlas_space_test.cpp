// An atlas page's free space: pictures take rectangles and give them back, and the holes they
// leave are taken again, so pages that keep a shared picture or two are refilled.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/backend/sdl/atlas_space.h"

namespace {

using eng::AtlasSpace;

// Takes rectangles from a square page and gives them back, checking that those in use stay apart
// and that freed room can be used again. Overlap treats right and bottom edges as outside, so
// neighbours that merely touch do not count as overlapping. A request may be rounded up, so the
// tests keep the Area that take returned and pass that same value to give. A take that finds no
// room returns an empty result, which is an expected outcome here.
bool Overlap(const AtlasSpace::Area& a, const AtlasSpace::Area& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

TEST(AtlasSpace, FillsThePageWholeAndThenRefuses) {
    AtlasSpace space(256);
    std::vector<AtlasSpace::Area> taken;
    // Sixteen areas of 64 x 64 are exactly 256 x 256, so the page fills only if no cell is wasted.
    for (int i = 0; i < 16; ++i) {
        auto a = space.take(64, 61);  // rounded up to whole cells: 64 x 64
        ASSERT_TRUE(a) << i;
        EXPECT_EQ(a->w, 64);
        EXPECT_EQ(a->h, 64);
        for (const auto& b : taken) EXPECT_FALSE(Overlap(*a, b));
        taken.push_back(*a);
    }
    EXPECT_EQ(space.freeCells(), 0);
    EXPECT_FALSE(space.take(1, 1));
}

TEST(AtlasSpace, AReleasedPicturesHoleIsTakenAgainByOneThatFits) {
    AtlasSpace space(256);
    std::vector<AtlasSpace::Area> taken;
    for (int i = 0; i < 16; ++i) taken.push_back(*space.take(64, 64));
    space.give(taken[5]);
    EXPECT_FALSE(space.take(72, 64)) << "wider than the hole";
    // Smaller than the hole, and the only free room is there, so it lands at the hole's corner.
    auto again = space.take(40, 60);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->x, taken[5].x);
    EXPECT_EQ(again->y, taken[5].y);
    // Everything given back: the page is whole again.
    space.give(*again);
    for (std::size_t i = 0; i < taken.size(); ++i)
        if (i != 5) space.give(taken[i]);
    EXPECT_TRUE(space.empty());
    // Fits only if the returned pieces count as one free space and not as sixteen separate holes.
    auto whole = space.take(256, 256);
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->x, 0);
    EXPECT_EQ(whole->y, 0);
}

TEST(AtlasSpace, RandomTakingAndGivingNeverOverlapsAndEndsEmpty) {
    // A fixed seed gives the same run of numbers each time, so a failing step can be repeated.
    std::mt19937 rng(7);
    AtlasSpace space(512);
    std::vector<AtlasSpace::Area> live;
    int refused = 0;
    for (int step = 0; step < 4000; ++step) {
        // About one step in three gives back and the others take, so the page tends to fill and
        // some requests are refused.
        if (!live.empty() && rng() % 3 == 0) {
            const std::size_t k = rng() % live.size();
            space.give(live[k]);
            live.erase(live.begin() + static_cast<long>(k));
            continue;
        }
        const int w = 1 + static_cast<int>(rng() % 120), h = 1 + static_cast<int>(rng() % 120);
        auto a = space.take(w, h);
        if (!a) {
            ++refused;
            continue;
        }
        // At least and not equal, since the sides may have been rounded up to whole cells.
        ASSERT_GE(a->w, w);
        ASSERT_GE(a->h, h);
        ASSERT_LE(a->x + a->w, 512);
        ASSERT_LE(a->y + a->h, 512);
        for (const auto& b : live) ASSERT_FALSE(Overlap(*a, b)) << "step " << step;
        live.push_back(*a);
    }
    EXPECT_GT(refused, 0) << "the page should have filled up now and then";
    for (const auto& a : live) space.give(a);
    EXPECT_TRUE(space.empty());
    EXPECT_TRUE(space.take(512, 512));
}

}  // namespace
