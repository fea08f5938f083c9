// Sounds of the pack: each opens in SDL_mixer (mp3, ogg and wav alike) and lasts as long as its
// manifest entry declares: exactly `dur` seconds for effects and music, at most `maxdur` for words.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include "tests/assets/pack.h"

namespace qbtest {
namespace {

class AssetSounds : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        ok = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
        Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
        ok = ok && Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0;
    }
    static void TearDownTestSuite() {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    static bool ok;
};
bool AssetSounds::ok = false;

TEST_F(AssetSounds, OpenAndLastAsDeclared) {
    ASSERT_TRUE(ok) << Mix_GetError();
    int freq = 0, channels = 0;
    Uint16 format = 0;
    ASSERT_NE(Mix_QuerySpec(&freq, &format, &channels), 0);
    const double bytesPerSecond = freq * channels * (SDL_AUDIO_BITSIZE(format) / 8.0);
    std::vector<const ManifestEntry*> sounds;
    for (const auto& e : sourceManifest().entries) {
        auto dot = e.name.rfind('.');
        std::string ext = dot == std::string::npos ? "" : e.name.substr(dot);
        if (ext == ".mp3" || ext == ".wav" || ext == ".ogg") sounds.push_back(&e);
    }
    ASSERT_FALSE(sounds.empty());
    for (const ManifestEntry* e : sounds) {
        std::string path = packDir() + "/" + e->name;
        Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
        ASSERT_NE(chunk, nullptr) << e->name << ": " << Mix_GetError();
        double seconds = chunk->alen / bytesPerSecond;
        Mix_FreeChunk(chunk);
        if (e->has("dur")) {
            double want = std::stod(e->get("dur"));
            // mp3 frames pad the end by a few hundredths of a second
            EXPECT_NEAR(seconds, want, 0.06 + want * 0.03) << e->name;
        } else if (e->has("maxdur")) {
            EXPECT_GT(seconds, 0.1) << e->name;
            EXPECT_LE(seconds, std::stod(e->get("maxdur"))) << e->name;
        } else {
            EXPECT_NE(e->templ, "sfx") << e->name << " declares no length";
            EXPECT_GT(seconds, 0.0) << e->name;
        }
    }
}

// What the game relies on: the ring fits its 1.8 s cycle, the spinner whirr restarts after 8.02 s,
// the vehicles drive for at least 2.2 s, the music is a loop of about a minute.
TEST_F(AssetSounds, LengthsTheGameRelies) {
    struct Rule {
        const char* name;
        double atLeast, atMost;
    } rules[] = {
        {"New_Phone_Ring.mp3", 0.5, 1.5}, {"Fidgetspinner_SFX.mp3", 7.5, 8.1}, {"Spinner_SFX.mp3", 7.5, 8.1},
        {"MainBgSound.mp3", 45, 90},      {"Nail_Filer.mp3", 0.05, 0.2},      {"move_06.mp3", 0.1, 0.55},
    };
    for (const auto& r : rules) {
        const ManifestEntry* e = sourceManifest().find(r.name);
        ASSERT_NE(e, nullptr) << r.name;
        double d = std::stod(e->get("dur", "0"));
        EXPECT_GE(d, r.atLeast) << r.name;
        EXPECT_LE(d, r.atMost) << r.name;
    }
    for (int k = 1; k <= 9; ++k) {
        const ManifestEntry* e = sourceManifest().find("VO_Vehical_" + std::to_string(k) + "_SFX.mp3");
        ASSERT_NE(e, nullptr);
        EXPECT_GE(std::stod(e->get("dur", "0")), 2.2) << e->name;
    }
}

}  // namespace
}  // namespace qbtest
