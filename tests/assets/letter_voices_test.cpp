// The 26 letter voices of the alphabet board each say their letter's name.
//
// Two checks, both through espeak-ng, the speech synthesiser the pack is made with:
// - transcription: espeak-ng's phonemes for the text of each manifest entry are the letter's name
//   as written in the table below (so "ay" read as "eye", or "eff" spelled out as E-F-F, fail);
// - the audio: each decoded file is compared (mel cepstra, time-warped) with espeak-ng saying all
//   26 names afresh in the entry's voice; it must be nearest to its own letter's reading, and
//   close to it. This catches a file made from other text, swapped or copied files, and trimming
//   that cuts into the word; it is not a listener's judgement of how the synthesiser pronounces
//   a name.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "tests/assets/audio.h"
#include "tests/assets/pack.h"

namespace qbtest {
namespace {

// espeak-ng's phonemes for the names of the letters A..Z (American English, the stressed syllable
// after the ', a secondary stress after the ,).
constexpr const char* kLetterNames[26] = {
    "'eI",  "b'i:",  "s'i:",  "d'i:",  "'i:",  "'Ef",  "dZ'i:", "'eItS", "'aI",  "dZ'eI",       "k'eI", "'El",  "'Em",
    "'En",  "'oU",   "p'i:",  "kj'u:", "'A@",  "'Es",  "t'i:",  "j'u:",  "v'i:", "d'Vb@Lj,u:", "'Eks", "w'aI", "z'i:"};

std::string trimmed(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r\n"), b = s.find_last_not_of(" \t\r\n");
    return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

const ManifestEntry* letterEntry(int k) {
    return sourceManifest().find("Alphabet_" + std::to_string(k + 1) + ".mp3");
}

class LetterVoices : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/qb-letters-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_dir = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }
    std::string m_dir;
};

TEST_F(LetterVoices, TextIsTranscribedAsTheLettersName) {
    for (int k = 0; k < 26; ++k) {
        ASSERT_NE(letterEntry(k), nullptr) << "letter " << k + 1;
        const ManifestEntry& e = *letterEntry(k);
        ASSERT_EQ(e.templ, "voice") << e.name;
        auto phonemes = captureOutput({"espeak-ng", "-q", "-x", "-v", e.get("voice", "en-us+f3"), e.get("text")});
        ASSERT_TRUE(phonemes) << "espeak-ng did not run";
        EXPECT_EQ(trimmed(*phonemes), kLetterNames[k]) << e.name << " (" << static_cast<char>('A' + k) << ") from "
                                                       << e.get("text");
    }
}

TEST_F(LetterVoices, EachFileSoundsNearestToItsOwnLettersName) {
    std::vector<std::vector<Frame>> refs(26), files(26);
    for (int k = 0; k < 26; ++k) {
        ASSERT_NE(letterEntry(k), nullptr) << "letter " << k + 1;
        const ManifestEntry& e = *letterEntry(k);
        const std::string wav = m_dir + "/" + std::to_string(k) + ".wav";
        ASSERT_TRUE(captureOutput({"espeak-ng", "-v", e.get("voice", "en-us+f3"), "-p", e.get("pitch", "60"), "-s",
                                   e.get("speed", "140"), "-w", wav, std::string("[[") + kLetterNames[k] + "]]"}))
            << "espeak-ng did not run";
        std::string error;
        auto ref = decodeSound(wav, &error);
        ASSERT_TRUE(ref) << error;
        refs[k] = cepstra(*ref);
        auto file = decodeSound(packDir() + "/" + e.name, &error);
        ASSERT_TRUE(file) << e.name << ": " << error;
        files[k] = cepstra(*file);
    }
    for (int k = 0; k < 26; ++k) {
        std::ostringstream table;
        int nearest = 0;
        double best = 1e300;
        for (int r = 0; r < 26; ++r) {
            const double d = dtwDistance(files[k], refs[r]);
            table << static_cast<char>('A' + r) << "=" << d << " ";
            if (d < best) best = d, nearest = r;
        }
        EXPECT_EQ(nearest, k) << letterEntry(k)->name << " sounds like " << static_cast<char>('A' + nearest)
                              << ", not " << static_cast<char>('A' + k) << "; distances: " << table.str();
        // the same reading comes back within about 3 after trimming, levelling and mp3; a name said
        // another way (spelled out, another word) lies 4 or more from every reading
        EXPECT_LE(dtwDistance(files[k], refs[k]), 4.0) << letterEntry(k)->name << "; distances: " << table.str();
    }
}

}  // namespace
}  // namespace qbtest
