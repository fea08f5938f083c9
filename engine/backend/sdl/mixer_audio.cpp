#include "engine/backend/sdl/mixer_audio.h"

#include <algorithm>
#include <cmath>
#include <mutex>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/core/assets.h"
#include "engine/core/log.h"
#include "engine/media/audio_trace.h"

namespace eng {
namespace {

int mixerVolume(float volume) { return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)); }

// The asset's path, or "" (logged once) when it is not there.
std::string soundPath(const std::string& file) {
    if (assetExists(file)) return assetPath(file);
    logOnce(detail::soundLogKey(file), "SOUND: cannot find \"%s\"", file.c_str());
    return {};
}


// Must run on the thread whose load just failed, before another SDL call there replaces the error
// text. Effects carry their own copy of the text in Decoded instead.
void logUndecodable(const std::string& file) {
    logOnce(detail::soundLogKey(file), "SOUND: cannot decode \"%s\" (%s)", file.c_str(),
            Mix_GetError());
}

}  // namespace

MixerAudio::MixerAudio() {
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            logf("SOUND: no audio device (%s); sound stays silent", SDL_GetError());
            return;
        }
        m_ownsAudioSubsystem = true;
    }
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);  // wav needs no decoder library
    // 1024 sample frames at 44100 Hz make a buffer of about 23 ms, the step in which a new sound
    // can start.
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        logf("SOUND: no audio device (%s); sound stays silent", Mix_GetError());
        // The destructor does nothing when m_open is false, so what was started has to be undone
        // here. The audio subsystem is shut down only if this object started it.
        Mix_Quit();
        if (m_ownsAudioSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        m_ownsAudioSubsystem = false;
        return;
    }
    m_open = true;
    // Sized by the count the mixer reports, so that an index into the table is always a channel
    // number.
    m_channelIds.assign(static_cast<std::size_t>(Mix_AllocateChannels(kFirstChannels)), 0);
    Mix_Volume(-1, MIX_MAX_VOLUME);
    Mix_VolumeMusic(MIX_MAX_VOLUME);
}

MixerAudio::~MixerAudio() {
    if (!m_open) return;
    if (m_decoder) {
        {
            // The flag is set under the lock so that the decoding thread cannot miss it between
            // testing its condition and going to sleep.
            std::lock_guard<std::mutex> lock(m_mutex);
            m_stopping = true;
            m_queue.clear();
        }
        m_wake.notify_all();
        // A decode under way is finished first and its result lands in m_done. After this the
        // thread is gone, so m_done can be read without the lock.
        SDL_WaitThread(m_decoder, nullptr);
    }
    // Results never collected belong to no cache entry yet, so the loop over m_chunks below would
    // not free them.
    for (auto& d : m_done)
        if (d.second.chunk) Mix_FreeChunk(d.second.chunk);
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& entry : m_chunks) {
        if (entry.second.chunk) Mix_FreeChunk(entry.second.chunk);
    }
    for (auto& entry : m_music) {
        if (entry.second) Mix_FreeMusic(entry.second);
    }
    Mix_CloseAudio();
    Mix_Quit();
    if (m_ownsAudioSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// The mixer's decoders are not safe to run on two threads at once: a file opened while the
// decoding thread is in another one can come out "Unrecognized audio format". Every decode and
// music load takes this lock.
namespace {
std::mutex decoderLock;
}  // namespace

// --- music ---

_Mix_Music* MixerAudio::musicFor(const std::string& file) {
    // Entries stay until the destructor, so a track is not freed while it plays. A null entry
    // counts as found and is not tried again.
    const auto it = m_music.find(file);
    if (it != m_music.end()) return it->second;
    Mix_Music* music = nullptr;
    const std::string path = soundPath(file);
    if (!path.empty()) {
        {
            std::lock_guard<std::mutex> lock(decoderLock);
            music = Mix_LoadMUS(path.c_str());
        }
        if (!music) logUndecodable(file);
    }
    m_music.emplace(file, music);
    return music;
}

void MixerAudio::preloadMusic(const std::string& file) {
    if (!m_open) return m_silent.preloadMusic(file);
    musicFor(file);
}

void MixerAudio::playMusic(const std::string& file, bool loop) {
    if (!m_open) return m_silent.playMusic(file, loop);
    Mix_Music* music = musicFor(file);
    // A track that cannot play leaves silence, not the previous tune.
    if (!music || Mix_PlayMusic(music, loop ? -1 : 0) != 0) Mix_HaltMusic();
    // Traced even when the track could not play: the trace holds what was asked for, not what was
    // heard.
    detail::traceMusic(file, loop);
}

void MixerAudio::stopMusic() {
    if (!m_open) return m_silent.stopMusic();
    Mix_HaltMusic();
}

bool MixerAudio::musicPlaying() const {
    if (!m_open) return m_silent.musicPlaying();
    return Mix_PlayingMusic() != 0;
}

void MixerAudio::setMusicVolume(float volume) {
    if (!m_open) return m_silent.setMusicVolume(volume);
    // The clamped value is kept, not the mixer's rounded step: 0.3 is played at 38 of 128 but
    // still read back as 0.3.
    m_musicVolume = detail::clampVolume(volume);
    Mix_VolumeMusic(mixerVolume(m_musicVolume));
    detail::traceVolume("music", m_musicVolume);
}

float MixerAudio::musicVolume() const { return m_open ? m_musicVolume : m_silent.musicVolume(); }

// --- effects ---

namespace {

// Despite its name this decodes every format the mixer knows, mp3 and ogg too.
Mix_Chunk* decodeSound(const std::string& path, std::string& error) {
    std::lock_guard<std::mutex> lock(decoderLock);
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) error = Mix_GetError();  // the mixer's errors are the calling thread's
    return chunk;
}

}  // namespace

