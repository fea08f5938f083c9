// The picture store of the SDL backends: pictures decoded ahead on worker threads give the
// same pixels as pictures decoded when loaded, whichever way the game reaches them (drawn at
// once, released before their decoding ends, or handed to a renderer when ready), and each
// picture's pixels go once a renderer holds its texture.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "engine/backend/sdl/sdl_images.h"
#include "engine/core/log.h"
#include "tests/support/temp_assets.h"

namespace {

using eng::Decoding;
using eng::SdlImages;

struct Picture {
    std::string name;
    int width, height;
    eng::Color4 color;
};

const Picture kPictures[] = {
    {"wide.png", 300, 40, {250, 10, 10, 255}},
    {"tall.png", 20, 500, {10, 250, 10, 128}},
    {"small.png", 3, 3, {10, 10, 250, 0}},
    {"square.png", 256, 256, {90, 90, 90, 255}},
};

std::vector<std::uint8_t> pixelsOf(SDL_Surface* s) {
    std::vector<std::uint8_t> out;
    if (!s) return out;
    for (int y = 0; y < s->h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch;
        out.insert(out.end(), row, row + s->w * 4);
    }
    return out;
}

class SdlImagesTest : public ::testing::Test {
protected:
    qbtest::TempAssets assets;
    void SetUp() override {
        eng::setLogToStderr(false);
        for (const Picture& p : kPictures) assets.picture(p.name, p.width, p.height, p.color);
        assets.file("broken.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x10\0\0\0\x10\x08\x06\0\0\0", 29));
    }
    void TearDown() override { eng::setLogToStderr(true); }
    std::string path(const std::string& name) const { return assets.dir() + "/" + name; }
};

TEST_F(SdlImagesTest, PicturesDecodedAheadHaveThePixelsOfPicturesDecodedWhenLoaded) {
    SdlImages atLoad(Decoding::AtLoad, true);
    // Each way a decoded-ahead picture is reached: drawn at once, or handed over when ready.
    for (const bool drawnAtOnce : {true, false}) {
        SCOPED_TRACE(drawnAtOnce ? "drawn at once" : "handed over when ready");
        SdlImages ahead(Decoding::Ahead);
        std::vector<int> ids;
        for (const Picture& p : kPictures) {
            const eng::ImageInfo info = ahead.loadImage(path(p.name));
            ASSERT_NE(info.id, 0) << p.name;
            EXPECT_EQ(info.width, p.width);  // from the header, before any decoding
            EXPECT_EQ(info.height, p.height);
            ids.push_back(info.id);
        }
        if (!drawnAtOnce) {
            std::vector<int> taken;
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
            while (taken.size() < ids.size() && std::chrono::steady_clock::now() < deadline) {
                ahead.takeReady(taken, ids.size());
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            std::sort(taken.begin(), taken.end());
            EXPECT_EQ(taken, ids);  // each once
            std::vector<int> again;
            ahead.takeReady(again, ids.size());
            EXPECT_TRUE(again.empty());
        }
        for (std::size_t i = 0; i < ids.size(); ++i) {
            const eng::ImageInfo want = atLoad.loadImage(path(kPictures[i].name));
            EXPECT_EQ(pixelsOf(ahead.surface(ids[i])), pixelsOf(atLoad.surface(want.id))) << kPictures[i].name;
            EXPECT_TRUE(ahead.ready(ids[i]));
        }
    }
}

TEST_F(SdlImagesTest, ABrokenPictureDecodedAheadShowsThePlaceholderAtItsSize) {
    SdlImages ahead(Decoding::Ahead);
    const eng::ImageInfo info = ahead.loadImage(path("broken.png"));
    ASSERT_NE(info.id, 0);
    EXPECT_EQ(info.width, 16);
    SDL_Surface* s = ahead.surface(info.id);
    ASSERT_NE(s, nullptr);  // the pattern, stretched over the size given out
    EXPECT_LT(s->w, 16);
}

TEST_F(SdlImagesTest, PicturesReleasedBeforeTheirDecodingEndsAreLetGo) {
    // The sanitizer's leak check holds the pixels of a dropped picture to account.
    SdlImages ahead(Decoding::Ahead);
    for (int round = 0; round < 20; ++round) {
        std::vector<int> ids;
        for (const Picture& p : kPictures) ids.push_back(ahead.loadImage(path(p.name)).id);
        for (int id : ids) ahead.release(id);
        for (int id : ids) {
            EXPECT_FALSE(ahead.alive(id));
            EXPECT_EQ(ahead.surface(id), nullptr);
        }
    }
    const eng::ImageInfo kept = ahead.loadImage(path("square.png"));
    EXPECT_NE(ahead.surface(kept.id), nullptr);  // the workers still serve the next ones
}

TEST_F(SdlImagesTest, PixelsGoOnceTheTextureHoldsThemAndComeBackIfAskedFor) {
    for (const Decoding way : {Decoding::AtLoad, Decoding::Lazy, Decoding::Ahead}) {
        SdlImages images(way);
        const eng::ImageInfo info = images.loadImage(path("square.png"));
        const std::vector<std::uint8_t> pixels = pixelsOf(images.surface(info.id));
        ASSERT_EQ(pixels.size(), 256u * 256u * 4u);
        EXPECT_GE(images.surfaceBytes(), pixels.size());
        images.uploaded(info.id);
        EXPECT_EQ(images.surfaceBytes(), 0u);  // held once: by the texture
        EXPECT_EQ(pixelsOf(images.surface(info.id)), pixels);  // decoded again from the file
        // Asked for again ahead (a picture moving between atlas pages): the workers decode it,
        // and once ready its pixels are there without waiting.
        images.uploaded(info.id);
        images.decodeAgain(info.id);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!images.ready(info.id) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        EXPECT_EQ(pixelsOf(images.surface(info.id)), pixels);
        EXPECT_FALSE(images.broken(info.id));
    }
    SdlImages keeping(Decoding::AtLoad, true);
    const eng::ImageInfo info = keeping.loadImage(path("square.png"));
    keeping.uploaded(info.id);
    EXPECT_GT(keeping.surfaceBytes(), 0u);
}

}  // namespace

