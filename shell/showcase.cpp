/*
 * Builds a demonstration scene from one layer that exercises actions, input, widgets, effects and
 * a small Box2D world. The constructor places the nodes and registers the listeners; from then on
 * callbacks drive everything. A touch either picks up a bee, follows the finger and sends the bee
 * home on release, or counts as a tap. Tilt is only stored when it arrives and is applied on each
 * update, while a separate timer steps the physics and copies the body onto its node.
 */
#include "shell/showcase.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include <box2d/box2d.h>

#include "engine/action/actions.h"
#include "engine/fx/emitter.h"
#include "engine/fx/skeleton_node.h"
#include "engine/scene/button.h"
#include "engine/scene/progress_bar.h"
#include "engine/scene/scroll_view.h"
#include "engine/core/log.h"
#include "engine/input/dispatcher.h"
#include "engine/media/audio.h"
#include "engine/media/texture.h"
#include "engine/scene/label.h"
#include "engine/scene/sprite.h"

namespace shell {
namespace {

using namespace eng;

constexpr const char* kFont = "Toadler.ttf";
constexpr int kBees = 5;
constexpr float kBeeRowY = 720;

// A round picture drawn from pixels (the showcase needs no files): a disc with a soft edge,
// optionally with the two dark stripes of a bee.
TextureRef disc(const std::string& key, int size, Color3 colour, bool stripes) {
    // Four bytes a pixel, row by row; the cast comes first so that the product is computed as
    // size_t, not int.
    std::vector<std::uint8_t> px(static_cast<std::size_t>(size) * size * 4);
    const float r = size * 0.5f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float dx = x + 0.5f - r, dy = y + 0.5f - r;
            // Opacity falls from full to none over the last unit of the radius. With size 96 the
            // radius is 48: a pixel 47.3 from the centre gets 0.7, stored as 178, and from 48
            // outwards the picture is clear.
            const float edge = std::clamp(r - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
            // At size 96 the stripes are centred 12 pixels left and right of the middle and reach
            // 5.76 to each side, so a gap stays between them.
            const bool stripe = stripes && (std::abs(dx - r * 0.25f) < r * 0.12f || std::abs(dx + r * 0.25f) < r * 0.12f);
            std::uint8_t* p = &px[(static_cast<std::size_t>(y) * size + x) * 4];
            p[0] = stripe ? 40 : colour.r;
            p[1] = stripe ? 30 : colour.g;
            p[2] = stripe ? 20 : colour.b;
            p[3] = static_cast<std::uint8_t>(edge * 255);
        }
    }
    return textures().fromPixels(key, px.data(), size, size);
}

class Showcase : public Layer {
public:
    Showcase() {
        addChild(ColorRect::create({40, 60, 110}), -1, "background");

        auto* title = addChild(Label::create("Quillabee", kFont, 72), 1, "title");
        title->setPosition(320, 1020);
        title->run(forever(sequence(easeSineInOut(scaleTo(1.0f, 1.1f)), easeSineInOut(scaleTo(1.0f, 1.0f)))));
        auto* hint = addChild(Label::create("tap, drag a bee, tilt with the arrow keys", kFont, 28), 1, "hint");
        hint->setPosition(320, 940);
        hint->setColor({220, 230, 255});

        // The bees: each runs its own loop of actions; one can be picked up and dragged.
        const TextureRef bee = disc("showcase-bee", 96, {250, 200, 40}, true);
        for (int i = 0; i < kBees; ++i) {
            auto* b = addChild(Sprite::create(bee), 2, "bee" + std::to_string(i + 1));
            b->setPosition(home(i));
            // drop() reads this tag to find the bee's place in the row.
            b->setTag(i);
            // The delay is inside the loop, so it is repeated each round: the first bee's round
            // lasts 2.3 s and the fifth's 2.9 s, and the row drifts out of step. The jump has no
            // net movement, so a bee does not wander from its place.
            b->run(forever(sequence(delay(0.15f * i), jumpBy(0.8f, {0, 0}, 60, 1), rotateBy(0.4f, 90),
                                    easeBackOut(scaleTo(0.3f, 1.2f)), scaleTo(0.2f, 1.0f), fadeTo(0.3f, 140),
                                    fadeTo(0.3f, 255))));
            m_bees.push_back(b);
        }

        // The ball rolls where the device is tilted.
        m_ball = addChild(Sprite::create(disc("showcase-ball", 64, {240, 240, 250}, false)), 2, "ball");
        m_ball->setPosition(320, 300);
        AccelListener tilt;
        // Storing the value alone keeps the ball's speed independent of how often tilt events
        // arrive.
        tilt.onAccel = [this](const Acceleration& a) { m_tilt = {static_cast<float>(a.x), static_cast<float>(a.y)}; };
        listen(std::move(tilt));
        scheduleUpdate([this](float dt) { roll(dt); });

        m_count = addChild(Label::create("taps: 0", kFont, 36), 1, "taps");
        m_count->setPosition(320, 80);

        addWidgets();
        addEffects();
        addFallingBody();

        TouchListener touch;
        touch.onBegan = [this](const Touch& t) { return began(toLocal(t.location)); };
        touch.onMoved = [this](const Touch& t) {
            // The handle is empty when the touch began beside the bees, and the move is then
            // ignored.
            if (Node* b = m_carried.get()) b->setPosition(toLocal(t.location));
        };
        touch.onEnded = [this](const Touch&) { drop(); };
        listen(std::move(touch));

        KeyListener keys;
        keys.onReleased = [this](Key k) {
            if (k != Key::Back) return;
            logf("SHOWCASE: back key; the ball goes home");
            // Ends a return still under way from an earlier press, so that two moves do not pull
            // at the ball together.
            m_ball->stopAllActions();
            m_ball->run(easeBounceOut(moveTo(0.6f, {320, 300})));
        };
        listen(std::move(keys));
    }

