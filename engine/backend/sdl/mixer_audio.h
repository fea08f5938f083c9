// The game's sound on SDL_mixer: one music stream and effects on mixer channels.
//
// - The device opens in the constructor. When it cannot open (no sound card, a broken driver),
//   one "SOUND: " line is logged and every call goes to a silent RecordingAudio instead, so ids,
//   isPlaying and the trace behave the same, only nothing is heard.
// - Effects are decoded once and cached by name (missing or undecodable names too, so a broken
//   file is looked at once); chunks not heard for a while are released when the cache passes
//   kChunkBudgetBytes of decoded sound. Music is streamed from its file.
// - preloadEffect decodes on a thread of its own, so a scene that preloads its sounds while it
//   builds does not wait for them; playing one still being decoded waits for it (or decodes it
//   there), so every effect sounds when it is asked for.
// - Channels are added as effects overlap, up to kMaxChannels; past that an effect is silent.
// - Volumes 0..1 map to the mixer's 0..128, rounded (so 0.001 is silent).
// One MixerAudio per process: the mixer's channels are global.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/media/audio.h"
#include "engine/media/recording_audio.h"

struct Mix_Chunk;
struct SDL_Thread;
struct _Mix_Music;

namespace eng {

class MixerAudio final : public Audio {
public:
    static constexpr int kFirstChannels = 16;
    static constexpr int kMaxChannels = 256;
    static constexpr std::size_t kChunkBudgetBytes = 48u << 20;

    MixerAudio();
    ~MixerAudio() override;
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    /// False when the device could not be opened and sound is silent.
    bool deviceOpen() const { return m_open; }
    /// True while the music is sounding.
    bool musicPlaying() const;

    void preloadMusic(const std::string& file) override;
    void playMusic(const std::string& file, bool loop) override;
    void stopMusic() override;
    void setMusicVolume(float volume) override;
    float musicVolume() const override;

    void preloadEffect(const std::string& file) override;
    SoundId playEffect(const std::string& file, bool loop = false) override;
    void stopEffect(SoundId id) override;
    void stopAllEffects() override;
    void setEffectsVolume(float volume) override;
    float effectsVolume() const override;
    bool isPlaying(SoundId id) const override;
    void update(float dt) override;

private:
    struct Chunk {
        Mix_Chunk* chunk = nullptr;  // nullptr: missing or undecodable (already logged)
        std::uint64_t lastUse = 0;
        bool pending = false;        // with the decoding thread
    };
    struct Decoded {
        Mix_Chunk* chunk = nullptr;
        std::string error;  // the mixer's reason when it failed
    };

    Mix_Chunk* chunkFor(const std::string& file);
    _Mix_Music* musicFor(const std::string& file);
    int findChannel(SoundId id) const;
    int freeChannel();
    void trimChunks(const Mix_Chunk* keep);
    void settle(const std::string& file, Chunk& entry, const Decoded& d);
    void collect(const std::string& file, Chunk& entry, bool wait);
    void collectFinished();
    void decodeAhead();

    bool m_open = false;
    bool m_ownsAudioSubsystem = false;
    RecordingAudio m_silent;  // stands in when the device is not open
    std::unordered_map<std::string, Chunk> m_chunks;
    std::unordered_map<std::string, _Mix_Music*> m_music;  // nullptr: missing or undecodable
    std::vector<SoundId> m_channelIds;                     // per channel; 0: none
    std::size_t m_chunkBytes = 0;
    std::uint64_t m_useClock = 0;
    float m_musicVolume = 1;
    float m_effectsVolume = 1;

    // The decoding thread's side, under m_mutex: files to decode (name, path), the one being
    // decoded, and those done but not collected.
    std::mutex m_mutex;
    std::condition_variable m_wake, m_finished;
    std::deque<std::pair<std::string, std::string>> m_queue;
    std::string m_busy;
    std::unordered_map<std::string, Decoded> m_done;
    bool m_stopping = false;
    SDL_Thread* m_decoder = nullptr;  // SDL's, so that its error text goes with it
};

}  // namespace eng
