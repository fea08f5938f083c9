// What the game may rely on from any audio: ids, stops, missing files, volumes and the trace,
// checked on both the recording audio and SDL_mixer (on the dummy driver), plus how long the
// recording audio lets an effect sound.
#include "engine/media/audio.h"

#include <cmath>
#include <memory>
#include <set>

#include <gtest/gtest.h>

#include "engine/backend/sdl/mixer_audio.h"
#include "engine/media/recording_audio.h"
#include "media_test_helpers.h"

namespace {

using eng::Audio;
using eng::MixerAudio;
using eng::RecordingAudio;
using eng::SoundId;
using media_test::LogCapture;
using media_test::SoundAssets;
using media_test::TraceCapture;
using nlohmann::json;

// Runs one set of checks against two audio implementations through their common interface, then
// adds checks that need both at once or only the recording one. Each parameterized test gets a new
// audio object from the factory and drives it by calls and by update(), which moves time on
// without waiting. Results are read back from the object itself, from captured log lines or from
// captured trace events, so a capture has to exist before the calls it is meant to see.
enum class Kind { Recording, Mixer };

std::unique_ptr<Audio> makeAudio(Kind kind) {
    if (kind == Kind::Recording) return std::make_unique<RecordingAudio>();
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);  // never a real sound card in a test
    return std::make_unique<MixerAudio>();
}

class EveryAudio : public testing::TestWithParam<Kind> {
protected:
    void SetUp() override {
        // The missing-file test runs once for each kind with the same file name and expects a line
        // each time, so what was logged before must be forgotten between tests.
        eng::resetLogOnce();
        audio = makeAudio(GetParam());
        // The cast gives null for the recording audio, which has no device to check. For the
        // mixer, a failed assertion here keeps the test body from running.
        if (auto* mixer = dynamic_cast<MixerAudio*>(audio.get())) {
            ASSERT_TRUE(mixer->deviceOpen());
        }
    }

    // Declared before the audio so that it is destroyed after it: members go in reverse order, and
    // the files outlast the object that plays them.
    SoundAssets assets;
    std::unique_ptr<Audio> audio;
};

TEST_P(EveryAudio, StoppingAnUnknownOrFinishedIdTouchesNothingElse) {
    // Both effects loop, so neither can run out by itself and a change in isPlaying() comes from a
    // stop.
    const SoundId kept = audio->playEffect("tone.wav", true);
    const SoundId stopped = audio->playEffect("tone.ogg", true);
    audio->stopEffect(stopped);
    ASSERT_TRUE(audio->isPlaying(kept));
    ASSERT_FALSE(audio->isPlaying(stopped));

    // Zero is never given out as an id, the second has already been stopped, and the third lies
    // far from the one kept.
    for (const SoundId other : {SoundId{0}, stopped, kept + 1000}) audio->stopEffect(other);
    audio->update(1.0f / 60);
    EXPECT_TRUE(audio->isPlaying(kept));
    EXPECT_FALSE(audio->isPlaying(stopped));

    audio->stopAllEffects();
    EXPECT_FALSE(audio->isPlaying(kept));
}

TEST_P(EveryAudio, AMissingFileIsSilentLoggedOnceAndStillGetsIds) {
    LogCapture log;
    const std::string name = "no such sound.mp3";
    audio->preloadEffect(name);
    const SoundId first = audio->playEffect(name);
    const SoundId second = audio->playEffect(name, true);
    audio->playMusic(name, true);

    EXPECT_NE(first, 0u);
    EXPECT_NE(second, 0u);
    EXPECT_NE(first, second);
    EXPECT_FALSE(audio->isPlaying(first));
    EXPECT_FALSE(audio->isPlaying(second));
    // Four calls, covering preload, effect and music, share this single line; any other line
    // logged meanwhile would fail the test too.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.count("SOUND: "), 1);
    EXPECT_NE(log.lines[0].find(name), std::string::npos) << log.lines[0];
}

TEST_P(EveryAudio, ALoopingEffectPlaysUntilStopped) {
    const SoundId id = audio->playEffect("short beep.mp3", true);
    for (int frame = 0; frame < 600; ++frame) audio->update(1.0f / 60);  // ten seconds
    EXPECT_TRUE(audio->isPlaying(id));
    audio->stopEffect(id);
    EXPECT_FALSE(audio->isPlaying(id));
}

TEST_P(EveryAudio, TracesEveryCallWithItsFields) {
    TraceCapture trace;
    audio->preloadMusic("tone.ogg");  // preloads are not traced
    audio->preloadEffect("tone.wav");
    const SoundId loop = audio->playEffect("tone.wav", true);
    const SoundId once = audio->playEffect("short beep.mp3");
    audio->stopEffect(loop);
    audio->stopAllEffects();
    audio->playMusic("tone.ogg", true);
    // As a double, 0.05f is about 0.0500000007 and not equal to the 0.05 expected below, so the
    // trace has to carry the short decimal rather than the widened float.
    audio->setMusicVolume(0.05f);
    audio->setEffectsVolume(0.001f);

    const std::vector<json> expected = {
        {{"ev", "sound"}, {"file", "tone.wav"}, {"id", loop}, {"loop", true}},
        {{"ev", "sound"}, {"file", "short beep.mp3"}, {"id", once}, {"loop", false}},
        {{"ev", "stop-sound"}, {"id", loop}},
        {{"ev", "stop-all-sounds"}},
        {{"ev", "music"}, {"file", "tone.ogg"}, {"loop", true}},
        {{"ev", "volume"}, {"what", "music"}, {"value", 0.05}},
        {{"ev", "volume"}, {"what", "effects"}, {"value", 0.001}},
    };
    EXPECT_EQ(trace.events, expected);
}