// A decoded effect joins the cache (or, failed, is logged once).
void MixerAudio::settle(const std::string& file, Chunk& entry, const Decoded& d) {
    // Cleared on failure too: an entry that is not pending and has no chunk stands for a file that
    // cannot play.
    entry.pending = false;
    entry.chunk = d.chunk;
    if (!d.chunk) {
        logOnce(detail::soundLogKey(file), "SOUND: cannot decode \"%s\" (%s)", file.c_str(), d.error.c_str());
        return;
    }
    m_chunkBytes += d.chunk->alen;
    // The new chunk is passed as the one to keep because its lastUse may be the oldest: chunkFor
    // stamps a new entry only after this call, and a preload was stamped when it was queued.
    // Trimming it would leave the caller's reference dangling.
    if (m_chunkBytes > kChunkBudgetBytes) trimChunks(d.chunk);
}

// Takes `file` from the decoding thread: done already, else (when `wait`) once it is, or
// decoded here if that thread has not started on it.
void MixerAudio::collect(const std::string& file, Chunk& entry, bool wait) {
    Decoded d;
    std::string path;
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        // A pending file is in one of three places: in m_done, in m_queue, or in the decoding
        // thread's hands. Holding m_mutex keeps it from moving between them during the search.
        auto done = m_done.find(file);
        if (done == m_done.end()) {
            if (!wait) return;
            const auto queued = std::find_if(m_queue.begin(), m_queue.end(), [&](const auto& j) { return j.first == file; });
            if (queued != m_queue.end()) {
                path = queued->second;
                // Taken off the queue under the lock, so the decoding thread cannot pick up the
                // same job.
                m_queue.erase(queued);
            } else {
                // Waiting releases m_mutex, which decodeAhead needs to store the result. The
                // earlier iterator was the end of the map, hence the new search.
                m_finished.wait(lock, [&] { return m_done.count(file) != 0; });
                done = m_done.find(file);
            }
        }
        if (path.empty()) {
            d = done->second;
            m_done.erase(done);
        }
    }
    // Decoded after m_mutex is released, so the decoding thread can still store its result
    // meanwhile. A filled path means the job was taken from the queue above.
    if (!path.empty()) d.chunk = decodeSound(path, d.error);
    settle(file, entry, d);
}

void MixerAudio::collectFinished() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_done.empty()) return;
    }
    // By name: collecting may trim the cache.
    std::vector<std::string> pending;
    for (const auto& [file, entry] : m_chunks)
        if (entry.pending) pending.push_back(file);
    for (const std::string& file : pending)
        if (auto it = m_chunks.find(file); it != m_chunks.end()) collect(file, it->second, false);
}

