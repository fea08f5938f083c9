// Skeletons: the json parses, bones come parents first, slots and attachments refer to bones and
// atlas regions that exist inside the atlas page, the skeleton has its declared size and every
// animation the game plays is there and lasts longer than zero seconds.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <set>
#include <sstream>

#include "tests/assets/pack.h"

namespace qbtest {
namespace {

// A rectangle on the atlas page, in the page's pixels. A region whose xy or size line is absent
// keeps zeros, so one without a size fails the w > 0 and h > 0 check in the test.
struct Region {
    int x = 0, y = 0, w = 0, h = 0;
};

struct Atlas {
    std::string page;
    int width = 0, height = 0;
    std::map<std::string, Region> regions;
};

// Text of nothing but blanks gives npos for both searches, so it has to return before substr.
// Stripping '\r' lets files with CRLF line ends parse like the others.
std::string trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r"), b = s.find_last_not_of(" \t\r");
    return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

// True only when both numbers were read; a blank in the format matches any run of spaces,
// including none. parseAtlas ignores the result, so a malformed pair leaves the second number at
// zero and the tests' size checks catch it.
bool readPair(const std::string& value, int& a, int& b) {
    return std::sscanf(value.c_str(), "%d , %d", &a, &b) == 2 || std::sscanf(value.c_str(), "%d,%d", &a, &b) == 2;
}

// Sorts lines by indent and colon. An unindented line without a colon is a name: the first is the
// page, each later one opens a region. An unindented "size: 512,512" describes the page, while an
// indented "size: 40, 30" describes the region opened last. Blank lines are skipped and do not
// start another page.
Atlas parseAtlas(const std::string& text) {
    Atlas a;
    std::istringstream in(text);
    std::string line, region;
    while (std::getline(in, line)) {
        if (trim(line).empty()) continue;
        // Has to look at the raw line, since trimming removes the very indent that tells a
        // region's property from the page's.
        bool indented = line[0] == ' ' || line[0] == '\t';
        std::string t = trim(line);
        auto colon = t.find(':');
        if (!indented && colon == std::string::npos) {
            if (a.page.empty()) {
                a.page = t;
            } else {
                region = t;
                a.regions[region] = Region{};
            }
            continue;
        }
        // On an indented line without a colon, colon + 1 wraps to 0, so key and value are both the
        // whole line and no pair of numbers is read from it.
        std::string key = trim(t.substr(0, colon)), value = trim(t.substr(colon + 1));
        if (!indented && key == "size") readPair(value, a.width, a.height);
        if (indented && !region.empty()) {
            if (key == "xy") readPair(value, a.regions[region].x, a.regions[region].y);
            if (key == "size") readPair(value, a.regions[region].w, a.regions[region].h);
        }
    }
    return a;
}

// Takes the largest key time over the bone and slot timelines: keys at 0, 0.5 and 1.2 give 1.2. A
// key without "time" counts as 0, and an animation that has keys only in other groups also returns
// 0.
double lastKeyTime(const nlohmann::json& anim) {
    double t = 0;
    for (const char* group : {"bones", "slots"}) {
        // The const operator[] of this json type must not be used with an absent key, so the group
        // is tested first.
        if (!anim.contains(group)) continue;
        for (const auto& [name, timelines] : anim[group].items())
            for (const auto& [kind, keys] : timelines.items())
                for (const auto& k : keys) t = std::max(t, k.value("time", 0.0));
    }
    return t;
}

TEST(AssetSkeletons, AreCompleteAndMoveInEveryNamedAnimation) {
    auto skeletons = entriesOf({"skeleton"});
    // The same total as the list in the test below: nine named files plus 1.json to 7.json.
    ASSERT_EQ(skeletons.size(), 16u);
    for (const ManifestEntry* e : skeletons) {
        // Cuts the five characters of ".json", so "Cat.json" leads to "Cat.atlas" and "Cat.png".
        std::string stem = e->name.substr(0, e->name.size() - 5);
        auto text = readFile(packDir() + "/" + e->name);
        ASSERT_TRUE(text) << e->name;
        // With exceptions turned off, bad json comes back as a discarded value, which lets the
        // next line name the file instead of the test ending in a throw.
        nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
        ASSERT_FALSE(j.is_discarded()) << e->name << " is not json";
        auto size = parseSize(e->get("size"));
        ASSERT_TRUE(size) << e->name;
        EXPECT_EQ(j["skeleton"].value("width", 0), size->first) << e->name;
        EXPECT_EQ(j["skeleton"].value("height", 0), size->second) << e->name;

        std::set<std::string> bones;
        for (const auto& b : j["bones"]) {
            // The set holds only the bones read so far, so a parent that is listed later in the
            // file counts as absent. A root bone has no "parent" and skips the check.
            if (b.contains("parent")) {
                EXPECT_TRUE(bones.count(b["parent"])) << e->name << ": bone before its parent";
            }
            bones.insert(b["name"].get<std::string>());
        }
        EXPECT_GE(bones.size(), 3u) << e->name;

        auto atlasText = readFile(packDir() + "/" + stem + ".atlas");
        ASSERT_TRUE(atlasText) << stem << ".atlas";
        Atlas atlas = parseAtlas(*atlasText);
        EXPECT_EQ(atlas.page, stem + ".png") << e->name;
        auto page = pngInfo(readFile(packDir() + "/" + atlas.page).value_or(""));
        ASSERT_TRUE(page) << atlas.page;
        EXPECT_EQ(std::make_pair(page->width, page->height), std::make_pair(atlas.width, atlas.height)) << atlas.page;
        for (const auto& [name, r] : atlas.regions) {
            // A region may touch the far edge: on a page 512 wide, x = 500 with w = 12 passes and
            // w = 13 fails.
            EXPECT_TRUE(r.w > 0 && r.h > 0 && r.x >= 0 && r.y >= 0 && r.x + r.w <= atlas.width &&
                        r.y + r.h <= atlas.height)
                << e->name << ": region " << name << " outside its page";
        }
        for (const auto& s : j["slots"]) EXPECT_TRUE(bones.count(s["bone"])) << e->name << ": slot on no bone";
        for (const auto& [slot, attachments] : j["skins"]["default"].items())
            for (const auto& [name, att] : attachments.items()) {
                // An attachment's "path" overrides its name when looking up the region; without
                // one the name itself must be a region.
                std::string region = att.value("path", name);
                EXPECT_TRUE(atlas.regions.count(region)) << e->name << ": no atlas region " << region;
                EXPECT_GT(att.value("width", 0.0), 0) << e->name << ": " << name;
            }

        std::istringstream names(e->get("anims"));
        std::string anim;
        // Names are split at commas and not trimmed, so a space after a comma becomes part of the
        // name looked up.
        while (std::getline(names, anim, ',')) {
            ASSERT_TRUE(j["animations"].contains(anim)) << e->name << " lacks animation " << anim;
            EXPECT_GT(lastKeyTime(j["animations"][anim]), 0) << e->name << ": " << anim << " lasts 0 s";
        }
    }
}

// The animations each scene plays: greetings and loops of the window characters, the germs'
// flight, the climbing monkey's moves.
TEST(AssetSkeletons, OfferTheAnimationsTheScenesPlay) {
    struct Want {
        const char* file;
        std::vector<std::string> anims;
    } wants[] = {
        {"Elephant.json", {"Jumping", "Happy"}}, {"Hippo.json", {"Hello", "Happy"}},  {"Monkey .json", {"Jump", "Happy"}},
        {"Pig.json", {"Jumping", "Happy"}},      {"Rabbit.json", {"Blink", "Hello"}}, {"Raccoon.json", {"Jumping", "Happy"}},
        {"Cat.json", {"Normal", "Happy"}},       {"Princess.json", {"Normal"}},       {"Monkey_1.json", {"Normal", "Jump", "Drop"}},
    };
    std::vector<Want> all(std::begin(wants), std::end(wants));
    // A null file name marks a numbered skeleton; the loop below turns these seven entries into
    // 1.json to 7.json.
    for (int k = 1; k <= 7; ++k) all.push_back({nullptr, {"Normal"}});
    int germ = 0;
    for (auto& w : all) {
        std::string file = w.file ? w.file : std::to_string(++germ) + ".json";
        // A missing file is read as "{}", which has no "animations", and malformed text is no
        // object, so either one fails on the next line with its file name.
        nlohmann::json j = nlohmann::json::parse(readFile(packDir() + "/" + file).value_or("{}"), nullptr, false);
        ASSERT_TRUE(j.is_object() && j.contains("animations")) << file;
        for (const auto& a : w.anims) EXPECT_TRUE(j["animations"].contains(a)) << file << " lacks " << a;
    }
}

}  // namespace
}  // namespace qbtest
