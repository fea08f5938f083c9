// The canvas gathers consecutive quads of different small pictures (and flat colour) into one
// call through its atlas pages, keeps big pictures on textures of their own, leaves out what
// lies off screen and counts what it drew; all without changing a pixel.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/sdl/sdl_canvas.h"
#include "engine/backend/sdl/sdl_images.h"
#include "engine/backend/sdl/sdl_offscreen.h"
#include "engine/media/texture.h"
#include "engine/scene/clip_node.h"
#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/gl_frame.h"
#include "tests/support/temp_assets.h"

namespace {

using namespace eng;

// A picture with a distinct texel everywhere, see-through at its rim, so that a texel taken from
// a neighbour on a page (or a shifted one) shows.
TextureRef Pattern(const std::string& key, int w, int h, int seed) {
    std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = &px[(static_cast<std::size_t>(y) * w + x) * 4];
            p[0] = static_cast<std::uint8_t>(seed * 60 + x * 7);
            p[1] = static_cast<std::uint8_t>(seed * 30 + y * 11);
            p[2] = static_cast<std::uint8_t>(x * y + seed);
            p[3] = (x == 0 || y == 0 || x == w - 1 || y == h - 1) ? 120 : 255;
        }
    return textures().fromPixels(key, px.data(), w, h);
}

struct Drawn {
    RenderStats stats;
    std::vector<std::uint8_t> pixels;
};

// Empty when the two frames are the same; else how many pixels differ, by how much, and where
// the first is.
std::string Difference(const Drawn& a, const Drawn& b, int width = 540) {
    if (a.pixels.size() != b.pixels.size()) return "frames of different sizes";
    std::size_t count = 0, first = 0;
    int worst = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i) {
        const int d = std::abs(int(a.pixels[i]) - int(b.pixels[i]));
        if (d == 0) continue;
        if (count++ == 0) first = i / 4;
        worst = std::max(worst, d);
    }
    if (count == 0) return {};
    return std::to_string(count) + " channels differ, by up to " + std::to_string(worst) + ", first at (" +
           std::to_string(first % width) + ", " + std::to_string(first / width) + ")";
}

class CanvasBatchingTest : public qbtest::EngineFixture {
protected:
    CanvasBatchingTest() {
        options.drawFrames = true;
        options.window = {540, 960};
    }

    Drawn drawNow(bool batching, Size size = {540, 960}) {
        auto* images = dynamic_cast<SdlImages*>(&backend().images());
        EXPECT_NE(images, nullptr);
        if (!m_frames.count(batching)) {
            m_frames.emplace(batching, std::make_unique<SdlOffscreen>(size, *images));
            m_frames[batching]->setBatching(batching);
        }
        SdlOffscreen& frame = *m_frames[batching];
        frame.draw(director().buildDrawList());
        const SDL_Surface* s = frame.surface();
        Drawn d{frame.stats(), {}};
        const auto* px = static_cast<const std::uint8_t*>(s->pixels);
        for (int y = 0; y < s->h; ++y) d.pixels.insert(d.pixels.end(), px + y * s->pitch, px + y * s->pitch + s->w * 4);
        return d;
    }

    std::map<bool, std::unique_ptr<SdlOffscreen>> m_frames;
};

