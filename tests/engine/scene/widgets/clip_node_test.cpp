// Clipping groups: a stencil picture with an alpha threshold, checked on a drawn shot, and a
// clipping rectangle that limits both drawing and touches.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdio>
#include <vector>

#include "engine/scene/button.h"
#include "engine/scene/clip_node.h"
#include "engine/scene/sprite.h"
#include "widget_fixture.h"

namespace {

using namespace eng;

class ClipNodeTest : public qbtest::WidgetFixture {
protected:
    ClipNodeTest() {
        options.drawFrames = true;
        options.window = {320, 568};  // half the design size: one pixel is two units
    }

    // A 200 x 100 stencil in four 50-unit columns of alpha 255, 40, 0 and 128.
    TextureRef stencilPicture() {
        const int w = 200, h = 100;
        std::vector<std::uint8_t> px(w * h * 4);
        const std::uint8_t alpha[4] = {255, 40, 0, 128};
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                std::uint8_t* p = &px[(y * w + x) * 4];
                p[0] = p[1] = p[2] = 255;
                p[3] = alpha[x / 50];
            }
        return textures().fromPixels("test-stencil", px.data(), w, h);
    }

    // The colour of the shot at a design point.
    Color4 pixel(Vec2 design) {
        SDL_Surface* s = backend().frameSurface();
        if (!s) return {};
        const Vec2 p = director().designToPixel(design);
        const auto* row = static_cast<const std::uint8_t*>(s->pixels) + static_cast<int>(p.y) * s->pitch;
        const std::uint8_t* c = row + static_cast<int>(p.x) * 4;
        return {c[0], c[1], c[2], c[3]};
    }
    static bool isContent(Color4 c) { return c.r > 200 && c.g < 80 && c.b < 80; }
};

TEST_F(ClipNodeTest, StencilShowsContentOnlyWhereItsAlphaIsAboveTheThreshold) {
    struct Case {
        const char* name;
        bool stencilElsewhere;  // a panel shown on its own that also masks (else owned)
    };
    for (const Case& c : {Case{"owned stencil", false}, Case{"panel elsewhere in the scene", true}}) {
        SCOPED_TRACE(c.name);
        layer->removeAllChildren();
        layer->addChild(ColorRect::create({0, 0, 255}));  // blue behind everything
        ClipNode* clip = nullptr;
        if (c.stencilElsewhere) {
            Sprite* panel = layer->addChild(Sprite::create(stencilPicture()));
            panel->setPosition(320, 568);
            clip = layer->addChild(ClipNode::create());
            clip->setStencil(*panel);
        } else {
            auto stencil = Sprite::create(stencilPicture());
            stencil->setPosition(320, 568);
            clip = layer->addChild(ClipNode::withStencil(std::move(stencil)));
        }
        clip->setAlphaThreshold(0.2f);
        clip->addChild(ColorRect::create({255, 0, 0}));  // red over the whole screen
        frames(1);
        const std::string path = assets->dir() + "/shot.png";
        ASSERT_TRUE(director().shot(path));
        // Columns at x 220..270 (alpha 255), 270..320 (40), 320..370 (0), 370..420 (128).
        EXPECT_TRUE(isContent(pixel({245, 568})));
        EXPECT_FALSE(isContent(pixel({295, 568}))) << "alpha 40 is below 0.2";
        EXPECT_FALSE(isContent(pixel({345, 568})));
        EXPECT_TRUE(isContent(pixel({395, 568})));
        EXPECT_FALSE(isContent(pixel({245, 700}))) << "above the stencil";
        EXPECT_EQ(pixel({100, 100}), Color4({0, 0, 255, 255})) << "outside, the scene shows as before";
    }
}

TEST_F(ClipNodeTest, RectangleLimitsDrawingAndTouches) {
    ClipNode* clip = layer->addChild(ClipNode::withRect({0, 0, 100, 50}));
    clip->setPosition(200, 300);
    clip->setScale(2);  // about its own anchor: (0, 0) for a node without size
    std::string heard;
    ButtonDef def;
    def.normal = "btn.png";  // 100 x 60, centred on the clip's corner
    def.onTouch = [&heard](Button&, TouchPhase p) { heard += p == TouchPhase::EndedInside ? 'e' : '.'; };
    clip->addChild(Button::create(def))->setPosition(50, 50);
    frames(1);
    bool clipped = false;
    for (const DrawCommand& c : director().buildDrawList().commands())
        if (c.kind == DrawCommand::Kind::PushClip) clipped = c.rect == Rect(200, 300, 200, 100);
    EXPECT_TRUE(clipped);
    tap({300, 440});  // on the button, above the clipping rectangle
    EXPECT_EQ(heard, "");
    tap({300, 390});
    EXPECT_EQ(heard, ".e");
}

}  // namespace
