// Every asset name the game's sources quote is in the pack's manifest: a name typed in code but
// missing from the pack fails here, before anyone notices a silent placeholder on screen.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/assets/pack.h"
#include "tests/assets/source_names.h"

namespace qbtest {
namespace {

namespace fs = std::filesystem;

TEST(SourceNames, LiteralsAndPatternsAreFound) {
    // The sample hides quoted names in both kinds of comment and puts a lone double quote in a
    // character literal; if the scanner mishandled any of them, the literals after it would come
    // out wrong.
    auto lits = stringLiterals(
        "// \"Ignored.png\" in a comment\n"
        "play(\"Pop_Blast_%d.mp3\"); /* \"Nope.png\" */ char q = '\"';\n"
        "auto s = \"Sparkle _4.mp3\"; auto t = \"a\\\"b.png\"; auto e = \".png\";\n");
    // The bare ".png" belongs here, since the scanner returns every literal and it is
    // looksLikeAssetName that turns it down.
    std::vector<std::string> want = {"Pop_Blast_%d.mp3", "Sparkle _4.mp3", "a\"b.png", ".png"};
    EXPECT_EQ(lits, want);
    EXPECT_TRUE(looksLikeAssetName("Monkey .json"));
    EXPECT_FALSE(looksLikeAssetName(".png"));
    EXPECT_FALSE(looksLikeAssetName("LD_Loading_"));
    std::vector<std::string> files = {"Pop_Blast_1.mp3", "1.json", "RT_PuzzlePart_3_12.png", "Sparkle _4.mp3"};
    // "Sparkle_4.mp3" fails because the space in the real name counts, and "Pop_Item_%d.png" fails
    // because no file fits it.
    struct Case {
        const char* name;
        bool found;
    } cases[] = {{"Pop_Blast_%d.mp3", true},     {"%d.json", true},           {"RT_PuzzlePart_%d_%d.png", true},
                 {"Sparkle _4.mp3", true},       {"Sparkle_4.mp3", false},   {"Pop_Blast_%02d.mp3", true},
                 {"Pop_Item_%d.png", false},     {"%s%d.png", true}};
    for (const auto& c : cases) EXPECT_EQ(nameInPack(c.name, files), c.found) << c.name;
}

// Gathers all the missing names before the one expectation, so a single run lists each of them
// with its source file.
TEST(SourceNames, EveryQuotedAssetNameIsInTheManifest) {
    const Manifest& m = sourceManifest();
    // Stops here when the manifest has an error, as the names would otherwise be compared with an
    // unreliable list.
    ASSERT_EQ(m.error, "");
    auto files = m.producedFiles();
    std::vector<std::string> missing;
    int scanned = 0;
    for (const char* folder : {"app", "screens", "overlay", "common", "host", "activities"}) {
        fs::path root = fs::path(sourceDir()) / folder;
        std::error_code ec;
        if (!fs::is_directory(root, ec)) continue;  // that part of the game is not written yet
        // A default-constructed iterator is the end mark, and a folder that cannot be opened
        // yields the same value, so the loop then does nothing.
        for (auto it = fs::recursive_directory_iterator(root, ec); it != fs::recursive_directory_iterator(); ++it) {
            auto ext = it->path().extension().string();
            if (!it->is_regular_file() || (ext != ".cpp" && ext != ".h" && ext != ".hpp" && ext != ".cc")) continue;
            ++scanned;
            for (const auto& lit : stringLiterals(readFile(it->path().string()).value_or("")))
                if (looksLikeAssetName(lit) && !nameInPack(lit, files))
                    missing.push_back(fs::relative(it->path(), sourceDir()).string() + ": \"" + lit + "\"");
        }
    }
    std::string list;
    for (const auto& s : missing) list += "\n  " + s;
    EXPECT_TRUE(missing.empty()) << "asset names not in assets/manifest:" << list;
    // Puts the number of scanned sources into the test report; no expectation depends on it.
    RecordProperty("sources_scanned", scanned);
}

}  // namespace
}  // namespace qbtest
