// Sounds of the pack, decoded through SDL_mixer as the game plays them: each opens and lasts as
// long as its manifest entry declares, starts at once, sits at the pack's one loudness without
// clipping, is its own sound unless the manifest says otherwise, and the music loops seamlessly.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>

#include "tests/assets/audio.h"
#include "tests/assets/pack.h"

namespace qbtest {
namespace {

// The pack's loudness (tools/assetgen/dsp.py levels every sound to it) and how far a decoded file
// may stray from it; no decoded sample may come near full scale.
constexpr double kTargetDb = -16.0;
constexpr double kLoudnessBandDb = 1.5;
constexpr double kMaxPeakDb = -0.5;
// A sample below this counts as silence when measuring how soon a sound starts and ends.
constexpr double kSilenceDb = -50.0;

bool isSound(const ManifestEntry& e) {
    auto dot = e.name.rfind('.');
    std::string ext = dot == std::string::npos ? "" : e.name.substr(dot);
    return ext == ".mp3" || ext == ".wav" || ext == ".ogg";
}

std::vector<const ManifestEntry*> soundEntries() {
    std::vector<const ManifestEntry*> out;
    for (const auto& e : sourceManifest().entries)
        if (isSound(e)) out.push_back(&e);
    return out;
}

// Every sound decoded once for the whole program.
const Pcm* decoded(const std::string& name) {
    static std::map<std::string, std::optional<Pcm>> cache;
    auto it = cache.find(name);
    if (it == cache.end()) {
        std::string error;
        it = cache.emplace(name, decodeSound(packDir() + "/" + name, &error)).first;
        if (!it->second) ADD_FAILURE() << name << ": " << error;
    }
    return it->second ? &*it->second : nullptr;
}

TEST(AssetSounds, OpenAndLastAsDeclared) {
    auto sounds = soundEntries();
    ASSERT_FALSE(sounds.empty());
    for (const ManifestEntry* e : sounds) {
        const Pcm* pcm = decoded(e->name);
        ASSERT_NE(pcm, nullptr) << e->name;
        double seconds = pcm->seconds();
        if (e->has("dur")) {
            double want = std::stod(e->get("dur"));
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
TEST(AssetSounds, LengthsTheGameRelies) {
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

// A sound follows the tap at once: at most 30 ms before it is heard (the decoder's padding
// included), and a spoken word leaves at most 150 ms of silence after itself.
TEST(AssetSounds, StartAtOnceAndSpokenWordsEndClean) {
    for (const ManifestEntry* e : soundEntries()) {
        const Pcm* pcm = decoded(e->name);
        ASSERT_NE(pcm, nullptr);
        EXPECT_LE(leadingSilence(*pcm, kSilenceDb), 0.030) << e->name;
        if (e->templ == "voice" && !e->has("loop")) {
            EXPECT_LE(trailingSilence(*pcm, kSilenceDb), 0.150) << e->name;
        }
    }
}

TEST(AssetSounds, OneLoudnessAndNoClipping) {
    for (const ManifestEntry* e : soundEntries()) {
        const Pcm* pcm = decoded(e->name);
        ASSERT_NE(pcm, nullptr);
        EXPECT_NEAR(loudnessDb(*pcm), kTargetDb, kLoudnessBandDb) << e->name;
        EXPECT_LE(peakDb(*pcm), kMaxPeakDb) << e->name;
    }
}

// Two sound files are the same bytes only when the manifest says one is the very sound of the
// other (same=NAME); a file that says so must be exactly that sound.
TEST(AssetSounds, EachFileItsOwnSoundUnlessDeclaredOne) {
    std::map<std::string, std::string> root;  // declared groups, joined through same=
    std::function<std::string(const std::string&)> find = [&](const std::string& n) {
        auto it = root.find(n);
        if (it == root.end() || it->second == n) return n;
        return it->second = find(it->second);
    };
    std::map<std::string, std::vector<std::string>> byBytes;
    for (const ManifestEntry* e : soundEntries()) {
        auto bytes = readFile(packDir() + "/" + e->name);
        ASSERT_TRUE(bytes) << e->name;
        byBytes[*bytes].push_back(e->name);
        std::string other = e->get("same");
        if (other.empty()) continue;
        const ManifestEntry* target = sourceManifest().find(other);
        ASSERT_TRUE(target && isSound(*target)) << e->name << " is declared the same as " << other << ", no sound";
        EXPECT_EQ(readFile(packDir() + "/" + other), bytes) << e->name << " is declared the same sound as " << other;
        root[find(e->name)] = find(other);
    }
    for (const auto& [bytes, names] : byBytes)
        for (size_t k = 1; k < names.size(); ++k)
            EXPECT_EQ(find(names[k]), find(names[0]))
                << names[0] << " and " << names[k] << " are the same file; declare same= or make each its own sound";
}

// The music loops: the game plays it over and over, so the end must run straight into the start
// with no silence, fade, click or cut-off at the join. The loop is a whole number of bars, so the
// join is a bar line of the tune: measured on the decoded file, the level of the 20 ms and of the
// beat on either side of it must match one of the tune's own bar lines within 1.5 dB.
TEST(AssetSounds, MusicLoopJoinsWithoutASeam) {
    const ManifestEntry* e = sourceManifest().find("MainBgSound.mp3");
    ASSERT_NE(e, nullptr);
    const Pcm* pcm = decoded(e->name);
    ASSERT_NE(pcm, nullptr);
    const auto& x = pcm->samples;
    // exactly the declared length: padding left by the encoder would sound as a gap every loop
    ASSERT_NEAR(pcm->seconds(), std::stod(e->get("dur")), 0.001);
    const double beatS = 60.0 / std::stod(e->get("bpm", "96"));
    const double bars = pcm->seconds() / (4 * beatS);
    ASSERT_NEAR(bars, std::round(bars), 0.001) << "the loop is not a whole number of bars";
    ASSERT_GE(bars, 2.0);

    const size_t n = x.size(), bar = n / static_cast<size_t>(std::round(bars));
    const size_t beat = bar / 4, edge = static_cast<size_t>(0.02 * pcm->rate);
    // levels just before and after position `at` of the looping tune, wrapping round its end
    auto around = [&](size_t at) {
        auto level = [&](size_t from, size_t count) {
            double sum = 0.0;
            for (size_t k = 0; k < count; ++k) sum += static_cast<double>(x[(from + k) % n]) * x[(from + k) % n];
            return 10.0 * std::log10(std::max(sum / static_cast<double>(count), 1e-20));
        };
        return std::array<double, 4>{level(at + n - edge, edge), level(at, edge), level(at + n - beat, beat),
                                     level(at, beat)};
    };
    const auto join = around(0);
    double closest = 1e9;
    for (size_t line = bar; line + bar / 2 < n; line += bar) {
        const auto other = around(line);
        double worst = 0.0;
        for (size_t k = 0; k < join.size(); ++k) worst = std::max(worst, std::fabs(join[k] - other[k]));
        closest = std::min(closest, worst);
    }
    EXPECT_LE(closest, 1.5) << "at the join: " << join[0] << " dB before, " << join[1] << " dB after (20 ms); "
                            << join[2] << " / " << join[3] << " dB (a beat)";
    // no click: the step from the last sample to the first is like the steps around it
    double stepSum = 0.0;
    for (size_t k = n - edge; k + 1 < n; ++k) stepSum += std::fabs(x[k + 1] - x[k]);
    for (size_t k = 0; k + 1 < edge; ++k) stepSum += std::fabs(x[k + 1] - x[k]);
    EXPECT_LE(std::fabs(x.front() - x.back()), 4.0 * stepSum / (2.0 * edge - 2.0) + 1e-4);
}

// The sounds the instruments and animals make are what they are: a guitar string rings at its
// note, the drum thumps low and dies away, the cow moos low and steady (a clear pitch, not noise),
// and a bubble's pitch rises as it bursts.
TEST(AssetSounds, InstrumentsAndCallsSoundLikeThemselves) {
    auto at = [](const Pcm& p, double s) { return static_cast<size_t>(s * p.rate); };
    struct Note {
        const char* name;
        double hz;
    } notes[] = {{"Tune_Note_1.mp3", 261.63}, {"Tune_Note_2.mp3", 329.63}, {"Tune_Note_3.mp3", 392.00},
                 {"Tune_Note_4.mp3", 523.25}};
    for (const auto& n : notes) {
        const Pcm* p = decoded(n.name);
        ASSERT_NE(p, nullptr);
        Pitch f = pitchOf(*p, at(*p, 0.1), at(*p, 0.1), 100, 1000);
        EXPECT_NEAR(1200.0 * std::log2(f.hz / n.hz), 0.0, 15.0) << n.name << " rings at " << f.hz << " Hz";
        EXPECT_GE(f.clarity, 0.9) << n.name;
    }
    struct Low {
        const char* name;
        double from, lowHz, highHz, clarity;
    } lows[] = {{"Musical_Drum_Sfx.mp3", 0.08, 60, 200, 0.8},
                {"Animal_Sound_Voice_7.mp3", 0.5, 80, 200, 0.7},
                {"Anumal_7_SFX.mp3", 0.5, 80, 200, 0.7}};
    for (const auto& l : lows) {
        const Pcm* p = decoded(l.name);
        ASSERT_NE(p, nullptr);
        Pitch f = pitchOf(*p, at(*p, l.from), at(*p, 0.08), 50, 400);
        EXPECT_GE(f.hz, l.lowHz) << l.name;
        EXPECT_LE(f.hz, l.highHz) << l.name;
        EXPECT_GE(f.clarity, l.clarity) << l.name;
    }
    const Pcm* drum = decoded("Musical_Drum_Sfx.mp3");
    ASSERT_NE(drum, nullptr);
    EXPECT_LE(rmsDb(*drum, drum->samples.size() - at(*drum, 0.1), at(*drum, 0.1)), rmsDb(*drum, 0, at(*drum, 0.1)) - 20.0)
        << "a drum dies away";
    for (const char* name : {"Button_Press.mp3", "Pop_Blast_2.mp3"}) {
        const Pcm* p = decoded(name);
        ASSERT_NE(p, nullptr);
        Pitch early = pitchOf(*p, at(*p, 0.008), at(*p, 0.012), 150, 3000);
        Pitch late = pitchOf(*p, at(*p, 0.04), at(*p, 0.012), 150, 3000);
        EXPECT_GT(late.hz, early.hz * 1.3) << name << " rises from " << early.hz << " to " << late.hz << " Hz";
    }
}

}  // namespace
}  // namespace qbtest
