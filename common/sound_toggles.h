// The sound and music settings as the toggles of the main screen and the overlay flip them,
// and the volumes they set. Effects are never quite silent when off (0.001), so a press sound
// right after switching off is barely heard rather than lost.
#pragma once

namespace game {

inline constexpr float Music_Volume_At_Start = 0.05f;  // start-up with music on
inline constexpr float Music_Volume_On = 0.02f;        // once a screen with the toggles is built
inline constexpr float Music_Volume_Off = 0.0f;
inline constexpr float Effects_Volume_On = 1.0f;
inline constexpr float Effects_Volume_Off = 0.001f;

/// Flips "SoundOn" (stored at once) and sets the effects volume to match; returns the new value.
bool Toggle_Sound();
/// Flips "MusicOn" (stored at once) and sets the music volume to match; returns the new value.
bool Toggle_Music();

}  // namespace game