TEST_F(CanvasBatchingTest, AlternatingPicturesAndColourGoInOneCallLookingTheSame) {
    auto s = Scene::create();
    Layer* layer = s->addChild(Layer::create());
    const TextureRef pics[3] = {Pattern("a", 9, 13, 1), Pattern("b", 17, 5, 2), Pattern("c", 31, 29, 3)};
    struct Case {
        float x, y, scale, rotation;
        bool flip;
    };
    const Case cases[] = {{40, 60, 1, 0, false}, {80, 90, 2.5f, 0, false}, {150, 300, 3.3f, 17, true},
                          {300, 500, 0.6f, -40, false}, {200, 700, 7, 3, true}, {400, 800, 1.7f, 90, false}};
    int n = 0;
    for (const Case& c : cases)
        for (const TextureRef& pic : pics) {
            Sprite* sp = layer->addChild(Sprite::create(pic));
            sp->setPosition(c.x + 12 * n, c.y + 5 * n);
            sp->setScale(c.scale);
            sp->setRotation(c.rotation);
            sp->setFlippedX(c.flip);
            sp->setOpacity(static_cast<std::uint8_t>(255 - 9 * n));
            sp->setColor({255, static_cast<std::uint8_t>(200 + n), 255});
            ++n;
        }
    Node* flat = layer->addChild(ColorRect::create({10, 200, 30}, {100, 100}));
    flat->setPosition(60, 60);
    flat->setOpacity(140);
    run(std::move(s));
    const Drawn before = drawNow(false);
    const Drawn after = drawNow(true);
    EXPECT_EQ(before.stats.drawCalls, 19u);  // 18 pictures and the colour, each in a call
    EXPECT_EQ(after.stats.drawCalls, 1u);
    EXPECT_EQ(after.stats.quads, 19u);
    EXPECT_EQ(Difference(before, after), "");
    // Drawn again from the same pages: still the same.
    EXPECT_EQ(Difference(drawNow(true), before), "");
}

TEST_F(CanvasBatchingTest, BigPicturesStayAloneAndWhatIsOffScreenIsNotDrawn) {
    auto s = Scene::create();
    Layer* layer = s->addChild(Layer::create());
    Sprite* big = layer->addChild(Sprite::create(Pattern("big", 1100, 40, 4)));
    big->setAnchor({0, 0});
    big->setPosition(0, 0);
    Sprite* small = layer->addChild(Sprite::create(Pattern("small", 20, 10, 5)));
    small->setAnchor({0, 0});
    small->setPosition(100, 200);
    Sprite* away = layer->addChild(Sprite::create(Pattern("away", 20, 10, 6)));
    away->setPosition(-500, 200);
    run(std::move(s));
    const Drawn before = drawNow(false);
    const Drawn after = drawNow(true);
    EXPECT_EQ(Difference(before, after), "");
    EXPECT_EQ(after.stats.drawCalls, 2u);  // the big one alone; the small one (the one away left out)
    EXPECT_EQ(after.stats.quads, 2u);
    EXPECT_EQ(before.stats.quads, 3u);
    // Pixels filled: the parts on screen, in output pixels (the design is stretched onto it).
    const Size design = director().designSize();
    const double sx = 540.0 / design.width, sy = 960.0 / design.height;
    const double expected = std::min(1100.0 * sx, 540.0) * 40 * sy + 20 * sx * 10 * sy;
    EXPECT_NEAR(after.stats.pixelsFilled, expected, 1.0);
    EXPECT_NEAR(before.stats.pixelsFilled, expected, 1.0);
    EXPECT_NEAR(after.stats.screens(), expected / (540.0 * 960.0), 1e-5);
}

TEST_F(CanvasBatchingTest, PicturesReleasedFreeTheirPageAndNewOnesDrawRight) {
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        auto s = Scene::create();
        Layer* layer = s->addChild(Layer::create());
        for (int i = 0; i < 12; ++i) {
            Sprite* sp = layer->addChild(
                Sprite::create(Pattern("r" + std::to_string(round) + "-" + std::to_string(i), 300 - 20 * i, 200 + 9 * i, i + round)));
            sp->setPosition(40.0f * i + 20, 70.0f * i + 40);
            sp->setScale(0.5f);
        }
        run(std::move(s));
        frames(2);
        textures().purgeUnused();
        const Drawn before = drawNow(false);
        const Drawn after = drawNow(true);
        EXPECT_EQ(Difference(before, after), "");
        EXPECT_LT(after.stats.drawCalls, before.stats.drawCalls);
    }
}

