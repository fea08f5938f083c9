// An Audio that plays nothing and remembers every call, for tests and headless runs (and the
// built-in audio until a backend installs one).
//
// How long an effect "sounds": a looping effect until it is stopped; a one-shot effect for its
// nominal length (kNominalEffectSeconds, or what setEffectLength says for that file) of update()
// time after it was played, or until it is stopped. Time only passes through update(), so a
// test's virtual clock decides. A file that is not in the asset folder is silent (logged once):
// it gets an id and is recorded, but never counts as playing, as with a real device.
// Limits: the history keeps the last kHistoryLimit effects, so endless runs stay bounded.
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/media/audio.h"

namespace eng {

class RecordingAudio final : public Audio {
public:
    /// Seconds of update() time a one-shot effect counts as playing.
    static constexpr float kNominalEffectSeconds = 1.0f;
    /// Most effects the history keeps (oldest dropped first).
    static constexpr std::size_t kHistoryLimit = 4096;

    /// One playEffect call.
    struct Effect {
        SoundId id = 0;
        std::string file;
        bool loop = false;
        float volume = 1;      // the effects volume when it was played
        bool missing = false;  // the file was not found: silent
        bool stopped = false;  // stopEffect/stopAllEffects ended it while it was sounding
    };

    void preloadMusic(const std::string& file) override;
    void playMusic(const std::string& file, bool loop) override;
    void stopMusic() override;
    void setMusicVolume(float volume) override;
    float musicVolume() const override { return m_musicVolume; }

    void preloadEffect(const std::string& file) override;
    SoundId playEffect(const std::string& file, bool loop = false) override;
    void stopEffect(SoundId id) override;
    void stopAllEffects() override;
    void setEffectsVolume(float volume) override;
    float effectsVolume() const override { return m_effectsVolume; }
    bool isPlaying(SoundId id) const override;
    void update(float dt) override;

    /// Played effects, oldest first.
    const std::deque<Effect>& effects() const { return m_effects; }
    /// The effect with this id while it is in the history; nullptr otherwise.
    const Effect* effect(SoundId id) const;
    /// The most recent effect; nullptr when none was played.
    const Effect* lastEffect() const;
    /// How many times `file` was played (within the history).
    int countPlayed(const std::string& file) const;
    /// Names preloaded, in first-preload order, each once.
    const std::vector<std::string>& preloadedEffects() const { return m_preloadedEffects; }
    const std::vector<std::string>& preloadedMusic() const { return m_preloadedMusic; }
    int stopAllCount() const { return m_stopAllCount; }

    /// The last music asked for ("" before any), whether it loops, whether it still plays.
    const std::string& musicFile() const { return m_musicFile; }
    bool musicLoop() const { return m_musicLoop; }
    bool musicPlaying() const { return m_musicPlaying; }

    /// Makes one-shot plays of `file` sound for `seconds` of update() time (tests of long voices).
    void setEffectLength(const std::string& file, float seconds);

    /// Forgets history, preloads and sounding effects; volumes and effect lengths stay.
    void clear();

private:
    struct Sounding {
        SoundId id;
        float left;  // seconds of update() time; ignored for loops
        bool loop;
    };

    bool fileFound(const std::string& file);
    static void remember(std::vector<std::string>& list, const std::string& file);

    std::deque<Effect> m_effects;
    std::vector<Sounding> m_sounding;
    std::vector<std::string> m_preloadedEffects;
    std::vector<std::string> m_preloadedMusic;
    std::unordered_map<std::string, bool> m_found;  // file name -> in the asset folder
    std::unordered_map<std::string, float> m_lengths;
    std::string m_musicFile;
    bool m_musicLoop = false;
    bool m_musicPlaying = false;
    float m_musicVolume = 1;
    float m_effectsVolume = 1;
    int m_stopAllCount = 0;
};

}  // namespace eng
