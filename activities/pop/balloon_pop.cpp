#include "activities/pop/balloon_pop.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "activities/pop/pop_common.h"
#include "app/globals.h"
#include "engine/action/actions.h"
#include "engine/core/random.h"
#include "engine/fx/emitter.h"
#include "engine/media/audio.h"
#include "engine/physics/outline_loader.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/sprite.h"
#include "host/bridge_class.h"

namespace game {

using namespace eng;

namespace {

constexpr float Basket_Step = 0.01f;   // metres a frame: 0.32 design units
constexpr float Toy_Life = 1.5f;       // every dropped toy, caught or not
constexpr float Bomb_Lock = 1.0f;      // the bomb test rests this long after a blast
constexpr float Catch_Square = 30.0f;  // side of the basket's middle, design units

constexpr Color3 Balloon_Colours[Balloon_Pop::Colour_Count] = {
    {255, 155, 0}, {0, 180, 255}, {255, 49, 255}, {131, 232, 0}, {255, 119, 119}, {175, 28, 255}};

}  // namespace

Balloon_Pop::Balloon_Pop() = default;

void Balloon_Pop::Build_Content() {
    std::copy(std::begin(Balloon_Colours), std::end(Balloon_Colours), m_Colour_Table);
    Load_Numbered(m_Toy_Pictures, "Pop_Item_%d.png");
    m_Live_Toys.reserve(Balloon_Count);

    Add_Sprite(this, "Animal_Sound_bg.png", Design_Centre);
    Generate_Boundry();
    Basket_Create();
    Generate_Balloon();

    m_Bomb_Burst = addChild(Emitter::create("Bomb_Blast_Particle.plist"), 2, "Bomb_Burst");
    m_Bomb_Burst->stop();
}

void Balloon_Pop::Start() {
    scheduleEvery("Move_Balloon", 0.8f, [this](float) { Move_Balloon(); });
    // Every frame: the glide, the step (the toys' sprites follow their bodies), the bomb test.
    m_World->setBeforeStep([this](float dt) { Check_Move(dt); });
    m_World->setAfterStep([this](float) {
        if (m_Bomb_Burst->runningActionCount() == 0) Bomb_Test();
    });
}

// ---- the scene ----------------------------------------------------------------------------

void Balloon_Pop::Generate_Boundry() {
    bodyOutlines().addFile("Pop_Item_Plist.plist");
    // No ground and no walls: a toy that misses the basket falls off the screen.
    PhysicsWorldDef def;
    def.gravity = {0, -50};
    def.velocityIterations = 1;
    def.positionIterations = 1;
    m_World = addChild(PhysicsWorld::create(def), 0, "Physics_World");
}

void Balloon_Pop::Basket_Create() {
    const Vec2 at{489, 70};
    m_Basket_Back = addChild(Sprite::create("Pop_Basket_Back.png"), 0, "Basket_Back");
    m_Basket_Back->setPosition(at);
    m_Basket_Front = addChild(Sprite::create("Pop_Basket_Up.png"), 2, "Basket_Front");
    m_Basket_Front->setPosition(at);

    BodyDef basket;
    basket.type = BodyType::Static;
    basket.nodeLeads = true;  // the glide moves the picture, the body goes with it
    basket.outline = "Pop_Basket_Back";
    m_Basket_Body = m_World->bind(*m_Basket_Back, basket);
}

void Balloon_Pop::Generate_Balloon() {
    for (int k = 1; k <= Balloon_Count; ++k) {
        const int c = randomInt(1, Colour_Count);
        const int t = randomInt(1, Toy_Count);
        m_Colours[k - 1] = c;

        const std::string file = Numbered("Pop_Balloon_%d.png", c);
        Sprite* balloon = addChild(Sprite::create(file), 0, file);
        balloon->setScale(Item_Scale);
        balloon->setPosition(800, 550.0f + static_cast<float>(random32() % 351));  // off the right edge
        m_Balloons[k - 1] = balloon;

        // The toy hangs from the balloon's bottom centre at its own picture size.
        Sprite* item = balloon->addChild(Sprite::create(m_Toy_Pictures[t - 1]), 0, Numbered("Pop_Item_%d", t));
        item->setScale(1.0f / Item_Scale);
        item->setPosition(balloon->contentSize().width / 2, 0);
        item->setVisible(k % 2 == 0);
        m_Items[k - 1] = item;
    }
}

// ---- balloons -----------------------------------------------------------------------------

void Balloon_Pop::Move_Balloon() {
    m_Launch_Cursor = m_Launch_Cursor < Balloon_Count ? m_Launch_Cursor + 1 : 1;
    Sprite* balloon = m_Balloons[m_Launch_Cursor - 1];
    // A balloon still on its way starts again from the right.
    balloon->stopAllActions();
    balloon->setPosition(800, 550.0f + static_cast<float>(random32() % 351));
    const float crossing = 3.0f + static_cast<float>(random32() % 5);
    balloon->run(sequence(show(),
                          spawn(moveBy(crossing, {-1000, 0}),
                                repeat(sequence(rotateTo(1, 5), rotateTo(1, -5)), 3)),
                          hide()));
}

void Balloon_Pop::Touch_Began() {
    // The first visible balloon in number order under the finger; one pop a touch.
    for (int k = 1; k <= Balloon_Count; ++k) {
        const Sprite* balloon = m_Balloons[k - 1];
        if (balloon->isVisible() && balloon->boundingBox().contains(Touch_Point)) {
            Pop(k);
            return;
        }
    }
}

void Balloon_Pop::Pop(int k) {
    m_Last_Popped = k;
    BridgeClass::Vibrate(30);
    if (m_Items[k - 1]->isVisible()) Generate_TOY_Body();
    m_Balloons[k - 1]->setVisible(false);  // until its next launch shows it again
    audio().playEffect(Numbered("Pop_Blast_%d.mp3", randomInt(1, 2)));
    Particle_Create();
}

void Balloon_Pop::Particle_Create() {
    const Color3 c = m_Colour_Table[m_Colours[m_Last_Popped - 1] - 1];
    Emitter* burst = addChild(Emitter::create("Balloon_Pop_Blast.plist"), 0);
    burst->setStartColor({c.r, c.g, c.b, 255});
    burst->setEndColor({c.r, c.g, c.b, 255});
    burst->setPosition(m_Balloons[m_Last_Popped - 1]->position());
    burst->setAutoRemove(true);
}

// ---- toys ---------------------------------------------------------------------------------

void Balloon_Pop::Generate_TOY_Body() {
    const Sprite* balloon = m_Balloons[m_Last_Popped - 1];
    const std::string shape = m_Items[m_Last_Popped - 1]->name();  // "Pop_Item_%d"
    ++m_Toy_Count;

    Sprite* toy = addChild(Sprite::create(shape + ".png"), 0, shape + ".png");
    toy->setTag(m_Toy_Count);
    toy->setPosition(balloon->position());

    BodyDef falling;
    falling.outline = shape;
    falling.linearDamping = 1;
    m_Live_Toys.push_back({toy, m_World->bind(*toy, falling)});

    toy->run(sequence(delay(Toy_Life), call([this, toy] { Toy_Expired(toy); }), removeSelf()));
}

// The body goes with the sprite, which removes itself right after this.
void Balloon_Pop::Toy_Expired(Sprite* toy) {
    const auto it = std::find_if(m_Live_Toys.begin(), m_Live_Toys.end(),
                                 [toy](const Live_Toy& t) { return t.Sprite == toy; });
    if (it != m_Live_Toys.end()) m_Live_Toys.erase(it);
}

// ---- every frame --------------------------------------------------------------------------

void Balloon_Pop::Check_Move(float) {
    // The basket glides between 5 and 15 metres (160 and 480 units), one step a frame; its
    // body is placed with its back picture just before the world steps.
    const Vec2 at = toMetres(m_Basket_Back->position());
    float x = at.x;
    if (std::fabs(x) <= 5) {
        m_Basket_Right = true;
        x += Basket_Step;
    } else if (std::fabs(x) >= 15) {
        m_Basket_Right = false;
        x -= Basket_Step;
    } else {
        x += m_Basket_Right ? Basket_Step : -Basket_Step;
    }
    m_Basket_Back->setPosition(toDesign({x, at.y}));
    m_Basket_Front->setPosition(toDesign({x, at.y}));
}

void Balloon_Pop::Bomb_Test() {
    const Vec2 middle = m_Basket_Front->boundingBox().centre();
    const Rect square{middle.x - Catch_Square / 2, middle.y - Catch_Square / 2, Catch_Square, Catch_Square};
    static const std::string bomb = Numbered("Pop_Item_%d.png", Bomb_Toy);
    // Only the newest live toy that meets the middle counts.
    for (auto it = m_Live_Toys.rbegin(); it != m_Live_Toys.rend(); ++it) {
        Sprite* toy = it->Sprite;
        if (!toy->boundingBox().intersects(square)) continue;
        if (toy->name() == bomb) {
            m_Bomb_Burst->setPosition(toy->position());
            m_Bomb_Burst->restart();
            audio().playEffect("Bomb_Blast.mp3");
            m_Bomb_Burst->run(delay(Bomb_Lock));
            BridgeClass::Vibrate(28);
        }
        return;
    }
}

}  // namespace game
