// What every Audio implementation shares: volume clamping and the trace events of its calls
// (`sound`, `stop-sound`, `stop-all-sounds`, `music`, `volume`), so that the SDL_mixer and the
// recording audio report exactly the same lines. For Audio implementations only.
#pragma once

#include <string>

#include "engine/media/audio.h"

namespace eng::detail {

/// Clamps a volume into 0..1; NaN reads as 0.
float clampVolume(float volume);

/// The one log key per sound file, so a missing name is reported once whoever plays it.
std::string soundLogKey(const std::string& file);

// Each emits its event only while someone traces.
void traceSound(const std::string& file, SoundId id, bool loop);
void traceStopSound(SoundId id);
void traceStopAllSounds();
void traceMusic(const std::string& file, bool loop);
/// `what` is "music" or "effects"; `value` the clamped volume.
void traceVolume(const char* what, float value);

}  // namespace eng::detail
