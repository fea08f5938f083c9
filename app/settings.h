// The three persisted settings and the game's own configuration.
#pragma once

#include <string>

namespace game {

constexpr const char* Key_First_Time = "First_Time";
constexpr const char* Key_Sound_On = "SoundOn";
constexpr const char* Key_Music_On = "MusicOn";

bool Get_Setting(const char* key);
/// Writes and flushes at once.
void Set_Setting(const char* key, bool value);

/// The privacy-policy page the main screen opens (a setting of the game).
extern std::string Privacy_Policy_Url;

}  // namespace game
