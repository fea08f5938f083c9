#include "activities/pop/knock_window_view.h"

#include <utility>

#include "activities/pop/pop_common.h"
#include "app/globals.h"
#include "common/scene_helpers.h"
#include "engine/core/random.h"
#include "engine/fx/skeleton_node.h"
#include "engine/media/audio.h"
#include "engine/scene/sprite.h"
#include "host/bridge_class.h"

namespace game {

namespace {

using namespace eng;

struct Character_Info {
    const char* Skeleton;  // "NAME" reads NAME.json and NAME.atlas
    const char* Greeting;
    const char* Then_Loop;
};

// The monkey's files are named with a space before the dot.
constexpr Character_Info Characters[KnockWindow_View::Character_Count] = {
    {"Elephant", "Jumping", "Happy"}, {"Hippo", "Hello", "Happy"},     {"Monkey ", "Jump", "Happy"},
    {"Pig", "Jumping", "Happy"},      {"Rabbit", "Blink", "Hello"},    {"Raccoon", "Jumping", "Happy"},
    {"Cat", "Normal", "Happy"},       {"Princess", "Normal", "Normal"},
};

struct Window_Place {
    Vec2 Window;
    Vec2 Character;  // the characters' feet, on the window's sill
};

constexpr Window_Place Windows[KnockWindow_View::Window_Count] = {
    {{120, 880}, {121, 791}}, {{499, 880}, {499, 797}}, {{308, 691}, {310, 605}}, {{118, 497}, {119, 412}},
    {{499, 497}, {500, 412}}, {{308, 305}, {307, 219}}, {{119, 117}, {119, 31}},  {{496, 117}, {495, 31}},
};

constexpr const char* Door_Open_Sound = "KWV_Door_Opne_Door_SFX.mp3";
constexpr const char* Door_Close_Sound = "KWV_Door_Close_Door_SFX.mp3";

constexpr float Show_Time = 3;   // a window with a character stays open this long
constexpr float Empty_Time = 1;  // an empty one this long

}  // namespace

Vec2 KnockWindow_View::Window_Point(int w) { return Windows[w - 1].Window; }
Vec2 KnockWindow_View::Character_Point(int w) { return Windows[w - 1].Character; }
const char* KnockWindow_View::Greeting(int c) { return Characters[c - 1].Greeting; }
const char* KnockWindow_View::Then_Loop(int c) { return Characters[c - 1].Then_Loop; }

// ---- the scene ----------------------------------------------------------------------------

void KnockWindow_View::Build_Content() {
    for (int c = 1; c <= Character_Count; ++c)
        m_Happy_Sounds[c - 1] = Numbered("KWV_Animal_Happy_%d_SFX.mp3", c);
    for (int w = 1; w <= Window_Count; ++w) m_Close_Keys[w - 1] = Numbered("Close_Window_%d", w);
    m_Open_Picture = textures().get("KWV_Window_Open.png");
    m_Close_Picture = textures().get("KWV_Window_Close.png");
    Shuffle_Characters();

    Add_Sprite(this, "KWV_BG1.png", Design_Centre);
    Add_Sprite(this, "KWV_BG2.png", {320, 504}, Item_Scale);

    // Every character at every window, hidden; the house front covers them but for the windows.
    for (int w = 0; w < Window_Count; ++w) {
        for (int c = 0; c < Character_Count; ++c) {
            SkeletonNode* s = addChild(SkeletonNode::create(Characters[c].Skeleton), 0,
                                       Numbered("Character_%d_%d", w + 1, c + 1));
            s->setPosition(Windows[w].Character);
            s->setScale(Item_Scale - 0.1f);
            s->setVisible(false);
            m_Characters[w][c] = s;
        }
    }

    Add_Sprite(this, "KWV_BG3.png", {320, 633}, Item_Scale);

    for (int w = 0; w < Window_Count; ++w) {
        m_Frames[w] = addChild(Sprite::create("KWV_Window_Up.png"), 1, Numbered("Window_Frame_%d", w + 1));
        m_Shutters[w] = addChild(Sprite::create("KWV_Window_Close.png"), 1, "CLOSE");
        for (Sprite* s : {m_Frames[w], m_Shutters[w]}) {
            s->setPosition(Windows[w].Window);
            s->setScale(Item_Scale);
        }
    }

    // Each window's first character waits behind its closed shutter.
    for (int w = 0; w < Window_Count; ++w) m_Characters[w][m_Next_Character[w] - 1]->setVisible(true);
}

// A uniform shuffle of 1..8 (Fisher-Yates) from the engine's random source, so a run with a
// fixed seed meets the same characters.
void KnockWindow_View::Shuffle_Characters() {
    for (int w = 0; w < Window_Count; ++w) m_Next_Character[w] = w + 1;
    for (int i = Window_Count - 1; i > 0; --i) std::swap(m_Next_Character[i], m_Next_Character[randomInt(0, i)]);
}

void KnockWindow_View::Start() {
    scheduleOnce("Preload_Mp3", 0.4f, [this] { Preload_Mp3(); });
    scheduleOnce("Tool_Entry_Exit", 0.5f, [this] { Tool_Entry_Exit(); });
}

void KnockWindow_View::Preload_Mp3() {
    for (const std::string& sound : m_Happy_Sounds) audio().preloadEffect(sound);
    audio().preloadEffect(Door_Close_Sound);
    audio().preloadEffect(Door_Open_Sound);
}

void KnockWindow_View::Tool_Entry_Exit() {
    m_Ready = 0;
    Tool_Indication();
}

// The hand taps on the first window until the child knocks somewhere.
void KnockWindow_View::Tool_Indication() {
    Hand()->Hide_All();
    Hand()->TapEffect(Windows[0].Window, 0, 0.5f, -1, -180);
}

// ---- knocking -----------------------------------------------------------------------------

void KnockWindow_View::Touch_Began() {
    for (int w = 0; w < Window_Count; ++w) {
        Sprite* shutter = m_Shutters[w];
        if (shutter->boundingBox().contains(Touch_Point) && m_Ready == 0 && shutter->name() == "CLOSE") {
            Open_Window(w + 1);
            return;
        }
    }
}

void KnockWindow_View::Open_Window(int w) {
    const int c = m_Next_Character[w - 1];
    Sprite* shutter = m_Shutters[w - 1];
    Hand()->HideHand();
    audio().playEffect(Door_Open_Sound);
    BridgeClass::Vibrate(40);
    shutter->setName("OPEN");
    Show_Picture(shutter, m_Open_Picture);

    float open_for = Empty_Time;
    if (!m_Character_Out[c - 1]) {
        m_Character_Out[c - 1] = true;
        audio().playEffect(m_Happy_Sounds[c - 1]);
        SkeletonNode* s = m_Characters[w - 1][c - 1];
        s->setVisible(true);
        s->setAnimation(0, Characters[c - 1].Greeting, false);
        s->addAnimation(0, Characters[c - 1].Then_Loop, true);  // once the greeting has played
        open_for = Show_Time;
    } else {
        // An empty room, even on a first opening, where the build left the window's first
        // character standing behind the shutter.
        for (SkeletonNode* s : m_Characters[w - 1]) s->setVisible(false);
    }
    scheduleOnce(m_Close_Keys[w - 1], open_for, [this, w, c] { Close_Window(w, c); });
}

void KnockWindow_View::Close_Window(int w, int c) {
    Sprite* shutter = m_Shutters[w - 1];
    audio().playEffect(Door_Close_Sound);
    m_Character_Out[c - 1] = false;  // even if another window still shows it
    Show_Picture(shutter, m_Close_Picture);
    shutter->setName("CLOSE");
    m_Next_Character[w - 1] = c % Character_Count + 1;
    for (SkeletonNode* s : m_Characters[w - 1]) s->setVisible(false);
}

}  // namespace game
