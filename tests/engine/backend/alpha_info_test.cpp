// A picture's scan finds where it shows, a few opaque rectangles apart from each other (so that
// a frame or a house front with windows hides what lies behind all of its solid parts) and the
// largest holes inside what shows (which need not be drawn).
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/backend/sdl/alpha_info.h"

namespace {

using namespace eng;

// Paints small surfaces from alpha functions, scans them with scanAlpha and compares the result
// with the figures in a table. Each case gives the size, the alpha at a point and what the scan
// should report. Rectangles are left, top, right, bottom, with right and bottom just outside, so a
// full 30 x 20 picture is {0, 0, 30, 20} and one where nothing shows is all zeros. Beyond the
// table, the rectangles found are checked texel by texel against the surface, so a right count
// with wrong places still fails.
struct ScanCase {
    const char* what;
    int w, h;
    std::function<std::uint8_t(int, int)> alpha;
    bool opaque;
    int solids;      // rectangles found
    long covered;    // opaque texels they hold together
    int show[4];
    int clears;      // see-through rectangles found inside what shows
    int hole[4];     // the first of them
};

TEST(AlphaInfoTest, OpaqueRectanglesAreApartLargestFirstAndHolesInsideWhatShows) {
    // The frame has 8000 texels less a hole of 60 * 50, so its four sides hold 5000. The wall has
    // 7200 less two windows of 400, so 6400 in five pieces: above, below, left, between and right.
    const ScanCase cases[] = {
        {"a frame round a hole", 100, 80,
         [](int x, int y) -> std::uint8_t { return x >= 20 && x < 80 && y >= 15 && y < 65 ? 0 : 255; }, false, 4,
         100 * 80 - 60 * 50, {0, 0, 100, 80}, 1, {20, 15, 80, 65}},
        {"a wall with two windows", 120, 60,
         [](int x, int y) -> std::uint8_t { return (y >= 20 && y < 40) && ((x >= 20 && x < 40) || (x >= 80 && x < 100)) ? 0 : 255; },
         false, 5, 120 * 60 - 2 * 20 * 20, {0, 0, 120, 60}, 2, {20, 20, 40, 40}},
        {"a block and a speck too small to keep", 100, 100,
         [](int x, int y) -> std::uint8_t {
             if (x >= 10 && x < 60 && y >= 10 && y < 60) return 255;
             // These 9 opaque texels are left out of the result, so the expected cover is 2500 and
             // not 2509.
             if (x >= 80 && x < 83 && y >= 80 && y < 83) return 255;
             // Alpha 100 shows without being opaque: it stretches the shown area to 90 but adds no
             // solid. The clear strips beyond 90 lie outside that area, so they are not holes.
             return x < 90 && y < 90 ? 100 : 0;
         },
         false, 1, 50 * 50, {0, 0, 90, 90}, 0, {}},
        {"opaque", 30, 20, [](int, int) -> std::uint8_t { return 255; }, true, 1, 30 * 20, {0, 0, 30, 20}, 0, {}},
        {"half see-through everywhere", 30, 20, [](int, int) -> std::uint8_t { return 128; }, false, 0, 0, {0, 0, 30, 20}, 0, {}},
        {"wholly see-through", 30, 20, [](int, int) -> std::uint8_t { return 0; }, false, 0, 0, {0, 0, 0, 0}, 0, {}},
    };
    for (const ScanCase& c : cases) {
        SCOPED_TRACE(c.what);
        // RGBA32 fixes the order of the bytes in memory whatever the machine's byte order, so
        // alpha is at offset 3.
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, c.w, c.h, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(s, nullptr);
        // Rows are stepped by pitch, which can be more than 4 * w bytes.
        auto texel = [s](int x, int y) { return static_cast<std::uint8_t*>(s->pixels) + y * s->pitch + x * 4; };
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) {
                std::uint8_t* p = texel(x, y);
                p[0] = 10;
                p[1] = 20;
                p[2] = 30;
                p[3] = c.alpha(x, y);
            }
        const AlphaInfo info = scanAlpha(s);
        EXPECT_EQ(info.opaque, c.opaque);
        EXPECT_EQ(std::vector<int>(info.show, info.show + 4), std::vector<int>(c.show, c.show + 4));
        // Must hold before going on, as the loop below reads this many entries.
        ASSERT_EQ(info.solids, c.solids);
        long covered = 0;
        // The rectangle that has claimed each texel, row by row, or -1 while none has.
        std::vector<int> owner(static_cast<std::size_t>(c.w) * c.h, -1);
        for (int r = 0; r < info.solids; ++r) {
            const int* q = info.solid[r];
            // Checked before use, because these bounds go on to index both the pixels and owner.
            ASSERT_TRUE(q[0] >= 0 && q[1] >= 0 && q[2] <= c.w && q[3] <= c.h && q[2] > q[0] && q[3] > q[1]) << r;
            const long area = static_cast<long>(q[2] - q[0]) * (q[3] - q[1]);
            if (r > 0) {
                // Comparing each area with the one before is enough to prove the whole list runs
                // from largest to smallest; equal areas pass.
                const int* p = info.solid[r - 1];
                EXPECT_LE(area, static_cast<long>(p[2] - p[0]) * (p[3] - p[1])) << "rectangle " << r << " after a smaller one";
            }
            covered += area;
            for (int y = q[1]; y < q[3]; ++y)
                for (int x = q[0]; x < q[2]; ++x) {
                    EXPECT_EQ(texel(x, y)[3], 255) << "rectangle " << r << " holds a texel not opaque at " << x << ", " << y;
                    int& o = owner[static_cast<std::size_t>(y) * c.w + x];
                    EXPECT_EQ(o, -1) << "rectangles " << o << " and " << r << " overlap at " << x << ", " << y;
                    o = r;
                }
        }
        // With no overlaps and only opaque texels inside, the summed areas count distinct opaque
        // texels, so a matching sum means none of the expected cover was missed.
        EXPECT_EQ(covered, c.covered);
        ASSERT_EQ(info.clears, c.clears);
        // Cases without holes leave hole as zeros, which is no rectangle to compare with.
        if (c.clears > 0) {
            EXPECT_EQ(std::vector<int>(info.clear[0], info.clear[0] + 4), std::vector<int>(c.hole, c.hole + 4));
        }
        for (int r = 0; r < info.clears; ++r) {
            const int* q = info.clear[r];
            for (int y = q[1]; y < q[3]; ++y)
                for (int x = q[0]; x < q[2]; ++x) {
                    EXPECT_EQ(texel(x, y)[3], 0) << "hole " << r << " holds a texel that shows at " << x << ", " << y;
                    EXPECT_TRUE(x >= info.show[0] && x < info.show[2] && y >= info.show[1] && y < info.show[3]);
                }
        }
        SDL_FreeSurface(s);
    }
}

}  // namespace
