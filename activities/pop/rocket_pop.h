// Activity 9: sixteen firework rockets rise from below the screen in endless staggered waves,
// each with a flame at its tail. A tap bursts a rocket (a cracker burst and a blast sound);
// a second later it starts again from the bottom, and after each flight it takes a new random
// picture. No score and no end: the overlay's done control appears after Btn_Show_Time.
//
// A burst rocket stays where it was at opacity 0, so it cannot be hit again until its next
// flight fades it back in. Rocket n waits 0.2 x n s before each start, so the waves stagger.
//
// Names: rocket n is "Rocket_n"; its children "Flame" (the tail fire) and "Burst".
#pragma once

#include "app/activity_layer.h"
#include "engine/media/texture.h"

namespace eng {
class Emitter;
class Sprite;
}  // namespace eng

namespace game {

class Rocket_Pop : public Activity_Of<Activity_Id::Rocket_Pop> {
public:
    static constexpr int Rocket_Count = 16;
    static constexpr int Picture_Count = 5;

    /// Starts rocket n's (1..16) endless flight cycle from the bottom of its lane.
    void Rocket_Move_Action(int n);
    /// Rocket n bursts where it is and starts again a second later.
    void Rocket_Burst(int n);

    /// Rocket n's lane (the x it starts from), its lean in degrees and how far right (or left,
    /// below 0) each flight carries it.
    static float Lane_X(int n);
    static float Tilt(int n);
    static float Drift(int n);

protected:
    void Build_Content() override;
    void Touch_Began() override;

private:
    struct Rocket_State {
        eng::Sprite* Body = nullptr;
        eng::Emitter* Flame = nullptr;
        eng::Emitter* Burst = nullptr;
    };

    const eng::TextureRef& Random_Picture() const;

    Rocket_State m_Rockets[Rocket_Count];
    eng::TextureRef m_Pictures[Picture_Count];  // loaded at build: a new flight reads no file
};

}  // namespace game