void MixerAudio::decodeAhead() {
    for (;;) {
        std::pair<std::string, std::string> job;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
            // Tested before the queue is looked at, so jobs still waiting are dropped at shutdown.
            if (m_stopping) return;
            job = std::move(m_queue.front());
            m_queue.pop_front();
            m_busy = job.first;
        }
        Decoded d;
        // Runs without m_mutex; otherwise a preload or an update during a long decode would stall
        // until it ended.
        d.chunk = decodeSound(job.second, d.error);
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_busy.clear();
            m_done[job.first] = std::move(d);
        }
        // Wakes every waiter; each tests for its own file and sleeps on if this was another.
        m_finished.notify_all();
    }
}

Mix_Chunk* MixerAudio::chunkFor(const std::string& file) {
    auto it = m_chunks.find(file);
    if (it == m_chunks.end()) {
        Chunk entry;
        const std::string path = soundPath(file);
        Decoded d;
        if (!path.empty()) d.chunk = decodeSound(path, d.error);
        // Cached before settling, as settle works on the stored entry. Trimming may erase other
        // entries, which leaves references into an unordered_map to this one valid.
        it = m_chunks.emplace(file, entry).first;
        if (!path.empty()) settle(file, it->second, d);
    } else if (it->second.pending) {
        collect(file, it->second, true);
    }
    it->second.lastUse = ++m_useClock;
    return it->second.chunk;
}

// Frees the least recently used chunks that no channel is playing until the cache fits again.
void MixerAudio::trimChunks(const Mix_Chunk* keep) {
    while (m_chunkBytes > kChunkBudgetBytes) {
        auto oldest = m_chunks.end();
        for (auto it = m_chunks.begin(); it != m_chunks.end(); ++it) {
            Mix_Chunk* c = it->second.chunk;
            if (!c || c == keep) continue;
            bool busy = false;
            for (int ch = 0; ch < static_cast<int>(m_channelIds.size()) && !busy; ++ch) {
                // Mix_GetChunk still returns the last chunk after a channel has stopped, so
                // Mix_Playing has to be asked as well.
                busy = Mix_Playing(ch) && Mix_GetChunk(ch) == c;
            }
            if (busy) continue;
            if (oldest == m_chunks.end() || it->second.lastUse < oldest->second.lastUse) oldest = it;
        }
        if (oldest == m_chunks.end()) return;  // everything left is sounding
        // The size is read from the chunk, so it is subtracted before the chunk is freed. For
        // scale, 48 MiB holds about 285 seconds of 16-bit stereo at 44100 Hz.
        m_chunkBytes -= oldest->second.chunk->alen;
        Mix_FreeChunk(oldest->second.chunk);
        m_chunks.erase(oldest);  // loaded again if played again
    }
}

void MixerAudio::preloadEffect(const std::string& file) {
    if (!m_open) return m_silent.preloadEffect(file);
    // A name already cached needs nothing, whether it is decoded, still pending or known to be
    // broken.
    if (m_chunks.count(file) != 0) return;
    const std::string path = soundPath(file);
    Chunk& entry = m_chunks[file];
    entry.lastUse = ++m_useClock;
    if (path.empty()) return;  // missing: logged, remembered
    entry.pending = true;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_queue.emplace_back(file, path);
        if (!m_decoder) {
            // Started at the first preload, with m_mutex held: the new thread blocks until this
            // scope ends and then finds the job already queued.
            m_decoder = SDL_CreateThread(
                [](void* self) {
                    static_cast<MixerAudio*>(self)->decodeAhead();
                    return 0;
                },
                "sound decoder", this);
        }
        if (!m_decoder) {  // no thread to decode on: decoded here, as it is asked
            m_queue.pop_back();
            Decoded d;
            d.chunk = decodeSound(path, d.error);
            // Safe under m_mutex because neither decodeSound nor settle takes that lock.
            settle(file, entry, d);
            return;
        }
    }
    m_wake.notify_one();
}

