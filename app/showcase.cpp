/*
 * Builds a demonstration scene from a single layer whose constructor sets up everything: a
 * backdrop, five looping boxes, a pulsing title and a touch listener. After that the actions run
 * by themselves, and each touch adds a short-lived dot.
 */
#include "app/showcase.h"

#include "engine/action/actions.h"
#include "engine/core/random.h"
#include "engine/media/audio.h"
#include "engine/scene/label.h"
#include "engine/scene/sprite.h"

namespace game {
namespace {

using namespace eng;

class Showcase : public Layer {
public:
    Showcase() {
        addChild(ColorRect::create({40, 60, 110}), -1);
        for (int i = 0; i < 5; ++i) {
            // The red channel runs from 80 to 220 (80 + 35 * 4), which stays within a byte.
            auto* box = addChild(ColorRect::create({static_cast<std::uint8_t>(80 + 35 * i), 200, 120},
                                                   {90, 90}));
            box->setAnchor({0.5f, 0.5f});
            box->setPosition(100 + i * 110.0f, 700);
            // The two moves cancel out, so a box ends each loop at its starting height. A loop
            // lasts 2.2 s for the first box and 3.0 s for the last, so they drift out of step.
            box->run(forever(sequence(moveBy(0.6f + 0.1f * i, {0, 120}), rotateBy(0.4f, 90),
                                      moveBy(0.6f + 0.1f * i, {0, -120}), fadeTo(0.3f, 120),
                                      fadeTo(0.3f, 255))));
        }
        auto* title = addChild(Label::create("Quillabee", "Toadler.ttf", 72));
        title->setPosition(320, 980);
        title->run(forever(sequence(easeSineInOut(scaleTo(1.0f, 1.1f)), easeSineInOut(scaleTo(1.0f, 1.0f)))));

        TouchListener touch;
        touch.onBegan = [this](const Touch& t) {
            // The dot is a child of this layer, so its position must be in the layer's own
            // coordinates.
            const Vec2 p = toLocal(t.location);
            auto* dot = addChild(ColorRect::create({255, 220, 60}, {40, 40}), 2);
            dot->setAnchor({0.5f, 0.5f});
            dot->setPosition(p);
            // Growing and fading share the same 0.4 s; the dot then removes itself, so repeated
            // taps do not pile up nodes.
            dot->run(sequence(spawn(scaleTo(0.4f, 2.5f), fadeOut(0.4f)), removeSelf()));
            audio().playEffect("Button_Press.mp3");
            return true;
        };
        listen(std::move(touch));
    }
};

}  // namespace

std::unique_ptr<Scene> makeShowcaseScene() {
    auto scene = Scene::create();
    scene->addChild(std::make_unique<Showcase>());
    return scene;
}

}  // namespace game
