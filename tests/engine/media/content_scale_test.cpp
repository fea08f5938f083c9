// Pictures at the screen's content scale: `Sx/NAME` where the pack has it, else NAME, always at
// NAME's size in design units, so only the sharpness of what is drawn changes.
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <memory>

#include "engine/media/texture.h"
#include "engine/scene/sprite.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/temp_assets.h"

namespace {

using namespace eng;

TEST(ContentScale, ComesFromThePixelsPerDesignUnit) {
    // The supported screens, fitted: 480x800, 540x960, 720x1280, exactly 1.25, 1080x2340, 1536x2048.
    const std::pair<float, int> cases[] = {{0.704f, 1}, {0.844f, 1}, {1.125f, 1}, {1.25f, 1}, {1.6875f, 2}, {1.803f, 2}};
    for (const auto& [pixelsPerUnit, scale] : cases) EXPECT_EQ(contentScaleFor(pixelsPerUnit), scale) << pixelsPerUnit;
}

class ContentScaleCache : public qbtest::EngineFixture {
protected:
    std::unique_ptr<qbtest::TempAssets> assets;
    const Color4 plainColour{200, 40, 40, 255}, variantColour{40, 200, 40, 255};

    void SetUp() override {
        EngineFixture::SetUp();
        assets = std::make_unique<qbtest::TempAssets>();
        textures().clear();
        std::filesystem::create_directories(assets->dir() + "/1x");
        std::filesystem::create_directories(assets->dir() + "/2x");
        assets->picture("Bg.png", 60, 40, plainColour);
        assets->picture("2x/Bg.png", 120, 80, variantColour);
        assets->picture("Toy.png", 100, 100, plainColour);  // drawn small: fewer pixels at 1x
        assets->picture("1x/Toy.png", 50, 50, variantColour);
        assets->picture("Dot.png", 30, 30, plainColour);  // no variant at all
        assets->picture("2x/Lost.png", 30, 30, variantColour);  // a variant without its picture
    }
    void TearDown() override {
        EngineFixture::TearDown();
        assets.reset();
    }

    // Pixels of the frame drawn now of colour c (a fraction's tolerance for filtering).
    int pixelsOf(Color4 c) {
        backend().present(director().buildDrawList());
        SDL_Surface* s = backend().frameSurface();
        int n = 0;
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x) {
                const auto* p = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch + x * 4;
                n += std::abs(p[0] - c.r) < 8 && std::abs(p[1] - c.g) < 8 && std::abs(p[2] - c.b) < 8;
            }
        return n;
    }
};

TEST_F(ContentScaleCache, LoadsTheScalesVariantAtThePlainPicturesDesignSize) {
    struct Case {
        int scale;
        const char* file;
        Size design;
        int pixelWidth, pixelHeight;
    };
    const Case cases[] = {
        {1, "Bg.png", {60, 40}, 60, 40},   {1, "Toy.png", {100, 100}, 50, 50}, {1, "Dot.png", {30, 30}, 30, 30},
        {2, "Bg.png", {60, 40}, 120, 80},  {2, "Toy.png", {100, 100}, 100, 100}, {2, "Dot.png", {30, 30}, 30, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " at " + std::to_string(c.scale));
        textures().clear();
        textures().setContentScale(c.scale);
        const TextureRef t = textures().get(c.file);
        ASSERT_TRUE(t);
        EXPECT_FALSE(t->placeholder());
        EXPECT_EQ(t->size(), c.design);
        EXPECT_EQ(t->pixelWidth(), c.pixelWidth);
        EXPECT_EQ(t->pixelHeight(), c.pixelHeight);
        EXPECT_EQ(t->name(), c.file);
        EXPECT_EQ(textures().bytes(), static_cast<std::size_t>(c.pixelWidth * c.pixelHeight * 4));
        const auto sprite = Sprite::create(c.file);
        EXPECT_EQ(sprite->contentSize(), c.design) << "layouts do not change";
    }
    textures().setContentScale(2);
    EXPECT_TRUE(textures().get("Lost.png")->placeholder()) << "a variant alone is no picture";
    textures().clear();
    EXPECT_EQ(textures().contentScale(), 1) << "a fresh engine starts at 1";
}

// The variant covers the very pixels the plain picture covers (a shot shows the same layout).
TEST_F(ContentScaleCache, TheVariantIsDrawnWhereThePlainPictureWas) {
    int covered[2] = {};
    for (int scale : {1, 2}) {
        textures().clear();
        textures().setContentScale(scale);
        auto scene = Scene::create();
        Sprite* s = scene->addChild(Sprite::create("Bg.png"));
        s->setPosition(270, 480);
        s->setScale(3.0f);
        s->setRotation(30);
        run(std::move(scene));
        covered[scale - 1] = pixelsOf(scale == 1 ? plainColour : variantColour);
        EXPECT_EQ(pixelsOf(scale == 1 ? variantColour : plainColour), 0) << "scale " << scale;
    }
    EXPECT_GT(covered[0], 1000);
    EXPECT_NEAR(covered[1], covered[0], covered[0] / 100);
}

}  // namespace
