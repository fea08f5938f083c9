// Activity 14: tilt the ball into the hole. A ball rolls over a wooden board as the child tilts
// the phone; a hole lies at a random place. When the ball reaches the hole it drops in with a
// vibration, a sound, praise and a burst, and the activity starts over with a fresh scene and
// a new hole. Touch plays no part. The overlay's done control appears after Btn_Show_Time.
//
// The rules of the roll:
// - The accelerometer is off until the ball has rolled in from its start (1 s after the
//   build); then each reading moves the ball by 1500 x (x, y) units a second of frame time,
//   used as delivered (no smoothing), and spins it 5 degrees when |y| >= 0.1 unless it rests on
//   the bottom or top bound. The ball is held within x 129..520, y 138..990.
// - Every frame the ball is caught when its centre and the hole's are within 20 units on both
//   axes. The catch happens once a scene: the accelerometer goes off and the ball drops in.
// - The ball rolls on while an overlay popup is open: neither the readings nor the catch look
//   at the popup.
// - The accelerometer goes off whenever the scene is left, whichever way (the done control,
//   the exit popup, a catch), so no other scene keeps the device's sensor running.
//
// Names: "Gyro_BG", "Hole", "Ball", the tilt hint "Tilt_Hint".
#pragma once

#include "app/activity_layer.h"

namespace eng {
class Sprite;
struct Acceleration;
}  // namespace eng

namespace game {

class GyroScope_View : public Activity_Of<Activity_Id::GyroScope_View> {
public:
    static constexpr eng::Vec2 Ball_Start{320, 325};
    /// The ball's bounds: x from Ball_Low.x to Ball_High.x, y likewise.
    static constexpr eng::Vec2 Ball_Low{129, 138};
    static constexpr eng::Vec2 Ball_High{520, 990};
    /// Design units a second per g of tilt.
    static constexpr float Roll_Speed = 1500;
    /// How close (on each axis) the ball's centre must come to the hole's.
    static constexpr float Catch_Reach = 20;

    /// The hole's centre for two draws in [0, 1): x 160..469, y 420..956.
    static eng::Vec2 Hole_Point(float u1, float u2);

    void Enter_Effect() override;
    void Tool_Entry_Exit();
    void Tool_Indication();
    /// One accelerometer reading.
    void On_Acceleration(const eng::Acceleration& a);

    bool Caught() const { return m_Caught; }

    void onExit() override;

protected:
    void Build_Content() override;
    void Start() override;

private:
    void Catch_Test();
    void Drop_In();

    bool m_Caught = false;
    bool m_Hint_Done = false;
    eng::Sprite* m_Hole = nullptr;
    eng::Sprite* m_Ball = nullptr;
    eng::Sprite* m_Tilt_Hint = nullptr;
};

}  // namespace game
