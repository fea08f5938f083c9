// Activity 2: animal sounds. A big animal stands in the middle under a swinging name plate; a
// strip of ten thumbnails at the bottom chooses the animal. Choosing one swaps the body, drops
// in its plate and says its name, then its voice half a second later; tapping the animal says
// them again and makes it wiggle. The animals breathe and blink all the time. No goal and no
// end: the overlay's done control appears after Btn_Show_Time.
//
// Busy times, kept as actions on nodes: the background waits 1 s after a choice (no touch
// counts then), the layer 1.5 s after a call (the animal takes no tap). The pulsing thumbnail
// marks the current animal and, being busy, cannot be chosen again.
//
// The plate's name-and-voice steps run apart from its swing and its drop, so that the next
// choice or a tap on the animal cancels a voice still to come: otherwise the old animal would
// speak over the new one, and its voice, overwritten as the current sound, could not be
// stopped. A body chosen again stands upright even when it was hidden mid-wiggle.
//
// Names: "Background", "Name_Plate", animal n (1..10) is "Body_n" with its closed eyes
// "Blink_n" as a child, and "Thumb_n"; the monkey's "Monkey_Tail".
#pragma once

#include "app/activity_layer.h"
#include "engine/media/audio.h"
#include "engine/media/texture.h"

namespace eng {
class Sprite;
}  // namespace eng

namespace game {

class Animal_Sound : public Activity_Of<Activity_Id::Animal_Sound> {
public:
    static constexpr int Animal_Count = 10;
    /// Where the plate hangs from and where the animals stand.
    static constexpr eng::Vec2 Body_Point{320, 300};

    /// Says the current animal's name now and its voice 0.5 s later; the layer is busy 1.5 s.
    void Animal_Sound_Call();
    /// What a chosen thumbnail starts: the plate drops in with the new name and voice.
    void Thumb_Click(eng::Sprite* thumb);

    /// The animal on show, 1..10.
    int Current_Animal() const { return m_Current_Animal; }
    /// The voice started last (0 before any).
    eng::SoundId Current_Sound() const { return m_Current_Sound; }

protected:
    void Build_Content() override;
    void Start() override;
    void Touch_Began() override;

private:
    void Choose(int i);
    void Tap_Body(eng::Sprite* body);
    void Say_Voice();
    void Cancel_Calls();
    void Show_Plate();

    eng::Sprite* m_Background = nullptr;
    eng::Sprite* m_Name_Plate = nullptr;
    eng::Sprite* m_Bodies[Animal_Count] = {};
    eng::Sprite* m_Thumbs[Animal_Count] = {};
    eng::TextureRef m_Plates[Animal_Count];  // loaded at build: a drop reads no file
    eng::Vec2 m_Plate_Home;
    int m_Current_Animal = 1;
    eng::SoundId m_Current_Sound = 0;
};

}  // namespace game
