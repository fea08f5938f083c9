// The result panel on its own: when its reveal starts (with the panel or after the dimmer), what
// it grows and plays, and when its buttons answer (from Open on, once per opening).
#include <gtest/gtest.h>

#include "overlay/result_panel.h"
#include "tests/support/game_fixture.h"

namespace {

using namespace eng;
using game::Result_Panel;
using game::Result_Panel_Def;

// Builds a panel from a definition, puts it alone in a running scene and steps time by hand, then
// reads scales, opacities and counted sounds at chosen moments. Build wires the panel's three
// callbacks to counters, so a test can tell that a press was taken from the moment its callback
// fires. The panel pointer is only borrowed from the scene and changes with the next Build, and
// the counters are not reset there.
class Result : public qbtest::GameFixture {
protected:
    Result_Panel* panel = nullptr;
    int dimmed = 0, homes = 0, nexts = 0;

    void Build(const Result_Panel_Def& def) {
        auto scene = Scene::create();
        Layer* root = scene->addChild(Layer::create());
        panel = root->addChild(Result_Panel::Create(def));
        panel->On_Dimmed = [this] { ++dimmed; };
        panel->On_Home = [this] { ++homes; };
        panel->On_Next = [this] { ++nexts; };
        run(std::move(scene));
    }
    // boundingBox is in the parent's coordinates, so the parent converts it; the node must
    // therefore have a parent.
    static Vec2 World_Centre(const Node* n) { return n->parent()->toWorld(n->boundingBox().centre()); }
};

Result_Panel_Def Starred(bool after_dimmer) {
    Result_Panel_Def def;
    def.Picture = "GH_LevelComplete.png";
    def.Open_Scale = 0.6f;
    def.Texts = {{.Text = "Score : ", .Position = {250, -150}}, {.Text = "00", .Position = {500, -150}}};
    // An index into Texts: entry 1, the "00", is the one Set_Score rewrites, and entry 0 stays the
    // caption.
    def.Score_Text = 1;
    def.Stars = true;
    def.Reveal_After_Dimmer = after_dimmer;
    def.Reveal_Sound = "View_Done_Particle.mp3";
    def.Star_Sound = "LC_Star.mp3";
    def.Home = {.Picture = "GH_Home.png", .Position = {220, -450}, .Grow_Delay = 0, .Grow_Sound = "Button_Press.mp3"};
    def.Next = {.Picture = "GH_Next.png", .Position = {560, -450}, .Grow_Delay = 0.24f, .Grow_Sound = "Button_Press.mp3"};
    return def;
}

TEST_F(Result, TheRevealStartsWithThePanelOrOnceTheDimmerHasWaited) {
    struct Case {
        bool after_dimmer;
        double reveal_at;
    };
    // 0.5 s is the dimmer's 0.2 s fade plus its 0.3 s wait.
    for (const Case& c : {Case{false, 0.0}, Case{true, 0.5}}) {
        SCOPED_TRACE(c.after_dimmer);
        // Sounds and the dimmed count carry over from the previous case, so both start again from
        // 0.
        audio().clear();
        dimmed = 0;
        Build(Starred(c.after_dimmer));
        EXPECT_EQ(panel->Star(1)->scale(), 0);
        EXPECT_EQ(panel->Home()->scale(), 0) << "grows in with the reveal";
        panel->Set_Score(17);
        EXPECT_EQ(panel->Score()->string(), "17");
        EXPECT_EQ(panel->Text(0)->string(), "Score : ");

        panel->Open();
        EXPECT_EQ(audio().countPlayed("PanelIn.mp3"), 1);
        EXPECT_EQ(audio().countPlayed("View_Done_Particle.mp3"), c.after_dimmer ? 0 : 1);
        // This lands 0.45 s into the reveal: after both button sounds (0 and 0.24 s) and just
        // before star 1 at 0.5 s.
        advance(c.reveal_at + 0.45);
        EXPECT_EQ(audio().countPlayed("View_Done_Particle.mp3"), 1);
        EXPECT_EQ(panel->Star(1)->scale(), 0) << "star 1 waits 0.5 s";
        EXPECT_EQ(audio().countPlayed("LC_Star.mp3"), 0);
        EXPECT_EQ(audio().countPlayed("Button_Press.mp3"), 2) << "home at once, next 0.24 s later";
        // Now 1.65 s into the reveal, enough for the third star to finish growing.
        advance(1.2);
        for (int s = 1; s <= 3; ++s) EXPECT_FLOAT_EQ(panel->Star(s)->scale(), 1) << s;
        EXPECT_FLOAT_EQ(panel->Panel()->scale(), 0.6f);
        EXPECT_FLOAT_EQ(panel->Home()->scale(), 1);
        EXPECT_FLOAT_EQ(panel->Next()->scale(), 1);
        EXPECT_EQ(audio().countPlayed("LC_Star.mp3"), 3);
        // 200 is the definition's default, since Starred sets no Dimmer_Opacity.
        EXPECT_EQ(panel->Dimmer()->opacity(), 200);
        EXPECT_EQ(dimmed, 1) << "once the dimmer has faded (0.2 s) and waited (0.3 s)";
    }
}

TEST_F(Result, ButtonsAnswerFromOpenOnOncePerOpeningAndAPulseComesFirst) {
    Result_Panel_Def def;
    def.Dimmer_Opacity = 255;
    def.Picture = "GH_TimeOut.png";
    def.Open_Scale = 0.8f;
    def.Home = {.Picture = "GH_Home.png", .Position = {160, 150}, .Scale = 0.75f};
    def.Next = {.Picture = "GH_Restart.png", .Position = {380, 150}, .Scale = 0.75f, .Press_Scale = 0.6f};
    Build(def);
    // Without Stars in the definition there are no star nodes, so Star gives null.
    EXPECT_EQ(panel->Star(1), nullptr);
    EXPECT_EQ(panel->Hit_Button(World_Centre(panel->Home())), Result_Panel::Button::None) << "not open";
    panel->Open();
    EXPECT_EQ(panel->Hit_Button(World_Centre(panel->Home())), Result_Panel::Button::None) << "still at scale 0";

    frames(6);  // growing
    // Confirms that the growth is still running; otherwise the hits below would not show that
    // buttons answer during it.
    ASSERT_GT(panel->Panel()->runningActionCount(), 0);
    EXPECT_EQ(panel->Hit_Button(World_Centre(panel->Home())), Result_Panel::Button::Home);
    EXPECT_EQ(panel->Hit_Button(World_Centre(panel->Next())), Result_Panel::Button::Next);
    EXPECT_EQ(panel->Hit_Button(World_Centre(panel->Panel()) + Vec2(0, 400)), Result_Panel::Button::None);
    // Press_At returns true only when a button took the press. Home has no Press_Scale, so its
    // callback runs inside this call.
    EXPECT_TRUE(panel->Press_At(World_Centre(panel->Home())));
    EXPECT_EQ(homes, 1) << "no pulse: at once";
    EXPECT_FALSE(panel->Press_At(World_Centre(panel->Next()))) << "one press leaves";
    // The used-up press also silences Hit_Button, until the panel is opened again.
    EXPECT_EQ(panel->Hit_Button(World_Centre(panel->Home())), Result_Panel::Button::None);

    // Closed while still growing: a growth action left running would raise the scale again during
    // the wait below.
    panel->Close();
    EXPECT_FALSE(panel->Is_Open());
    EXPECT_EQ(panel->Panel()->scale(), 0);
    EXPECT_EQ(panel->Dimmer()->opacity(), 0);
    advance(0.2);
    EXPECT_EQ(panel->Panel()->scale(), 0) << "the growth stopped";

    panel->Open();  // a board opened again answers again
    advance(0.6);
    EXPECT_TRUE(panel->Press_At(World_Centre(panel->Next())));
    // Next has a Press_Scale, so its callback waits for the pulse: not yet at 0.2 s, done by 0.35
    // s, with the button back at its own scale of 0.75.
    advance(0.2);
    EXPECT_EQ(nexts, 0) << "after the pulse";
    advance(0.15);
    EXPECT_EQ(nexts, 1);
    EXPECT_FLOAT_EQ(panel->Next()->scale(), 0.75f);
    EXPECT_EQ(homes, 1);
}

}  // namespace
