/*
 * Checks the screen fit against worked numbers: one table covers the scales and gaps Compute_Fit
 * returns, the other Pixels_Per_Unit and the content scale Apply_Fit leaves in the shared texture
 * cache, and a window with a zero side must give neutral values in both.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/fit.h"
#include "engine/media/texture.h"

namespace {

TEST(Fit, ThreeScreenShapesAndAWindowWithoutSize) {
    struct Case {
        const char* what;
        eng::Size pixels;
        float scaleX, scaleY, gapW, gapH;
    };
    // At 1080x2340 the width limits: 1080 / 640 = 1.6875 pixels per unit, so the height holds 2340
    // / 1.6875 = 1386.7 units, the scale is 1136 / 1386.7 = 0.819 and the gap is half the surplus,
    // 125.3.
    const Case cases[] = {
        {"design proportions", {1280, 2272}, 1, 1, 0, 0},
        {"taller phone", {1080, 2340}, 1, 0.819f, 0, 125.3f},
        {"3:4 tablet", {1536, 2048}, 0.751f, 1, 106.0f, 0},
        {"no width", {0, 960}, 1, 1, 0, 0},
        {"no height", {540, 0}, 1, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const game::Fit_Values f = game::Compute_Fit(c.pixels);
        EXPECT_NEAR(f.Scale_X, c.scaleX, 1e-3f);
        EXPECT_NEAR(f.Scale_Y, c.scaleY, 1e-3f);
        EXPECT_NEAR(f.Gap_Width, c.gapW, 0.1f);
        EXPECT_NEAR(f.Gap_Height, c.gapH, 0.1f);
    }
}

// The window's pixels per design unit, the same both ways once fitted, and the content scale
// the fit asks of the picture cache from it.
TEST(Fit, PixelsPerUnitAndTheContentScale) {
    struct Case {
        eng::Size pixels;
        float perUnit;
        int contentScale;
    };
    // The smaller ratio wins: 480x800 gives min(480 / 640, 800 / 1136) = 0.704.
    const Case cases[] = {
        {{480, 800}, 0.704f, 1}, {{540, 960}, 0.844f, 1},    {{720, 1280}, 1.125f, 1},
        {{1080, 2340}, 1.6875f, 2}, {{1536, 2048}, 1.803f, 2}, {{0, 960}, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.pixels.width) + "x" + std::to_string(c.pixels.height));
        const float perUnit = game::Pixels_Per_Unit(c.pixels);
        EXPECT_NEAR(perUnit, c.perUnit, 1e-3f);
        // The zero-width case reports 1 pixel per unit, which could never fit its window.
        if (c.pixels.width > 0) {
            EXPECT_LE(640 * perUnit, c.pixels.width + 0.5f) << "the design area fits across";
            EXPECT_LE(1136 * perUnit, c.pixels.height + 0.5f) << "and up";
        }
        eng::textures().clear();
        game::Apply_Fit(c.pixels);
        EXPECT_EQ(eng::textures().contentScale(), c.contentScale);
    }
    eng::textures().clear();
}

}  // namespace
