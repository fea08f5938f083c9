// The picture cache's memory count: what it holds, and what is left once unused pictures go.
#include <gtest/gtest.h>

#include <vector>

#include "engine/media/texture.h"
#include "tests/support/engine_fixture.h"

namespace {

using namespace eng;

class TextureMemory : public qbtest::EngineFixture {};

TEST_F(TextureMemory, CountsFourBytesAPixelOfWhatIsHeld) {
    TextureCache& cache = textures();
    // Empties the cache first, because the totals below are exact and would also count pictures
    // already loaded.
    cache.clear();
    const std::vector<std::uint8_t> pixels(64 * 32 * 4, 200);
    TextureRef big = cache.fromPixels("big", pixels.data(), 64, 32);
    TextureRef small = cache.fromPixels("small", pixels.data(), 8, 4);
    ASSERT_TRUE(big && small);
    EXPECT_EQ(cache.bytes(), (64u * 32u + 8u * 4u) * 4u);
    EXPECT_EQ(cache.fromPixels("big", pixels.data(), 64, 32), big) << "a second get counts nothing more";
    EXPECT_EQ(cache.bytes(), (64u * 32u + 8u * 4u) * 4u);

    // Only big's handle goes. The purge can then drop its 64 * 32 * 4 = 8192 bytes, while small is
    // still held and keeps its 8 * 4 * 4 = 128.
    big.reset();
    cache.purgeUnused();
    EXPECT_EQ(cache.bytes(), 8u * 4u * 4u);
}

}  // namespace
