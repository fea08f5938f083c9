// The manifest grammar: families, lists, quotes and the mistakes that must be refused.
#include <gtest/gtest.h>

#include "tests/assets/manifest.h"

namespace qbtest {
namespace {

TEST(ManifestReader, ExpandsFamiliesListsAndQuotes) {
    Manifest m = parseManifest(
        "# comment\n"
        "\n"
        "A_%d.png letter i=1..3 size=10x20 char=x|y|z colour={i}\n"
        "\"Sparkle _4.mp3\" sfx dur=0.8 label=\"Well done\"\n"
        "B_%d_%d.png tile i=1..2 j=1..2 part={j} pic={i} n=a|b|c|d\n"
        "C_%d.png t i=5..6 v=p|q\n");
    ASSERT_EQ(m.error, "");
    ASSERT_EQ(m.entries.size(), 10u);
    EXPECT_EQ(m.entries[0].name, "A_1.png");
    EXPECT_EQ(m.entries[2].get("char"), "z");
    EXPECT_EQ(m.entries[2].get("colour"), "3");
    EXPECT_EQ(m.entries[3].name, "Sparkle _4.mp3");
    EXPECT_EQ(m.entries[3].get("label"), "Well done");
    EXPECT_EQ(m.entries[5].name, "B_1_2.png");  // i outer, j inner
    EXPECT_EQ(m.entries[5].get("part"), "2");
    EXPECT_EQ(m.entries[6].get("pic"), "2");
    EXPECT_EQ(m.entries[6].get("n"), "c");  // a list as long as the family goes by position
    EXPECT_EQ(m.entries[9].get("v"), "q");  // a list as long as the i range goes by i
    EXPECT_EQ(parseSize(m.entries[0].get("size")), std::make_pair(10, 20));
}

TEST(ManifestReader, RefusesBrokenLines) {
    const char* cases[] = {
        "A.png",                          // no template
        "A_%d.png t",                     // hole without range
        "A.png t i=1..2",                 // range without hole
        "A_%d.png t i=3..1",              // empty range
        "A_%d.png t i=1..3 c=a|b",        // list of the wrong length
        "A.png t size",                   // not key=value
        "A.png t x=1 x=2",                // key twice
        "\"A.png t",                      // unclosed quote
        "A.png t\nA.png t",               // same name twice
    };
    for (const char* text : cases) EXPECT_NE(parseManifest(text).error, "") << text;
}

TEST(ManifestReader, SkeletonsAndFontsNameTheirCompanionFiles) {
    Manifest m = parseManifest("\"Monkey .json\" skeleton\nToadler.ttf font\nX.plist particle\n");
    ASSERT_EQ(m.error, "");
    std::vector<std::string> want = {"Monkey .json", "Monkey .atlas", "Monkey .png", "Toadler.ttf",
                                     "Toadler.LICENSE.txt", "X.plist"};
    EXPECT_EQ(m.producedFiles(), want);
}

}  // namespace
}  // namespace qbtest