// A scene that leaves keeps a picture or two the next one shares: those move into the holes of
// another page and the thin page goes, drawn the same after the move. Pages are never drawn
// into: a picture from a file, whose pixels went once its page held them, is decoded again.
TEST_F(CanvasBatchingTest, PicturesLeftOnThinPagesMoveAndTheirPageGoes) {
    qbtest::TempAssets assets;
    assets.picture("Kept.png", 500, 500, {30, 160, 220, 255});
    auto s = Scene::create();
    Layer* layer = s->addChild(Layer::create());
    std::vector<Sprite*> sprites;
    for (int i = 0; i < 20; ++i) {  // 16 fill a page: two pages
        Sprite* sp = layer->addChild(i == 18 ? Sprite::create("Kept.png")
                                             : Sprite::create(Pattern("thin" + std::to_string(i), 500, 500, i)));
        sp->setPosition(30.0f + 25 * i, 60.0f + 42 * i);
        sp->setScale(0.1f);
        sprites.push_back(sp);
    }
    run(std::move(s));
    frames(2);
    drawNow(true);
    const std::size_t page = std::size_t{SdlCanvas::kPageSide} * SdlCanvas::kPageSide * 4;
    const std::size_t own = 3 * std::size_t{500} * 500 * 4;  // the software renderer's copies of the three kept
    ASSERT_GE(m_frames[true]->held().bytes, 2 * page);
    // Two kept on the first page, the file's picture alone on the second: the second is the
    // thinner, so its picture is the one that moves.
    for (int i = 0; i < 20; ++i)
        if (i != 3 && i != 5 && i != 18) sprites[static_cast<std::size_t>(i)]->removeFromParent();
    frames(1);
    textures().purgeUnused();
    const Drawn before = drawNow(false);
    const Drawn after = drawNow(true);
    EXPECT_EQ(Difference(before, after), "");
    EXPECT_EQ(m_frames[true]->held().bytes, page + own);
    frames(1);
    EXPECT_EQ(Difference(drawNow(false), drawNow(true)), "") << "drawn again from where they went";
}

TEST_F(CanvasBatchingTest, WhatAnOpaqueCoverHidesIsNotDrawn) {
    struct Case {
        const char* what;
        int coverAlpha;   // of its rim texel
        std::uint8_t opacity;
        float scale;      // 1: the cover is the screen's size
        bool hides;       // all that is under it, the whole screen
        unsigned quads;   // drawn: pictures under its opaque part are left out too
    };
    const Case cases[] = {{"opaque", 255, 255, 1.02f, true, 2},
                          {"one texel see-through", 254, 255, 1.02f, false, 2},
                          {"faded", 255, 254, 1.02f, false, 7},
                          {"short of the edge", 255, 255, 0.97f, false, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto s = Scene::create();
        Layer* layer = s->addChild(Layer::create());
        for (int i = 0; i < 5; ++i)
            layer->addChild(Sprite::create(Pattern("under" + std::to_string(i), 40, 30, i)))->setPosition(100.0f + 60 * i, 400);
        const Size design = director().designSize();
        const int w = static_cast<int>(design.width), h = static_cast<int>(design.height);
        std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * h * 4);
        for (std::size_t i = 0; i < px.size(); i += 4) {
            px[i] = static_cast<std::uint8_t>(i / 4 % w);
            px[i + 1] = 90;
            px[i + 2] = static_cast<std::uint8_t>(i / 4 / w);
            px[i + 3] = 255;
        }
        px[3] = static_cast<std::uint8_t>(c.coverAlpha);
        Sprite* cover = layer->addChild(Sprite::create(textures().fromPixels(std::string("cover") + c.what, px.data(), w, h)));
        cover->setPosition(design.width / 2, design.height / 2);
        cover->setScale(c.scale);
        cover->setOpacity(c.opacity);
        layer->addChild(Sprite::create(Pattern("over", 40, 30, 7)))->setPosition(200, 300);
        run(std::move(s));
        const Drawn before = drawNow(false);
        const Drawn after = drawNow(true);
        EXPECT_EQ(Difference(before, after), "");
        EXPECT_EQ(after.stats.quads, c.quads);
        if (c.hides) {
            EXPECT_NEAR(after.stats.screens(), 1.0 + 40.0 * 30 * 540 / w * 960 / h / (540.0 * 960), 1e-3);
        }
    }
}

