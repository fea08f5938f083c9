/*
 * Has the child drag coloured pictures, offered one at a time, onto matching silhouettes. Two
 * shuffled orders decide where the silhouettes stand and which picture comes next, and the count
 * of pictures offered so far indexes the second, so it tells the touch handlers which picture is
 * live. A touch picks the picture up, moves test for a hit, and a match or a release ends the
 * drag. A match schedules the next offer; the offer after the last picture advances the global set
 * number and replaces the scene.
 */
#include "activities/puzzle/shadow_match.h"

#include <utility>

#include "app/globals.h"
#include "common/effects.h"
#include "common/scene_helpers.h"
#include "engine/action/actions.h"
#include "engine/core/random.h"
#include "engine/director/director.h"
#include "engine/fx/emitter.h"
#include "engine/media/audio.h"
#include "engine/scene/sprite.h"

namespace game {

using namespace eng;

namespace {

constexpr Vec2 Slots[Shadow_Match::Picture_Count] = {{187, 850}, {453, 850}, {187, 580}, {453, 580}};
constexpr float Match_Square = 20;  // the held picture's middle must touch its silhouette

}  // namespace

// Slots count from 1 and s is not checked, so callers must pass 1..4.
Vec2 Shadow_Match::Slot(int s) { return Slots[s - 1]; }

// ---- the scene -----------------------------------------------------------------------------

void Shadow_Match::Build_Content() {
    m_Set = Shadow_Match_Type >= 1 && Shadow_Match_Type <= Set_Count ? Shadow_Match_Type : 1;
    m_Offered = 0;
    Load_Numbered(m_Coloured, "SM_Use_%d_%d.png", m_Set);
    // The emitter is created just to reach its texture, which the member then holds on to.
    m_Burst_Picture = Emitter::create("Tool_Complete.plist")->texture();
    for (const char* sound : {"PanelIn.mp3", "Tool_Exit.mp3", "tool_particle.mp3"}) audio().preloadEffect(sound);

    Add_Sprite(this, "SM_BG.png", Design_Centre)->setName("Background");
    Add_Sprite(this, "SM_Mobile.png", Design_Centre, Item_Scale)->setName("Frame");

    // Starting from 1..4 and changing the orders only by swaps keeps both free of duplicates, so
    // no two silhouettes share a slot.
    for (int i = 0; i < Picture_Count; ++i) m_Slot_Order[i] = m_Picture_Order[i] = i + 1;
    Shuffle_Value();

    // With a slot order of {3, 1, 4, 2}, silhouette 1 stands in slot 3 at (187, 580).
    for (int k = 1; k <= Picture_Count; ++k) {
        Sprite* shadow = Add_Sprite(this, Numbered("SM_Shadow_%d_%d.png", m_Set, k), Slot(m_Slot_Order[k - 1]),
                                    Item_Scale);
        shadow->setName(Numbered("Shadow_%d", k));
        shadow->setTag(k);
        m_Shadows[k - 1] = shadow;

        Sprite* picture = Add_Sprite(this, Numbered("SM_Thumb_%d_%d.png", m_Set, k), Offer_Point, 0);
        picture->setName(Numbered("Picture_%d", k));
        picture->setTag(k);
        picture->setVisible(false);
        m_Pictures[k - 1] = picture;
    }
    m_Drag.Build(this, Hand(), Overlay(), nullptr, 2);
}

void Shadow_Match::Shuffle_Value() {
    // A swap with a random place, four times: not a uniform shuffle, and kept as the game has it.
    for (int i = 0; i < Picture_Count; ++i) {
        std::swap(m_Slot_Order[i], m_Slot_Order[randomInt(1, Picture_Count) - 1]);
        std::swap(m_Picture_Order[i], m_Picture_Order[randomInt(1, Picture_Count) - 1]);
    }
}

int Shadow_Match::Current_Picture() const {
    return m_Offered >= 1 && m_Offered <= Picture_Count ? m_Picture_Order[m_Offered - 1] : 0;
}

// ---- offering the pictures -----------------------------------------------------------------

void Shadow_Match::Enter_Effect() {
    // old is the count before this offer. After the fourth match it is 4 and m_Offered becomes 5,
    // which makes Current_Picture return 0 and shuts out further touches.
    const int old = m_Offered++;
    if (old == Picture_Count) {
        Overlay()->Icon_Hide();
        // The new scene reads this number in Build_Content, so it must change before Replace_Scene
        // runs.
        Shadow_Match_Type = Shadow_Match_Type < Set_Count ? Shadow_Match_Type + 1 : 1;
        scheduleOnce("Replace_Scene", 1.0f, [this] { Replace_Scene(); });
        return;
    }
    audio().playEffect("PanelIn.mp3");
    Sprite* picture = m_Pictures[Current_Picture() - 1];
    picture->run(sequence(show(), easeBackOut(scaleTo(0.5f, Item_Scale))));
}

void Shadow_Match::Replace_Scene() {
    director().replaceScene(Create_Scene<Shadow_Match>(), Transition::tiles(TransitionKind::TilesDiagonal));
}

// ---- dragging a picture --------------------------------------------------------------------

void Shadow_Match::Touch_Began() {
    // Nothing is on offer before the first picture and after the fourth match.
    const int k = Current_Picture();
    if (k == 0 || Busy(m_Drag.Held())) return;
    Sprite* picture = m_Pictures[k - 1];
    if (picture->boundingBox().contains(Touch_Point) && picture->isVisible() && !Busy(picture))
        m_Drag.Click_Common_Action(picture, m_Coloured[k - 1], Touch_Point);
}

void Shadow_Match::Touch_Moved() {
    if (m_Drag.Follow(Touch_Point)) Object_Intersect();
}

void Shadow_Match::Object_Intersect() {
    const int current = Current_Picture();
    const Vec2 mid = m_Drag.Held_Centre();
    // A held centre of (187, 580) tests x 177..197 and y 570..590, so an overlap at the picture's
    // edge is not enough.
    const Rect square{{mid.x - Match_Square / 2, mid.y - Match_Square / 2}, {Match_Square, Match_Square}};
    for (int k = 1; k <= Picture_Count; ++k) {
        // Only the picture's own silhouette takes it.
        if (Rects_Meet(m_Shadows[k - 1]->boundingBox(), square) && m_Shadows[k - 1]->tag() == current) {
            Matched(k);
            return;
        }
    }
}

void Shadow_Match::Matched(int k) {
    // The drag ends while the finger is still down; Touch_Ended sends a picture back only if one
    // is still held.
    m_Drag.Tool_End();
    m_Drag.Held()->setVisible(false);
    audio().playEffect("Tool_Exit.mp3");
    Sprite* shadow = m_Shadows[k - 1];
    Scale_In_out(shadow, 0, 1);
    shadow->setTexture(m_Coloured[k - 1]);
    Appriciation();
    Particle(this, shadow->position(), 0.1f, false, 2);
    scheduleOnce("Enter_Effect", 0.24f, [this] { Enter_Effect(); });
}

void Shadow_Match::Touch_Ended() {
    if (m_Drag.Tool_Held()) Tool_End();
}

void Shadow_Match::Tool_End() {
    audio().playEffect("Tool_Exit.mp3");
    // The index is valid because Touch_Began starts no drag without a current picture, and the
    // next offer is scheduled only once a match has ended the drag.
    m_Drag.Send_Back(m_Pictures[Current_Picture() - 1], Offer_Point, 0.2f, true);
    m_Drag.Tool_End();
}

}  // namespace game