TEST_P(EveryAudio, VolumesAreClampedToZeroToOne) {
    // NaN compares false with everything, so a clamp made of plain comparisons can let it through;
    // here it must become 0. The kept values are all exact in binary, which allows exact
    // comparison.
    const struct {
        float asked, kept;
    } cases[] = {{-1, 0}, {0, 0}, {0.25f, 0.25f}, {1, 1}, {7, 1}, {NAN, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asked);
        TraceCapture trace;
        audio->setMusicVolume(c.asked);
        audio->setEffectsVolume(c.asked);
        EXPECT_EQ(audio->musicVolume(), c.kept);
        EXPECT_EQ(audio->effectsVolume(), c.kept);
        // Two events are due even when nothing changes: asking for 0 after -1 leaves the volume at
        // 0 and is still traced.
        ASSERT_EQ(trace.events.size(), 2u);
        EXPECT_EQ(trace.events[0]["value"], c.kept);
        EXPECT_EQ(trace.events[1]["value"], c.kept);
    }
}

INSTANTIATE_TEST_SUITE_P(Audio, EveryAudio, testing::Values(Kind::Recording, Kind::Mixer),
                         [](const auto& info) {
                             // Used as the end of each test's name in place of an index;
                             // googletest accepts only letters, digits and underscores here.
                             return info.param == Kind::Recording ? "Recording" : "Mixer";
                         });

TEST(AudioIds, AreUniqueAndNeverZeroAcrossBothImplementations) {
    SoundAssets assets;
    LogCapture quiet;
    std::unique_ptr<Audio> both[] = {makeAudio(Kind::Recording), makeAudio(Kind::Mixer)};
    std::set<SoundId> seen;
    int plays = 0;
    // Gives 40 x 2 x 2 = 160 ids. Taking turns between the two objects would expose separate
    // counters, which would repeat each other's numbers, and missing files must use up ids as
    // well.
    for (int round = 0; round < 40; ++round) {
        for (auto& a : both) {
            for (const char* file : {"tone.wav", "missing.wav"}) {
                const SoundId id = a->playEffect(file, round % 2 == 0);
                EXPECT_NE(id, 0u);
                seen.insert(id);
                ++plays;
            }
        }
    }
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(plays));
}

TEST(RecordingAudio, AOneShotEffectSoundsForItsNominalLength) {
    SoundAssets assets;
    RecordingAudio audio;
    audio.setEffectLength("tone.ogg", 3.0f);
    audio.setEffectsVolume(0.5f);
    const SoundId shortOne = audio.playEffect("tone.wav");
    const SoundId longOne = audio.playEffect("tone.ogg");

    audio.update(RecordingAudio::kNominalEffectSeconds * 0.9f);
    EXPECT_TRUE(audio.isPlaying(shortOne));
    // Brings the total to 1.1 nominal lengths, just past the end of the short effect.
    audio.update(RecordingAudio::kNominalEffectSeconds * 0.2f);
    EXPECT_FALSE(audio.isPlaying(shortOne));
    EXPECT_TRUE(audio.isPlaying(longOne));
    // The total is now 1.1 nominal lengths plus 2 s. For the long effect to outlast the step
    // before and end by this one, the nominal length must lie between about 0.91 and 2.73 s;
    // changing the constant beyond that breaks this test.
    audio.update(2.0f);
    EXPECT_FALSE(audio.isPlaying(longOne));

    audio.stopEffect(shortOne);  // finished already: not counted as stopped
    // The record outlives the sound, so an effect that has finished can still be looked up by its
    // id.
    const RecordingAudio::Effect* e = audio.effect(shortOne);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->file, "tone.wav");
    EXPECT_FALSE(e->loop);
    EXPECT_FALSE(e->stopped);
    EXPECT_FALSE(e->missing);
    EXPECT_EQ(e->volume, 0.5f);
}

TEST(RecordingAudio, RecordsStopsPreloadsAndMusic) {
    SoundAssets assets;
    RecordingAudio audio;
    audio.preloadEffect("tone.wav");
    // The repeat must not add a second entry to the list compared below.
    audio.preloadEffect("tone.wav");
    audio.preloadMusic("tone.ogg");
    audio.playMusic("tone.ogg", true);
    const SoundId a = audio.playEffect("tone.wav", true);
    const SoundId b = audio.playEffect("tone.wav", true);
    audio.stopEffect(a);
    audio.stopAllEffects();

    EXPECT_EQ(audio.preloadedEffects(), std::vector<std::string>{"tone.wav"});
    EXPECT_EQ(audio.preloadedMusic(), std::vector<std::string>{"tone.ogg"});
    EXPECT_EQ(audio.countPlayed("tone.wav"), 2);
    EXPECT_TRUE(audio.effect(a)->stopped);
    EXPECT_TRUE(audio.effect(b)->stopped);
    // Counts calls, not sounds: stopEffect() adds nothing to it.
    EXPECT_EQ(audio.stopAllCount(), 1);
    EXPECT_EQ(audio.musicFile(), "tone.ogg");
    EXPECT_TRUE(audio.musicLoop());
    // Stopping all effects came after the music started and must leave it playing.
    EXPECT_TRUE(audio.musicPlaying());
    audio.stopMusic();
    EXPECT_FALSE(audio.musicPlaying());
}

}  // namespace