TEST_F(CanvasBatchingTest, TheBackendReportsTheLastFrame) {
    auto s = Scene::create();
    Layer* layer = s->addChild(Layer::create());
    for (int i = 0; i < 4; ++i) layer->addChild(Sprite::create(Pattern("p" + std::to_string(i), 8, 8, i)))->setPosition(50.0f * i + 30, 100);
    run(std::move(s));
    const RenderStats stats = backend().renderStats();
    EXPECT_EQ(stats.drawCalls, 1u);
    EXPECT_EQ(stats.quads, 4u);
    EXPECT_EQ(stats.screen, (Size{540, 960}));
    EXPECT_GT(stats.pixelsFilled, 0);
}

}  // namespace
namespace {

// Each alone over a flat colour: mirrored, turned, grown, shrunk (the software renderer copies
// upright pictures as rectangles and mirrored ones its own way).
TEST_F(CanvasBatchingTest, MirroredTurnedAndScaledPicturesLookTheSame) {
    struct Case {
        float scale, rotation;
        bool flipX, flipY;
    };
    const Case cases[] = {{1, 0, false, false},   {2.5f, 0, true, false}, {1, 0, true, false},  {2, 0, false, true},
                          {2.5f, 180, false, false}, {2.5f, 0.001f, true, false}, {3.3f, 17, false, false},
                          {0.6f, -40, true, true}, {1.7f, 90, false, false}, {1.7f, 270, true, false},
                          {7, 3, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "scale " << c.scale << ", rotation " << c.rotation << ", flip " << c.flipX
                                        << c.flipY);
        auto s = Scene::create();
        Layer* layer = s->addChild(Layer::create());
        Node* flat = layer->addChild(ColorRect::create({10, 200, 30}, {100, 100}));
        flat->setPosition(60, 60);
        flat->setOpacity(140);
        Sprite* sp = layer->addChild(Sprite::create(Pattern("one", 9, 13, 1)));
        sp->setPosition(80, 90);
        sp->setScale(c.scale);
        sp->setRotation(c.rotation);
        sp->setFlippedX(c.flipX);
        sp->setFlippedY(c.flipY);
        run(std::move(s));
        m_frames.clear();
        EXPECT_EQ(Difference(drawNow(false), drawNow(true)), "");
    }
}

}  // namespace

