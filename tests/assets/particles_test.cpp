// Particle files: property lists with the keys the emitter reads, the duration the manifest
// declares (bursts end by themselves, streams that the game stops run forever) and a texture that
// is either a picture of the pack or embedded base64 of a gzip-compressed PNG.
#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <map>

#include "tests/assets/pack.h"

namespace qbtest {
namespace {

std::map<std::string, std::string> plistValues(const tinyxml2::XMLElement* dict) {
    std::map<std::string, std::string> out;
    for (const auto* k = dict->FirstChildElement("key"); k; k = k->NextSiblingElement("key")) {
        const auto* v = k->NextSiblingElement();
        if (v && v->GetText()) out[k->GetText() ? k->GetText() : ""] = v->GetText();
        else if (v) out[k->GetText() ? k->GetText() : ""] = "";
    }
    return out;
}

TEST(AssetParticles, HaveTheEmitterKeysDurationAndTexture) {
    const char* required[] = {"emitterType", "maxParticles", "duration", "particleLifespan", "angle",
                              "angleVariance", "startParticleSize", "finishParticleSize", "startColorRed",
                              "startColorGreen", "startColorBlue", "startColorAlpha", "finishColorAlpha",
                              "blendFuncSource", "blendFuncDestination", "textureFileName"};
    std::vector<const ManifestEntry*> particles;
    for (const auto& e : sourceManifest().entries)
        if (e.templ != "outline" && e.name.size() > 6 && e.name.compare(e.name.size() - 6, 6, ".plist") == 0)
            particles.push_back(&e);
    ASSERT_FALSE(particles.empty());
    int embedded = 0, named = 0;
    for (const ManifestEntry* e : particles) {
        tinyxml2::XMLDocument doc;
        ASSERT_EQ(doc.LoadFile((packDir() + "/" + e->name).c_str()), tinyxml2::XML_SUCCESS) << e->name;
        const auto* dict = doc.FirstChildElement("plist") ? doc.FirstChildElement("plist")->FirstChildElement("dict")
                                                          : nullptr;
        ASSERT_NE(dict, nullptr) << e->name;
        auto v = plistValues(dict);
        for (const char* key : required) EXPECT_TRUE(v.count(key)) << e->name << " lacks " << key;
        double duration = std::stod(v["duration"]);
        EXPECT_TRUE(duration == -1 || duration > 0) << e->name;
        if (e->has("duration")) {
            EXPECT_DOUBLE_EQ(duration, std::stod(e->get("duration"))) << e->name;
        }
        EXPECT_GT(std::stod(v["maxParticles"]), 0) << e->name;
        EXPECT_GT(std::stod(v["particleLifespan"]), 0) << e->name;
        if (v.count("textureImageData")) {
            auto gz = base64Decode(v["textureImageData"]);
            ASSERT_TRUE(gz) << e->name;
            auto png = gunzip(*gz);
            ASSERT_TRUE(png) << e->name << ": embedded texture is not gzip";
            EXPECT_TRUE(pngInfo(*png)) << e->name << ": embedded texture is not a PNG";
            ++embedded;
        } else {
            ++named;
        }
        // the named picture exists either way, for readers that skip embedded data
        EXPECT_TRUE(pngInfo(readFile(packDir() + "/" + v["textureFileName"]).value_or("")))
            << e->name << " names a missing texture " << v["textureFileName"];
    }
    EXPECT_GT(embedded, 0);
    EXPECT_GT(named, 0);
}

// Bursts that the game waits for (it removes them after their duration) must end; emitters the
// game stops itself may run on.
TEST(AssetParticles, BurstsEndAndStoppedStreamsRunOn) {
    struct Rule {
        const char* name;
        bool endless;
    } rules[] = {{"PhaseCompleteParticle.plist", false}, {"Tool_Complete.plist", false},
                 {"Music_Drum_Notes_1.plist", false},    {"C1V_Floor_Particls.plist", false},
                 {"TJM_Leaf_Particle.plist", false},     {"RP_Fire_Particle.plist", true},
                 {"Cooking_Oil_Bubble.plist", true},     {"Cooking_Smoke_Particle.plist", true},
                 {"Music_Notes_1.plist", true},          {"Spread_Particle.plist", true},
                 {"VO_Fire_Particle.plist", true},       {"Cooking_Liquid_Particle.plist", true}};
    for (const auto& r : rules) {
        const ManifestEntry* e = sourceManifest().find(r.name);
        ASSERT_NE(e, nullptr) << r.name;
        double d = std::stod(e->get("duration", "0"));
        if (r.endless) EXPECT_EQ(d, -1) << r.name;
        else EXPECT_GT(d, 0) << r.name;
    }
}

// Bursts that should read as coloured confetti, stars or sparks blend normally, so that they keep
// their colour on a light sky or a pastel room (added to it they wash out to cream); only glows
// on dark backgrounds add up. The balloon burst is made of solid pieces.
TEST(AssetParticles, ColouredBurstsBlendNormallyGlowsAdd) {
    struct Rule {
        const char* name;
        bool additive;
    } rules[] = {{"Balloon_Pop_Blast.plist", false},     {"PhaseCompleteParticle.plist", false},
                 {"Tool_Complete.plist", false},         {"PlayParticle.plist", false},
                 {"ABCD_Popit_Click.plist", false},      {"TPV_Tap_Particls.plist", false},
                 {"SE_Egg_Broken_Particle.plist", false}, {"Bomb_Blast_Particle.plist", false},
                 {"DC_Particle.plist", false},           {"Trophy_Particle.plist", false},
                 {"RP_Fire_Particle.plist", true},       {"Fire_Cracker_Blast.plist", true},
                 {"VO_Fire_Particle.plist", true}};
    for (const auto& r : rules) {
        tinyxml2::XMLDocument doc;
        ASSERT_EQ(doc.LoadFile((packDir() + "/" + r.name).c_str()), tinyxml2::XML_SUCCESS) << r.name;
        auto v = plistValues(doc.FirstChildElement("plist")->FirstChildElement("dict"));
        EXPECT_EQ(v["blendFuncSource"], "770") << r.name;
        EXPECT_EQ(v["blendFuncDestination"], r.additive ? "1" : "771") << r.name;
    }
    tinyxml2::XMLDocument doc;
    ASSERT_EQ(doc.LoadFile((packDir() + "/Balloon_Pop_Blast.plist").c_str()), tinyxml2::XML_SUCCESS);
    auto v = plistValues(doc.FirstChildElement("plist")->FirstChildElement("dict"));
    auto png = gunzip(base64Decode(v["textureImageData"]).value_or(""));
    ASSERT_TRUE(png && pngInfo(*png));
    EXPECT_EQ(v["textureFileName"], "FX_Confetti.png");
}

}  // namespace
}  // namespace qbtest
