// SDL_mixer on the dummy driver: real mp3, wav and ogg files decode and play, channels are
// added as effects overlap, the effects volume reaches every sounding channel, and a device
// that cannot open leaves a silent audio that still works.
//
// The fixtures are tiny tones made with:
//   sox -n -r 8000 -c 1 -b 8 tone.wav synth 0.2 sine 440 vol 0.5
//   sox -n -r 16000 -c 1 -b 16 t.wav synth 0.3 sine 660 vol 0.5
//   lame --quiet -b 8 -m m t.wav "short beep.mp3" && oggenc -Q -q 0 -o tone.ogg t.wav
#include "engine/backend/sdl/mixer_audio.h"

#include <set>

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include "media_test_helpers.h"

namespace {

using eng::MixerAudio;
using eng::SoundId;
using media_test::LogCapture;
using media_test::SoundAssets;
using media_test::TraceCapture;

class Mixer : public testing::Test {
protected:
    void SetUp() override {
        eng::resetLogOnce();
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    }

    SoundAssets assets;
};

TEST_F(Mixer, PlaysMp3WavAndOggAsEffectsAndAsMusic) {
    MixerAudio audio;
    ASSERT_TRUE(audio.deviceOpen());
    LogCapture log;
    for (const char* file : {"short beep.mp3", "tone.wav", "tone.ogg"}) {
        SCOPED_TRACE(file);
        audio.preloadEffect(file);
        const SoundId id = audio.playEffect(file, true);
        EXPECT_TRUE(audio.isPlaying(id));
        audio.stopEffect(id);
        EXPECT_FALSE(audio.isPlaying(id));

        audio.playMusic(file, true);
        EXPECT_TRUE(audio.musicPlaying());
        audio.stopMusic();
        EXPECT_FALSE(audio.musicPlaying());
    }
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
}

TEST_F(Mixer, AnUndecodableFileIsSilentLoggedOnceAndStillGetsAnId) {
    MixerAudio audio;
    LogCapture log;
    const SoundId first = audio.playEffect("broken.wav", true);
    const SoundId second = audio.playEffect("broken.wav");
    audio.playMusic("broken.wav", true);
    EXPECT_NE(first, 0u);
    EXPECT_NE(second, first);
    EXPECT_FALSE(audio.isPlaying(first));
    EXPECT_FALSE(audio.musicPlaying());
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.count("SOUND: "), 1);
}

// Preloading decodes on a thread of its own; each sound still plays when asked, at once, and a
// broken one is logged once, whether it was done decoding or not.
TEST_F(Mixer, PreloadedEffectsPlayWhenAskedAndABrokenOneIsLoggedOnce) {
    for (bool settle : {false, true}) {
        SCOPED_TRACE(settle ? "decoded before playing" : "played at once");
        eng::resetLogOnce();
        MixerAudio audio;
        ASSERT_TRUE(audio.deviceOpen());
        LogCapture log;
        const char* files[] = {"short beep.mp3", "tone.wav", "tone.ogg", "broken.wav", "missing.mp3"};
        for (const char* file : files) audio.preloadEffect(file);
        if (settle) {
            SDL_Delay(200);
            audio.update(0.1f);
        }
        for (const char* file : files) {
            const SoundId id = audio.playEffect(file, true);
            EXPECT_NE(id, 0u);
            EXPECT_EQ(audio.isPlaying(id), std::string(file).find("tone") == 0 || std::string(file) == "short beep.mp3")
                << file;
        }
        EXPECT_EQ(log.count("SOUND: cannot decode \"broken.wav\""), 1);
        EXPECT_EQ(log.count("SOUND: cannot find \"missing.mp3\""), 1);
        EXPECT_EQ(log.lines.size(), 2u);
    }
    // Preloaded and never played: let go with the audio (the sanitizers see a leak otherwise).
    MixerAudio audio;
    for (const char* file : {"short beep.mp3", "tone.wav", "tone.ogg"}) audio.preloadEffect(file);
}

TEST_F(Mixer, AddsChannelsAsEffectsOverlapAndSetsTheVolumeOfEverySoundingOne) {
    MixerAudio audio;
    ASSERT_TRUE(audio.deviceOpen());
    std::vector<SoundId> ids;
    for (int i = 0; i < 20; ++i) ids.push_back(audio.playEffect("tone.wav", true));
    audio.setEffectsVolume(0.5f);  // for the 20 sounding effects and the 20 that follow
    for (int i = 0; i < 20; ++i) ids.push_back(audio.playEffect("tone.ogg", true));

    for (const SoundId id : ids) EXPECT_TRUE(audio.isPlaying(id)) << id;
    int sounding = 0;
    for (int ch = 0; ch < Mix_AllocateChannels(-1); ++ch) {
        if (!Mix_Playing(ch)) continue;
        ++sounding;
        EXPECT_EQ(Mix_Volume(ch, -1), MIX_MAX_VOLUME / 2) << "channel " << ch;
    }
    EXPECT_EQ(sounding, 40);
}

TEST_F(Mixer, WithoutADeviceItIsSilentButStillHandsOutIdsAndTraces) {
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    LogCapture log;
    TraceCapture trace;
    MixerAudio audio;
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    EXPECT_FALSE(audio.deviceOpen());
    EXPECT_EQ(log.count("SOUND: "), 1);
    EXPECT_EQ(log.lines.size(), 1u);

    const SoundId id = audio.playEffect("tone.wav", true);
    EXPECT_NE(id, 0u);
    EXPECT_TRUE(audio.isPlaying(id)) << "counts as sounding, as on the recording audio";
    audio.stopEffect(id);
    EXPECT_FALSE(audio.isPlaying(id));
    audio.setEffectsVolume(2);
    EXPECT_EQ(audio.effectsVolume(), 1);
    ASSERT_EQ(trace.events.size(), 3u);
    EXPECT_EQ(trace.events[0]["ev"], "sound");
    EXPECT_EQ(trace.events[1]["ev"], "stop-sound");
    EXPECT_EQ(trace.events[2]["ev"], "volume");
}

}  // namespace
