// The main (title) screen. Decorations drop in and rise up, a toy phone rings and rocks, then
// four controls grow in: play (to the level select), the privacy page, and the sound and music
// toggles. The build also takes the seconds between full-screen ads from the host
// (AD_COUNTER) and the screen advances the ad clock every frame.
//
// Input: one all-at-once listener, off for the first 2 s. A control can be hit only once it
// has grown (at scale 0 its box is empty); the privacy button and the toggles ignore taps while
// they animate. After the play press nothing can be pressed any more: the listener stays off
// (a pending re-enable from the privacy button is cancelled) and the play button is spent.
// Touch_Enable / Touch_Disable switch only this listener, never the engine's dispatching.
// Names: "Play_Btn", "Play_Burst", "Privacy_Btn", "Sound_Btn", "Music_Btn", "Mobile".
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/scene_factory.h"
#include "screens/ad_interval.h"
#include "engine/input/events.h"
#include "engine/media/texture.h"

namespace eng {
class Emitter;
class Sprite;
}  // namespace eng

namespace game {

class MainScreen : public Game_Layer {
public:
    bool Build() override;

    /// The opening animation (1 s after the build).
    void Enter_Effect();
    void Touch_Enable();
    void Touch_Disable();

    // What a tap on each control does.
    void Play_Press();
    void Privacy_Press();
    void Music_Press();
    void Sound_Press();

private:
    void Touch_Began(const std::vector<eng::Touch>& touches);
    /// Turns the listener off now and back on after `t` seconds (a later call wins).
    void Touch_Duration(float t);

    eng::Sprite* m_Objects[4] = {};
    eng::Sprite* m_Title = nullptr;
    eng::Sprite* m_Clouds = nullptr;
    eng::Sprite* m_Mobile = nullptr;
    eng::Sprite* m_Play = nullptr;
    eng::Emitter* m_Play_Burst = nullptr;
    eng::Sprite* m_Privacy = nullptr;
    eng::Sprite* m_Sound = nullptr;
    eng::Sprite* m_Music = nullptr;
    eng::MultiTouchListener* m_Listener = nullptr;
    // Both looks of each toggle, loaded at build so a tap never reads a file.
    eng::TextureRef m_Sound_On, m_Sound_Off, m_Music_On, m_Music_Off;
};

}  // namespace game