int MixerAudio::freeChannel() {
    const int count = static_cast<int>(m_channelIds.size());
    // The lowest idle channel is used first; only when all are sounding does the number double,
    // 16, 32, 64 and so on up to kMaxChannels.
    for (int ch = 0; ch < count; ++ch) {
        if (!Mix_Playing(ch)) return ch;
    }
    if (count >= kMaxChannels) return -1;
    // New channels start at full volume; playEffect sets each channel's volume before playing.
    const int grown = Mix_AllocateChannels(std::min(count * 2, kMaxChannels));
    m_channelIds.resize(static_cast<std::size_t>(grown), 0);
    // The old count is the index of the first added channel: growing from 16 to 32 returns 16. If
    // the mixer added none, there is no free channel.
    return grown > count ? count : -1;
}

SoundId MixerAudio::playEffect(const std::string& file, bool loop) {
    if (!m_open) return m_silent.playEffect(file, loop);
    // An id is handed out even when nothing will sound; no channel holds it then, so isPlaying
    // answers false and stopEffect halts nothing.
    const SoundId id = nextSoundId();
    if (Mix_Chunk* chunk = chunkFor(file)) {
        const int ch = freeChannel();
        if (ch < 0) {
            logOnce("SOUND:channels", "SOUND: more than %d effects at once; \"%s\" stays silent",
                    kMaxChannels, file.c_str());
        } else {
            Mix_Volume(ch, mixerVolume(m_effectsVolume));
            const bool started = Mix_PlayChannel(ch, chunk, loop ? -1 : 0) == ch;
            if (!started) {
                logOnce(detail::soundLogKey(file), "SOUND: cannot play \"%s\" (%s)", file.c_str(),
                        Mix_GetError());
            }
            // Written on failure too, so that the id of the channel's previous effect does not
            // linger.
            m_channelIds[static_cast<std::size_t>(ch)] = started ? id : 0;
        }
    }
    detail::traceSound(file, id, loop);
    return id;
}

int MixerAudio::findChannel(SoundId id) const {
    // 0 marks a channel without an effect, so searching for it would match an idle one.
    if (id == 0) return -1;
    for (std::size_t ch = 0; ch < m_channelIds.size(); ++ch) {
        if (m_channelIds[ch] == id) return static_cast<int>(ch);
    }
    return -1;
}

void MixerAudio::stopEffect(SoundId id) {
    if (!m_open) return m_silent.stopEffect(id);
    const int ch = findChannel(id);
    if (ch >= 0) {
        Mix_HaltChannel(ch);
        m_channelIds[static_cast<std::size_t>(ch)] = 0;
    }
    detail::traceStopSound(id);
}

void MixerAudio::stopAllEffects() {
    if (!m_open) return m_silent.stopAllEffects();
    Mix_HaltChannel(-1);
    std::fill(m_channelIds.begin(), m_channelIds.end(), 0);
    detail::traceStopAllSounds();
}

void MixerAudio::setEffectsVolume(float volume) {
    if (!m_open) return m_silent.setEffectsVolume(volume);
    m_effectsVolume = detail::clampVolume(volume);
    Mix_Volume(-1, mixerVolume(m_effectsVolume));  // every channel, sounding ones included
    detail::traceVolume("effects", m_effectsVolume);
}

float MixerAudio::effectsVolume() const {
    return m_open ? m_effectsVolume : m_silent.effectsVolume();
}

bool MixerAudio::isPlaying(SoundId id) const {
    if (!m_open) return m_silent.isPlaying(id);
    const int ch = findChannel(id);
    // An id stays in the table until the next update after its effect ends, so finding it is not
    // enough.
    return ch >= 0 && Mix_Playing(ch);
}

void MixerAudio::update(float dt) {
    if (!m_open) return m_silent.update(dt);
    collectFinished();
    // A channel that fell silent forgets its id, so a stop aimed at it later cannot touch the
    // next effect on that channel.
    for (std::size_t ch = 0; ch < m_channelIds.size(); ++ch) {
        if (m_channelIds[ch] != 0 && !Mix_Playing(static_cast<int>(ch))) m_channelIds[ch] = 0;
    }
}

}  // namespace eng
