/*
 * Runs a tilt game in which two independent paths share the ball sprite: accelerometer readings
 * move it, and a per-frame test compares its place with the hole's. The sensor stays off through
 * the build, comes on at the end of the ball's entry roll, and goes off at the catch or on leaving
 * the scene. After a catch the whole scene is replaced instead of being reset.
 */
#include "activities/puzzle/gyroscope_view.h"

#include <algorithm>
#include <cmath>

#include "app/globals.h"
#include "common/effects.h"
#include "common/scene_helpers.h"
#include "engine/action/actions.h"
#include "engine/core/random.h"
#include "engine/director/director.h"
#include "engine/input/dispatcher.h"
#include "engine/media/audio.h"
#include "engine/scene/sprite.h"
#include "host/bridge_class.h"

namespace game {

using namespace eng;

namespace {

constexpr float Spin_Step = 5;        // degrees a reading turns a rolling ball
constexpr float Spin_Threshold = 0.1f;  // g along y from which the ball spins

float Unit_Draw() { return static_cast<float>(static_cast<double>(random32()) / 4294967296.0); }

}  // namespace

// Draws of 0.5 and 0.5 give (314.5, 688). Even the lowest hole, at y 420, is 95 units above
// Ball_Start and the entry roll goes down, so the roll itself cannot end in a catch.
Vec2 GyroScope_View::Hole_Point(float u1, float u2) { return {160 + 309 * u1, 420 + 536 * u2}; }

// ---- the scene ----------------------------------------------------------------------------

void GyroScope_View::Build_Content() {
    m_Caught = false;
    audio().preloadEffect("BallThrow_SFX.mp3");
    Add_Sprite(this, "Gyroscope_BG.png", Design_Centre)->setName("Gyro_BG");
    // Two statements fix which draw goes to x and which to y; C++ leaves the evaluation order of
    // call arguments open.
    const float u1 = Unit_Draw();
    const float u2 = Unit_Draw();
    m_Hole = Add_Sprite(this, "Gyroscope_Hole.png", Hole_Point(u1, u2), Item_Scale);
    m_Hole->setName("Hole");
    m_Ball = Add_Sprite(this, "Gyroscope_Ball.png", Ball_Start);  // drawn over the hole
    m_Ball->setName("Ball");
    m_Tilt_Hint = Add_Sprite(this, "GSV_HandIndiction.png", {-10 - Max_Gap_WIDTH, 575}, Item_Scale - 0.1f);
    m_Tilt_Hint->setAnchor({0.1f, 0.2f});  // it rocks about the hand at the screen's left edge
    m_Tilt_Hint->setName("Tilt_Hint");

    events().setAccelerometerEnabled(false);
    AccelListener tilt;
    tilt.onAccel = [this](const Acceleration& a) { On_Acceleration(a); };
    listen(std::move(tilt));
}

void GyroScope_View::Start() {
    scheduleUpdate([this](float) { Catch_Test(); });
    scheduleOnce("Tool_Entry_Exit", 1.0f, [this] { Tool_Entry_Exit(); });
}

void GyroScope_View::onExit() {
    Activity_Layer::onExit();
    events().setAccelerometerEnabled(false);
}

// The hint rocks three times and fades; the ball rolls down to the board's foot with a turn,
// and from then on the tilts move it.
void GyroScope_View::Enter_Effect() {
    const float big = Item_Scale;
    const float small = Item_Scale - 0.1f;
    m_Tilt_Hint->run(sequence(
        repeat(sequence(rotateTo(0.5f, 30), rotateTo(0.5f, 0), scaleTo(0.2f, big), scaleTo(0.2f, small)), 3),
        fadeOut(1.0f)));
    // The sensor waits for the roll to end because moveTo and On_Acceleration both set the ball's
    // position. The roll stops at y 140, 2 above the lower bound.
    m_Ball->run(sequence(spawn(moveTo(0.5f, {m_Ball->positionX(), 140}), rotateBy(0.5f, 360)),
                         call([] { events().setAccelerometerEnabled(true); })));
}

void GyroScope_View::Tool_Entry_Exit() {
    if (m_Hint_Done) return;
    m_Hint_Done = true;
    scheduleOnce("Tool_Indication", 0.51f, [this] { Tool_Indication(); });
}

void GyroScope_View::Tool_Indication() { Hand()->Hide_All(); }

// ---- the roll -----------------------------------------------------------------------------

void GyroScope_View::On_Acceleration(const Acceleration& a) {
    const float x = static_cast<float>(a.x);
    const float y = static_cast<float>(a.y);
    Vec2 p = m_Ball->position();
    // Exact comparison works because the clamp below stores the bound itself. The test uses the
    // place before this reading's move.
    if (std::fabs(y) >= Spin_Threshold && p.y != Ball_Low.y && p.y != Ball_High.y)
        m_Ball->setRotation(m_Ball->rotation() + Spin_Step);
    // A tilt of 0.2 with a frame time of 1/60 s moves the ball 0.2 x 1500 / 60 = 5 units.
    p = p + Vec2(x, y) * (Roll_Speed * director().frameTime());
    p.y = std::clamp(p.y, Ball_Low.y, Ball_High.y);
    p.x = std::clamp(p.x, Ball_Low.x, Ball_High.x);
    m_Ball->setPosition(p);
}

void GyroScope_View::Catch_Test() {
    if (m_Caught) return;
    const Vec2 hole = m_Hole->boundingBox().centre();
    const Vec2 ball = m_Ball->boundingBox().centre();
    // The reach is a square: 20 off on both axes, about 28 units apart, still counts.
    if (std::fabs(hole.x - ball.x) <= Catch_Reach && std::fabs(hole.y - ball.y) <= Catch_Reach) Drop_In();
}

void GyroScope_View::Drop_In() {
    // Set first, so that Catch_Test, which keeps running every frame, cannot start a second drop.
    m_Caught = true;
    BridgeClass::Vibrate(45);
    audio().playEffect("BallThrow_SFX.mp3");
    events().setAccelerometerEnabled(false);
    m_Ball->stopAllActions();
    m_Ball->setPosition(m_Hole->position());
    // The scene change comes 0.7 s after the catch: 0.2 s of scaling, then 0.5 s for the praise
    // and burst.
    m_Ball->run(sequence(scaleTo(0.2f, 0.8f), call([this] {
                             Appriciation();
                             Particle(this, m_Ball->position(), 0.1f, false, 2);
                         }),
                         delay(0.5f), call([this] {
                             // A leave the child asked for (the done control, "yes") goes first.
                             if (Overlay()->Leaving()) return;
                             director().replaceScene(Create_Scene<GyroScope_View>(), Transition::fade(0.5f));
                         })));
}

}  // namespace game