    void onEnter() override {
        Layer::onEnter();
        events().setAccelerometerEnabled(true);
    }

private:
    // A push button that refills the bar, and a scroll container of five chips.
    void addWidgets() {
        ButtonDef def;
        def.normal = "BT_REPLAY.png";
        def.scale = 0.6f;
        // m_bar is still null when this is set up; it is assigned further down, before a touch can
        // reach the button.
        def.onTouch = [this](Button&, TouchPhase phase) {
            if (phase != TouchPhase::EndedInside) return;
            m_bar->setPercentage(0);
            m_bar->run(progressTo(1.5f, 100));
            audio().playEffect("Button_Press.mp3");
        };
        addChild(Button::create(def), 2, "button")->setPosition(170, 560);

        auto* frame = addChild(Sprite::create("Common_Progress_Back.png"), 2, "bar frame");
        frame->setPosition(470, 560);
        frame->setScale(0.3f);
        m_bar = frame->addChild(ProgressBar::create("Common_Progress_Up.png"), 1);
        // The bar is a child of the frame, so the centre is given in the frame's own unscaled
        // size, and the 0.3 scale applies to both.
        m_bar->setPosition(frame->contentSize().width / 2, frame->contentSize().height / 2);
        m_bar->run(progressTo(2.0f, 100));

        ScrollViewDef view;
        view.direction = ScrollDirection::Horizontal;
        view.viewSize = {240, 90};
        // 500 units of content in a 240-unit view leave 260 to scroll; each chip sits in the
        // middle of a 100-unit cell.
        view.innerSize = {5 * 100.0f, 90};
        auto* scroll = addChild(ScrollView::create(view), 2, "scroll");
        scroll->setPosition(50, 360);
        const TextureRef chip = disc("showcase-chip", 72, {120, 220, 160}, false);
        for (int i = 0; i < 5; ++i) scroll->content()->addChild(Sprite::create(chip))->setPosition(50 + 100.0f * i, 45);
    }

    // A continuous emitter and a skeleton playing its loop.
    void addEffects() {
        auto* sparkles = addChild(Emitter::create("ABCD_Popit_Click.plist"), 2, "emitter");
        sparkles->setPosition(470, 400);
        // The action runs on the emitter it captures, so the raw pointer is not used after the
        // node is gone.
        sparkles->run(forever(sequence(delay(1.2f), call([sparkles] { sparkles->restart(); }))));
        auto* germ = addChild(SkeletonNode::create("1"), 2, "skeleton");
        germ->setPosition(170, 220);
        germ->setScale(0.45f);
        germ->setAnimation(0, "Normal", true);
    }

