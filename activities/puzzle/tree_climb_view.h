// Activity 15: a monkey climbs a tree eight screens tall, branch by branch. Each tap makes it
// jump one row up, to the left branch for a tap in the left half (x 320 included) and to the
// right one otherwise, while the tree scrolls down so that the monkey stays near the bottom.
// Some branches are missing (jumping there drops the monkey) and some are weak (it lands, and
// falls 0.3 s later unless the child taps on at once). Coins on every third branch are taken
// on landing and counted in a panel. After 36 rows a last jump, whatever side is tapped,
// reaches the trophy at the top: the trophy shower, and a second later the overlay's
// level-complete popup. A fall scrolls the tree back to the ground and opens the overlay's
// game-over popup. Restart (and next) rebuild the scene with a new layout, after the
// full-screen-ad check; both popups' home leads to the level select.
//
// Rules as they have always been: a tap is taken only when no scroll is running (0.3 s after
// each tap), so a tap while the monkey is still in the air after the scroll jumps on from
// where it is; coins sit on every third branch even where the branch is missing (those can
// never be taken); Tree_Final_Score is the coins of this climb once one is taken, and keeps
// what it had before otherwise.
//
// Mended: once the top is reached no weak-branch fall is scheduled (the top jump checks the
// row it leaves, and a weak branch there used to turn the win into a fall with both popups).
//
// Names: the world layer "World"; branch n (1..72) carries tag n and the name its kind gives
// it ("TCV_Branch_1", or "TCV_Branch_2" for a weak one), its coin "Coin"; "Monkey",
// "Timer_Node", "Coin_Panel", "Score_Label", "Flying_Coin", "Trophy", "Trophy_Shower".
#pragma once

#include "app/activity_layer.h"
#include "engine/media/texture.h"

namespace eng {
class Emitter;
class Label;
class SkeletonNode;
class Sprite;
}  // namespace eng

namespace game {

class Tree_Climb_View : public Activity_Of<Activity_Id::Tree_Climb_View> {
public:
    static constexpr int Branch_Count = 72;
    static constexpr int Layout_Count = 3;
    /// The jumps that climb rows; the one after them reaches the top.
    static constexpr int Climb_Jumps = 36;
    static constexpr float Row_Height = 220;

    enum class Branch_Kind { Sound, Weak, Missing };
    /// What branch n (1..72) is in layout l (1..3).
    static Branch_Kind Kind_Of(int layout, int n);
    /// Where branch n sits in the world layer (a weak one 20 units lower than its row).
    static eng::Vec2 Branch_Point(int n, Branch_Kind kind);

    void Preload_Mp3();
    void Tool_Entry_Exit();
    void Tool_Indication();
    void Character_Move();
    void Background_Move(float t);
    void Character_Jump_Check();
    void Character_Jump_Out();
    void Create_Particle();
    void View_Done() override;

    // What tests look at.
    int Layout() const { return m_Layout; }
    int Moves() const { return m_Moves; }
    int Scrolls() const { return m_Scrolls; }
    int Coins() const { return m_Coins; }
    bool Landed() const { return m_Landed; }
    bool Top_Reached() const { return m_Top_Reached; }
    bool Falling() const { return m_Falling; }

protected:
    void Build_Content() override;
    void Start() override;
    void Touch_Began() override;

private:
    void Build_World();
    void Build_Branches();
    void Block_Set(int n);
    void Build_Monkey_And_Panel();
    void Take_Coin(eng::Sprite* coin);

    int m_Layout = 1;
    int m_Moves = 0;
    int m_Scrolls = 0;
    int m_Coins = 0;
    eng::Vec2 m_Jump_Target{192, 220};
    bool m_Landed = false;
    bool m_Top_Reached = false;
    bool m_Falling = false;

    eng::Node* m_World = nullptr;
    eng::Sprite* m_Timer_Node = nullptr;
    eng::Sprite* m_Branches[Branch_Count] = {};
    eng::Sprite* m_Coin_Sprites[Branch_Count] = {};
    eng::SkeletonNode* m_Monkey = nullptr;
    eng::Emitter* m_Trophy_Shower = nullptr;
    eng::Sprite* m_Coin_Icon = nullptr;
    eng::Label* m_Score_Label = nullptr;
    eng::Sprite* m_Flying_Coin = nullptr;
    eng::TextureRef m_Branch_Pictures[2];  // sound, weak
    eng::TextureRef m_Leaf_Picture;        // kept so that a landing's leaves read no file
};

}  // namespace game
