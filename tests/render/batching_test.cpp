// Atlas pages, merged calls (out of order where nothing drawn between overlaps), culling and
// leaving out what an opaque picture covers change nothing on screen: every scene's first
// frames drawn through the software renderer with them and without are the same pixels. On the
// graphics card (SDL's OpenGL renderer on a display of its own in memory) quads are also cut to
// what later opaque quads leave showing and to their pictures' visible part: the same frames
// drawn there with that and without are the same pixels too. Cut into quads of their own within
// their calls instead, as the game draws, texture coordinates found between a quad's corners may
// round a channel 1 or 2 apart (where layers so drawn lie over each other): never more, and in
// under 0.1 % of the channels. The
// figures (draw calls, pixels filled) are printed per scene and screen size.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "app/activity_table.h"
#include "app/catalogue.h"
#include "engine/backend/sdl/sdl_images.h"
#include "engine/backend/sdl/sdl_offscreen.h"
#include "screens/front_screens.h"
#include "tests/support/game_fixture.h"
#include "tests/support/gl_frame.h"

namespace {

using namespace eng;

struct Scene_Case {
    std::string name;
    std::unique_ptr<Scene> (*make)();
};

void PrintTo(const Scene_Case& c, std::ostream* os) { *os << c.name; }

std::vector<Scene_Case> All_Scenes() {
    game::Register_Activities();
    std::vector<Scene_Case> out = {{"Loading_Screen", game::Make_Loading_Screen},
                                   {"MainScreen", game::Make_Main_Screen},
                                   {"LevelScreen", game::Make_Level_Screen}};
    for (const game::Registered_Activity& a : game::Registered_Activities())
        out.push_back({game::Row_Of(a.Id).Class_Name, a.Make});
    return out;
}

struct Drawn {
    RenderStats stats;
    std::vector<std::uint8_t> pixels;
};

Drawn Draw(const DrawList& list, Size size, SdlImages& images, bool batching) {
    SdlOffscreen frame(size, images);
    EXPECT_TRUE(frame.ready()) << frame.error();
    if (!frame.ready()) return {};
    frame.setBatching(batching);
    frame.draw(list);
    const SDL_Surface* s = frame.surface();
    Drawn d{frame.stats(), {}};
    const auto* px = static_cast<const std::uint8_t*>(s->pixels);
    for (int y = 0; y < s->h; ++y) d.pixels.insert(d.pixels.end(), px + y * s->pitch, px + y * s->pitch + s->w * 4);
    return d;
}

class Batching_Test : public qbtest::GameFixture, public testing::WithParamInterface<Scene_Case> {
protected:
    Batching_Test() { options.drawFrames = true; }
};

TEST_P(Batching_Test, First_Frames_Look_The_Same_With_Fewer_Calls) {
    run(GetParam().make());
    auto* images = dynamic_cast<SdlImages*>(&backend().images());
    ASSERT_NE(images, nullptr);
    double last = 0;
    for (double at : {0.0, 0.5, 2.0}) {
        if (at > last) advance(at - last);
        last = at;
        const DrawList& list = director().buildDrawList();
        for (Size size : {Size{540, 960}, Size{1080, 2340}}) {
            SCOPED_TRACE(testing::Message() << GetParam().name << " at " << at << " s, " << size.width << "x"
                                            << size.height);
            const Drawn before = Draw(list, size, *images, false);
            const Drawn after = Draw(list, size, *images, true);
            ASSERT_EQ(before.pixels.size(), after.pixels.size());
            std::size_t differing = 0;
            int worst = 0;
            for (std::size_t i = 0; i < before.pixels.size(); ++i) {
                const int d = std::abs(int(before.pixels[i]) - int(after.pixels[i]));
                if (d) ++differing;
                worst = std::max(worst, d);
            }
            EXPECT_EQ(differing, 0u) << "worst difference " << worst;
            EXPECT_LE(after.stats.drawCalls, before.stats.drawCalls);
            EXPECT_LE(after.stats.pixelsFilled, before.stats.pixelsFilled * (1 + 1e-4) + 1);
            std::printf("RENDER %-20s t=%.1f %4.0fx%-4.0f calls %4zu -> %4zu  quads %4zu -> %4zu  screens %.2f -> %.2f\n",
                        GetParam().name.c_str(), at, size.width, size.height, before.stats.drawCalls,
                        after.stats.drawCalls, before.stats.quads, after.stats.quads, before.stats.screens(),
                        after.stats.screens());
        }
    }
}

TEST_P(Batching_Test, On_The_Graphics_Card_Trimmed_Frames_Look_The_Same_With_Less_Filled) {
    run(GetParam().make());
    auto* images = dynamic_cast<SdlImages*>(&backend().images());
    ASSERT_NE(images, nullptr);
    double last = 0;
    for (Size size : {Size{540, 960}, Size{1080, 2340}}) {
        qbtest::GlFrame frame(size, *images);
        if (!frame.ready()) GTEST_SKIP() << "no OpenGL renderer: " << SDL_GetError();
        for (double at : {0.0, 0.5, 2.0}) {
            if (at > last) advance(at - last);
            last = at;
            const DrawList& list = director().buildDrawList();
            SCOPED_TRACE(testing::Message() << GetParam().name << " at " << at << " s, " << size.width << "x"
                                            << size.height);
            const auto merged = frame.draw(list, qbtest::GlFrame::Way::Merged);
            const auto trimmed = frame.draw(list, qbtest::GlFrame::Way::Trimmed);
            const auto split = frame.draw(list, qbtest::GlFrame::Way::Split);
            EXPECT_EQ(qbtest::Pixel_Difference(merged, trimmed), "");
            EXPECT_EQ(qbtest::Pixel_Difference(merged, split, 2, 0.001), "");
            EXPECT_LE(trimmed.stats.pixelsFilled, merged.stats.pixelsFilled * (1 + 1e-4) + 1);
            EXPECT_LE(split.stats.pixelsFilled, merged.stats.pixelsFilled * (1 + 1e-4) + 1);
            EXPECT_LE(split.stats.drawCalls, merged.stats.drawCalls);
            const std::string apart = qbtest::Pixel_Difference(merged, split);
            std::printf("RENDER-GL %-17s t=%.1f %4.0fx%-4.0f calls %4zu -> %4zu / %4zu  screens %.2f -> %.2f / %.2f  %s\n",
                        GetParam().name.c_str(), at, size.width, size.height, merged.stats.drawCalls,
                        trimmed.stats.drawCalls, split.stats.drawCalls, merged.stats.screens(), trimmed.stats.screens(),
                        split.stats.screens(), apart.empty() ? "same pixels" : apart.c_str());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Every_Scene, Batching_Test, testing::ValuesIn(All_Scenes()),
                         [](const testing::TestParamInfo<Scene_Case>& info) { return info.param.name; });

}  // namespace
