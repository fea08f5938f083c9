// The balloon scene: balloons launched in turn, one pop a touch, toys that drop as bodies and
// land in the gliding basket or miss it, the bomb's blast at the basket's middle, and what keeps
// it cheap and safe: the catch test over live toys only, spent bursts removed, the world kept as
// long as the layer, and play that leaves no nodes or bodies behind.
#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <algorithm>
#include <string>
#include <vector>

#include "activities/pop/balloon_pop.h"
#include "activities/pop/pop_common.h"
#include "app/globals.h"
#include "app/scene_factory.h"
#include "engine/fx/emitter.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/sprite.h"
#include "tests/support/activity_fixture.h"

namespace {

using namespace eng;
using game::Balloon_Pop;

constexpr Vec2 Parking{320, 700};  // where a test holds a balloon still to pop it

class Balloons : public qbtest::ActivityFixture {
protected:
    Balloon_Pop* pop = nullptr;

    void Build() { pop = Open<Balloon_Pop>(); }
    /// No launches and every balloon hidden: only the balloons a test parks can be hit.
    void Quiet() {
        pop->unschedule("Move_Balloon");
        for (int k = 1; k <= Balloon_Pop::Balloon_Count; ++k) {
            pop->Balloon(k)->stopAllActions();
            pop->Balloon(k)->setVisible(false);
        }
    }
    /// Holds balloon k still and visible at p, with no launch of its own running.
    void Park(int k, Vec2 p = Parking) {
        Sprite* b = pop->Balloon(k);
        b->stopAllActions();
        b->setRotation(0);
        b->setPosition(p);
        b->setVisible(true);
    }
    /// Makes balloon k (even) carry toy t.
    void Give_Toy(int k, int t) {
        Sprite* item = Balloon_Item(k);
        item->setName(game::Numbered("Pop_Item_%d", t));
        item->setPicture(game::Numbered("Pop_Item_%d.png", t));
    }
    /// Pops even balloon k carrying toy t at p; returns the toy.
    Sprite* Drop(int k, int t, Vec2 p) {
        Give_Toy(k, t);
        Park(k, p);
        tap(p);
        return pop->Live_Toys().empty() ? nullptr : pop->Live_Toys().back().Sprite;
    }
    /// Holds live toy i's body (0: the oldest) at p, out of the simulation; its sprite follows.
    void Pin(std::size_t i, Vec2 p) {
        b2Body* body = pop->Live_Toys()[i].Body;
        body->SetEnabled(false);
        World()->setBodyTransform(body, p, 0);
    }
    Vec2 Basket_Middle() const { return Basket_Front()->boundingBox().centre(); }
    // The layer's parts, by name.
    Sprite* Basket_Front() const { return Find<Sprite>(pop, "Basket_Front"); }
    PhysicsWorld* World(const Node* layer = nullptr) const {
        return Find<PhysicsWorld>(layer ? layer : pop, "Physics_World");
    }
    /// The toy hanging under balloon k.
    Sprite* Balloon_Item(int k) const {
        const Sprite* b = pop->Balloon(k);
        for (std::size_t i = 0; i < b->childCount(); ++i)
            if (b->childAt(i)->name().rfind("Pop_Item_", 0) == 0) return static_cast<Sprite*>(b->childAt(i));
        ADD_FAILURE() << "balloon " << k << " carries no item";
        return nullptr;
    }
    /// The balloon bursts in the layer, newest last.
    std::vector<const Emitter*> Bursts() const {
        std::vector<const Emitter*> out;
        pop->forEachChild([&](const Node& c) {
            const auto* e = dynamic_cast<const Emitter*>(&c);
            if (e && e->fileName() == "Balloon_Pop_Blast.plist") out.push_back(e);
        });
        return out;
    }
    int Vibrations(int ms) const {
        int n = 0;
        for (const auto& c : host.Calls())
            n += c.Method == "vibrate" && c.Args.size() == 1 && c.Args[0] == game::Host_Arg(ms);
        return n;
    }
    int Bodies() const { return static_cast<int>(World()->bodyCount()); }
};

TEST_F(Balloons, BuildsFiftyBalloonsOffTheRightEdgeWithEveryOtherCarryingAToy) {
    Build();
    for (int k = 1; k <= Balloon_Pop::Balloon_Count; ++k) {
        const Sprite* b = pop->Balloon(k);
        const int c = pop->Balloon_Colour(k);
        ASSERT_GE(c, 1);
        ASSERT_LE(c, 6);
        EXPECT_EQ(b->name(), game::Numbered("Pop_Balloon_%d.png", c));
        EXPECT_FLOAT_EQ(b->scale(), game::Item_Scale);
        EXPECT_EQ(b->positionX(), 800);
        EXPECT_GE(b->positionY(), 550);
        EXPECT_LE(b->positionY(), 900);
        const Sprite* item = Balloon_Item(k);
        EXPECT_EQ(item->isVisible(), k % 2 == 0) << k;
        EXPECT_EQ(item->position(), Vec2(b->contentSize().width / 2, 0));
        EXPECT_EQ(item->name().rfind("Pop_Item_", 0), 0u);
    }
    EXPECT_EQ(pop->Colour(1), (Color3{255, 155, 0}));
    EXPECT_EQ(pop->Colour(6), (Color3{175, 28, 255}));
    EXPECT_NEAR(Basket_Front()->positionX(), 489, 0.33f);  // one frame's glide from its start
    EXPECT_EQ(Basket_Front()->positionY(), 70);
    EXPECT_FALSE(Find<Emitter>(pop, "Bomb_Burst")->isActive());
    EXPECT_EQ(Bodies(), 1);  // the basket: no ground, no walls
}

TEST_F(Balloons, TheBasketGlidesBetweenItsTurningPointsOneStepAFrame) {
    Build();
    const float start = Basket_Front()->positionX();
    frames(10);
    EXPECT_NEAR(Basket_Front()->positionX(), start - 3.2f, 0.01f);  // leftwards first
    EXPECT_FALSE(pop->Basket_Moves_Right());
    int to_the_turn = 1100;
    while (!pop->Basket_Moves_Right() && to_the_turn-- > 0) frames(1);
    float lo = 1e9f, hi = -1e9f;
    for (int f = 0; f < 2100; ++f) {  // one full sweep there and back
        frames(1);
        lo = std::min(lo, Basket_Front()->positionX());
        hi = std::max(hi, Basket_Front()->positionX());
    }
    EXPECT_NEAR(lo, 160, 0.5f);
    EXPECT_NEAR(hi, 480.3f, 0.5f);
    EXPECT_EQ(Find<Sprite>(pop, "Basket_Back")->position(), Basket_Front()->position());  // the body carries it
}

TEST_F(Balloons, BalloonsLaunchEveryPointEightSecondsAndTheCursorWraps) {
    Build();
    advance(0.8);
    ASSERT_EQ(pop->Launch_Cursor(), 1);
    const float x0 = pop->Balloon(1)->positionX();
    advance(1.0);
    EXPECT_LT(pop->Balloon(1)->positionX(), x0 - 100);  // on its way left
    EXPECT_EQ(pop->Launch_Cursor(), 2);

    // Balloon 1 is still crossing when the cursor comes round to it again.
    while (pop->Launch_Cursor() < Balloon_Pop::Balloon_Count) pop->Move_Balloon();
    pop->Move_Balloon();
    EXPECT_EQ(pop->Launch_Cursor(), 1);
    EXPECT_EQ(pop->Balloon(1)->positionX(), 800);  // it starts again from the right...
    advance(1.0);
    const float x = pop->Balloon(1)->positionX();  // ...with one crossing of 3 to 7 s only
    EXPECT_GE(x, 800 - 1000.0f / 3 - 1);
    EXPECT_LE(x, 800 - 1000.0f / 7 + 1);
    EXPECT_TRUE(pop->Balloon(1)->isVisible());
}

// One touch pops at most one balloon: the lowest-numbered visible one under the finger.
TEST_F(Balloons, OneTouchPopsTheLowestNumberedVisibleBalloonUnderTheFinger) {
    struct Case {
        std::vector<int> parked;
        std::vector<int> hidden;
        int popped;  // 0: none
    };
    const Case cases[] = {
        {{7, 4}, {}, 4},
        {{4, 6, 9}, {4}, 6},
        {{3}, {3}, 0},
        {{}, {}, 0},
    };
    for (const Case& c : cases) {
        Build();
        Quiet();
        for (int k : c.parked) Park(k);
        for (int k : c.hidden) pop->Balloon(k)->setVisible(false);
        host.Clear();
        tap(Parking);
        int hidden_now = 0;
        for (int k : c.parked) hidden_now += !pop->Balloon(k)->isVisible();
        if (c.popped) {
            EXPECT_EQ(pop->Last_Popped(), c.popped);
            EXPECT_FALSE(pop->Balloon(c.popped)->isVisible());
            EXPECT_EQ(hidden_now, static_cast<int>(c.hidden.size()) + 1);
            EXPECT_EQ(Vibrations(30), 1);
        } else {
            EXPECT_EQ(Vibrations(30), 0);
        }
    }
}

TEST_F(Balloons, APopSoundsBurstsInTheBalloonsColourAndTheBurstGoesWhenSpent) {
    Build();
    Quiet();
    Park(5);
    tap(Parking);
    ASSERT_NE(audio().lastEffect(), nullptr);
    const std::string sound = audio().lastEffect()->file;
    EXPECT_TRUE(sound == "Pop_Blast_1.mp3" || sound == "Pop_Blast_2.mp3") << sound;
    ASSERT_EQ(Bursts().size(), 1u);
    const Emitter* burst = Bursts()[0];
    const Color3 colour = pop->Colour(pop->Balloon_Colour(5));
    EXPECT_EQ(burst->position(), Parking);
    EXPECT_NEAR(burst->settings().startColor.r, colour.r / 255.0f, 1e-3);
    EXPECT_NEAR(burst->settings().endColor.b, colour.b / 255.0f, 1e-3);
    EXPECT_NEAR(burst->settings().startColor.a, 1.0f, 1e-3);
    // Spent bursts do not pile up in the layer.
    advance(burst->duration() + burst->settings().life.base + burst->settings().life.variance + 0.1);
    EXPECT_TRUE(Bursts().empty());
}

TEST_F(Balloons, OddBalloonsDropNothingAndEvenOnesDropTheirToyOnEveryPass) {
    Build();
    Quiet();
    Park(3);
    tap(Parking);
    EXPECT_EQ(pop->Dropped_Toys(), 0);
    EXPECT_TRUE(pop->Live_Toys().empty());

    Give_Toy(8, 4);
    for (int pass = 1; pass <= 2; ++pass) {
        Park(8);  // its next pass shows it again, toy and all
        tap(Parking);
        ASSERT_EQ(pop->Dropped_Toys(), pass);
        const Sprite* toy = pop->Live_Toys().back().Sprite;
        EXPECT_EQ(toy->name(), "Pop_Item_4.png");
        EXPECT_EQ(toy->tag(), pass);
        EXPECT_EQ(toy->parent(), pop);
    }
    EXPECT_EQ(Bodies(), 3);
    advance(1.6);
    EXPECT_TRUE(pop->Live_Toys().empty());  // every toy lives 1.5 s
    EXPECT_EQ(Bodies(), 1);
    EXPECT_EQ(findByTag(1), nullptr);
}

// A toy that drops over the basket comes to rest inside it; one that drops beside it falls off
// the screen. Either way it is gone after 1.5 s.
TEST_F(Balloons, ADroppedToyLandsInTheBasketOrFallsPastIt) {
    struct Case {
        float dx;  // from the basket's middle
        bool caught;
    };
    for (const Case c : {Case{-8, true}, Case{-250, false}}) {
        Build();
        Quiet();
        const Vec2 above = Basket_Middle() + Vec2(c.dx, 230);
        Sprite* toy = Drop(2, 3, above);
        ASSERT_NE(toy, nullptr);
        advance(1.2);
        const Vec2 middle = Basket_Middle();
        if (c.caught) {
            EXPECT_NEAR(toy->positionX(), middle.x, 90);
            EXPECT_GT(toy->positionY(), 20);   // on the basket's floor...
            EXPECT_LT(toy->positionY(), 120);  // ...inside its walls
        } else {
            EXPECT_LT(toy->positionY(), -100);  // no ground below the screen
        }
        advance(0.4);
        EXPECT_TRUE(pop->Live_Toys().empty());
        EXPECT_EQ(Bodies(), 1);
    }
}

TEST_F(Balloons, ABombDroppedIntoTheBasketBlastsWithASoundAndAVibration) {
    Build();
    Quiet();
    Drop(2, Balloon_Pop::Bomb_Toy, Basket_Middle() + Vec2(-8, 230));
    int frames_left = 90;
    while (audio().countPlayed("Bomb_Blast.mp3") == 0 && frames_left-- > 0) frames(1);
    EXPECT_EQ(audio().countPlayed("Bomb_Blast.mp3"), 1);
    EXPECT_EQ(Vibrations(28), 1);
    EXPECT_TRUE(Find<Emitter>(pop, "Bomb_Burst")->isActive());
    EXPECT_EQ(Find<Emitter>(pop, "Bomb_Burst")->position(), pop->Live_Toys().back().Sprite->position());
}

// Only the newest live toy that meets the basket's 30 x 30 middle is looked at.
TEST_F(Balloons, OnlyTheNewestToyAtTheBasketsMiddleCounts) {
    struct Toy {
        int kind;
        float dx;  // where it is held, from the basket's middle
    };
    struct Case {
        const char* what;
        std::vector<Toy> toys;  // in drop order
        bool blast;
    };
    const Case cases[] = {
        {"bomb at the middle", {{1, 0}}, true},
        {"bomb under a newer toy", {{1, 0}, {4, 5}}, false},
        {"newer bomb over a toy", {{4, 5}, {1, 0}}, true},
        {"newer toy only at the rim", {{1, 0}, {4, 120}}, true},
        {"bomb at the rim only", {{1, 120}}, false},
        {"toy without a bomb", {{5, 0}}, false},
    };
    for (const Case& c : cases) {
        Build();
        Quiet();
        audio().clear();
        int k = 2;
        for (const Toy& t : c.toys) {  // high above the basket, still falling
            Drop(k, t.kind, {320, 700});
            k += 2;
        }
        for (std::size_t i = 0; i < c.toys.size(); ++i) Pin(i, Basket_Middle() + Vec2(c.toys[i].dx, 0));
        frames(3);
        EXPECT_EQ(audio().countPlayed("Bomb_Blast.mp3"), c.blast ? 1 : 0) << c.what;
    }
}

TEST_F(Balloons, ABombStillAtTheMiddleBlastsAgainASecondLaterUntilItsLifeEnds) {
    Build();
    Quiet();
    Drop(2, Balloon_Pop::Bomb_Toy, {320, 700});
    for (int f = 0; f < 120; ++f) {
        if (!pop->Live_Toys().empty()) Pin(0, Basket_Middle());
        frames(1);
    }
    EXPECT_EQ(audio().countPlayed("Bomb_Blast.mp3"), 2);  // at once and 1 s later; gone at 1.5 s
    EXPECT_EQ(Vibrations(28), 2);
}

// The catch test walks the live toys only: after many drops it still finds the newest toy at
// the middle, and its list holds no more than the toys alive.
TEST_F(Balloons, TheCatchTestFollowsOnlyTheLiveToysHoweverManyDropped) {
    Build();
    Quiet();
    for (int n = 0; n < 30; ++n) {
        Drop(2 + 2 * (n % 20), 4, {320, 700});
        frames(5);
    }
    EXPECT_EQ(pop->Dropped_Toys(), 30);
    EXPECT_LE(pop->Live_Toys().size(), 19u);
    advance(1.6);
    EXPECT_TRUE(pop->Live_Toys().empty());

    Drop(2, Balloon_Pop::Bomb_Toy, {320, 700});
    EXPECT_EQ(pop->Live_Toys().back().Sprite->tag(), 31);
    Pin(0, Basket_Middle());
    frames(2);
    EXPECT_EQ(audio().countPlayed("Bomb_Blast.mp3"), 1);
}

// The done control fades to the level select; during the fade the balloon scene still runs, so
// a toy's end still destroys its body in a world that is still there.
TEST_F(Balloons, FallingToysStopWithTheSceneAsItFadesOutAndTheWorldGoesWithTheLayer) {
    Build();
    NodeHandle<Balloon_Pop> layer = pop->handle<Balloon_Pop>();
    advance(9.2);
    Quiet();
    Drop(2, 3, {320, 700});
    Drop(4, 1, {300, 650});
    ASSERT_EQ(Bodies(), 3);
    advance(0.9);
    const Sprite* done = Done_Btn();
    ASSERT_EQ(done->opacity(), 255);
    clearTrace();
    tap(root()->toLocal(done->parent()->toWorld(done->position())));
    advance(0.4);
    ASSERT_EQ(traced("scene").size(), 1u);
    EXPECT_EQ(traced("scene")[0].fields["name"], "LevelScreen");
    ASSERT_EQ(layer->Live_Toys().size(), 2u);  // alive when the fade began
    const Vec2 falling = layer->Live_Toys()[0].Sprite->position();
    advance(0.4);
    // Still fading out, and frozen since the fade began: the toys neither fall nor expire.
    ASSERT_TRUE(layer);
    EXPECT_EQ(World(layer.get())->bodyCount(), 3u);
    ASSERT_EQ(layer->Live_Toys().size(), 2u);
    EXPECT_EQ(layer->Live_Toys()[0].Sprite->position(), falling);
    advance(1.0);
    EXPECT_FALSE(layer);  // gone, with its world
    EXPECT_EQ(root()->className(), "LevelScreen");
}

// Play leaves nothing behind: once the toys' lives and the bursts are over, the scene holds as
// many nodes and bodies as it was built with, round after round, and a scene replaced while
// toys fall leaves none of its nodes or bodies behind.
TEST_F(Balloons, PlayLeavesNoNodesOrBodiesBehindInTheSceneOrAfterIt) {
    Build();
    Quiet();
    const std::size_t built_nodes = liveNodeCount();
    ASSERT_EQ(liveBodyCount(), 1u);  // the basket
    for (int round = 1; round <= 3; ++round) {
        for (int n = 0; n < 6; ++n) {
            Drop(2 + 2 * n, 1 + n, {320, 700});  // a toy and a burst
            Park(1 + 2 * n);
            tap(Parking);  // a burst alone
            frames(5);
        }
        ASSERT_GT(liveNodeCount(), built_nodes + 6);
        advance(2.0);  // every toy's 1.5 s and every burst are over
        EXPECT_EQ(liveNodeCount(), built_nodes) << "round " << round;
        EXPECT_EQ(liveBodyCount(), 1u) << "round " << round;
    }
    Drop(2, 3, {320, 700});
    Drop(4, 5, {300, 650});
    ASSERT_EQ(liveBodyCount(), 3u);
    run(game::Create_Scene<Balloon_Pop>());  // replaces it at once, its toys still falling
    frames(2);
    EXPECT_EQ(liveNodeCount(), built_nodes);
    EXPECT_EQ(liveBodyCount(), 1u);  // the new basket alone
}

}  // namespace
