// Fonts: TrueType files that SDL_ttf opens, each with its licence text beside it.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include "tests/assets/pack.h"

namespace qbtest {
namespace {

// Checks the pack's three fonts one by one: the first four bytes, then opening at size 40 with a
// positive height, then the licence file beside it.
TEST(AssetFonts, OpenAndCarryTheirLicence) {
    ASSERT_EQ(TTF_Init(), 0);
    auto fonts = entriesOf({"font"});
    ASSERT_EQ(fonts.size(), 3u);
    for (const ManifestEntry* e : fonts) {
        std::string path = packDir() + "/" + e->name;
        auto bytes = readFile(path).value_or("");
        ASSERT_GE(bytes.size(), 4u) << e->name;
        // The length 4 is explicit because the signature contains zero bytes that would otherwise
        // end the string.
        EXPECT_TRUE(bytes.compare(0, 4, std::string("\0\1\0\0", 4)) == 0 || bytes.compare(0, 4, "true") == 0)
            << e->name << " is not TrueType";
        TTF_Font* f = TTF_OpenFont(path.c_str(), 40);
        ASSERT_NE(f, nullptr) << e->name << ": " << TTF_GetError();
        EXPECT_GT(TTF_FontHeight(f), 0);
        TTF_CloseFont(f);
        // Dropping four characters removes the ".ttf" ending.
        auto licence = readFile(packDir() + "/" + e->name.substr(0, e->name.size() - 4) + ".LICENSE.txt").value_or("");
        EXPECT_NE(licence.find("Open Font License"), std::string::npos) << e->name << " has no licence text";
    }
    TTF_Quit();
}

}  // namespace
}  // namespace qbtest
