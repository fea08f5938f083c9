/*
 * Brings the game up in a fixed order and turns background and foreground calls into stopping and
 * restarting the director's loop. First-run defaults are written before the volumes are read from
 * them, and screens and activities are registered before the first scene runs.
 */
#include "app/app_delegate.h"

#include "app/catalogue.h"
#include "app/fit.h"
#include "app/globals.h"
#include "app/settings.h"
#include "common/sound_toggles.h"
#include "engine/director/director.h"
#include "engine/media/audio.h"
#include "screens/front_screens.h"

namespace game {

bool Application_Did_Finish_Launching() {
    // First, from the random source as the shell seeded it (a static initialiser would draw
    // them before any --seed).
    Draw_Stage_Numbers();
    eng::Director& director = eng::director();
    director.setFrameInterval(1.0 / 60.0);
    Device_SIZE = director.windowSize();
    Apply_Fit(Device_SIZE);

    // Runs while the flag reads false, then sets it, so later starts keep the saved sound and
    // music choices.
    if (!Get_Setting(Key_First_Time)) {
        Set_Setting(Key_First_Time, true);
        Set_Setting(Key_Sound_On, true);
        Set_Setting(Key_Music_On, true);
    }

    eng::Audio& audio = eng::audio();
    audio.preloadMusic("MainBgSound.mp3");
    audio.playMusic("MainBgSound.mp3", true);
    // With music switched off the track has still been started; the setting only picks its volume.
    audio.setMusicVolume(Get_Setting(Key_Music_On) ? Music_Volume_At_Start : Music_Volume_Off);
    audio.setEffectsVolume(Get_Setting(Key_Sound_On) ? Effects_Volume_On : Effects_Volume_Off);

    director.onBackground = Application_Did_Enter_Background;
    director.onForeground = Application_Will_Enter_Foreground;
    Register_Front_Screens();
    Register_Activities();
    director.runScene(Make_Loading_Screen());
    return true;
}

void Application_Did_Enter_Background() { eng::director().stopLoop(); }

void Application_Will_Enter_Foreground() { eng::director().startLoop(); }

}  // namespace game
