#include "activities/pop/rocket_pop.h"

#include <utility>

#include "activities/pop/pop_common.h"
#include "app/globals.h"
#include "common/scene_helpers.h"
#include "engine/action/actions.h"
#include "engine/core/random.h"
#include "engine/fx/emitter.h"
#include "engine/media/audio.h"
#include "engine/scene/sprite.h"
#include "host/bridge_class.h"

namespace game {

using namespace eng;

// Ten lanes 50 units apart; every seventh rocket leans right and drifts right, every third
// leans left and drifts left (the third wins where both hold).
float Rocket_Pop::Lane_X(int n) { return 100.0f + 50.0f * static_cast<float>((n - 1) % 10); }
float Rocket_Pop::Tilt(int n) { return n % 3 == 0 ? -15.0f : n % 7 == 0 ? 15.0f : 0.0f; }
float Rocket_Pop::Drift(int n) { return n % 3 == 0 ? -400.0f : n % 7 == 0 ? 400.0f : 0.0f; }

const TextureRef& Rocket_Pop::Random_Picture() const { return m_Pictures[random32() % Picture_Count]; }

void Rocket_Pop::Build_Content() {
    Load_Numbered(m_Pictures, "RP_Rocket_Thumb_%d.png");

    Add_Sprite(this, "RP_BG.png", Design_Centre);

    for (int n = 1; n <= Rocket_Count; ++n) {
        Rocket_State& r = m_Rockets[n - 1];
        r.Body = Add_Sprite(this, Random_Picture(), {Lane_X(n), -200 - Max_Gap_HEIGHT}, Item_Scale);
        r.Body->setName(Numbered("Rocket_%d", n));
        r.Body->setVisible(false);
        r.Body->setRotation(Tilt(n));

        r.Flame = r.Body->addChild(Emitter::create("RP_Fire_Particle.plist"), 0, "Flame");
        r.Flame->setPosition(68, 92);  // the tail of the rocket picture
        r.Flame->setScale(2);

        const Size size = r.Body->contentSize();
        r.Burst = r.Body->addChild(Emitter::create("Fire_Cracker_Blast.plist"), 0, "Burst");
        r.Burst->setPosition(size.width / 2, size.height / 2);
        r.Burst->setScale(1.5f);
        r.Burst->stop();

        Rocket_Move_Action(n);
    }
}

void Rocket_Pop::Rocket_Move_Action(int n) {
    Rocket_State& r = m_Rockets[n - 1];
    r.Flame->restart();
    const Vec2 bottom{Lane_X(n), -100 - Max_Gap_HEIGHT};
    r.Body->setPosition(bottom);
    // One flight time (9..13 whole seconds) for every flight of this cycle.
    const float flight = 9.0f + static_cast<float>(random32() % 5);
    // Each flight: shown whole, rises with back-out easing, then hidden and back at the bottom
    // with a new picture for the next flight.
    Sprite* body = r.Body;
    ActionPtr flight_cycle = sequence(show(), fadeIn(0), easeBackOut(moveBy(flight, {Drift(n), Max_Gap_HEIGHT + 2000})),
                                      hide(), place(bottom),
                                      call([this, body] { Show_Picture(body, Random_Picture()); }));
    body->run(sequence(delay(0.2f * n), forever(std::move(flight_cycle))));
}

void Rocket_Pop::Touch_Began() {
    // The first rocket in number order that is flying and whole under the finger bursts.
    for (int n = 1; n <= Rocket_Count; ++n) {
        const Sprite* body = m_Rockets[n - 1].Body;
        if (body->isVisible() && body->opacity() == 255 && body->boundingBox().contains(Touch_Point)) {
            Rocket_Burst(n);
            return;
        }
    }
}

void Rocket_Pop::Rocket_Burst(int n) {
    Rocket_State& r = m_Rockets[n - 1];
    BridgeClass::Vibrate(30);
    audio().playEffect("Rocket_Bomb_Blast.mp3");
    r.Body->stopAllActions();
    r.Body->setOpacity(0);
    r.Flame->stop();
    r.Burst->restart();
    r.Body->run(sequence(delay(1.0f), call([this, n] { Rocket_Move_Action(n); })));
}

}  // namespace game
