#include <gtest/gtest.h>

#include "app/fit.h"

namespace {

TEST(Fit, ThreeScreenShapesAndAWindowWithoutSize) {
    struct Case {
        const char* what;
        eng::Size pixels;
        float scaleX, scaleY, gapW, gapH;
    };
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

}  // namespace
