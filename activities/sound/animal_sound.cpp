/*
 * Shows one of ten animals and plays its name, then its voice. m_Current_Animal, counted from 1,
 * is read when a sound or plate falls due, so the steps follow the latest choice. Choosing a thumb
 * swaps the body and runs a tagged sequence on the name plate that times both sounds; the opening
 * call and a tap on the body time them with an action on the layer itself. Cancel_Calls clears
 * both routes and must run before new sounds are started, or two animals' calls could mix.
 */
#include "activities/sound/animal_sound.h"

#include "activities/sound/idle_motion.h"
#include "app/globals.h"
#include "common/effects.h"
#include "common/scene_helpers.h"
#include "engine/action/actions.h"
#include "engine/scene/sprite.h"

namespace game {

using namespace eng;

namespace {

struct Animal {
    const char* Body;
    const char* Blink;
    const char* Thumb;
    Vec2 Thumb_At;  // layer coordinates
    Vec2 Blink_At;  // the body's coordinates
};

// Two rows of five under the animal: the top row holds animals 1, 3, 5, 7, 9.
constexpr Animal Animals[Animal_Sound::Animal_Count] = {
    {"Animal_Wholf_Body.png", "Animal_Wholf_Blink.png", "Animal_THUMB_WOLF.png", {69, 200}, {358, 700}},
    {"Animal_Sheep_Body.png", "Animal_Sheep_Blink.png", "Animal_THUMB_Sheep.png", {69, 82}, {392, 645}},
    {"Animal_Pig_Body.png", "Animal_Pig_Blink.png", "Animal_THUMB_Pig.png", {194, 200}, {378, 734}},
    {"Animal_Peacock_Body.png", "Animal_Peacock_Blink.png", "Animal_THUMB_Peacock.png", {194, 82}, {444, 380}},
    {"Animal_Panda_Body.png", "Animal_Panda_Blink.png", "Animal_THUMB_Panda.png", {319, 200}, {310, 761}},
    {"Animal_Monkey_Body.png", "Animal_Monkey_Blink.png", "Animal_THUMB_Monkey.png", {319, 82}, {383, 648}},
    {"Animal_Cow_Body.png", "Animal_Cow_Blink.png", "Animal_THUMB_Cow.png", {444, 200}, {322, 797}},
    {"Animal_Dog_Body.png", "Animal_Dog_Blink.png", "Animal_THUMB_Dog.png", {444, 82}, {425, 757}},
    {"Animal_Elephant_Body.png", "Animal_Elephant_Blink.png", "Animal_THUMB_Elephant.png", {569, 200}, {449, 670}},
    {"Animal_Hen_Body.png", "Animal_Hen_Blink.png", "Animal_THUMB_Hen.png", {569, 82}, {290, 750}},
};
// An index into the table from 0, so it means animal 6.
constexpr int Monkey = 5;

const float Body_Scale = Item_Scale - 0.1f;
const float Thumb_Scale = Item_Scale - 0.2f;
constexpr float Thumb_Lockout = 1.0f;  // the background's wait after a choice
// The tag tells the drop apart from the endless swing on the same node, so one can be stopped
// without the other.
constexpr int Plate_Call_Tag = 1;      // the plate's drop with its name and voice

std::string Name_Sound(int n) { return Numbered("Animal_Sound_%d.mp3", n); }
std::string Voice_Sound(int n) { return Numbered("Animal_Sound_Voice_%d.mp3", n); }

}  // namespace

// ---- the scene --------------------------------------------------------------------------

void Animal_Sound::Build_Content() {
    m_Current_Animal = 1;
    for (int n = 1; n <= Animal_Count; ++n) {
        audio().preloadEffect(Name_Sound(n));
        audio().preloadEffect(Voice_Sound(n));
    }
    Load_Numbered(m_Plates, "Animal_Name_Plate_%d.png");
    audio().preloadEffect("Tool_Exit.mp3");

    m_Background = Add_Sprite(this, "Animal_Sound_bg.png", Design_Centre);
    m_Background->setName("Background");

    // Remembered so that a drop cut short can be put back exactly; the drop itself moves by
    // relative steps.
    m_Plate_Home = {320, 1200 + Max_Gap_HEIGHT};
    m_Name_Plate = Add_Sprite(this, "Animal_Name_Plate_1.png", m_Plate_Home, Item_Scale);
    m_Name_Plate->setName("Name_Plate");
    m_Name_Plate->setAnchor({0.5f, 1.0f});  // it hangs from its top edge
    m_Name_Plate->run(forever(sequence(rotateTo(1.0f, 3), rotateTo(1.0f, -3))));

    for (int i = 0; i < Animal_Count; ++i) {
        Sprite* body = Add_Sprite(this, Animals[i].Body, Body_Point, Body_Scale);
        body->setName(Numbered("Body_%d", i + 1));
        // The anchor at the bottom edge keeps the animal standing in place while it breathes and
        // wiggles.
        body->setAnchor({0.5f, 0.0f});
        body->setVisible(false);
        Breathe(body, Body_Scale, Item_Scale - 0.11f);
        Sprite* blink = Add_Sprite(body, Animals[i].Blink, Animals[i].Blink_At);
        blink->setName(Numbered("Blink_%d", i + 1));
        Blink(blink);
        m_Bodies[i] = body;

        m_Thumbs[i] = Add_Sprite(this, Animals[i].Thumb, Animals[i].Thumb_At, Thumb_Scale);
        m_Thumbs[i]->setName(Numbered("Thumb_%d", i + 1));
    }
    m_Bodies[0]->setVisible(true);
    Breathe(m_Bodies[0], Body_Scale, Item_Scale - 0.12f);  // on top of the first loop
    Scale_In_out(m_Thumbs[0], 0, -1);

    // As a child of the monkey's body the tail shows and hides with it, and the order of -1 puts
    // it behind.
    Sprite* tail = Add_Sprite(m_Bodies[Monkey], "Animal_Monkey_Tail.png", {414, 119}, 1, -1);
    tail->setName("Monkey_Tail");
    tail->setAnchor({0, 0});
    tail->run(forever(sequence(rotateTo(1.0f, 2), rotateTo(1.0f, -2))));
}

// Scheduled by name so that Cancel_Calls can drop it if the child taps within the first half
// second.
void Animal_Sound::Start() { scheduleOnce("Animal_Sound_Call", 0.5f, [this] { Animal_Sound_Call(); }); }

// ---- touches ----------------------------------------------------------------------------

void Animal_Sound::Touch_Began() {
    if (Busy(m_Background)) return;  // within a second of a choice
    for (int i = 0; i < Animal_Count; ++i) {
        if (m_Thumbs[i]->boundingBox().contains(Touch_Point) && !Busy(m_Thumbs[i])) {
            Choose(i);
            break;
        }
    }
    for (Sprite* body : m_Bodies) {
        // The layer is busy while Animal_Sound_Call's action runs, so another tap on the body is
        // ignored until that has finished.
        if (body->boundingBox().contains(Touch_Point) && !Busy(this) && body->isVisible()) {
            Tap_Body(body);
            return;
        }
    }
}

void Animal_Sound::Choose(int i) {
    for (int j = 0; j < Animal_Count; ++j) {
        m_Thumbs[j]->stopAllActions();
        m_Thumbs[j]->setScale(Thumb_Scale);
        m_Bodies[j]->setVisible(false);
        m_Bodies[j]->stopAllActions();
        m_Bodies[j]->setScale(Body_Scale);
        m_Bodies[j]->setRotation(0);  // one hidden mid-wiggle would come back tilted
    }
    m_Bodies[i]->setVisible(true);
    Breathe(m_Bodies[i], Body_Scale, Item_Scale - 0.12f);
    // Must be set before Thumb_Click, whose Cancel_Calls may show the plate for this number at
    // once.
    m_Current_Animal = i + 1;
    Thumb_Click(m_Thumbs[i]);
}

void Animal_Sound::Tap_Body(Sprite* body) {
    Tap_Sound();
    // Clears a pending opening call or plate sequence first, so the name and voice are not started
    // twice.
    Cancel_Calls();
    Animal_Sound_Call();
    body->run(sequence(rotateTo(0.5f, 1), rotateTo(0.5f, -1), rotateTo(0.5f, 0)));
}

// ---- names and voices -------------------------------------------------------------------

void Animal_Sound::Cancel_Calls() {
    unschedule("Animal_Sound_Call");
    stopAllActions();
    if (m_Name_Plate->actionByTag(Plate_Call_Tag)) {
        // A voice still to come from the last choice: drop it, and the plate hangs at home.
        m_Name_Plate->stopActionsByTag(Plate_Call_Tag);
        m_Name_Plate->setPosition(m_Plate_Home);
        // The cut sequence may not have reached its own change of picture, so the plate is brought
        // up to date here.
        Show_Plate();
    }
    audio().stopEffect(m_Current_Sound);
}

void Animal_Sound::Show_Plate() {
    // If the plate's texture is empty, the picture already showing stays.
    if (const TextureRef& plate = m_Plates[m_Current_Animal - 1]) m_Name_Plate->setTexture(plate);
}

void Animal_Sound::Say_Voice() { m_Current_Sound = audio().playEffect(Voice_Sound(m_Current_Animal)); }

void Animal_Sound::Animal_Sound_Call() {
    audio().stopEffect(m_Current_Sound);
    audio().playEffect(Name_Sound(m_Current_Animal));
    // The voice comes at 0.5 s. The closing delay plays nothing: it keeps the layer busy until 1.5
    // s, which holds off further taps on the body.
    run(sequence(delay(0.5f), call([this] { Say_Voice(); }), delay(1.0f)));
}

void Animal_Sound::Thumb_Click(Sprite* thumb) {
    Cancel_Calls();
    Tap_Sound();
    Scale_In_out(thumb, 0, -1);
    audio().playEffect("Tool_Exit.mp3");

    // The plate is up at 0.5 s, where its picture changes, and back at 1 s, when the name plays;
    // the voice follows at 1.5 s. The two moves cancel out, so the plate ends where it began and
    // must start from home.
    ActionPtr drop = sequence(
        easeBackIn(moveBy(0.5f, {0, 800})), call([this] { Show_Plate(); }),
        easeBackOut(moveBy(0.5f, {0, -800})), call([this] { audio().playEffect(Name_Sound(m_Current_Animal)); }),
        delay(0.5f), call([this] { Say_Voice(); }));
    drop->setTag(Plate_Call_Tag);
    m_Name_Plate->run(std::move(drop));

    // Touch_Began tests the background, so this blocks touches for 1 s. The voice is due only at
    // 1.5 s, so a new choice can still come before it, and Cancel_Calls then drops it.
    Start_Cooldown(m_Background, Thumb_Lockout);
}

}  // namespace game
