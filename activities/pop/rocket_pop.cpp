#include "activities/pop/rocket_pop.h"

#include <utility>

#include "activities/pop/pop_common.h"
#include "app/globals.h"
#include "engine/action/actions.h"
#include "engine/core/random.h"
#include "engine/fx/emitter.h"
#include "engine/media/audio.h"
#include "engine/scene/sprite.h"
#include "host/bridge_class.h"

namespace game {

using namespace eng;

const TextureRef& Rocket_Pop::Random_Picture() const { return m_Pictures[random32() % Picture_Count]; }

void Rocket_Pop::Build_Content() {
    for (int k = 0; k < Picture_Count; ++k) m_Pictures[k] = textures().get(Numbered("RP_Rocket_Thumb_%d.png", k + 1));

    addChild(Sprite::create("RP_BG.png"))->setPosition(320, 568);

    for (int n = 1; n <= Rocket_Count; ++n) {
        Rocket_State& r = m_Rockets[n - 1];
        // Ten lanes 50 units apart; every seventh rocket leans right and drifts right, every
        // third leans left and drifts left (the third wins where both hold).
        r.Lane_X = 100.0f + 50.0f * ((n - 1) % 10);
        float tilt = 0;
        if (n % 7 == 0) {
            tilt = 15;
            r.Drift = 400;
        }
        if (n % 3 == 0) {
            tilt = -15;
            r.Drift = -400;
        }

        r.Body = addChild(Sprite::create(Random_Picture()));
        r.Body->setScale(Item_Scale);
        r.Body->setPosition(r.Lane_X, -200 - Max_Gap_HEIGHT);
        r.Body->setVisible(false);
        r.Body->setRotation(tilt);

        r.Flame = r.Body->addChild(Emitter::create("RP_Fire_Particle.plist"));
        r.Flame->setPosition(68, 92);  // the tail of the rocket picture
        r.Flame->setScale(2);

        const Size size = r.Body->contentSize();
        r.Burst = r.Body->addChild(Emitter::create("Fire_Cracker_Blast.plist"));
        r.Burst->setPosition(size.width / 2, size.height / 2);
        r.Burst->setScale(1.5f);
        r.Burst->stop();

        Rocket_Move_Action(n);
    }
}

void Rocket_Pop::Rocket_Move_Action(int n) {
    Rocket_State& r = m_Rockets[n - 1];
    r.Flame->restart();
    const Vec2 bottom{r.Lane_X, -100 - Max_Gap_HEIGHT};
    r.Body->setPosition(bottom);
    // One flight time (9..13 whole seconds) for every flight of this cycle.
    const float flight = 9.0f + static_cast<float>(random32() % 5);
    // Each flight: shown whole, rises with back-out easing, then hidden and back at the bottom
    // with a new picture for the next flight.
    Sprite* body = r.Body;
    ActionPtr flight_cycle = sequence(show(), fadeIn(0), easeBackOut(moveBy(flight, {r.Drift, Max_Gap_HEIGHT + 2000})),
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
