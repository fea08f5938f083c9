#include "activities/pop/germs_hits.h"

#include <cstdio>
#include <string>

#include "activities/pop/pop_common.h"
#include "app/globals.h"
#include "common/scene_helpers.h"
#include "engine/action/actions.h"
#include "engine/core/random.h"
#include "engine/director/director.h"
#include "engine/fx/skeleton_node.h"
#include "engine/scene/label.h"
#include "engine/scene/sprite.h"
#include "host/bridge_class.h"
#include "overlay/ad_cadence.h"
#include "screens/front_screens.h"

namespace game {

using namespace eng;

namespace {

/// One stage: the hits it asks for and its time as the clock holds it (seconds run 60..0
/// within the current minute, so 1 min 30 s is 30 s and 1 min).
struct Stage {
    int Target;
    int Seconds;
    int Minutes;
    const char* Clock;
};

constexpr Stage Stages[Germs_Hits::Stage_Count] = {
    {20, 60, 0, "01:00"},  {30, 60, 0, "01:00"},  {40, 30, 1, "01:30"}, {50, 30, 1, "01:30"},
    {60, 60, 1, "02:00"},  {70, 30, 2, "02:30"},  {80, 30, 2, "02:30"}, {90, 60, 2, "03:00"},
    {100, 60, 2, "03:00"}, {110, 60, 3, "04:00"}};

constexpr float Germ_Scales[4] = {0.3f, 0.35f, 0.4f, 0.45f};
constexpr Vec2 Tutorial_Spot{320, 468};

Label* Add_Label(Node* parent, const char* text, float size, Vec2 at, int z = 0) {
    Label* l = parent->addChild(Label::create(text, "Toadler.ttf", size), z);
    l->setPosition(at);
    return l;
}

std::string Number(int n) { return std::to_string(n); }

}  // namespace

void Germs_Hits::Build_Content() {
    Add_Sprite(this, "GH_BG.png", Design_Centre, 1);
    m_Hits_Label = Add_Label(this, "0", 37, {455, 935});
    Add_Label(this, "/", 37, {495, 935});
    m_Target_Label = Add_Label(this, "0", 37, {535, 935});
    m_Clock_Label = Add_Label(this, "01:00", 40, {150, 930});

    m_Panel_Dimmer = Add_Sprite(this, "Black_Screen.png", {320, 568}, 1, 1);
    m_Panel_Dimmer->setScaleY(1.5f);
    m_Panel_Dimmer->setOpacity(0);
    Build_Time_Out_Panel();
    Build_Complete_Panel();

    for (int i = 0; i < Plus_One_Count; ++i) {
        Label* plus = Add_Label(this, "+1", 40, {0, 0}, 1);
        plus->setVisible(false);
        m_Plus_One[i] = plus;
    }

    Hint_Create();
}

void Germs_Hits::Build_Time_Out_Panel() {
    Sprite* panel = Add_Sprite(this, "GH_TimeOut.png", {320, 568}, 0, 1);
    m_Time_Out.Panel = panel;
    m_Time_Out.Target = Add_Label(panel, "0", 50, {350, 375});
    m_Time_Out.Hits = Add_Label(panel, "0", 50, {350, 280});
    m_Time_Out.Home = Add_Sprite(panel, "GH_Home.png", {160, 150}, 0.75f);
    m_Time_Out.Restart = Add_Sprite(panel, "GH_Restart.png", {380, 150}, 0.75f);
}

void Germs_Hits::Build_Complete_Panel() {
    Sprite* panel = Add_Sprite(this, "GH_LevelComplete.png", {320, 568}, 0, 1);
    m_Complete.Panel = panel;
    m_Complete.Stars[0] = Add_Sprite(panel, "GH_Star_1.png", {157, 280}, 0);
    m_Complete.Stars[1] = Add_Sprite(panel, "GH_Star_2.png", {392, 294}, 0);
    m_Complete.Stars[2] = Add_Sprite(panel, "GH_Star_3.png", {625, 280}, 0);
    m_Complete.Caption = Add_Label(panel, "Score  : ", 75, {350, -90});
    m_Complete.Score = Add_Label(panel, "0", 75, {550, -90});
    m_Complete.Home = Add_Sprite(panel, "GH_Home.png", {220, -250}, 1);
    m_Complete.Next = Add_Sprite(panel, "GH_Next.png", {560, -250}, 1);
}

void Germs_Hits::Hint_Create() {
    // Over the background and the labels; the panels (z 1) still draw above it.
    m_Tutorial_Dimmer = Add_Sprite(this, "Black_Screen.png", Design_Centre, 3);
    Create_Germs();
}

void Germs_Hits::Enter_Effect() {
    if (GERMS_LEVEL_NO >= 1 && GERMS_LEVEL_NO <= Stage_Count) {
        const Stage& s = Stages[GERMS_LEVEL_NO - 1];
        m_Target = s.Target;
        m_Seconds = s.Seconds;
        m_Minutes = s.Minutes;
        m_Clock_Label->setText(s.Clock);
    }
    m_Target_Label->setText(Number(m_Target));
}

Node* Germs_Hits::Germ(int tag) const { return tag >= 1 ? childByTag(tag) : nullptr; }

// ---- germs --------------------------------------------------------------------------------

void Germs_Hits::Create_Germs() {
    if (m_State != Playing) return;  // no more germs once the stage is decided
    ++m_Spawned;
    const int kind = randomInt(1, Germ_Kinds);
    SkeletonNode* germ = addChild(SkeletonNode::create(Number(kind)), 0, m_Spawned);
    germ->setScale(Germ_Scales[random32() & 3]);
    germ->setAnimation(0, "Normal", true);

    if (m_Tutorial) {
        germ->setPosition(Tutorial_Spot);
        Hand()->TapEffect({germ->positionX(), germ->positionY() + 15}, 0.5f, Item_Scale, -1, -15);
        return;  // it stays still, and the stream waits for its hit
    }

    const bool from_right = (random32() & 1) != 0;
    const float y = static_cast<float>(random32() % 901);
    germ->setPosition(from_right ? 730.0f : -100.0f, y);
    const float to_x = from_right ? -190.0f : 790.0f;
    const float to_y = static_cast<float>(static_cast<int>(random32() % 901) - 10);
    germ->run(sequence(moveTo(4, {to_x, to_y}), removeSelf()));

    scheduleOnce("Create_Germs", 0.3f, [this] { Create_Germs(); });
}

Node* Germs_Hits::Newest_Germ_At(Vec2 p) const {
    // Germs are the only tagged children, tagged in spawn order: the highest tag is the newest.
    Node* newest = nullptr;
    forEachChild([&](Node& n) {
        if (n.tag() >= 1 && (!newest || n.tag() > newest->tag()) && n.boundingBox().contains(p)) newest = &n;
    });
    return newest;
}

void Germs_Hits::Touch_Began() {
    if (m_Tutorial) {
        Node* germ = Germ(1);
        if (germ && germ->boundingBox().contains(Touch_Point)) Tutorial_Hit(germ);
    } else if (m_State == Playing) {
        if (Node* germ = Newest_Germ_At(Touch_Point)) Germ_Hit(germ);
    }
    Panel_Buttons();
}

void Germs_Hits::Tutorial_Hit(Node* germ) {
    BridgeClass::Vibrate(30);
    Hand()->HideHand();
    germ->removeFromParent();
    Kill_Generate();  // the tutorial germ is hit number 1
    m_Tutorial_Dimmer->run(sequence(delay(0.1f), fadeOut(0.2f), call([this] {
                                        m_Tutorial = false;
                                        Create_Germs();
                                    })));
    scheduleEvery("TimerCall", 1.0f, [this](float) { TimerCall(); });
}

void Germs_Hits::Germ_Hit(Node* germ) {
    BridgeClass::Vibrate(30);
    germ->stopAllActions();
    germ->setRotation(0);
    germ->run(sequence(spawn(rotateBy(1, 360), moveBy(1, {0, -1000})), hide(), removeSelf()));
    Kill_Generate();
}

void Germs_Hits::Kill_Generate() {
    if (m_Kill_Sound) audio().stopEffect(m_Kill_Sound);
    m_Kill_Sound = audio().playEffect(Numbered("HGV_Kill_%d.wav", static_cast<int>(random32() & 1) + 1));

    Label* plus = m_Plus_One[m_Next_Plus_One];
    m_Next_Plus_One = (m_Next_Plus_One + 1) % Plus_One_Count;
    plus->stopAllActions();
    plus->setPosition(Touch_Point + Vec2(0, 20));
    plus->setOpacity(255);
    plus->setVisible(true);
    plus->run(sequence(spawn(moveBy(0.5f, {0, 70}), fadeOut(0.5f)), hide()));

    ++m_Hits;
    m_Hits_Label->setText(Number(m_Hits));
    Lvl_Complt();
}

// ---- the stage's end ----------------------------------------------------------------------

void Germs_Hits::Lvl_Complt() {
    // Only a running stage can be won: a hit after the clock's end opens nothing.
    if (m_State != Playing || m_Hits != m_Target) return;
    m_State = Stage_Complete;
    Touch_Duration(0.5f);
    unschedule("TimerCall");
    scheduleOnce("Open_Complete_Panel", 1.0f, [this] { Open_Complete_Panel(); });
}

void Germs_Hits::Open_Complete_Panel() {
    audio().playEffect("PanelIn.mp3");
    m_Complete.Score->setText(Number(m_Hits));
    m_Panel_Dimmer->run(sequence(easeBackOut(fadeTo(0.2f, 255)), delay(0.3f)));
    m_Complete.Panel->run(sequence(easeBackOut(scaleTo(0.5f, Item_Scale)), call([this] { m_Complete.Open = true; })));
    const float star_waits[3] = {0.5f, 0.75f, 1.0f};
    for (int i = 0; i < 3; ++i)  // all three stars, always
        m_Complete.Stars[i]->run(sequence(delay(star_waits[i]), easeBounceOut(scaleTo(0.5f, 1))));
    run(sequence(delay(0.5f), repeat(sequence(call([] { audio().playEffect("LC_Star.mp3"); }), delay(0.25f)), 3)));
}

void Germs_Hits::TimerCall() {
    if (PopupOpen) return;  // the clock waits while an overlay popup is open
    const int s = m_Seconds - 1;
    m_Seconds = s;
    if (s >= 1) {
        Show_Clock(m_Minutes, s);
    } else if (m_Minutes == 0) {
        unschedule("TimerCall");
        m_Clock_Label->setText("00:00");
        scheduleOnce("Time_Over", 0.1f, [this] { Time_Over(); });
    } else {
        Show_Clock(m_Minutes, 0);
        m_Seconds = 60;
        m_Minutes -= 1;
    }
}

void Germs_Hits::Show_Clock(int minutes, int seconds) {
    char text[16];
    if (seconds >= 10) std::snprintf(text, sizeof text, "0%d:%d", minutes, seconds);
    else std::snprintf(text, sizeof text, "0%d:0%d", minutes, seconds);
    m_Clock_Label->setText(text);
}

void Germs_Hits::Time_Over() {
    // A stage won in the last tenth of a second stays won.
    if (m_State != Playing) return;
    Touch_Duration(0.5f);
    m_State = Time_Is_Over;
    audio().playEffect("PanelIn.mp3");
    m_Time_Out.Target->setText(Number(m_Target));
    m_Time_Out.Hits->setText(Number(m_Hits));
    m_Panel_Dimmer->run(sequence(easeBackOut(fadeTo(0.2f, 255)), delay(0.3f)));
    m_Time_Out.Panel->run(sequence(easeBackOut(scaleTo(0.5f, 0.8f)), call([this] { m_Time_Out.Open = true; })));
}

// ---- the panels' buttons ------------------------------------------------------------------

void Germs_Hits::Panel_Buttons() {
    // Each panel's buttons answer only once it has fully grown, and only for its own outcome.
    const Vec2 world = toWorld(Touch_Point);
    if (m_State == Time_Is_Over && m_Time_Out.Open) {
        const Vec2 p = m_Time_Out.Panel->toLocal(world);
        if (m_Time_Out.Home->boundingBox().contains(p)) Go_Home();
        else if (m_Time_Out.Restart->boundingBox().contains(p)) Replay();  // the same stage again
    } else if (m_State == Stage_Complete && m_Complete.Open) {
        const Vec2 p = m_Complete.Panel->toLocal(world);
        if (m_Complete.Home->boundingBox().contains(p)) {
            Go_Home();
        } else if (m_Complete.Next->boundingBox().contains(p)) {
            GERMS_LEVEL_NO = GERMS_LEVEL_NO + 1 > Stage_Count ? 1 : GERMS_LEVEL_NO + 1;
            Replay();
        }
    }
}

void Germs_Hits::Close_Panels() {
    m_Panel_Dimmer->setOpacity(0);
    m_Time_Out.Panel->setScale(0);
    m_Complete.Panel->setScale(0);
    m_Time_Out.Open = m_Complete.Open = false;  // one press leaves
    Hand()->Hide_All();
    audio().playEffect("Button_Press.mp3");
    Touch_Duration(0.5f);
}

void Germs_Hits::Go_Home() {
    Close_Panels();
    BridgeClass::Hide_Banner_Ad();
    director().replaceScene(Make_Level_Screen(), Transition::fade(1.0f));
}

void Germs_Hits::Replay() {
    Close_Panels();
    Show_Full_Ad_When_Due();
    // A new scene turns input back on as it is made, so the replay starts live.
    director().replaceScene(Create_Scene<Germs_Hits>(), Transition::fade(0));
}

}  // namespace game
