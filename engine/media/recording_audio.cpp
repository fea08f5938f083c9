/*
 * Keeps two records of an effect: a bounded history entry and, while it counts as playing, an
 * entry in m_sounding. playEffect fills both, update() counts the second down, and the stop calls
 * erase the second and mark the first. The two are joined only by id, since either can go before
 * the other. Music is just a name and two flags.
 */
#include "engine/media/recording_audio.h"

#include <algorithm>

#include "engine/core/assets.h"
#include "engine/core/log.h"
#include "engine/media/audio_trace.h"

namespace eng {
namespace {

// Recent effects are the ones asked about; search from the newest.
template <class Effects>
auto findIn(Effects& effects, SoundId id) -> decltype(&effects.back()) {
    // In a deque, a pointer found here survives adding at the back and dropping others at the
    // front; it ends with its own entry or at clear().
    for (auto it = effects.rbegin(); it != effects.rend(); ++it) {
        if (it->id == id) return &*it;
    }
    return nullptr;
}

}  // namespace

bool RecordingAudio::fileFound(const std::string& file) {
    // Asked once per name, so playing the same effect every frame does not touch the disk.
    auto it = m_found.find(file);
    // The answer holds until clear(), so a file added to the folder later stays missing until
    // then.
    if (it == m_found.end()) it = m_found.emplace(file, assetExists(file)).first;
    if (!it->second) logOnce(detail::soundLogKey(file), "SOUND: cannot find \"%s\"", file.c_str());
    return it->second;
}

void RecordingAudio::remember(std::vector<std::string>& list, const std::string& file) {
    if (std::find(list.begin(), list.end(), file) == list.end()) list.push_back(file);
}

void RecordingAudio::preloadMusic(const std::string& file) {
    fileFound(file);
    remember(m_preloadedMusic, file);
}

void RecordingAudio::playMusic(const std::string& file, bool loop) {
    m_musicFile = file;
    m_musicLoop = loop;
    // A missing file is still recorded as the music asked for.
    m_musicPlaying = fileFound(file);
    detail::traceMusic(file, loop);
}

void RecordingAudio::stopMusic() { m_musicPlaying = false; }

void RecordingAudio::setMusicVolume(float volume) {
    m_musicVolume = detail::clampVolume(volume);
    detail::traceVolume("music", m_musicVolume);
}

void RecordingAudio::preloadEffect(const std::string& file) {
    fileFound(file);
    remember(m_preloadedEffects, file);
}

SoundId RecordingAudio::playEffect(const std::string& file, bool loop) {
    const SoundId id = nextSoundId();
    Effect e;
    e.id = id;
    e.file = file;
    e.loop = loop;
    e.volume = m_effectsVolume;
    e.missing = !fileFound(file);
    // Dropping first keeps the size within the limit. A long loop can lose its history entry here
    // and still sound, which is why the stop calls test what findIn returns.
    if (m_effects.size() >= kHistoryLimit) m_effects.pop_front();
    m_effects.push_back(std::move(e));
    if (!m_effects.back().missing) {
        const auto length = m_lengths.find(file);
        // The length is fixed here; a later setEffectLength changes only later plays.
        const float seconds = length != m_lengths.end() ? length->second : kNominalEffectSeconds;
        m_sounding.push_back({id, seconds, loop});
    }
    detail::traceSound(file, id, loop);
    return id;
}

void RecordingAudio::stopEffect(SoundId id) {
    const auto it = std::find_if(m_sounding.begin(), m_sounding.end(),
                                 [id](const Sounding& s) { return s.id == id; });
    // An effect that already ran out is no longer in m_sounding, so its stopped flag stays false;
    // the call is traced all the same.
    if (it != m_sounding.end()) {
        m_sounding.erase(it);
        if (Effect* e = findIn(m_effects, id)) e->stopped = true;
    }
    detail::traceStopSound(id);
}

void RecordingAudio::stopAllEffects() {
    for (const Sounding& s : m_sounding) {
        if (Effect* e = findIn(m_effects, s.id)) e->stopped = true;
    }
    m_sounding.clear();
    ++m_stopAllCount;
    detail::traceStopAllSounds();
}

void RecordingAudio::setEffectsVolume(float volume) {
    m_effectsVolume = detail::clampVolume(volume);
    detail::traceVolume("effects", m_effectsVolume);
}

bool RecordingAudio::isPlaying(SoundId id) const {
    return std::any_of(m_sounding.begin(), m_sounding.end(),
                       [id](const Sounding& s) { return s.id == id; });
}

void RecordingAudio::update(float dt) {
    // Written this way round, the test turns away a NaN step along with zero and negative ones.
    if (!(dt > 0.0f)) return;
    for (Sounding& s : m_sounding) {
        if (!s.loop) s.left -= dt;
    }
    // A 1 second effect under steps of 0.25 goes on the fourth. One of length 0 still counts as
    // playing until the first positive step.
    std::erase_if(m_sounding, [](const Sounding& s) { return !s.loop && s.left <= 0.0f; });
}

const RecordingAudio::Effect* RecordingAudio::effect(SoundId id) const {
    return findIn(m_effects, id);
}

const RecordingAudio::Effect* RecordingAudio::lastEffect() const {
    return m_effects.empty() ? nullptr : &m_effects.back();
}

int RecordingAudio::countPlayed(const std::string& file) const {
    // Plays of a missing file count too.
    return static_cast<int>(std::count_if(m_effects.begin(), m_effects.end(),
                                          [&file](const Effect& e) { return e.file == file; }));
}

void RecordingAudio::setEffectLength(const std::string& file, float seconds) {
    m_lengths[file] = seconds > 0.0f ? seconds : 0.0f;
}

void RecordingAudio::clear() {
    m_effects.clear();
    m_sounding.clear();
    m_preloadedEffects.clear();
    m_preloadedMusic.clear();
    m_found.clear();
    m_musicFile.clear();
    m_musicLoop = false;
    m_musicPlaying = false;
    m_stopAllCount = 0;
}

}  // namespace eng