    // A box that falls under Box2D gravity onto a floor, and falls again when it has settled.
    void addFallingBody() {
        m_world = std::make_unique<b2World>(b2Vec2(0.0f, -10.0f));
        // A body definition is static by default, so the floor stays put and needs no density.
        b2BodyDef floorDef;
        floorDef.position.Set(470.0f / kPtm, 140.0f / kPtm);
        b2PolygonShape floor;
        floor.SetAsBox(100.0f / kPtm, 4.0f / kPtm);
        m_world->CreateBody(&floorDef)->CreateFixture(&floor, 0.0f);
        b2BodyDef boxDef;
        boxDef.type = b2_dynamicBody;
        boxDef.position.Set(470.0f / kPtm, 320.0f / kPtm);
        m_body = m_world->CreateBody(&boxDef);
        b2PolygonShape box;
        // SetAsBox takes half sizes: 24 / 32 is 0.75 m, a box 1.5 m wide, which matches the
        // 48-unit square drawn for it. CreateFixture clones the shape, so these locals may go out
        // of scope.
        box.SetAsBox(24.0f / kPtm, 24.0f / kPtm);
        b2FixtureDef fixture;
        fixture.shape = &box;
        fixture.density = 1.0f;
        fixture.restitution = 0.4f;
        m_body->CreateFixture(&fixture);
        m_box = addChild(ColorRect::create({230, 120, 90}, {48, 48}), 2, "falling body");
        // The body's position is the centre of its box, so the square must be anchored there too.
        m_box->setAnchor({0.5f, 0.5f});
        scheduleEvery("physics", 1.0f / 60.0f, [this](float) {
            m_world->Step(1.0f / 60.0f, 8, 3);
            const b2Vec2 p = m_body->GetPosition();
            m_box->setPosition(p.x * kPtm, p.y * kPtm);
            // Box2D gives radians, counter-clockwise positive; the node takes degrees in the
            // opposite sense.
            m_box->setRotation(-radToDeg(m_body->GetAngle()));
            // Box2D puts a body to sleep, with its velocities zeroed, once it has rested a while.
            // It therefore starts again from rest, now tilted by 0.3 radians, about 17 degrees, so
            // later falls tumble. SetTransform does not wake it, hence the explicit call.
            if (!m_body->IsAwake()) {
                m_body->SetTransform(b2Vec2(470.0f / kPtm, 320.0f / kPtm), 0.3f);
                m_body->SetAwake(true);
            }
        });
    }

    static constexpr float kPtm = 32.0f;  // design units per metre

    // Five bees stand at x = 80, 200, 320, 440 and 560.
    static Vec2 home(int i) { return {80 + i * 120.0f, kBeeRowY}; }

    bool began(Vec2 p) {
        // Searched from the last bee added, so where two boxes overlap the later one is picked up.
        for (auto it = m_bees.rbegin(); it != m_bees.rend(); ++it) {
            Sprite* b = *it;
            if (!b->boundingBox().contains(p)) continue;
            // Picked up: its loop stops while it is carried.
            b->stopAllActions();
            // The loop may have been cut off in mid-turn or half faded, so both are put back to
            // normal.
            b->setRotation(0);
            b->setOpacity(255);
            b->run(scaleTo(0.1f, 1.4f));
            m_carried = b->handle<Sprite>();
            audio().playEffect("Button_Press.mp3");
            return true;
        }
        ++m_taps;
        m_count->setText("taps: " + std::to_string(m_taps));
        auto* ring = addChild(Sprite::create(disc("showcase-ring", 48, {255, 220, 60}, false)), 3, "ripple");
        ring->setPosition(p);
        // The ring removes itself after 0.4 s; otherwise each tap would leave a node behind.
        ring->run(sequence(spawn(scaleTo(0.4f, 2.5f), fadeOut(0.4f)), removeSelf()));
        audio().playEffect("Button_Press.mp3");
        return true;
    }

    void drop() {
        Sprite* b = m_carried.get();
        // Let go before the test, so that nothing stays carried whichever way this returns.
        m_carried.reset();
        if (!b) return;
        const int i = b->tag();
        // The new loop starts only once the bee has landed. If it is caught again on the way,
        // began() stops this sequence and the call never comes, so no loop starts on a carried
        // bee.
        b->run(sequence(spawn(easeBounceOut(moveTo(0.5f, home(i))), scaleTo(0.5f, 1.0f)),
                        call([b] { b->run(forever(sequence(jumpBy(0.8f, {0, 0}, 60, 1), rotateBy(0.4f, 90)))); })));
    }

    void roll(float dt) {
        // Without tilt the ball is left alone, which lets the move started by the back key play
        // undisturbed.
        if (m_tilt == Vec2{}) return;
        // A tilt of 1 along x for a 1/60 s frame moves the ball 10 units and turns it 6 degrees.
        Vec2 p = m_ball->position() + m_tilt * (600.0f * dt);
        // 32 is half of the ball's 64-pixel picture, so its edge stops at the screen's edge.
        p.x = std::clamp(p.x, 32.0f, kDesignSize.width - 32.0f);
        p.y = std::clamp(p.y, 32.0f, kDesignSize.height - 32.0f);
        m_ball->setPosition(p);
        m_ball->setRotation(m_ball->rotation() + m_tilt.x * 360.0f * dt);
    }

    std::vector<Sprite*> m_bees;  // children; they live as long as the layer
    ProgressBar* m_bar = nullptr;
    std::unique_ptr<b2World> m_world;  // stepped by this layer's own timer, deleted with it
    // Owned by m_world, which frees it; it must not be deleted here.
    b2Body* m_body = nullptr;
    ColorRect* m_box = nullptr;
    Sprite* m_ball = nullptr;
    Label* m_count = nullptr;
    NodeHandle<Sprite> m_carried;
    Vec2 m_tilt;
    int m_taps = 0;
};

}  // namespace

std::unique_ptr<Scene> makeShowcaseScene() {
    auto scene = Scene::create();
    scene->addChild(std::make_unique<Showcase>());
    return scene;
}

}  // namespace shell
