/*
 * Moves a monkey up a tree by scrolling the world node down beneath it, while the monkey jumps
 * between fixed points on the layer. A tap runs Character_Move, which counts the jump and picks
 * its target, then Background_Move, whose timer calls Character_Jump_Check when the scroll is due
 * to end. That check looks for the branch at the target and leads to a landing, a coin, a fall or
 * the win. Jumps and scrolls are counted apart because the last jump, to the trophy, does not
 * scroll.
 */
#include "activities/puzzle/tree_climb_view.h"

#include <algorithm>
#include <span>
#include <string>

#include "app/globals.h"
#include "common/scene_helpers.h"
#include "engine/action/actions.h"
#include "engine/core/random.h"
#include "engine/fx/emitter.h"
#include "engine/fx/skeleton_node.h"
#include "engine/media/audio.h"
#include "engine/scene/label.h"
#include "engine/scene/sprite.h"
#include "overlay/setting_panel.h"

namespace game {

using namespace eng;

namespace {

// The branches each layout leaves out and the weak ones; every other branch is sound.
constexpr int Missing_1[] = {2,  4,  8,  9,  13, 16, 18, 20, 22, 23, 25, 28, 32, 34,
                             36, 37, 41, 43, 47, 50, 52, 54, 55, 59, 61, 63, 65, 72};
constexpr int Weak_1[] = {5, 12, 30, 40, 46, 57, 68, 70};
constexpr int Missing_2[] = {1,  5,  7,  9,  14, 15, 20, 25, 27, 29, 34, 35,
                             38, 42, 44, 47, 49, 56, 58, 61, 63, 68, 70, 71};
constexpr int Weak_2[] = {4, 12, 17, 22, 23, 32, 40, 46, 52, 54, 59, 66};
constexpr int Missing_3[] = {3,  5,  8,  9,  14, 21, 25, 27, 29, 34, 35,
                             38, 42, 44, 47, 49, 56, 57, 61, 63, 68, 70};
constexpr int Weak_3[] = {1, 12, 15, 18, 20, 23, 32, 39, 46, 52, 53, 60, 66, 71};

// One layout's lists, as views of the arrays above. A row is an odd branch and the even one after
// it, such as 1 and 2. No layout leaves out both branches of a row, and edits must keep it so, or
// the climb cannot be finished.
struct Layout_Def {
    std::span<const int> Missing;
    std::span<const int> Weak;
};
constexpr Layout_Def Layouts[Tree_Climb_View::Layout_Count] = {
    {Missing_1, Weak_1}, {Missing_2, Weak_2}, {Missing_3, Weak_3}};

// Indexed by (n - 1) % 2, so odd branches stand on the left and even ones on the right.
constexpr Vec2 Sides[2] = {{172, 0}, {482, 0}};  // left (mirrored), right
constexpr float Branch_Scale = 0.6f;
constexpr float Weak_Drop = 20;
constexpr float Tile_Height = 1136;
constexpr int Tiles = 8;
constexpr Vec2 Far_Away{-10000, -10000};
// The jump targets are layer coordinates. Their height equals one Row_Height, so after s scrolls
// they lie at world height 220 * (s + 1), the height of a row.
constexpr Vec2 Left_Target{192, 220};
constexpr Vec2 Right_Target{462, 220};
constexpr Vec2 Top_Target{370, 506};
constexpr float Jump_Time = 0.4f;
constexpr float Jump_Height = 100;
constexpr float Monkey_Scale = 0.5f;

bool Listed(std::span<const int> list, int n) { return std::find(list.begin(), list.end(), n) != list.end(); }

}  // namespace

// A layout number outside 1..3 is clamped, so 0 reads layout 1 and 9 reads layout 3. The missing
// list is searched first and would win if a branch stood on both; a number on neither list is
// sound.
Tree_Climb_View::Branch_Kind Tree_Climb_View::Kind_Of(int layout, int n) {
    const Layout_Def& l = Layouts[std::clamp(layout, 1, Layout_Count) - 1];
    if (Listed(l.Missing, n)) return Branch_Kind::Missing;
    if (Listed(l.Weak, n)) return Branch_Kind::Weak;
    return Branch_Kind::Sound;
}

// Row r = (n - 1) / 2 + 2, so branches 1 and 2 sit at 440 and 71 and 72 at 8140.
Vec2 Tree_Climb_View::Branch_Point(int n, Branch_Kind kind) {
    const Vec2 side = Sides[(n - 1) % 2];
    const float row = static_cast<float>((n - 1) / 2 + 2);
    return {side.x, side.y + Row_Height * row - (kind == Branch_Kind::Weak ? Weak_Drop : 0)};
}

// ---- the scene ----------------------------------------------------------------------------

void Tree_Climb_View::Build_Content() {
    m_Layout = static_cast<int>(random32() % Layout_Count) + 1;
    Preload_Mp3();  // at build rather than 0.2 s in: a frame never waits for a sound file
    m_Branch_Pictures[0] = textures().get("TCV_Branch_1.png");
    m_Branch_Pictures[1] = textures().get("TCV_Branch_2.png");
    m_Leaf_Picture = Emitter::create("TJM_Leaf_Particle.plist")->texture();

    Sprite* sky = Add_Sprite(this, "TJM_BG.png", Design_Centre);
    sky->setScaleY(3);
    // Shows nothing: it carries the delay that leads to the landing check, and being busy with it
    // is what blocks taps. It is a separate node because the actions of the monkey and the world
    // are stopped and replaced during play.
    m_Timer_Node = addChild(Sprite::create(), -5, "Timer_Node");
    m_Timer_Node->setPosition(Far_Away);
    m_Timer_Node->setScale(0);
    Build_World();
    Build_Monkey_And_Panel();
}

void Tree_Climb_View::Build_World() {
    m_World = addChild(Node::create(), 0, "World");
    for (int j = 1; j <= Tiles; ++j) {
        // Tile 1 is centred at 568 and tile 8 at 8520.
        const Vec2 at{320, 568 + Tile_Height * static_cast<float>(j - 1)};
        Add_Sprite(m_World, "TJM_BG.png", at)->setScaleY(1.5f);
        Add_Sprite(m_World, Numbered("TCV_Tree_%d.png", j), at, 1, 1);  // one tree, eight screens tall
    }
    for (int j = 1; j <= Tiles; ++j) {
        const float y = 900.0f * static_cast<float>(j);
        Sprite* cloud = Add_Sprite(m_World, "TCV_Cloud.png", {-500 - Max_Gap_WIDTH, y}, 0.4f);
        const float there = static_cast<float>((random32() & 7) | 8);  // 8..15 s each way
        const float back = static_cast<float>((random32() & 7) | 8);
        // The starting delay stands outside the endless loop, so it is waited once: cloud 1 sets
        // off at once and cloud 8 after 28 s.
        cloud->run(sequence(delay(4.0f * static_cast<float>(j - 1)),
                            forever(sequence(moveTo(there, {Max_Gap_WIDTH + 800, y}), moveTo(back, {-500, y})))));
    }
    Build_Branches();
    Add_Sprite(m_World, "TCV_Trophy_Panel.png", {320, 8427}, 0.6f, 1);
    Sprite* trophy = Add_Sprite(m_World, "TCV_Trophy.png", {293, 8481}, 0.6f, 1);
    trophy->setName("Trophy");
    m_Trophy_Shower = m_World->addChild(Emitter::create("Trophy_Particle.plist"), 3, "Trophy_Shower");
    m_Trophy_Shower->setPosition(trophy->position());
    // Kept silent until Character_Jump_Check restarts it at the top.
    m_Trophy_Shower->stop();
}

void Tree_Climb_View::Build_Branches() {
    for (int n = 1; n <= Branch_Count; ++n) {
        Sprite* branch = m_World->addChild(Sprite::create(), 1, n);
        m_Branches[n - 1] = branch;
        Block_Set(n);
    }
}

// Branch n as the layout has it: its picture, name, place, side and coin.
void Tree_Climb_View::Block_Set(int n) {
    Sprite* branch = m_Branches[n - 1];
    const Branch_Kind kind = Kind_Of(m_Layout, n);
    const bool weak = kind == Branch_Kind::Weak;
    // A missing branch takes the sound picture too and is then hidden. It keeps its place and its
    // box, so the jump check can still find it and see that it is invisible.
    branch->setTexture(m_Branch_Pictures[weak ? 1 : 0]);
    branch->setName(weak ? "TCV_Branch_2" : "TCV_Branch_1");
    branch->setPosition(Branch_Point(n, kind));
    const bool left = n % 2 == 1;
    branch->setScale(left ? -Branch_Scale : Branch_Scale, Branch_Scale);
    branch->setVisible(kind != Branch_Kind::Missing);

    // Read after setTexture, because the sprite was created without a picture.
    const Size s = branch->contentSize();
    Sprite* coin = Add_Sprite(branch, "TCV_Coin.png", {s.width / 2, s.height / 2 + 80}, 1, 1);
    coin->setName("Coin");
    coin->setVisible(n % 3 == 0);  // on every third branch, missing or not
    coin->run(forever(turnYBy(2.0f, 360)));
    m_Coin_Sprites[n - 1] = coin;
}

void Tree_Climb_View::Build_Monkey_And_Panel() {
    m_Monkey = addChild(SkeletonNode::create("Monkey_1"), 1, "Monkey");
    m_Monkey->setPosition(320, 200);
    // A negative x scale faces the monkey left, the same sign Character_Move uses for a jump to
    // the left.
    m_Monkey->setScale(-Monkey_Scale, Monkey_Scale);
    m_Monkey->setAnimation(0, "Normal", true);

    Sprite* panel = Add_Sprite(this, "TCV_Coin_Panel.png", {320, 947}, 1, 1);
    panel->setName("Coin_Panel");
    m_Coin_Icon = Add_Sprite(panel, "TCV_Coin.png", {31, 42}, 0.5f, 1);
    m_Score_Label = panel->addChild(Label::create("00", "Toadler.ttf", 40), 1, "Score_Label");
    m_Score_Label->setPosition(98, 38);
    m_Score_Label->setColor(kWhite);

    m_Flying_Coin = Add_Sprite(this, "TCV_Coin.png", Far_Away, 0.45f, 1);
    m_Flying_Coin->setName("Flying_Coin");
}

void Tree_Climb_View::Start() { scheduleOnce("Tool_Entry_Exit", 1.0f, [this] { Tool_Entry_Exit(); }); }

void Tree_Climb_View::Preload_Mp3() {
    for (const char* sound :
         {"TCV_Fly_Out_SFX.mp3", "TCV_Character_End_SFX.mp3", "TCV_Pickup_Coin_SFX.mp3", "TCV_jump_once_SFX.mp3"})
        audio().preloadEffect(sound);
}

void Tree_Climb_View::Tool_Entry_Exit() {
    scheduleOnce("Tool_Indication", 0.51f, [this] { Tool_Indication(); });
}

void Tree_Climb_View::Tool_Indication() { Hand()->Hide_All(); }

// ---- the climb ----------------------------------------------------------------------------

void Tree_Climb_View::Touch_Began() {
    // Nothing in this class clears m_Top_Reached or m_Falling once set, so after a win or a fall
    // taps stay refused until the scene is rebuilt.
    if (m_Top_Reached || m_Falling || Busy(m_Timer_Node)) return;
    // Must come first: it raises m_Moves, which Background_Move tests, and sets the target that
    // the landing check reads.
    Character_Move();
    Background_Move(0.4f);
}

void Tree_Climb_View::Character_Move() {
    // The scroll lock ends at 0.3 s but a jump takes 0.4 s, so a quick tap can cut a jump short.
    // Its landing sound is then dropped with it.
    m_Monkey->stopAllActions();
    ++m_Moves;
    unschedule("Character_Jump_Out");  // a tap on a weak branch carries the monkey on
    audio().playEffect("TCV_jump_once_SFX.mp3");
    m_Monkey->setTimeScale(2);
    m_Monkey->setAnimation(0, "Jump", false);
    m_Monkey->addAnimation(0, "Normal", true);
    auto land = [] { audio().playEffect("TCV_Character_End_SFX.mp3"); };

    if (m_Moves > Climb_Jumps) {  // the top, whatever side was tapped
        m_Monkey->run(sequence(jumpTo(Jump_Time, Top_Target, Jump_Height, 1),
                               scaleTo(0.0001f, Monkey_Scale, Monkey_Scale), call(land),
                               scaleTo(0.2f, Monkey_Scale, Monkey_Scale)));
        // Set before the check, which reads it to skip the weak-branch fall and to schedule the
        // win.
        m_Top_Reached = true;
        // Called directly, as no scroll follows to time it. m_Jump_Target still points at the
        // branch the monkey stood on, so the check finds that one again.
        Character_Jump_Check();
        return;
    }
    const bool right = Touch_Point.x > 320;
    m_Jump_Target = right ? Right_Target : Left_Target;
    const float facing = right ? Monkey_Scale : -Monkey_Scale;
    // The tiny scaleTo acts as an instant turn, so the monkey faces its new side on landing and
    // not in the air.
    m_Monkey->run(sequence(jumpTo(Jump_Time, m_Jump_Target, Jump_Height, 1),
                           scaleTo(0.0001f, facing, Monkey_Scale), call(land)));
}

void Tree_Climb_View::Background_Move(float t) {
    if (m_Moves > Climb_Jumps) return;
    m_World->stopAllActions();
    ++m_Scrolls;
    // The goal comes from the scroll count and not from where the world is now, so a scroll cut
    // short leaves no drift. The third scroll ends at -660, whatever came before.
    m_World->run(moveTo(t - 0.1f, {0, -Row_Height * static_cast<float>(m_Scrolls)}));
    // With t = 0.4 the check comes after 0.3 s, before the 0.4 s jump has ended. That is why it
    // tests the jump target and not the monkey's own position.
    m_Timer_Node->run(sequence(delay(t - 0.1f), call([this] { Character_Jump_Check(); })));
}

void Tree_Climb_View::Character_Jump_Check() {
    m_Landed = false;
    // After the first scroll the world stands at y -220, so the left target (192, 220) becomes
    // (192, 440), inside the row of branches 1 and 2.
    const Vec2 q = m_World->toLocal(m_Monkey->parent()->toWorld(m_Jump_Target));
    for (int n = 1; n <= Branch_Count; ++n) {
        Sprite* branch = m_Branches[n - 1];
        if (!branch->boundingBox().contains(q)) continue;
        if (!branch->isVisible()) break;  // a missing branch: nothing to stand on
        m_Landed = true;
        Create_Particle();
        // At the top the monkey has left this row for the trophy: a weak branch can no longer drop it.
        if (branch->name() == "TCV_Branch_2" && !m_Falling && !m_Top_Reached)
            scheduleOnce("Character_Jump_Out", 0.3f, [this] { Character_Jump_Out(); });
        // A taken coin is hidden, so the second check of the same branch at the top jump does not
        // count it again.
        if (Sprite* coin = m_Coin_Sprites[n - 1]; coin->isVisible()) Take_Coin(coin);
        if (m_Top_Reached) {
            m_Trophy_Shower->restart();
            scheduleOnce("View_Done", 1.0f, [this] { View_Done(); });
        }
        break;
    }
    // Reached with m_Landed false both for a hidden branch and when no box holds the point; either
    // way the monkey falls at once.
    if (!m_Landed) Character_Jump_Out();
}

void Tree_Climb_View::Take_Coin(Sprite* coin) {
    audio().playEffect("TCV_Pickup_Coin_SFX.mp3");
    coin->setVisible(false);
    ++m_Coins;
    Tree_Final_Score = m_Coins;
    // The icon is a child of the panel, so its place is converted to layer coordinates, in which
    // the flying coin moves.
    const Vec2 icon = toLocal(m_Coin_Icon->parent()->toWorld(m_Coin_Icon->position()));
    if (Busy(m_Flying_Coin)) {  // the coin before this one is still flying: it is in now
        m_Flying_Coin->stopAllActions();
        // m_Coins already includes the new coin, so the interrupted one stood for one less: on
        // taking the fifth, the label shows 4 now and 5 when the new coin arrives.
        m_Score_Label->setText(std::to_string(m_Coins - 1));
    }
    m_Flying_Coin->setPosition(m_Monkey->position() + Vec2(0, 20));
    m_Flying_Coin->run(sequence(show(), moveTo(0.45f, icon),
                                call([this] { m_Score_Label->setText(std::to_string(m_Coins)); }), hide()));
}

// Entered at once after a missed landing, or 0.3 s after landing on a weak branch unless a tap
// unschedules it. The way down takes 2 s from any height, and the overlay is told only when it
// ends.
void Tree_Climb_View::Character_Jump_Out() {
    m_Falling = true;
    m_Monkey->setAnimation(0, "Drop", true);
    audio().playEffect("TCV_Fly_Out_SFX.mp3");
    m_World->stopAllActions();
    m_World->run(sequence(moveTo(2.0f, {0, 0}), call([this] {
                              m_Monkey->setAnimation(0, "Normal", true);
                              Overlay()->Level_Failed_Call();
                          })));
}

void Tree_Climb_View::Create_Particle() {
    // The leaves belong to the world, so they scroll with the tree, and they remove themselves
    // after 2 s so that landings do not pile up emitters.
    Emitter* leaves = m_World->addChild(Emitter::create("TJM_Leaf_Particle.plist"), 2);
    leaves->setPosition(m_World->toLocal(m_Monkey->parent()->toWorld(m_Monkey->position())));
    leaves->setScale(Item_Scale);
    leaves->run(sequence(delay(2.0f), removeSelf()));
}

void Tree_Climb_View::View_Done() {
    Activity_Layer::View_Done();  // the icon hidden, the big burst at the centre
    Overlay()->Level_Complete_Call();
}

}  // namespace game
