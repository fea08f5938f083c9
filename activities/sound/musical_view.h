// Activity 7: drums and guitar. A cartoon musician stands behind a table; two thumbnails on the
// panel at the top choose the instrument (1 drums, 2 guitar). Tapping a drum makes the
// musician's arm strike it: a drum sound, a flash, note particles and a short vibration.
// Touching or sliding over the guitar's strings strums it through a cycle of four notes, with
// note particles while the finger stays on the strings. No goal and no end: the overlay's done
// control appears after Btn_Show_Time.
//
// Busy times, kept as actions on nodes: the pulsing thumbnail is the current instrument and
// cannot be chosen again; the background waits 0.2 s after a strum (no new note before); the
// arms take no new strum motion while the small arm still moves. The note counter carries over
// instrument changes. A strike restarts its drum's sound-and-flash sequence, so two strikes
// within 0.2 s sound once. A thumbnail chosen before the opening pulse keeps a single pulse.
//
// Names: "Background", "Musician" with "Eye_Whites", "Eyeballs", "Blink" and "Eyebrows";
// "Panel" with "Thumb_1" and "Thumb_2"; "Table"; drum h (1, 2) has "Upper_Drum_h",
// "Drum_Flash_h", "Drum_Arm_h", "Front_Drum_h" and "Drum_Notes_h"; the guitar set
// "Guitar_Arm_1".."Guitar_Arm_3", "Musician_Guitar", "Front_Guitar", "Upper_Notes" and
// "Lower_Notes".
#pragma once

#include <vector>

#include "app/activity_layer.h"

namespace eng {
class Emitter;
class Node;
class Sprite;
}  // namespace eng

namespace game {

class Musical_View : public Activity_Of<Activity_Id::Musical_View> {
public:
    static constexpr int Drums = 1;
    static constexpr int Guitar = 2;
    /// The guitar's strings, in layer coordinates.
    static constexpr eng::Rect String_Rect{240, 90, 133, 80};

    /// Pulses the current instrument's thumbnail and shows its set.
    void Select_Instrument();
    /// Hides both sets, then shows the current instrument's.
    void Enable_Instrument();
    /// The strike of the drum struck last.
    void CH_DRUM_ACTION();
    /// One strum of the guitar.
    void Guitar_Action();

    int Instrument() const { return m_Instrument; }
    int Next_Note() const { return m_Next_Note; }

protected:
    void Build_Content() override;
    void Enter_Effect() override { Select_Instrument(); }
    void Touch_Began() override;
    void Touch_Moved() override;
    void Touch_Ended() override;

private:
    void Character_Create();
    void Drum_Create(int h);
    void Guitar_Create();
    eng::Emitter* Notes(const char* file, eng::Vec2 at, const char* name);
    void Choose(int instrument);
    void Strike(int h);
    void Stop_Guitar_Notes();

    eng::Sprite* m_Background = nullptr;
    eng::Sprite* m_Panel = nullptr;
    eng::Sprite* m_Thumbs[2] = {};
    eng::Sprite* m_Upper_Drums[2] = {};
    eng::Sprite* m_Drum_Flashes[2] = {};
    eng::Sprite* m_Drum_Arms[2] = {};
    eng::Sprite* m_Front_Drums[2] = {};
    eng::Emitter* m_Drum_Notes[2] = {};
    eng::Sprite* m_Guitar_Arms[3] = {};
    eng::Sprite* m_Musician_Guitar = nullptr;
    eng::Sprite* m_Front_Guitar = nullptr;
    eng::Emitter* m_Upper_Notes = nullptr;
    eng::Emitter* m_Lower_Notes = nullptr;
    std::vector<eng::Node*> m_Sets[2];  // what Enable_Instrument shows, by instrument

    int m_Instrument = Drums;
    int m_Drum_Hit = 1;
    int m_Next_Note = 1;
};

}  // namespace game