// Pictures of a new scene share a page, also when that page took a slot a released page left
// below pages still in use (each would otherwise open a page of its own).
TEST_F(CanvasBatchingTest, NewPicturesFillThePageOpenedLast) {
    auto* images = dynamic_cast<SdlImages*>(&backend().images());
    ASSERT_NE(images, nullptr);
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    {
        SdlCanvas canvas(renderer, *images);
        auto show = [&](const std::vector<TextureRef>& pics) {
            auto s = Scene::create();
            Layer* layer = s->addChild(Layer::create());
            for (const TextureRef& t : pics) layer->addChild(Sprite::create(t))->setScale(0.1f);
            run(std::move(s));
            frames(1);
            textures().purgeUnused();
            canvas.draw(director().buildDrawList(), {540, 960});
        };
        // Eight pictures of nearly a quarter page fill two pages (beside the white texel); the
        // first four go, and page 0 with them.
        const int quarter = SdlCanvas::kPageSide / 2 - 24;
        std::vector<TextureRef> pics;
        for (int i = 0; i < 8; ++i) pics.push_back(Pattern("quarter" + std::to_string(i), quarter, quarter, i));
        show(pics);
        EXPECT_EQ(canvas.held().pages, 2);
        pics.erase(pics.begin(), pics.begin() + 4);
        show(pics);
        EXPECT_EQ(canvas.held().pages, 1);
        for (int i = 0; i < 10; ++i) pics.push_back(Pattern("small" + std::to_string(i), 60, 40, i));
        show(pics);
        EXPECT_EQ(canvas.held().pages, 2) << "the ten small pictures share the page opened for the first";
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
}
namespace {

// What later opaque quads hide, and a picture's see-through margins, are left out: a quad
// wholly hidden goes on every renderer; on the graphics card one partly hidden, or with wide
// see-through margins, is drawn only where it can show. Pixels stay the same either way.
class CanvasTrimmingTest : public CanvasBatchingTest {
protected:
    // An OpenGL frame drawing the fixture's pictures, for comparing ways of drawing.
    std::unique_ptr<qbtest::GlFrame> glFrame() {
        auto* images = dynamic_cast<SdlImages*>(&backend().images());
        return images ? std::make_unique<qbtest::GlFrame>(Size{540, 960}, *images) : nullptr;
    }
};

constexpr double kSx = 540.0 / 640, kSy = 960.0 / 1136;  // pixels a design unit

// A picture of `w` x `h` texels, see-through but for a `cw` x `ch` block in its middle.
TextureRef Framed(const std::string& key, int w, int h, int cw, int ch) {
    std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * h * 4, 0);
    for (int y = (h - ch) / 2; y < (h + ch) / 2; ++y)
        for (int x = (w - cw) / 2; x < (w + cw) / 2; ++x) {
            std::uint8_t* p = &px[(static_cast<std::size_t>(y) * w + x) * 4];
            p[0] = static_cast<std::uint8_t>(x * 5);
            p[1] = static_cast<std::uint8_t>(y * 3);
            p[2] = 200;
            p[3] = static_cast<std::uint8_t>(x % 3 == 0 ? 140 : 255);
        }
    return textures().fromPixels(key, px.data(), w, h);
}

TEST_F(CanvasTrimmingTest, WhatLaterOpaqueQuadsHideAndSeeThroughMarginsAreLeftOut) {
    struct Case {
        float y, scale, rotation;  // the cover (200 x 150 texels) over a picture of 400 x 600 at the middle
        std::uint8_t opacity;
        bool hidden;   // the picture under it left out everywhere
        bool cut;      // drawn in part on the graphics card
    };
    const Case cases[] = {{418, 2.2f, 0, 255, false, true},  // over its lower half and more
                          {568, 5, 0, 255, true, false},      // over all of it
                          {568, 5, 10, 255, false, false},    // turned
                          {568, 5, 0, 200, false, false},     // see-through
                          {1000, 0.5f, 0, 255, false, false}};  // beside it
    const std::unique_ptr<qbtest::GlFrame> gl = glFrame();
    ASSERT_NE(gl, nullptr);
    for (const Case& c : cases) {
        const std::string what = testing::PrintToString(c.y) + " x" + testing::PrintToString(c.scale) + " turned " +
                                 testing::PrintToString(c.rotation) + " opacity " + std::to_string(c.opacity);
        SCOPED_TRACE(what);
        auto s = Scene::create();
        Layer* layer = s->addChild(Layer::create());
        // Big enough for a texture of its own: alone in its call, so a cut costs no call.
        Sprite* under = layer->addChild(Sprite::create(Pattern("under", 1040, 1560, 1)));
        under->setPosition(320, 568);
        under->setScale(400.0f / 1040);
        Sprite* cover = layer->addChild(Sprite::create(Pattern("cover " + what, 200, 150, 2)));
        cover->setPosition(320, c.y);
        cover->setScale(c.scale);
        cover->setRotation(c.rotation);
        cover->setOpacity(c.opacity);
        run(std::move(s));
        m_frames.clear();
        const Drawn before = drawNow(false), after = drawNow(true);
        EXPECT_EQ(Difference(before, after), "");
        EXPECT_EQ(after.stats.quads, before.stats.quads - (c.hidden ? 1 : 0));
        if (!gl->ready()) continue;
        const auto merged = gl->draw(director().buildDrawList(), qbtest::GlFrame::Way::Merged);
        const auto trimmed = gl->draw(director().buildDrawList(), qbtest::GlFrame::Way::Trimmed);
        EXPECT_EQ(qbtest::Pixel_Difference(merged, trimmed), "");
        EXPECT_EQ(merged.stats.quads, c.hidden ? 1u : 2u);
        if (c.cut) {
            // Hidden: the picture's lower 315 design units but for the cover's see-through rim
            // and a texel more (2.2 design units each), in whole pixels.
            const double hidden = 400 * kSx * (315 - 4.4) * kSy;
            EXPECT_NEAR(trimmed.stats.pixelsFilled, merged.stats.pixelsFilled - hidden, 400 * kSx * 2);
            EXPECT_EQ(trimmed.stats.drawCalls, merged.stats.drawCalls);
        } else {
            EXPECT_NEAR(trimmed.stats.pixelsFilled, merged.stats.pixelsFilled, 1.0);
        }
    }
    if (!gl->ready()) GTEST_SKIP() << "no OpenGL renderer for the cut quads";
}

TEST_F(CanvasTrimmingTest, APictureWithSeeThroughMarginsIsDrawnAsItsVisiblePart) {
    const std::unique_ptr<qbtest::GlFrame> gl = glFrame();
    ASSERT_NE(gl, nullptr);
    if (!gl->ready()) GTEST_SKIP() << "no OpenGL renderer";
    struct Case {
        const char* what;
        int w, h, cw, ch;  // the picture and the block that shows, texels
        bool cut;
    };
    // Textures of their own (alone in their call, so cutting costs no call), shown 600 x 600.
    const Case cases[] = {{"a small block in a wide frame", 1040, 1040, 260, 156, true},
                          {"nothing see-through", 1040, 1040, 1040, 1040, false},
                          {"a thin margin", 1040, 1040, 1030, 1030, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto s = Scene::create();
        Layer* layer = s->addChild(Layer::create());
        layer->addChild(ColorRect::create({40, 90, 160}, {640, 1136}));
        Sprite* sp = layer->addChild(Sprite::create(Framed(c.what, c.w, c.h, c.cw, c.ch)));
        sp->setPosition(300, 600);
        sp->setScale(600.0f / c.w);
        run(std::move(s));
        const auto merged = gl->draw(director().buildDrawList(), qbtest::GlFrame::Way::Merged);
        const auto trimmed = gl->draw(director().buildDrawList(), qbtest::GlFrame::Way::Trimmed);
        EXPECT_EQ(qbtest::Pixel_Difference(merged, trimmed), "");
        const double screen = 540.0 * 960.0, whole = 600 * kSx * 600 * kSy;
        EXPECT_NEAR(merged.stats.pixelsFilled, screen + whole, 2.0);
        if (c.cut) {
            // The block and two texels round it, in whole pixels.
            const double w = (c.cw + 4) * 600.0 / c.w * kSx, h = (c.ch + 4) * 600.0 / c.h * kSy;
            EXPECT_NEAR(trimmed.stats.pixelsFilled - screen, w * h, 2 * (w + h) + 4);
        } else {
            EXPECT_NEAR(trimmed.stats.pixelsFilled, merged.stats.pixelsFilled, 1.0);
        }
    }
}

// Drawn as the game does, a quad partly hidden goes as the parts still showing, each a quad of
// its own in the same call: a picture on a page under a panel in its middle comes out as the
// frame round the panel, which scissors could only draw at a call a part. Texture coordinates
// found between the corners may round a channel 1 apart along the cuts, in a few pixels.
TEST_F(CanvasTrimmingTest, APartlyHiddenQuadIsDrawnAsItsPartsWithinItsCall) {
    const std::unique_ptr<qbtest::GlFrame> gl = glFrame();
    ASSERT_NE(gl, nullptr);
    if (!gl->ready()) GTEST_SKIP() << "no OpenGL renderer";
    struct Case {
        const char* what;
        float x, y, w, h, rotation;  // the panel, design units (its opaque part 2 texels in)
        bool flipped;                // the picture under it mirrored
        int parts;                   // what is left of the picture under it, in quads
    };
    const Case cases[] = {{"in the middle", 320, 568, 400, 500, 0, false, 4},
                          {"in the middle, over a mirrored picture", 320, 568, 400, 500, 0, true, 4},
                          {"across the bottom", 320, 250, 700, 600, 0, false, 1},
                          {"in a corner", 100, 100, 300, 300, 0, false, 2},
                          {"turned", 320, 568, 400, 500, 10, false, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto s = Scene::create();
        Layer* layer = s->addChild(Layer::create());
        // Small pictures: both on one page, so one call.
        Sprite* under = layer->addChild(Sprite::create(Pattern("under a panel", 256, 400, 3)));
        under->setPosition(320, 568);
        under->setScale(660.0f / 256, 1160.0f / 400);
        under->setFlippedX(c.flipped);
        Sprite* panel = layer->addChild(Sprite::create(Pattern("panel", 200, 250, 5)));
        panel->setPosition(c.x, c.y);
        panel->setScale(c.w / 200, c.h / 250);
        panel->setRotation(c.rotation);
        run(std::move(s));
        const auto merged = gl->draw(director().buildDrawList(), qbtest::GlFrame::Way::Merged);
        const auto split = gl->draw(director().buildDrawList(), qbtest::GlFrame::Way::Split);
        EXPECT_EQ(qbtest::Pixel_Difference(merged, split, 1, 0.001), "");
        EXPECT_EQ(split.stats.drawCalls, merged.stats.drawCalls);
        EXPECT_EQ(split.stats.quads, merged.stats.quads - 1 + c.parts);
        const double screen = 540.0 * 960.0;
        if (c.rotation != 0) {
            EXPECT_NEAR(split.stats.pixelsFilled, merged.stats.pixelsFilled, 1.0);
            continue;
        }
        // The panel's opaque part on the screen, less a texel and a pixel round it.
        const double x0 = std::max(0.0, (c.x - c.w / 2 + 2 * c.w / 200) * kSx), x1 = std::min(540.0, (c.x + c.w / 2 - 2 * c.w / 200) * kSx);
        const double y0 = std::max(0.0, (c.y - c.h / 2 + 2 * c.h / 250) * kSy), y1 = std::min(960.0, (c.y + c.h / 2 - 2 * c.h / 250) * kSy);
        const double hidden = (x1 - x0) * (y1 - y0);
        EXPECT_NEAR(merged.stats.pixelsFilled - split.stats.pixelsFilled, hidden, 2 * (x1 - x0 + y1 - y0) + 4);
        // The picture under it filled the screen but for that, the panel its own part of it.
        const double px = std::min(540.0, (c.x + c.w / 2) * kSx) - std::max(0.0, (c.x - c.w / 2) * kSx);
        const double py = std::min(960.0, (c.y + c.h / 2) * kSy) - std::max(0.0, (c.y - c.h / 2) * kSy);
        EXPECT_NEAR(split.stats.pixelsFilled, screen - hidden + px * py, 2 * (x1 - x0 + y1 - y0) + 4);
    }
}

// A quad inside a clip (a scrolling list's button) hides what lies under it only inside the
// clip, where it is drawn: a panel bigger than its clip leaves the picture under it whole
// outside the clip.
TEST_F(CanvasTrimmingTest, AQuadInsideAClipHidesOnlyWhatIsInsideTheClip) {
    const std::unique_ptr<qbtest::GlFrame> gl = glFrame();
    ASSERT_NE(gl, nullptr);
    if (!gl->ready()) GTEST_SKIP() << "no OpenGL renderer";
    auto s = Scene::create();
    Layer* layer = s->addChild(Layer::create());
    Sprite* under = layer->addChild(Sprite::create(Pattern("under a clipped panel", 256, 400, 3)));
    under->setPosition(320, 568);
    under->setScale(660.0f / 256, 1160.0f / 400);
    ClipNode* clip = layer->addChild(ClipNode::withRect({220, 368, 200, 400}));
    Sprite* panel = clip->addChild(Sprite::create(Pattern("clipped panel", 200, 250, 5)));
    panel->setPosition(320, 568);
    panel->setScale(2, 2);  // 400 x 500: past the clip on every side
    run(std::move(s));
    const auto merged = gl->draw(director().buildDrawList(), qbtest::GlFrame::Way::Merged);
    const auto split = gl->draw(director().buildDrawList(), qbtest::GlFrame::Way::Split);
    // The cut runs along the clip, through texels magnified 2.6 times of a high-contrast pattern:
    // a channel may round 2 apart there.
    EXPECT_EQ(qbtest::Pixel_Difference(merged, split, 2, 0.001), "");
    EXPECT_EQ(split.stats.drawCalls, merged.stats.drawCalls);
    const double screen = 540.0 * 960.0, inside = 200 * kSx * 400 * kSy;
    EXPECT_NEAR(merged.stats.pixelsFilled, screen + inside, 2 * (200 * kSx + 400 * kSy) + 4);
    EXPECT_NEAR(split.stats.pixelsFilled, screen, 2 * (200 * kSx + 400 * kSy) + 4);
}

// A picture with a hole (a window frame) is drawn, as the game draws, without the pixels that
// show only the hole: see-through texels add nothing where they are blended.
TEST_F(CanvasTrimmingTest, APicturesHoleIsLeftOutWithinItsCall) {
    const std::unique_ptr<qbtest::GlFrame> gl = glFrame();
    ASSERT_NE(gl, nullptr);
    if (!gl->ready()) GTEST_SKIP() << "no OpenGL renderer";
    constexpr int kSide = 400, kHole = 300;  // texels: a frame 50 wide round a see-through hole
    std::vector<std::uint8_t> px(kSide * kSide * 4);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            std::uint8_t* p = &px[(static_cast<std::size_t>(y) * kSide + x) * 4];
            const bool hole = std::abs(2 * x + 1 - kSide) < kHole && std::abs(2 * y + 1 - kSide) < kHole;
            p[0] = static_cast<std::uint8_t>(x * 3);
            p[1] = static_cast<std::uint8_t>(y * 5);
            p[2] = 90;
            p[3] = hole ? 0 : 255;
        }
    TextureRef frame = textures().fromPixels("a frame with a hole", px.data(), kSide, kSide);
    struct Case {
        const char* what;
        float rotation;
        Blend blend;
        bool cut;
    };
    const Case cases[] = {{"upright", 0, Blend::Alpha, true},
                          {"added", 0, Blend::Additive, true},
                          {"turned", 10, Blend::Alpha, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto s = Scene::create();
        Layer* layer = s->addChild(Layer::create());
        Sprite* sp = layer->addChild(Sprite::create(frame));
        sp->setPosition(320, 568);
        sp->setScale(600.0f / kSide);
        sp->setRotation(c.rotation);
        sp->setBlend(c.blend);
        run(std::move(s));
        const auto merged = gl->draw(director().buildDrawList(), qbtest::GlFrame::Way::Merged);
        const auto split = gl->draw(director().buildDrawList(), qbtest::GlFrame::Way::Split);
        EXPECT_EQ(qbtest::Pixel_Difference(merged, split, 1, 0.001), "");
        EXPECT_EQ(split.stats.drawCalls, merged.stats.drawCalls);
        if (!c.cut) {
            EXPECT_NEAR(split.stats.pixelsFilled, merged.stats.pixelsFilled, 1.0);
            continue;
        }
        // The hole but for two texels round it, in whole pixels.
        const double w = (kHole - 4) * 600.0 / kSide * kSx, h = (kHole - 4) * 600.0 / kSide * kSy;
        EXPECT_NEAR(merged.stats.pixelsFilled, 600 * kSx * 600 * kSy, 2.0);
        EXPECT_NEAR(merged.stats.pixelsFilled - split.stats.pixelsFilled, w * h, 2 * (w + h) + 4);
    }
}

}  // namespace
