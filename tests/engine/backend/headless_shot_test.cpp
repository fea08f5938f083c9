// Headless shots show what the window shows: a big rotated picture on a big screen (the main
// screen's rocking title on a 1536 x 2048 tablet) is drawn once, where it belongs, pixel for
// pixel as the picture mapped through the sprite's transform would look; a big picture rocking
// through upright (the surprise egg) is drawn whole.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/backend/sdl/sdl_images.h"
#include "engine/backend/sdl/sdl_offscreen.h"
#include "engine/media/texture.h"
#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/temp_assets.h"

namespace {

using namespace eng;

constexpr int kSide = 800;  // the picture, texels

// A smooth picture, so that sampling a texel to either side changes a colour only a little:
// red grows to the right, green downwards, blue is fixed. It is see-through, so that pieces
// drawn twice or left out would show as lines.
constexpr int kAlpha = 200;
Color4 texel(int x, int y) {
    return {static_cast<std::uint8_t>(40 + x * 200 / kSide), static_cast<std::uint8_t>(40 + y * 200 / kSide), 160,
            kAlpha};
}
int overBlack(std::uint8_t channel) { return channel * kAlpha / 255; }

class HeadlessShotTest : public qbtest::EngineFixture {
protected:
    HeadlessShotTest() {
        options.drawFrames = true;
        options.window = {1536, 2048};
    }

    TextureRef picture() {
        std::vector<std::uint8_t> px(kSide * kSide * 4);
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) {
                const Color4 c = texel(x, y);
                std::uint8_t* p = &px[(y * kSide + x) * 4];
                p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
            }
        return textures().fromPixels("test-gradient", px.data(), kSide, kSide);
    }
};

TEST_F(HeadlessShotTest, ADrawnFilePictureIsHeldOnceByItsTexture) {
    // A file's pixels go once the texture holds them (the file gives them again if need be);
    // pixels made in memory stay, so a second renderer on the same store still draws them.
    qbtest::TempAssets assets;
    const Color4 fileColour{200, 80, 40, 255};
    assets.picture("Held.png", kSide, kSide, fileColour);
    struct Case {
        bool fromFile;
        Color4 centre;  // over black
    };
    const Color4 made = texel(kSide / 2, kSide / 2);
    const Case cases[] = {{true, fileColour},
                          {false, {static_cast<std::uint8_t>(overBlack(made.r)), static_cast<std::uint8_t>(overBlack(made.g)), 0, 255}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fromFile ? "from a file" : "from pixels");
        textures().clear();
        auto s = Scene::create();
        Sprite* sprite = s->addChild(c.fromFile ? Sprite::create("Held.png") : Sprite::create(picture()));
        sprite->setPosition(320, 568);
        auto& images = dynamic_cast<SdlImages&>(backend().images());
        EXPECT_GE(images.surfaceBytes(), std::size_t{kSide} * kSide * 4);
        run(std::move(s));
        if (c.fromFile) EXPECT_EQ(images.surfaceBytes(), 0u) << "the decoded pixels went once the texture held them";
        else EXPECT_GE(images.surfaceBytes(), std::size_t{kSide} * kSide * 4) << "nothing could make them again";
        frames(2);  // and later frames still show it
        SdlOffscreen second(options.window, images);  // as does another renderer
        second.draw(director().buildDrawList());
        for (SDL_Surface* shot : {backend().frameSurface(), second.surface()}) {
            ASSERT_NE(shot, nullptr);
            const auto* centre = static_cast<const std::uint8_t*>(shot->pixels) + (shot->h / 2) * shot->pitch + (shot->w / 2) * 4;
            EXPECT_NEAR(centre[0], c.centre.r, 3);
            EXPECT_NEAR(centre[1], c.centre.g, 3);
        }
    }
}

