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
    m_Hits_Label->setName("Hits_Label");
    Add_Label(this, "/", 37, {495, 935});
    m_Target_Label = Add_Label(this, "0", 37, {535, 935});
    m_Target_Label->setName("Target_Label");
    m_Clock_Label = Add_Label(this, "01:00", 40, {150, 930});
    m_Clock_Label->setName("Clock_Label");

    Build_Time_Out_Panel();
    Build_Complete_Panel();

    for (int i = 0; i < Plus_One_Count; ++i) {
        Label* plus = Add_Label(this, "+1", 40, {0, 0}, 1);
        plus->setVisible(false);
        m_Plus_One[i] = plus;
    }

    Hint_Create();
}

// Both panels: the dimmer goes fully black, the buttons are there from the start, no pulse.
void Germs_Hits::Build_Time_Out_Panel() {
    Result_Panel_Def def;
    def.Dimmer_Opacity = 255;
    def.Picture = "GH_TimeOut.png";
    def.Open_Scale = 0.8f;
    def.Texts = {{.Text = "0", .Position = {350, 375}, .Size = 50},   // the target
                 {.Text = "0", .Position = {350, 280}, .Size = 50}};  // the hits
    def.Score_Text = 1;
    def.Home = {.Picture = "GH_Home.png", .Position = {160, 150}, .Scale = 0.75f};
    def.Next = {.Picture = "GH_Restart.png", .Position = {380, 150}, .Scale = 0.75f};
    m_Time_Out = addChild(Result_Panel::Create(def), 1, "Time_Out_Panel");
    m_Time_Out->On_Home = [this] { Go_Home(); };
    m_Time_Out->On_Next = [this] { Replay(); };  // the same stage again
}

// The stars grow in with the panel, and a star sound plays for each.
void Germs_Hits::Build_Complete_Panel() {
    Result_Panel_Def def;
    def.Dimmer_Opacity = 255;
    def.Picture = "GH_LevelComplete.png";
    def.Open_Scale = Item_Scale;
    def.Texts = {{.Text = "Score  : ", .Position = {350, -90}}, {.Text = "0", .Position = {550, -90}}};
    def.Score_Text = 1;
    def.Stars = true;
    def.Star_Sound = "LC_Star.mp3";
    def.Home = {.Picture = "GH_Home.png", .Position = {220, -250}};
    def.Next = {.Picture = "GH_Next.png", .Position = {560, -250}};
    m_Complete = addChild(Result_Panel::Create(def), 1, "Complete_Panel");
    m_Complete->On_Home = [this] { Go_Home(); };
    m_Complete->On_Next = [this] {
        GERMS_LEVEL_NO = GERMS_LEVEL_NO + 1 > Stage_Count ? 1 : GERMS_LEVEL_NO + 1;
        Replay();
    };
}

void Germs_Hits::Hint_Create() {
    // Over the background and the labels; the panels (z 1) still draw above it.
    m_Tutorial_Dimmer = Add_Sprite(this, "Black_Screen.png", Design_Centre, 3);
    m_Tutorial_Dimmer->setName("Tutorial_Dimmer");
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
    // Germs in play are the only children tagged 1 and up, in spawn order: the highest tag is
    // the newest.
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
    germ->setTag(Knocked_Out);  // out of the scan: it falls away without counting again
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
    m_Complete->Set_Score(m_Hits);
    m_Complete->Open();  // all three stars, always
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
    m_Time_Out->Text(0)->setText(Number(m_Target));
    m_Time_Out->Set_Score(m_Hits);
    m_Time_Out->Open();
}

// ---- the panels' buttons ------------------------------------------------------------------

void Germs_Hits::Panel_Buttons() {
    // Only the panel of the stage's outcome answers, from the moment it starts to grow in.
    const Vec2 world = toWorld(Touch_Point);
    if (m_State == Time_Is_Over) m_Time_Out->Press_At(world);
    else if (m_State == Stage_Complete) m_Complete->Press_At(world);
}

void Germs_Hits::Close_Panels() {
    m_Time_Out->Close();
    m_Complete->Close();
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
    // The director turns input back on as it starts the new scene, so the replay starts live.
    director().replaceScene(Create_Scene<Germs_Hits>(), Transition::fade(0));
}

}  // namespace game
