/*
 * Flips a stored on/off setting and applies the matching volume in the same call, so the saved
 * choice and what is heard change together.
 */
#include "common/sound_toggles.h"

#include "app/settings.h"
#include "engine/media/audio.h"

namespace game {

bool Toggle_Sound() {
    const bool on = !Get_Setting(Key_Sound_On);
    Set_Setting(Key_Sound_On, on);
    eng::audio().setEffectsVolume(on ? Effects_Volume_On : Effects_Volume_Off);
    return on;
}

bool Toggle_Music() {
    const bool on = !Get_Setting(Key_Music_On);
    Set_Setting(Key_Music_On, on);
    eng::audio().setMusicVolume(on ? Music_Volume_On : Music_Volume_Off);
    return on;
}

}  // namespace game