TEST_F(HeadlessShotTest, BigRotatedSpriteIsDrawnOnceAsItsTransformMapsIt) {
    struct Case {
        float rotation;  // degrees, clockwise
        float scale;
    };
    // At scale 0.6 the picture covers about 1150 x 865 pixels: far past what SDL's software
    // triangles can look up in one piece.
    for (const Case& c : {Case{6, 0.6f}, Case{-6, 0.6f}, Case{30, 0.55f}, Case{0, 0.6f}, Case{0.01f, 0.6f}, Case{-0.002f, 0.6f}, Case{0.05f, 0.6f}}) {
        SCOPED_TRACE(testing::Message() << "rotation " << c.rotation << ", scale " << c.scale);
        auto s = Scene::create();
        Layer* layer = s->addChild(Layer::create());
        Sprite* sprite = layer->addChild(Sprite::create(picture()));
        sprite->setPosition(320, 568);
        sprite->setScale(c.scale);
        sprite->setRotation(c.rotation);
        run(std::move(s));
        frames(1);
        SDL_Surface* shot = backend().frameSurface();
        ASSERT_NE(shot, nullptr);

        // Where the picture's corners land on the screen, in pixels: bottom-left, bottom-right,
        // top-left. Any screen pixel maps back to the picture through the inverse of that frame.
        const Rect box{0, 0, static_cast<float>(kSide), static_cast<float>(kSide)};
        const Affine world = sprite->nodeToWorld();
        const Vec2 bl = director().designToPixel(world.apply({box.minX(), box.minY()}));
        const Vec2 br = director().designToPixel(world.apply({box.maxX(), box.minY()}));
        const Vec2 tl = director().designToPixel(world.apply({box.minX(), box.maxY()}));
        const Vec2 ex{br.x - bl.x, br.y - bl.y}, ey{tl.x - bl.x, tl.y - bl.y};  // along u, along -v
        const float det = ex.x * ey.y - ex.y * ey.x;
        ASSERT_NE(det, 0.0f);
        const float edge = 2.0f / std::sqrt(std::fabs(det));  // two pixels, as a fraction of a side

        int inside = 0, wrong = 0, strays = 0;
        for (int py = 0; py < shot->h; ++py) {
            const auto* row = static_cast<const std::uint8_t*>(shot->pixels) + py * shot->pitch;
            for (int px = 0; px < shot->w; ++px) {
                const float dx = px + 0.5f - bl.x, dy = py + 0.5f - bl.y;
                const float u = (dx * ey.y - dy * ey.x) / det;  // 0..1 left to right
                const float w = (ex.x * dy - ex.y * dx) / det;  // 0..1 bottom to top
                const std::uint8_t* got = row + px * 4;
                if (u < -edge || u > 1 + edge || w < -edge || w > 1 + edge) {
                    if (got[0] + got[1] + got[2] > 0) ++strays;  // the screen is cleared to black
                    continue;
                }
                if (u < edge || u > 1 - edge || w < edge || w > 1 - edge) continue;  // the edges blend
                ++inside;
                const Color4 want = texel(static_cast<int>(u * kSide), static_cast<int>((1 - w) * kSide));
                if (std::abs(got[0] - overBlack(want.r)) > 6 || std::abs(got[1] - overBlack(want.g)) > 6 ||
                    std::abs(got[2] - overBlack(want.b)) > 6)
                    ++wrong;
            }
        }
        EXPECT_GT(inside, 500000) << "the picture is smaller than meant";
        EXPECT_LT(wrong, inside / 1000) << wrong << " of " << inside << " pixels inside the picture differ";
        EXPECT_EQ(strays, 0) << "pixels drawn outside the picture";
    }
}

// The surprise egg passes through upright as it rocks, where its angle is a hair off zero and
// its layer is fitted by 1 x 0.998 (as on a 9:16 screen): its big picture is split, and no
// piece of it may go missing.
TEST_F(HeadlessShotTest, NearlyUprightBigSpriteIsDrawnWhole) {
    const int w = 640, h = 826;
    std::vector<std::uint8_t> px(w * h * 4);
    for (int i = 0; i < w * h; ++i) px[i * 4] = 30, px[i * 4 + 1] = 120, px[i * 4 + 2] = 250, px[i * 4 + 3] = 255;
    const TextureRef egg = textures().fromPixels("test-egg", px.data(), w, h);
    for (float rotation : {1e-6f, 3e-6f, 2e-5f, 1e-4f, -1e-6f, -3e-6f}) {
        SCOPED_TRACE(testing::Message() << "rotation " << rotation);
        auto s = Scene::create();
        Layer* layer = s->addChild(Layer::create());
        layer->setScale(1.0f, 0.998f);
        Sprite* sprite = layer->addChild(Sprite::create(egg));
        sprite->setAnchor({0.5f, 0.0f});
        sprite->setPosition(318, 226);
        sprite->setScale(0.5f);
        sprite->setRotation(rotation);
        run(std::move(s));
        frames(1);
        SDL_Surface* shot = backend().frameSurface();
        ASSERT_NE(shot, nullptr);
        int holes = 0, inside = 0;
        const Affine world = sprite->nodeToWorld();
        for (int y = 8; y <= h - 8; y += 4)
            for (int x = 8; x <= w - 8; x += 4) {
                const Vec2 p = director().designToPixel(world.apply({static_cast<float>(x), static_cast<float>(y)}));
                const auto* got = static_cast<const std::uint8_t*>(shot->pixels) + static_cast<int>(p.y) * shot->pitch +
                                  static_cast<int>(p.x) * 4;
                ++inside;
                if (got[2] < 200) ++holes;
            }
        EXPECT_EQ(holes, 0) << "of " << inside << " points of the picture";
    }
}

}  // namespace
