// Pictures that cannot be shown as they are: sizes read from headers before any decoding, the
// largest picture decoded, and placeholders of the declared size for the ones that fail.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/media/picture_header.h"
#include "engine/media/placeholder.h"
#include "engine/media/texture.h"
#include "engine/scene/sprite.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/temp_assets.h"

namespace {

using namespace eng;
using qbtest::pngClaiming;

// A JPEG up to its frame header, after an application block: h x w in the frame header.
std::string jpegClaiming(unsigned w, unsigned h) {
    // The literals are built with explicit lengths because they hold zero bytes, at which a plain
    // C string would end.
    std::string j("\xFF\xD8", 2);
    // 18 bytes: the two-byte marker, then a segment whose length field 0x0010 counts itself and
    // its payload, 16 in all. A reader has to step over it by that length to reach the frame
    // header.
    j += std::string("\xFF\xE0\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00", 18);
    // The length 0x0011 is 17: two bytes for itself, one for the sample precision of 8 bits, four
    // for the sides and ten for the components.
    j += std::string("\xFF\xC0\x00\x11\x08", 5);
    // Height comes before width, each high byte first: 640 x 480 becomes 01 E0 02 80. Only the low
    // 16 bits of a side survive.
    j += {static_cast<char>(h >> 8), static_cast<char>(h), static_cast<char>(w >> 8), static_cast<char>(w)};
    // Three components of three bytes each, after their count.
    j += std::string("\x03\x01\x22\x00\x02\x11\x01\x03\x11\x01", 10);
    return j;
}

PictureHeader headerOf(const std::string& bytes) {
    return readPictureHeader(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

TEST(PictureHeaders, SizesComeFromTheHeaderAndBigOnesAreRefused) {
    struct Case {
        const char* what;
        std::string bytes;
        PictureKind kind;
        int width, height;
        const char* refusal;  // "" when it may be decoded
    };
    // Kept for the case cut to 20 bytes, which in a PNG ends after the width, just before the
    // height. The JPEG cut to 22 bytes keeps the 20 before the frame header and its two marker
    // bytes, but no size.
    const std::string png = pngClaiming(40, 30);
    const Case cases[] = {
        {"a PNG", png, PictureKind::Png, 40, 30, ""},
        {"the largest", pngClaiming(4096, 4096), PictureKind::Png, 4096, 4096, ""},
        {"a side too many", pngClaiming(4097, 16), PictureKind::Png, 4097, 16, "4097x16 is above 4096x4096"},
        {"10000 x 10000", pngClaiming(10000, 10000), PictureKind::Png, 10000, 10000, "10000x10000 is above"},
        {"beyond the format", pngClaiming(0x80000000u, 1), PictureKind::Unknown, 0, 0, "not a PNG or JPEG"},
        {"a zero side", pngClaiming(0, 5), PictureKind::Unknown, 0, 0, "not a PNG or JPEG"},
        {"cut short", png.substr(0, 20), PictureKind::Unknown, 0, 0, "not a PNG or JPEG"},
        {"a JPEG", jpegClaiming(640, 480), PictureKind::Jpeg, 640, 480, ""},
        {"a huge JPEG", jpegClaiming(20000, 20000), PictureKind::Jpeg, 20000, 20000, "20000x20000 is above"},
        {"a JPEG cut before its frame", jpegClaiming(640, 480).substr(0, 22), PictureKind::Unknown, 0, 0, "not a"},
        {"text", "not a picture at all", PictureKind::Unknown, 0, 0, "not a PNG or JPEG"},
        {"nothing", "", PictureKind::Unknown, 0, 0, "not a PNG or JPEG"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PictureHeader h = headerOf(c.bytes);
        EXPECT_EQ(h.kind, c.kind);
        EXPECT_EQ(h.width, c.width);
        EXPECT_EQ(h.height, c.height);
        const std::string refusal = pictureRefusal(h);
        // An empty expectation needs its own branch, since searching for "" succeeds in every
        // string and would let a refusal pass.
        if (*c.refusal == '\0') {
            EXPECT_EQ(refusal, "");
        } else {
            EXPECT_NE(refusal.find(c.refusal), std::string::npos) << refusal;
        }
    }
}

TEST(PictureSizes, TheIndexGivesEachPictureItsDeclaredSize) {
    // Two lines are good. The blank line is not counted as bad, which leaves five: no height, a
    // zero side, a side of 99999, no name, and letters for numbers. The carriage returns after the
    // header and the first entry must not end up in the name looked up below.
    PictureSizes sizes;
    int bad = 0;
    ASSERT_TRUE(parsePictureSizes("quillabee-picture-sizes 1\r\n860x1500 LD_BG.png\r\n64x64 Sparkle _4.png\n"
                                  "\n12x Broken.png\n0x5 Zero.png\n99999x1 Wide.png\n10x10\nAxB C.png\n",
                                  sizes, bad));
    EXPECT_EQ(sizes.size(), 2u);
    EXPECT_EQ(sizes.at("LD_BG.png"), Size(860, 1500));
    EXPECT_EQ(sizes.at("Sparkle _4.png"), Size(64, 64)) << "names may hold spaces";
    EXPECT_EQ(bad, 5);
    // The map still holds two entries here, so a failed parse has to empty it as well as return
    // false.
    EXPECT_FALSE(parsePictureSizes("860x1500 LD_BG.png\n", sizes, bad)) << "no header: not an index";
    EXPECT_TRUE(sizes.empty());
}

// The cases share one folder with an index of declared sizes.
class Placeholders : public qbtest::EngineFixture {
protected:
    std::unique_ptr<qbtest::TempAssets> assets;

    void SetUp() override {
        EngineFixture::SetUp();
        assets = std::make_unique<qbtest::TempAssets>();
        textures().clear();
        // Text.png is left out on purpose, to reach the fallback size, and the last line is the
        // one bad line that the log must report.
        assets->file(kPictureSizesFile, "quillabee-picture-sizes 1\n120x80 Gone.png\n300x200 Huge.png\n"
                                        "540x960 Cut.png\n60x40 Real.png\nnot a line\n");
        assets->file("Huge.png", pngClaiming(10000, 10000));
        assets->file("Text.png", "not a picture at all");
        // A whole screen's worth, by its header; the pixels are missing.
        assets->file("Cut.png", pngClaiming(540, 960));
        assets->picture("Real.png", 60, 40);
    }
    void TearDown() override {
        // The engine goes down first, while the folder its textures came from still exists.
        EngineFixture::TearDown();
        assets.reset();
    }
    // Counts lines, not occurrences: a line holding the fragment twice adds one.
    int linesWith(const std::string& fragment) const {
        int n = 0;
        for (const auto& l : logLines()) n += l.find(fragment) != std::string::npos;
        return n;
    }
    // Pixels of the frame drawn now that show the placeholder's magenta.
    int magentaPixels() {
        backend().present(director().buildDrawList());
        SDL_Surface* s = backend().frameSurface();
        int n = 0;
        // Every fourth pixel in both directions is sampled, so the count is about a sixteenth of
        // the area covered.
        for (int y = 0; y < s->h; y += 4)
            for (int x = 0; x < s->w; x += 4) {
                const auto* p = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch + x * 4;
                // Bounds instead of one exact colour: strong red and blue with little green.
                n += p[0] > 200 && p[1] < 80 && p[2] > 170;
            }
        return n;
    }
};

TEST_F(Placeholders, APictureThatCannotBeLoadedTakesItsDeclaredSize) {
    struct Case {
        const char* file;
        Size size;
        const char* line;  // the one log line
    };
    const Size fallback(kFallbackPlaceholderSide, kFallbackPlaceholderSide);
    // Huge.png is refused by its header, yet takes the 300x200 of the index and not its own
    // 10000x10000. A name that leads out of the folder is reported as missing.
    const Case cases[] = {
        {"Gone.png", {120, 80}, "IMAGE: \"Gone.png\": missing; a 120x80 placeholder shows instead"},
        {"Huge.png", {300, 200}, "IMAGE: \"Huge.png\": 10000x10000 is above 4096x4096; a 300x200 placeholder"},
        {"Text.png", fallback, "IMAGE: \"Text.png\": not a PNG or JPEG picture; a 64x64 placeholder shows instead "
                               "(no declared size)"},
        {"../Out.png", fallback, "IMAGE: \"../Out.png\": missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const TextureRef t = textures().get(c.file);
        ASSERT_TRUE(t);
        EXPECT_TRUE(t->placeholder());
        EXPECT_EQ(t->size(), c.size);
        EXPECT_EQ(t->name(), c.file);
        EXPECT_EQ(textures().get(c.file), t) << "cached like any picture";
        // The placeholder is in the cache by now, but has() must still answer for a real picture.
        EXPECT_FALSE(textures().has(c.file));
        EXPECT_EQ(linesWith(c.line), 1);
        // Looks for the quoted name alone, so a differently worded second line, from the repeated
        // get() or from has(), would fail here too.
        EXPECT_EQ(linesWith(std::string("\"") + c.file + "\""), 1) << "one line only";
    }
    EXPECT_EQ(linesWith("IMAGE: picture-sizes.txt: skipped 1 bad line"), 1);
    const TextureRef real = textures().get("Real.png");
    ASSERT_TRUE(real);
    EXPECT_FALSE(real->placeholder());
    EXPECT_EQ(real->size(), Size(60, 40));
    EXPECT_TRUE(textures().has("Real.png"));
}

// Drawn, a placeholder shows its pattern; a picture whose header reads but whose pixels do not
// (decoded only when a frame is drawn) shows the same pattern at its header's size.
TEST_F(Placeholders, PlaceholdersAreDrawnVisibly) {
    for (const char* file : {"Gone.png", "Cut.png"}) {
        SCOPED_TRACE(file);
        auto scene = Scene::create();
        Sprite* s = scene->addChild(Sprite::create(file));
        s->setPosition(270, 480);
        // Gone.png is declared as 120x80, so four times that gives 480x320 design units; Cut.png
        // is 540x960 already.
        s->setScale(file[0] == 'G' ? 4.0f : 1.0f);
        run(std::move(scene));
        EXPECT_EQ(magentaPixels() > 100, true);
    }
    // Checked after the drawing, since the missing pixels are not noticed before a frame needs
    // them.
    EXPECT_EQ(linesWith("Cut.png\" cannot be decoded; a placeholder shows instead"), 1);
}

}  // namespace
