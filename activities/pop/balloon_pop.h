// Activity 3: fifty balloons of six colours drift right to left across the upper half of the
// screen, one launched every 0.8 s. A tap pops the first visible balloon under the finger with a
// burst of its colour. Every second balloon carries a toy; when it pops, the toy drops as a
// Box2D body and may land in a basket that glides back and forth along the bottom. A bomb that
// meets the basket's middle blasts. No score and no end: the overlay's done control appears
// after Btn_Show_Time.
//
// Physics: a world node of the layer (engine/physics/physics_world.h), gravity (0, -50), one
// velocity and one position iteration a frame, no ground and no walls (a toy that misses falls
// off the screen). The basket is a static body that follows its back picture, which the glide
// moves just before each step; the bomb test runs just after it. A toy's body goes with its
// sprite, and every body with the world when the layer dies.
//
// The catch test looks only at live toys, newest first, so a frame costs the same after the
// fiftieth drop as after the first.
//
// Names: balloons carry their picture's file name and their toys "Pop_Item_t" (the bomb test
// reads them); the layer's "Physics_World", "Basket_Back", "Basket_Front" and "Bomb_Burst".
#pragma once

#include <vector>

#include "app/activity_layer.h"
#include "engine/media/texture.h"

class b2Body;

namespace eng {
class Emitter;
class PhysicsWorld;
class Sprite;
}  // namespace eng

namespace game {

class Balloon_Pop : public Activity_Of<Activity_Id::Balloon_Pop> {
public:
    static constexpr int Balloon_Count = 50;
    static constexpr int Colour_Count = 6;
    static constexpr int Toy_Count = 6;
    static constexpr int Bomb_Toy = 1;

    Balloon_Pop();

    // The activity's own operations.
    void Move_Balloon();
    /// The basket's glide, run by the world just before each step.
    void Check_Move(float dt);
    void Generate_TOY_Body();
    void Particle_Create();

    /// A dropped toy still falling (or lying in the basket): its sprite and its body.
    struct Live_Toy {
        eng::Sprite* Sprite = nullptr;
        b2Body* Body = nullptr;
    };

    // The round as it stands (k = 1..50): balloon k, its colour, the launches and drops.
    eng::Sprite* Balloon(int k) const { return m_Balloons[k - 1]; }
    int Balloon_Colour(int k) const { return m_Colours[k - 1]; }
    eng::Color3 Colour(int c) const { return m_Colour_Table[c - 1]; }
    int Launch_Cursor() const { return m_Launch_Cursor; }
    int Last_Popped() const { return m_Last_Popped; }
    int Dropped_Toys() const { return m_Toy_Count; }
    bool Basket_Moves_Right() const { return m_Basket_Right; }
    const std::vector<Live_Toy>& Live_Toys() const { return m_Live_Toys; }

protected:
    void Build_Content() override;
    void Start() override;
    void Touch_Began() override;

private:
    void Generate_Boundry();
    void Basket_Create();
    void Generate_Balloon();
    void Pop(int k);
    void Toy_Expired(eng::Sprite* toy);
    void Bomb_Test();

    eng::PhysicsWorld* m_World = nullptr;
    b2Body* m_Basket_Body = nullptr;
    eng::Sprite* m_Basket_Back = nullptr;
    eng::Sprite* m_Basket_Front = nullptr;
    eng::Emitter* m_Bomb_Burst = nullptr;
    eng::Sprite* m_Balloons[Balloon_Count] = {};
    eng::Sprite* m_Items[Balloon_Count] = {};
    int m_Colours[Balloon_Count] = {};
    eng::Color3 m_Colour_Table[Colour_Count];
    eng::TextureRef m_Toy_Pictures[Toy_Count];  // held from the build: a drop reads no file
    std::vector<Live_Toy> m_Live_Toys;           // in drop order, oldest first
    int m_Launch_Cursor = 0;
    int m_Last_Popped = 1;
    int m_Toy_Count = 0;
    bool m_Basket_Right = false;
};

}  // namespace game
