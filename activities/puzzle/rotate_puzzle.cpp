#include "activities/puzzle/rotate_puzzle.h"

#include <cmath>

#include "app/globals.h"
#include "common/effects.h"
#include "common/scene_helpers.h"
#include "engine/action/actions.h"
#include "engine/core/random.h"
#include "engine/director/director.h"
#include "engine/fx/emitter.h"
#include "engine/media/audio.h"
#include "engine/scene/sprite.h"
#include "host/bridge_class.h"
#include "overlay/ad_cadence.h"
#include "overlay/result_panel.h"
#include "screens/front_screens.h"

namespace game {

using namespace eng;

namespace {

constexpr float Columns[4] = {116.05f, 250.05f, 384, 518.83f};
constexpr float Rows[5] = {764.71f, 630.16f, 495.47f, 360.77f, 226.37f};
constexpr Vec2 Frame_Point{322, 485};
constexpr Vec2 Parked{100000000, 100000000};
constexpr float Turn_Time = 0.2f;
constexpr Size Piece_Size{223, 223};

/// A turn brought into [0, 360).
float Within_A_Round(float rotation) {
    float r = std::fmod(rotation, 360.0f);
    if (r < 0) r += 360.0f;
    return r >= 359.999f ? 0.0f : r;
}

}  // namespace

Vec2 Rotate_Puzzle::Part_Point(int k) { return {Columns[(k - 1) % 4], Rows[(k - 1) / 4]}; }

bool Rotate_Puzzle::Upright(float rotation) { return Within_A_Round(rotation) < 0.001f; }

// ---- the scene ----------------------------------------------------------------------------

void Rotate_Puzzle::Build_Content() {
    ROTATE_PZL_LEVEL_NO = static_cast<int>(random32() % Picture_Count) + 1;
    audio().preloadEffect("Tool_Exit.mp3");
    audio().preloadEffect("RT_Stars.mp3");

    Add_Sprite(this, "RT_BG.png", Design_Centre);
    Add_Sprite(this, "RT_Frame.png", Frame_Point, Item_Scale)->setName("Frame");
    for (int k = 1; k <= Part_Count; ++k) {
        Sprite* part = Add_Sprite(this, TextureRef{}, Part_Point(k), Item_Scale);
        part->setName(Numbered("Part_%d", k));
        m_Parts[k - 1] = part;
    }
    m_Whole = Add_Sprite(this, TextureRef{}, {315.29f, 493.06f}, Item_Scale);
    m_Whole->setName("Whole_Picture");
    m_Whole->setOpacity(0);

    m_Stars = addChild(Emitter::create("RT_Star.plist"), 1, "Star_Burst");
    m_Stars->setPosition(Parked);
    m_Stars->setScale(Item_Scale);
    m_Stars->setPositionType(PositionType::Grouped);
    m_Stars->stop();

    Build_Board();

    // This picture now, the next one a picture at a frame while the child plays.
    Aim_Preload(m_Sets[0], ROTATE_PZL_LEVEL_NO);
    Load_All(m_Sets[0]);
    Aim_Preload(m_Sets[1], Following(ROTATE_PZL_LEVEL_NO));
    scheduleUpdate([this](float) { Load_One(m_Sets[1 - m_Current_Set]); });

    Enter_Effects();
}

// The board: a black dimmer, the panel growing in with its stars and a star sound each;
// both buttons are there from the start.
void Rotate_Puzzle::Build_Board() {
    Result_Panel_Def def;
    def.Dimmer_Opacity = 255;
    def.Picture = "GH_LevelComplete.png";
    def.Open_Scale = Item_Scale;
    def.Stars = true;
    def.Star_Sound = "LC_Star.mp3";
    def.Home = {.Picture = "GH_Home.png", .Position = {220, -250}};
    def.Next = {.Picture = "GH_Next.png", .Position = {560, -250}};
    m_Board = addChild(Result_Panel::Create(def), 1, "Board");
    m_Board->Dimmer()->setName("Board_Dimmer");
    m_Board->Panel()->setName("Board_Panel");
    for (int n = 1; n <= 3; ++n) m_Board->Star(n)->setName(Numbered("Board_Star_%d", n));
    m_Board->Home()->setName("Board_Home");
    m_Board->Next()->setName("Board_Next");
    m_Board->On_Home = [this] { Go_Home(); };
    m_Board->On_Next = [this] { Next_Picture(); };
}

// ---- the pictures, loaded ahead -----------------------------------------------------------

void Rotate_Puzzle::Aim_Preload(Picture_Set& set, int picture) {
    if (set.Number == picture) return;
    set = Picture_Set{};
    set.Number = picture;
}

bool Rotate_Puzzle::Load_One(Picture_Set& set) {
    if (set.Loaded > Part_Count) return false;
    if (set.Loaded < Part_Count) {
        set.Parts[set.Loaded] = textures().get(Numbered("RT_PuzzlePart_%d_%d.png", set.Number, set.Loaded + 1));
    } else {
        set.Whole = textures().get(Numbered("RT_Full_Image_%d.png", set.Number));
    }
    ++set.Loaded;
    return true;
}

void Rotate_Puzzle::Load_All(Picture_Set& set) {
    while (Load_One(set)) {
    }
}

// ---- entering and shuffling ---------------------------------------------------------------

void Rotate_Puzzle::Enter_Effects() {
    m_State = Entering;
    Picture_Set& set = Current_Set();
    Load_All(set);  // at once, in the rare case the child was quicker than the preload
    m_Whole->setOpacity(0);
    m_Whole->setTexture(set.Whole);
    for (int k = 1; k <= Part_Count; ++k) {
        Sprite* part = m_Parts[k - 1];
        part->setRotation(0);
        part->setOpacity(255);
        part->setTexture(set.Parts[k - 1]);
        // A piece whose picture is missing still takes taps, so the puzzle can be finished.
        if (!set.Parts[k - 1]) part->setContentSize(Piece_Size);
    }
    scheduleOnce("Shuffle_Parts", 1.0f, [this] { Shuffle_Parts(); });
    scheduleOnce("Tool_Entry_Exit", 1.0f, [this] { Tool_Entry_Exit(); });
}

void Rotate_Puzzle::Tool_Entry_Exit() {
    if (m_State == Entering) m_State = Playing;
}

// One part after another, a tenth of a second apart, each to 90, 180 or 270 degrees by the
// shortest way (so 270 shows as -90 and 180 as -180): never upright.
void Rotate_Puzzle::Shuffle_Parts() {
    for (int k = 1; k <= Part_Count; ++k) {
        const float to = 90.0f * static_cast<float>(random32() % 3 + 1);
        m_Parts[k - 1]->run(sequence(delay(0.1f * static_cast<float>(k - 1)),
                                     call([] { audio().playEffect("Tool_Exit.mp3"); }), rotateTo(Turn_Time, to)));
    }
}

// ---- touches ------------------------------------------------------------------------------

void Rotate_Puzzle::Tap_Sound() {
    Hand()->Hide_All();
    audio().playEffect("Tap_Button.mp3");
}

void Rotate_Puzzle::Touch_Began() {
    if (m_State == Playing) {
        for (int k = 1; k <= Part_Count; ++k) {
            const Sprite* part = m_Parts[k - 1];
            if (part->boundingBox().contains(Touch_Point) && !Busy(part) && part->opacity() == 255) {
                Turn_Part(k);
                return;
            }
        }
    } else if (m_State == Complete) {
        m_Board->Press_At(toWorld(Touch_Point));  // nothing while the board is not shown
    }
}

void Rotate_Puzzle::Turn_Part(int k) {
    BridgeClass::Vibrate(30);
    Touch_Duration(0.2f);
    m_Tapped_Part = k;
    audio().playEffect("Tool_Exit.mp3");
    m_Parts[k - 1]->run(sequence(rotateBy(Turn_Time, 90), delay(0.01f), call([this, k] { PartsComplete(k); })));
}

// ---- coming home --------------------------------------------------------------------------

void Rotate_Puzzle::PartsComplete(int k) {
    Sprite* part = m_Parts[k - 1];
    part->setRotation(Within_A_Round(part->rotation()));
    if (part->rotation() != 0) return;
    m_Stars->setPosition(part->position());
    m_Stars->restart();
    audio().playEffect("RT_Stars.mp3");
    m_Checking = k;
    Check_Level_Done();
    m_Checking = 0;
}

void Rotate_Puzzle::Check_Level_Done() {
    if (m_State != Playing) return;
    // A part that has just been tapped may still read 0 before its turn moves it: it is not home.
    for (int k = 1; k <= Part_Count; ++k) {
        const Sprite* part = m_Parts[k - 1];
        if (!Upright(part->rotation()) || (Busy(part) && k != m_Checking)) return;
    }
    m_State = Complete;
    m_Whole->run(fadeTo(0.5f, 255));
    for (Sprite* part : m_Parts) part->run(fadeOut(0.5f));  // faded parts take no taps
    run(sequence(delay(1.0f), call([this] {
                     Appriciation();
                     Particle(this, Frame_Point, 0.1f, false, 15);
                 }),
                 delay(2.0f), call([this] { Lvl_Complt(); })));
}

void Rotate_Puzzle::Lvl_Complt() {
    m_State = Complete;
    Touch_Duration(0.5f);
    m_Board->Open();
}

// ---- the board ----------------------------------------------------------------------------

void Rotate_Puzzle::Close_Board() {
    m_Board->Close();
    for (int n = 1; n <= 3; ++n) {
        m_Board->Star(n)->stopAllActions();
        m_Board->Star(n)->setScale(0);
    }
    Tap_Sound();
    Touch_Duration(0.5f);
}

void Rotate_Puzzle::Go_Home() {
    Close_Board();
    BridgeClass::Hide_Banner_Ad();
    director().replaceScene(Make_Level_Screen(), Transition::fade(0));
}

void Rotate_Puzzle::Next_Picture() {
    Close_Board();
    ROTATE_PZL_LEVEL_NO = Following(ROTATE_PZL_LEVEL_NO);
    Show_Full_Ad_When_Due();
    // The next picture has been loading while this one was played; the one after it follows.
    m_Current_Set = 1 - m_Current_Set;
    Aim_Preload(Current_Set(), ROTATE_PZL_LEVEL_NO);
    Aim_Preload(m_Sets[1 - m_Current_Set], Following(ROTATE_PZL_LEVEL_NO));
    Enter_Effects();
}

}  // namespace game
