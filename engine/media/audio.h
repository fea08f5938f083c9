// The game's sound: one background music track and any number of effects.
//
// - Effect ids are unique for the process and never 0; stopping an unknown or finished id does
//   nothing.
// - A missing or undecodable file is silent (logged once per name) but still returns an id.
// - File names are bare asset names and may contain spaces; mp3, wav and ogg are played.
// - Every call is traced (`sound`, `stop-sound`, `stop-all-sounds`, `music`, `volume`).
// Implementations: SDL_mixer (backend/sdl) and a recording one for tests and headless runs
// (backend/headless). Until a backend installs one, a silent recording audio is used.
#pragma once

#include <cstdint>
#include <string>

namespace eng {

using SoundId = std::uint32_t;

class Audio {
public:
    virtual ~Audio() = default;

    virtual void preloadMusic(const std::string& file) = 0;
    virtual void playMusic(const std::string& file, bool loop) = 0;
    virtual void stopMusic() = 0;
    /// 0..1 (clamped).
    virtual void setMusicVolume(float volume) = 0;
    virtual float musicVolume() const = 0;

    virtual void preloadEffect(const std::string& file) = 0;
    virtual SoundId playEffect(const std::string& file, bool loop = false) = 0;
    virtual void stopEffect(SoundId id) = 0;
    virtual void stopAllEffects() = 0;
    /// 0..1 (clamped); applies to playing and future effects.
    virtual void setEffectsVolume(float volume) = 0;
    virtual float effectsVolume() const = 0;
    /// True while the effect with this id is still sounding.
    virtual bool isPlaying(SoundId id) const = 0;

    /// Called once a frame by the director (finished effects are forgotten here).
    virtual void update(float /*dt*/) {}
};

void setAudio(Audio* audio);  // nullptr: back to the built-in silent one
Audio& audio();

/// The next process-wide effect id (never 0).
SoundId nextSoundId();

}  // namespace eng
