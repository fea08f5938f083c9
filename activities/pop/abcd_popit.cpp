#include "activities/pop/abcd_popit.h"

#include "activities/pop/pop_common.h"
#include "app/globals.h"
#include "common/effects.h"
#include "common/scene_helpers.h"
#include "engine/action/actions.h"
#include "engine/fx/emitter.h"
#include "engine/scene/sprite.h"
#include "host/bridge_class.h"

namespace game {

using namespace eng;

namespace {
constexpr int Popped = 1;  // a letter's tag once popped; -1 (the default) before
}  // namespace

Vec2 ABCD_Popit::Letter_Point(int i) {
    // Four columns, seven rows from the top; Y and Z are alone on the last row, moved right so
    // that the short row is centred.
    const int column = i % 4, row = i / 4;
    Vec2 p{115.0f + 138.0f * column, 850.0f - 120.0f * row};
    if (i >= 24) p.x += 135.0f;
    return p;
}

void ABCD_Popit::Build_Content() {
    m_Background = Add_Sprite(this, "ABCD_Popit_Bg.png", Design_Centre);
    m_Background->setName("Background");

    // 140 units in from the right screen edge, level with the overlay's folded buttons.
    m_Replay_Btn = Add_Sprite(this, "BT_REPLAY.png", {Max_Gap_WIDTH + 500, Overlay()->Base_Point().y}, Item_Scale);
    m_Replay_Btn->setName("Replay_Btn");

    Load_Numbered(m_Letter_Pictures, "ABCD_Popit_%d.png");
    Load_Numbered(m_Popped_Pictures, "ABCD_Popit_Click_%d.png");
    for (int i = 0; i < Letter_Count; ++i) {
        m_Voices[i] = Numbered("Alphabet_%d.mp3", i + 1);
        m_Letters[i] = Add_Sprite(this, m_Letter_Pictures[i], Letter_Point(i), Item_Scale);
        m_Letters[i]->setName(Numbered("Letter_%d", i + 1));
    }

    m_Click_Burst = addChild(Emitter::create("ABCD_Popit_Click.plist"), 0, "Click_Burst");
    m_Click_Burst->stop();
}

void ABCD_Popit::Touch_Began() {
    // One letter per touch: the first unpopped one under the finger.
    for (int i = 0; i < Letter_Count; ++i) {
        if (m_Letters[i]->tag() == Popped || !m_Letters[i]->boundingBox().contains(Touch_Point)) continue;
        Pop_Letter(i);
        break;
    }
    // The replay button is tested whatever the scan found.
    if (m_Replay_Btn->boundingBox().contains(Touch_Point) && !Busy(m_Replay_Btn)) {
        Tap_Sound();
        Scale_In_out(m_Replay_Btn, 0, 1);
        Rest_Then_Reset();
    }
}

void ABCD_Popit::Pop_Letter(int i) {
    Tap_Sound();
    BridgeClass::Vibrate(30);
    m_Letters[i]->setTag(Popped);
    Show_Picture(m_Letters[i], m_Popped_Pictures[i]);
    // A new letter's name cuts the one before it off.
    audio().stopEffect(m_Voice_Id);
    m_Voice_Id = audio().playEffect(m_Voices[i]);
    Tool_Done_Particle(m_Letters[i]->position());
    if (++m_Popped_Count == Letter_Count) Rest_Then_Reset();
}

void ABCD_Popit::Tool_Done_Particle(Vec2 p) {
    // The background's wait is the praise cooldown: at most one praise voice starts in 3 s.
    if (Take_Cooldown(m_Background, 3.0f)) Appriciation();
    m_Click_Burst->setPosition(p);
    m_Click_Burst->restart();
}

void ABCD_Popit::Rest_Then_Reset() {
    Touch_Duration(1.0f);
    scheduleOnce("Reset_Board", 1.0f, [this] { Reset_Board(); });
}

void ABCD_Popit::Reset_Board() {
    m_Popped_Count = 0;
    for (int i = 0; i < Letter_Count; ++i) {
        m_Letters[i]->setTag(-1);
        Show_Picture(m_Letters[i], m_Letter_Pictures[i]);
    }
}

}  // namespace game
