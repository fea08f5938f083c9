/*
 * Puts a musician on stage with drums or a guitar, both built once and switched by visibility.
 * m_Sets lists the nodes belonging to each instrument, and Enable_Instrument hides both lists and
 * shows the one m_Instrument names. Touches find out what can be played from the visibility of the
 * front drums and the front guitar. A drum touch goes through Strike to CH_DRUM_ACTION; touches
 * and drags over the strings go to Guitar_Action, which plays the next note of the tune and puts
 * off the moment when the floating notes stop.
 */
#include "activities/sound/musical_view.h"

#include "activities/sound/idle_motion.h"
#include "app/globals.h"
#include "common/effects.h"
#include "common/scene_helpers.h"
#include "engine/action/actions.h"
#include "engine/fx/emitter.h"
#include "engine/media/audio.h"
#include "engine/scene/sprite.h"
#include "host/bridge_class.h"

namespace game {

using namespace eng;

namespace {

constexpr Vec2 Eye_Point{323.17f, 813.33f};  // the musician's eyes, in its own coordinates
constexpr int Vibration_Ms = 20;
// Dragging calls Guitar_Action on every move; this holds the tune to at most five notes a second.
constexpr float Strum_Cooldown = 0.2f;
constexpr int Note_Count = 4;

}  // namespace

// ---- the scene --------------------------------------------------------------------------

void Musical_View::Build_Content() {
    m_Instrument = Drums;
    m_Next_Note = 1;
    for (int n = 1; n <= Note_Count; ++n) audio().preloadEffect(Numbered("Tune_Note_%d.mp3", n));
    audio().preloadEffect("Musical_Drum_Sfx.mp3");

    m_Background = Add_Sprite(this, "Musical_Bg.png", Design_Centre);
    m_Background->setName("Background");
    Character_Create();

    m_Panel = Add_Sprite(this, "Musical_Panel.png", {324, 915}, Item_Scale);
    m_Panel->setName("Panel");
    // In the panel's own coordinates, as the thumbnails are its children.
    const Vec2 thumb_at[2] = {{141, 140}, {393, 140}};
    for (int k = 0; k < 2; ++k) {
        m_Thumbs[k] = Add_Sprite(m_Panel, Numbered("Musical_Thumb_%d.png", k + 1), thumb_at[k]);
        m_Thumbs[k]->setName(Numbered("Thumb_%d", k + 1));
    }
    Add_Sprite(this, "Musical_Table.png", {328, 136}, Item_Scale)->setName("Table");

    Drum_Create(1);
    Drum_Create(2);
    Guitar_Create();

    m_Upper_Notes = Notes("Music_Notes_2.plist", {342, 418}, "Upper_Notes");
    m_Lower_Notes = Notes("Music_Notes_1.plist", {307, 133}, "Lower_Notes");
    m_Drum_Notes[0] = Notes("Music_Drum_Notes_1.plist", {168, 390}, "Drum_Notes_1");
    m_Drum_Notes[1] = Notes("Music_Drum_Notes_1.plist", {490, 386}, "Drum_Notes_2");

    // The lists copy node pointers, so they can be filled only after all the nodes exist. The drum
    // flashes are left out on purpose: CH_DRUM_ACTION shows and hides them itself, and listing
    // them would leave them lit whenever the drums are chosen.
    m_Sets[0] = {m_Upper_Drums[0], m_Upper_Drums[1], m_Drum_Arms[0], m_Drum_Arms[1],
                 m_Front_Drums[0], m_Front_Drums[1], m_Drum_Notes[0], m_Drum_Notes[1]};
    m_Sets[1] = {m_Guitar_Arms[0], m_Guitar_Arms[1], m_Guitar_Arms[2], m_Musician_Guitar,
                 m_Front_Guitar,   m_Upper_Notes,    m_Lower_Notes};
}

void Musical_View::Character_Create() {
    Sprite* musician = Add_Sprite(this, "Musical_Ch.png", {330, 224}, Item_Scale);
    musician->setName("Musician");
    // Anchored at the bottom, so breathing lowers the head while the lower edge stays still.
    musician->setAnchor({0.5f, 0.0f});
    Breathe(musician, Item_Scale, Item_Scale - 0.01f);

    Add_Sprite(musician, "Musical_WhitePart.png", Eye_Point, 1, -1)->setName("Eye_Whites");
    Add_Sprite(musician, "Musical_Eyeball.png", Eye_Point)->setName("Eyeballs");
    Sprite* blink = Add_Sprite(musician, "Musical_Blink.png", Eye_Point);
    blink->setName("Blink");
    // Starting hidden gives open eyes at first.
    blink->setVisible(false);
    Blink(blink);
    Sprite* brows = Add_Sprite(musician, "Musical_Eyebrow.png", {329.83f, 908.33f});
    brows->setName("Eyebrows");
    // The brows go up 5 and down 5, so the loop never drifts from its starting point.
    brows->run(sequence(delay(0.3f), forever(sequence(moveBy(0.3f, {0, 5}), moveBy(0.3f, {0, -5})))));
}

// h is 1 for the left side and 2 for the right; arrays use h - 1. Each arm is anchored at its top
// edge, so the shortening in CH_DRUM_ACTION draws the hand up towards a fixed shoulder.
void Musical_View::Drum_Create(int h) {
    const int k = h - 1;
    const bool left = h == 1;
    m_Upper_Drums[k] = Add_Sprite(this, "Musical_Ch_Drum.png", left ? Vec2{175, 265} : Vec2{487, 265}, Item_Scale);
    m_Upper_Drums[k]->setName(Numbered("Upper_Drum_%d", h));
    m_Drum_Flashes[k] =
        Add_Sprite(this, "Musical_Drum_Effect.png", left ? Vec2{170, 370} : Vec2{488, 370}, Item_Scale + 0.1f);
    m_Drum_Flashes[k]->setName(Numbered("Drum_Flash_%d", h));
    m_Drum_Flashes[k]->setVisible(false);
    m_Drum_Arms[k] = Add_Sprite(this, Numbered("Musical_Hand_%d.png", h), left ? Vec2{260, 552} : Vec2{403, 549},
                                Item_Scale);
    m_Drum_Arms[k]->setName(Numbered("Drum_Arm_%d", h));
    m_Drum_Arms[k]->setAnchor(left ? Vec2{0.9f, 1.0f} : Vec2{0.1f, 1.0f});  // the shoulder
}

void Musical_View::Guitar_Create() {
    struct Arm {
        Vec2 At;
        Vec2 Anchor;
        int Z;
    };
    // The depths wrap the arms around the musician's guitar, which has z 1: the second arm (z 0)
    // goes behind it, the first and third (z 2) in front.
    const Arm arms[3] = {{{248, 546}, {0.7f, 1.0f}, 2}, {{410, 564}, {0.2f, 1.0f}, 0}, {{445, 478}, {0.5f, 0.5f}, 2}};
    for (int k = 0; k < 3; ++k) {
        m_Guitar_Arms[k] =
            Add_Sprite(this, Numbered("Musical_Hand_Guitar_%d.png", k + 1), arms[k].At, Item_Scale, arms[k].Z);
        m_Guitar_Arms[k]->setName(Numbered("Guitar_Arm_%d", k + 1));
        m_Guitar_Arms[k]->setAnchor(arms[k].Anchor);
        // All guitar nodes start hidden and the drums shown, which agrees with m_Instrument
        // starting as Drums.
        m_Guitar_Arms[k]->setVisible(false);
    }
    m_Musician_Guitar = Add_Sprite(this, "Musical_Ch_Guitar.png", {400, 424}, Item_Scale, 1);
    m_Musician_Guitar->setName("Musician_Guitar");
    m_Musician_Guitar->setVisible(false);

    const Vec2 front_at[2] = {{170, 0}, {477, 0}};
    for (int k = 0; k < 2; ++k) {
        m_Front_Drums[k] = Add_Sprite(this, "Musical_Drum.png", front_at[k], Item_Scale - 0.05f, 2);
        m_Front_Drums[k]->setName(Numbered("Front_Drum_%d", k + 1));
        m_Front_Drums[k]->setAnchor({0.5f, 0.0f});
    }
    m_Front_Guitar = Add_Sprite(this, "Musical_Guitar.png", {160, 98}, Item_Scale, 2);
    m_Front_Guitar->setName("Front_Guitar");
    m_Front_Guitar->setVisible(false);
}

// Returns an emitter that is both stopped and hidden. Enable_Instrument makes it visible with its
// instrument, but notes appear only once a strike or a strum restarts it.
Emitter* Musical_View::Notes(const char* file, Vec2 at, const char* name) {
    Emitter* e = addChild(Emitter::create(file), 2, name);
    e->setPositionType(PositionType::Grouped);  // the notes rise with the emitter
    e->setPosition(at);
    e->stop();
    e->setVisible(false);
    return e;
}

// ---- instruments ------------------------------------------------------------------------

void Musical_View::Select_Instrument() {
    // A choice made before this opening step already pulses its thumbnail: pulse once only.
    for (Sprite* thumb : m_Thumbs) {
        thumb->stopAllActions();
        thumb->setScale(1);
    }
    Scale_In_out(m_Thumbs[m_Instrument - 1], 0, -1);
    Enable_Instrument();
}

void Musical_View::Enable_Instrument() {
    // Hiding both lists first makes the result independent of which instrument was shown before.
    for (const auto& set : m_Sets)
        for (Node* n : set) n->setVisible(false);
    for (Node* n : m_Sets[m_Instrument - 1]) n->setVisible(true);
}

void Musical_View::Choose(int instrument) {
    Tap_Sound();
    for (Sprite* thumb : m_Thumbs) {
        // Stopping a pulse halfway leaves the thumbnail at an odd size, so the scale is put back
        // to 1 before the chosen one starts to pulse.
        thumb->stopAllActions();
        thumb->setScale(1);
    }
    m_Instrument = instrument;
    Scale_In_out(m_Thumbs[instrument - 1], 0, -1);
    Enable_Instrument();
}

// ---- touches ----------------------------------------------------------------------------

void Musical_View::Touch_Began() {
    // The touch goes through world coordinates into the panel's, where the thumbnails' boxes are.
    const Vec2 on_panel = m_Panel->toLocal(toWorld(Touch_Point));
    for (int k = 0; k < 2; ++k) {
        // The current instrument's thumbnail pulses without end and is therefore busy, so it
        // cannot be chosen again.
        if (m_Thumbs[k]->boundingBox().contains(on_panel) && !Busy(m_Thumbs[k])) {
            Choose(k + 1);
            break;
        }
    }
    for (int k = 0; k < 2; ++k) {
        // A hidden drum keeps its box, so visibility must be tested too. The break lets one touch
        // strike one drum only.
        if (m_Front_Drums[k]->boundingBox().contains(Touch_Point) && m_Front_Drums[k]->isVisible()) {
            Strike(k + 1);
            break;
        }
    }
    if (String_Rect.contains(Touch_Point) && m_Front_Guitar->isVisible()) Guitar_Action();
}

void Musical_View::Touch_Moved() {
    if (String_Rect.contains(Touch_Point) && m_Front_Guitar->isVisible()) Guitar_Action();
}

void Musical_View::Touch_Ended() {
    // Lifting the finger ends the guitar's notes at once, without waiting for the half-second
    // timer in Guitar_Action.
    if (m_Instrument == Guitar) Stop_Guitar_Notes();
}

// ---- drums ------------------------------------------------------------------------------

void Musical_View::Strike(int h) {
    const float s = Item_Scale - 0.05f;
    // s is the front drum's resting scale; the height dips 0.02 below it and returns.
    m_Front_Drums[h - 1]->run(sequence(scaleTo(0.1f, s, Item_Scale - 0.07f), scaleTo(0.1f, s)));
    // CH_DRUM_ACTION takes the side to move from here, so this must be set before the call.
    m_Drum_Hit = h;
    // Fast strikes leave a running burst alone instead of starting it over.
    if (!m_Drum_Notes[h - 1]->isActive()) m_Drum_Notes[h - 1]->restart();
    CH_DRUM_ACTION();
    BridgeClass::Vibrate(Vibration_Ms);
}

void Musical_View::CH_DRUM_ACTION() {
    const int k = m_Drum_Hit - 1;
    // The arm takes 0.2 s to go and return; the upper drum's dip, the sound and the flash all wait
    // for that moment.
    m_Drum_Arms[k]->run(sequence(scaleTo(0.1f, Item_Scale, Item_Scale - 0.13f), scaleTo(0.1f, Item_Scale)));
    m_Upper_Drums[k]->run(
        sequence(delay(0.2f), scaleTo(0.1f, Item_Scale, Item_Scale - 0.04f), scaleTo(0.1f, Item_Scale)));
    Sprite* flash = m_Drum_Flashes[k];
    // A second strike on the same drum 0.1 s after the first cancels the first one's waiting
    // sound, so a single beat is heard, 0.3 s after the first touch.
    flash->stopAllActions();  // a new strike starts the sound and the flash over
    flash->run(sequence(delay(0.2f), call([] { audio().playEffect("Musical_Drum_Sfx.mp3"); }), show(), delay(0.15f),
                        hide()));
}

// ---- guitar -----------------------------------------------------------------------------

void Musical_View::Stop_Guitar_Notes() {
    m_Upper_Notes->stop();
    m_Lower_Notes->stop();
}

void Musical_View::Guitar_Action() {
    // Both emitters are started and stopped together, so the lower one answers for the pair.
    if (!m_Lower_Notes->isActive()) {
        m_Upper_Notes->restart();
        m_Lower_Notes->restart();
    }
    if (Take_Cooldown(m_Background, Strum_Cooldown)) {
        BridgeClass::Vibrate(Vibration_Ms);
        audio().playEffect(Numbered("Tune_Note_%d.mp3", m_Next_Note));
        // The notes go 1, 2, 3, 4 and back to 1. The count is kept between strums, so the tune
        // carries on where it stopped.
        m_Next_Note = m_Next_Note == Note_Count ? 1 : m_Next_Note + 1;
    }
    // The notes stop half a second after the last strum.
    m_Lower_Notes->stopAllActions();
    // The timer is an action on the lower emitter, replaced at each call, even one in which the
    // cooldown held back the note.
    m_Lower_Notes->run(sequence(delay(0.5f), call([this] { Stop_Guitar_Notes(); })));

    // All three arm motions last 1 s, so the third arm answers for all. Each goes out and back by
    // the same amount (-15 then 15), which brings the arms back to where they began.
    if (Busy(m_Guitar_Arms[2])) return;
    m_Guitar_Arms[1]->run(sequence(rotateBy(0.5f, 5), rotateBy(0.5f, -5)));
    m_Guitar_Arms[2]->run(sequence(moveBy(0.5f, {-15, -5}), moveBy(0.5f, {15, 5})));
    m_Guitar_Arms[0]->run(sequence(rotateBy(0.5f, -8), rotateBy(0.5f, 8)));
}

}  // namespace game
