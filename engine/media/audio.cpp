// The process-wide audio slot, effect ids and the trace events shared by every implementation.
#include "engine/media/audio.h"

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/core/trace.h"
#include "engine/media/audio_trace.h"
#include "engine/media/recording_audio.h"

namespace eng {
namespace {

Audio*& audioSlot() {
    static Audio* a = nullptr;
    return a;
}

// Volumes are floats; "0.05" reads better in a trace than 0.05000000074505806.
double tidy(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", static_cast<double>(value));
    return std::strtod(text, nullptr);
}

}  // namespace

void setAudio(Audio* audio) { audioSlot() = audio; }

Audio& audio() {
    // Silent until a backend installs its own; it still hands out ids and traces.
    static RecordingAudio fallback;
    Audio* a = audioSlot();
    return a ? *a : fallback;
}

SoundId nextSoundId() {
    static std::atomic<SoundId> counter{0};
    SoundId id = ++counter;
    while (id == 0) id = ++counter;  // after 4 billion effects the count wraps; 0 stays "none"
    return id;
}

namespace detail {

float clampVolume(float volume) {
    if (!(volume > 0.0f)) return 0.0f;  // also NaN
    return volume < 1.0f ? volume : 1.0f;
}

std::string soundLogKey(const std::string& file) { return "SOUND:" + file; }

void traceSound(const std::string& file, SoundId id, bool loop) {
    if (tracing()) traceEvent("sound", {{"file", file}, {"id", id}, {"loop", loop}});
}

void traceStopSound(SoundId id) {
    if (tracing()) traceEvent("stop-sound", {{"id", id}});
}

void traceStopAllSounds() {
    if (tracing()) traceEvent("stop-all-sounds");
}

void traceMusic(const std::string& file, bool loop) {
    if (tracing()) traceEvent("music", {{"file", file}, {"loop", loop}});
}

void traceVolume(const char* what, float value) {
    if (tracing()) traceEvent("volume", {{"what", what}, {"value", tidy(value)}});
}

}  // namespace detail
}  // namespace eng