// Text rendered at a content scale has its pixels times the scale but the design size it has at
// scale 1, measured without drawing it: one line, lines, a last newline, bold, aligned, wrapped.
TEST(SdlImagesText, TextAtAScaleKeepsItsSizeAtOne) {
    const char* root = std::getenv("QB_ASSETS");
    ASSERT_NE(root, nullptr) << "the tests run with QB_ASSETS set";
    SdlImages images(Decoding::Lazy);
    struct Case {
        const char* text;
        float size;
        bool bold;
        eng::TextAlign align;
        float wrap;
    };
    const Case cases[] = {
        {"12:01", 50, false, eng::TextAlign::Centre, 0},     {"Score : 0", 37.4f, true, eng::TextAlign::Centre, 0},
        {"two\nlines here", 30, false, eng::TextAlign::Left, 0}, {"a last newline\n", 24, false, eng::TextAlign::Right, 0},
        {"\n\nafter blank lines", 20, true, eng::TextAlign::Left, 0},
        {"a long sentence that wraps onto lines", 28, false, eng::TextAlign::Centre, 160},
    };
    for (const char* fontFile : {"Toadler.ttf", "MilkyNice.ttf"})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(fontFile) + ": " + c.text);
            eng::TextSpec label;
            label.fontPath = std::string(root) + "/" + fontFile;
            label.text = c.text;
            label.size = c.size;
            label.bold = c.bold;
            label.align = c.align;
            label.wrapWidth = c.wrap;
            const eng::ImageInfo one = images.renderText(label);
            ASSERT_NE(one.id, 0);
            int w = 0, h = 0;
            ASSERT_TRUE(images.textSize(label, w, h));
            EXPECT_EQ(w, one.width);
            EXPECT_EQ(h, one.height);
            label.scale = 2;
            const eng::ImageInfo two = images.renderText(label);
            ASSERT_NE(two.id, 0);
            EXPECT_EQ(two.design.width, static_cast<float>(one.width));
            EXPECT_EQ(two.design.height, static_cast<float>(one.height));
            EXPECT_NEAR(two.width, 2 * one.width, 0.05 * one.width + 4);
            EXPECT_NEAR(two.height, 2 * one.height, 0.05 * one.height + 4);
            images.release(one.id);
            images.release(two.id);
        }
}
