// Emitters from particle files: emission over the duration, stop and restart, the embedded
// texture, where particles stay when the emitter or its parent moves, and how they draw under
// transformed and faded parents.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "engine/fx/emitter.h"
#include "engine/fx/particle_file.h"
#include "engine/media/texture.h"
#include "tests/engine/fx/fx_files.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/temp_assets.h"

namespace {

using namespace eng;
using Entries = std::map<std::string, std::string>;

// Fixture for tests that write a particle file into a temporary asset folder, add an emitter made
// from it to a scene already running, step frames, and then read either the emitter's state or the
// draw list.
class Emitters : public qbtest::EngineFixture {
protected:
    std::unique_ptr<qbtest::TempAssets> assets;
    Node* holder = nullptr;  // the emitters' parent

    // The assets must exist before any emitter is made. Parsed files are dropped at both ends of a
    // test because tests reuse names such as Burst.plist with other contents.
    void SetUp() override {
        EngineFixture::SetUp();
        assets = std::make_unique<qbtest::TempAssets>();
        clearParticleFiles();
        // The picture that writeFile names by default; its 4x4 size is what the texture test
        // expects after a fallback.
        assets->picture("Dot.png", 4, 4);
        auto scene = Scene::create();
        holder = scene->addChild(Node::create());
        run(std::move(scene));
    }
    // The engine goes down first, then the parsed files, and the folder last, so the files outlive
    // the scene that was built from them.
    void TearDown() override {
        EngineFixture::TearDown();
        clearParticleFiles();
        assets.reset();
    }

    // A still particle of size 10 that lives `life` seconds; `more` overrides any key.
    void writeFile(const std::string& name, Entries more = {}) {
        // With 100 particles a second and a life of 1 s, the pool of 20 is full after about 0.2 s.
        // Tests that count particles or time their deaths must reckon with that limit.
        Entries e = {{"emitterType", "0"},      {"maxParticles", "20"},      {"duration", "-1"},
                     {"emissionRate", "100"},   {"particleLifespan", "1"},   {"startParticleSize", "10"},
                     {"finishParticleSize", "-1"}, {"startColorRed", "1"},   {"startColorGreen", "1"},
                     {"startColorBlue", "1"},   {"startColorAlpha", "1"},    {"finishColorRed", "1"},
                     {"finishColorGreen", "1"}, {"finishColorBlue", "1"},    {"finishColorAlpha", "1"},
                     {"textureFileName", "Dot.png"}};
        // A key given here replaces the default, and one without a default, such as gravityx, is
        // added. The map leaves one entry for each key.
        for (auto& [k, v] : more) e[k] = v;
        assets->file(name, qbtest::particlePlist({e.begin(), e.end()}));
    }

    // The parent owns the emitter, so the returned pointer is good only while the emitter stays in
    // the scene. Without a parent it goes under the holder.
    Emitter* add(const std::string& file, Node* parent = nullptr) {
        return (parent ? parent : holder)->addChild(Emitter::create(file));
    }

    // Builds the list on each call without stepping a frame, so a change made since the last
    // frame, such as a restart, can be checked at once.
    const DrawList& drawn() { return director().buildDrawList(); }

    // Times are counted in whole frames of 1/60 s, so a limit compared with them needs a little
    // slack.
    struct Removal {
        double at = -1;               // seconds of watching until it left; -1: it stayed
        std::size_t countBefore = 0;  // its live particles the frame before it left
    };
    /// Runs frames for up to `seconds` (calling `midway` once after `midwayAt`), watching for
    /// the emitter to leave the scene.
    Removal Watch(Emitter* e, double seconds, double midwayAt = -1, const std::function<void(Emitter&)>& midway = {}) {
        // The emitter may be destroyed inside any frame, so after this the loop reaches it through
        // the handle, which then reads as null, and not through the raw pointer.
        NodeHandle<Emitter> h = e->handle<Emitter>();
        Removal r;
        std::size_t last = e->particleCount();
        for (double t = 0; t < seconds;) {
            // Runs before the frame is stepped, at the first frame boundary at or after midwayAt.
            // Setting midwayAt to -1 afterwards keeps it from running again.
            if (midway && midwayAt >= 0 && t >= midwayAt) {
                midway(*h.get());
                midwayAt = -1;
            }
            frames(1);
            t += 1.0 / 60.0;
            if (!h) {
                r.at = t;
                // The count cannot be read once the emitter is gone, so the one saved after the
                // previous frame is reported.
                r.countBefore = last;
                return r;
            }
            last = h->particleCount();
        }
        return r;
    }
};

TEST_F(Emitters, FiniteBurstEndsEndlessGoesOn) {
    writeFile("Burst.plist", {{"duration", "0.25"}, {"particleLifespan", "0.5"}});
    writeFile("Endless.plist", {{"duration", "-1"}, {"particleLifespan", "0.5"}});
    Emitter* burst = add("Burst.plist");
    Emitter* endless = add("Endless.plist");
    EXPECT_FLOAT_EQ(burst->duration(), 0.25f);
    EXPECT_FLOAT_EQ(endless->duration(), -1.0f);

    advance(0.2);
    EXPECT_TRUE(burst->isActive());
    EXPECT_GT(burst->particleCount(), 0u);
    advance(0.2);
    EXPECT_FALSE(burst->isActive()) << "emission ends with the duration";
    EXPECT_GT(burst->particleCount(), 0u) << "live particles finish their lives";
    advance(0.6);
    EXPECT_EQ(burst->particleCount(), 0u);
    EXPECT_TRUE(burst->parent()) << "an emitter is never removed by itself";
    EXPECT_TRUE(endless->isActive());
    EXPECT_GT(endless->particleCount(), 0u);
    EXPECT_LE(endless->particleCount(), 20u) << "never more than maxParticles";
}

// Particles live the default 1 s, so those born in the first 0.1 s are all still alive at 0.4 s
// and the count can be compared exactly. After the restart, 0.3 s is inside the 0.5 s duration and
// 0.6 s is past it, although 0.7 s have gone by since the first start at the first of these
// checks.
TEST_F(Emitters, StopLetsParticlesLiveOutRestartClearsAndEmitsAgain) {
    writeFile("Run.plist", {{"duration", "0.5"}});
    Emitter* e = add("Run.plist");
    advance(0.1);
    const std::size_t before = e->particleCount();
    ASSERT_GT(before, 0u);
    e->stop();
    EXPECT_FALSE(e->isActive());
    advance(0.3);
    EXPECT_EQ(e->particleCount(), before) << "nothing new after stop, nothing killed either";

    e->restart();
    EXPECT_TRUE(e->isActive());
    EXPECT_EQ(e->particleCount(), 0u) << "restart clears the live particles";
    EXPECT_TRUE(drawn().vertices().empty());
    advance(0.3);
    EXPECT_TRUE(e->isActive()) << "the duration starts again";
    EXPECT_GT(e->particleCount(), 0u);
    advance(0.3);
    EXPECT_FALSE(e->isActive());
}

TEST_F(Emitters, CreatedAndStoppedAtOnceShowsNothing) {
    writeFile("Quiet.plist");
    // Stopped before it has a parent: joining a running scene must not start the emission again.
    auto made = Emitter::create("Quiet.plist");
    made->stop();
    Emitter* e = holder->addChild(std::move(made));
    for (int i = 0; i < 10; ++i) {
        frames(1);
        ASSERT_TRUE(drawn().vertices().empty()) << "frame " << i;
    }
    e->restart();
    frames(2);
    EXPECT_FALSE(drawn().vertices().empty());
    EXPECT_EQ(drawn().commands().size(), 1u) << "all particles in one batch";
}

// A file that cannot be read still gives a usable node. Two emitters ask for the same name and one
// log line is expected, so the failure has to be remembered by name.
TEST_F(Emitters, MissingFileGivesAnEmitterThatEmitsNothing) {
    Emitter* a = add("Nope.plist");
    Emitter* b = add("Nope.plist");
    advance(0.5);
    EXPECT_EQ(a->particleCount() + b->particleCount(), 0u);
    int lines = 0;
    for (const auto& l : logLines()) lines += l.find("cannot read \"Nope.plist\"") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

TEST_F(Emitters, EmbeddedTextureWinsAndBrokenDataFallsBackToTheNamedPicture) {
    assets->picture("Embedded.png", 8, 6);
    // Read back as raw bytes, because the particle file embeds the whole PNG file, compressed and
    // in base64, and not its pixels.
    std::ifstream in(assets->dir() + "/Embedded.png", std::ios::binary);
    std::stringstream png;
    png << in.rdbuf();
    struct Case {
        const char* name;
        std::string data;
        const char* picture;
        Size size;
        const char* complaint;  // nullptr: none
    };
    // The sizes tell which picture was used: 8x6 is the embedded one and 4x4 is Dot.png. The first
    // case names a picture that was never written, so only the embedded data can give its size.
    const Case cases[] = {
        {"gzip png", qbtest::gzipBase64(png.str()), "Missing.png", {8, 6}, nullptr},
        {"broken", "bm90IGEgZ3ppcCBzdHJlYW0=", "Dot.png", {4, 4}, "broken embedded texture"},
        // Refused by its header: decoding would first take the 400 MB it claims.
        {"claims 10000x10000", qbtest::gzipBase64(qbtest::pngClaiming(10000, 10000)), "Dot.png", {4, 4},
         "embedded texture refused (10000x10000 is above 4096x4096), using the named picture"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = std::string(c.name) + ".plist";
        writeFile(file, {{"textureImageData", c.data}, {"textureFileName", c.picture}});
        Emitter* e = add(file);
        ASSERT_TRUE(e->texture());
        EXPECT_EQ(e->texture()->size(), c.size);
        // Without a complaint the log must not mention an embedded texture at all. That case
        // stands first because the messages expected from the later ones contain the same words.
        EXPECT_EQ(logged(c.complaint ? c.complaint : "embedded texture"), c.complaint != nullptr);
        if (c.complaint) {
            EXPECT_TRUE(particleFile(file)->texturePng.empty()) << "nothing left to decode";
        }
    }
}

// One still particle, emitted at the emitter's place; then the emitter or its parent moves.
TEST_F(Emitters, PositionTypesDecideWhatParticlesFollow) {
    // One slot and a life of 10 s keep the same particle through the case, so no newer one born at
    // the new place can hide where the first went.
    writeFile("One.plist", {{"maxParticles", "1"}, {"emissionRate", "1000"}, {"particleLifespan", "10"}});
    struct Case {
        PositionType type;
        bool moveParent;
        Vec2 expected;
    };
    const Vec2 born{100, 100}, moved{300, 150};
    // Free particles stay where they were born, Relative ones follow the parent but not the
    // emitter, and Grouped ones follow both.
    const Case cases[] = {
        {PositionType::Free, false, born},     {PositionType::Free, true, born},
        {PositionType::Relative, false, born}, {PositionType::Relative, true, moved},
        {PositionType::Grouped, false, moved}, {PositionType::Grouped, true, moved},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << static_cast<int>(c.type) << " parent " << c.moveParent);
        const Vec2 start{50, 20};  // the parent's place: the emitter sits at `born` in the world
        Node* parent = holder->addChild(Node::create());
        parent->setPosition(start);
        Emitter* e = add("One.plist", parent);
        e->setPositionType(c.type);
        e->setPosition(born - start);
        frames(2);
        ASSERT_EQ(e->particleCount(), 1u);
        // Both moves bring the emitter to the same world place. Its local place is {100,100} -
        // {50,20} = {50,80}; the parent goes to {50,20} + {200,50} = {250,70}, and {250,70} +
        // {50,80} = {300,150}, which is `moved`.
        if (c.moveParent) parent->setPosition(start + (moved - born));
        else e->setPosition(moved - start);
        frames(1);
        const auto centres = qbtest::quadCentres(drawn());
        ASSERT_EQ(centres.size(), 1u);
        EXPECT_NEAR(centres[0].x, c.expected.x, 1e-3f);
        EXPECT_NEAR(centres[0].y, c.expected.y, 1e-3f);
        // Cleared away so that the next case finds only its own quad in the draw list.
        parent->removeFromParent();
        frames(1);
    }
}

// Free and Grouped particles must look the same here, because nothing moves after the birth. The
// emitter sits at {20,0} under a parent of scale 2, so in the moved case its particle is centred
// at {240,300}, and in the mirrored case at {160,300}.
TEST_F(Emitters, DrawUnderMovedTurnedMirroredAndFadedParents) {
    writeFile("Mark.plist", {{"maxParticles", "1"}, {"emissionRate", "1000"}, {"particleLifespan", "10"}});
    struct Case {
        const char* name;
        Vec2 position;
        float rotation;
        float scaleX;
        std::uint8_t opacity;
    };
    const Case cases[] = {
        {"moved", {200, 300}, 0, 1, 255},
        {"turned", {200, 300}, 90, 1, 255},
        {"mirrored", {200, 300}, 0, -1, 255},
        {"faded", {200, 300}, 0, 1, 40},
    };
    for (const Case& c : cases) {
        for (PositionType type : {PositionType::Free, PositionType::Grouped}) {
            SCOPED_TRACE(testing::Message() << c.name << " type " << static_cast<int>(type));
            Node* parent = holder->addChild(Node::create());
            parent->setPosition(c.position);
            parent->setRotation(c.rotation);
            parent->setScale(c.scaleX * 2, 2);
            parent->setOpacity(c.opacity);
            Emitter* e = add("Mark.plist", parent);
            e->setPositionType(type);
            e->setPosition(20, 0);
            frames(2);
            const DrawList& list = drawn();
            ASSERT_EQ(list.vertices().size(), 4u);
            const auto centre = qbtest::quadCentres(list)[0];
            const Vec2 expected = parent->toWorld({20, 0});
            EXPECT_NEAR(centre.x, expected.x, 1e-3f);
            EXPECT_NEAR(centre.y, expected.y, 1e-3f);
            // Size 10 under a parent of scale 2: 20 across, along the parent's x axis; under a
            // mirrored parent the quad's winding flips (the picture shows mirrored).
            const Vertex& bl = list.vertices()[0];
            const Vertex& br = list.vertices()[1];
            const Vertex& tl = list.vertices()[2];
            const Vec2 bottom{br.x - bl.x, br.y - bl.y}, left{tl.x - bl.x, tl.y - bl.y};
            EXPECT_NEAR(bottom.length(), 20.0f, 1e-3f);
            // The linear part leaves out the parent's position and gives only the direction of its
            // x axis in the world. A positive dot product means that the quad's bottom edge points
            // the same way.
            const Vec2 across = parent->nodeToWorld().applyLinear({1, 0});
            EXPECT_GT(bottom.x * across.x + bottom.y * across.y, 0) << "the quad turns with its parent";
            // The sign of the cross product gives the winding. Unturned, the edges {20,0} and
            // {0,20} give 400; mirrored, {-20,0} and {0,20} give -400.
            EXPECT_EQ(bottom.x * left.y - bottom.y * left.x > 0, c.scaleX > 0) << "and mirrors with it";
            EXPECT_EQ(bl.color.a, 255) << "a parent's opacity does not fade particles";
            parent->removeFromParent();
            frames(1);
        }
    }
}

TEST_F(Emitters, GravityAndRadialModesMoveAsTheFileSays) {
    // Gravity pulls only downwards, so x grows evenly to 30 * 0.5 = 15. For y, 30 Euler steps of
    // 1/60 s give about 14.5 or 15.5 instead of 15, depending on whether speed or place is updated
    // first, hence the wider tolerance.
    writeFile("Fall.plist", {{"maxParticles", "1"}, {"emissionRate", "1000"}, {"particleLifespan", "10"},
                             {"gravityx", "0"}, {"gravityy", "-120"}, {"speed", "30"}, {"angle", "0"}});
    writeFile("Orbit.plist", {{"emitterType", "1"}, {"maxParticles", "1"}, {"emissionRate", "1000"},
                              {"particleLifespan", "1"}, {"maxRadius", "80"}, {"minRadius", "0"},
                              {"rotatePerSecond", "90"}, {"angle", "0"}});
    Emitter* fall = add("Fall.plist");
    fall->setPosition(100, 500);
    frames(1);  // emits, at the emitter
    ASSERT_EQ(fall->particleCount(), 1u);
    frames(30);  // half a second: x = 30 t, y = -60 t^2 (Euler steps land within a few units)
    auto c = qbtest::quadCentres(drawn());
    ASSERT_EQ(c.size(), 1u);
    EXPECT_NEAR(c[0].x, 100 + 15, 0.5f);
    EXPECT_NEAR(c[0].y, 500 - 15, 2.0f);
    // Taken out so that the orbiting particle's quad is the only one in the next draw list.
    fall->removeFromParent();

    Emitter* orbit = add("Orbit.plist");
    orbit->setPosition(300, 300);
    frames(1);
    c = qbtest::quadCentres(drawn());
    ASSERT_EQ(c.size(), 1u);
    EXPECT_NEAR(c[0].x, 380, 1e-3f) << "born at the start radius, at the emission angle";
    EXPECT_NEAR(c[0].y, 300, 1e-3f);
    frames(30);  // half its life: radius 40, turned 45 degrees counter-clockwise
    c = qbtest::quadCentres(drawn());
    ASSERT_EQ(c.size(), 1u);
    // The radius shrinks from 80 to 0 over a life of 1 s and the turn is 90 degrees a second, so
    // after 0.5 s the particle should be near 300 + 40 * 0.707 = 328.3 on both axes.
    const float r = 40, a = degToRad(45);
    EXPECT_NEAR(c[0].x, 300 + r * std::cos(a), 0.5f);
    EXPECT_NEAR(c[0].y, 300 + r * std::sin(a), 0.5f);
}

TEST_F(Emitters, ColoursComeFromTheFileOrTheEmitter) {
    writeFile("Tint.plist", {{"maxParticles", "1"}, {"emissionRate", "1000"}, {"startColorRed", "0.4"},
                             {"startColorGreen", "0"}, {"startColorBlue", "0"}, {"finishColorRed", "0.4"},
                             {"finishColorGreen", "0"}, {"finishColorBlue", "0"}});
    // Two emitters share one file, so this also shows that colours set on one do not leak into the
    // other through the file.
    Emitter* file = add("Tint.plist");
    Emitter* set = add("Tint.plist");
    set->setStartColor({10, 200, 30, 255});
    set->setEndColor({10, 200, 30, 255});
    set->setPosition(300, 0);
    frames(2);
    const auto& v = drawn().vertices();
    ASSERT_EQ(v.size(), 8u);
    // The file's 0.4 becomes 0.4 * 255 = 102. Each particle has four vertices and the emitters
    // draw in the order they were added, so vertex 4 begins the second emitter's quad.
    EXPECT_EQ(v[0].color, (Color4{102, 0, 0, 255}));
    EXPECT_EQ(v[4].color, (Color4{10, 200, 30, 255}));
    (void)file;
}

// One rule for every one-shot burst: set to remove itself, an emitter leaves its parent in the
// frame in which its last particle dies, however long the particles happen to live.
TEST_F(Emitters, ABurstSetToRemoveItselfGoesInTheFrameItsLastParticleDies) {
    struct Case {
        const char* what;
        Entries file;
        double latest;  // duration + the longest life
    };
    // The last birth can come at the end of the duration, so `latest` adds the longest life to it:
    // 0.1 + 0.4 + 0.35 = 0.85 for the varied lives. In the last case the pool of 5 is full after
    // 0.05 s, and later births must wait for a free slot.
    const Case cases[] = {
        {"even lives", {{"duration", "0.25"}, {"particleLifespan", "0.5"}}, 0.75},
        {"varied lives", {{"duration", "0.1"}, {"particleLifespan", "0.4"}, {"particleLifespanVariance", "0.35"}}, 0.85},
        {"a frame of emission", {{"duration", "0.02"}, {"emissionRate", "1000"}, {"particleLifespan", "0.3"}}, 0.32},
        {"more than the pool holds", {{"duration", "1"}, {"maxParticles", "5"}, {"particleLifespan", "0.2"}}, 1.2},
    };
    for (const Case& c : cases) {
        writeFile("Burst.plist", c.file);
        // The cases write different contents under one name, so the parsed file of the case before
        // must be dropped before the emitter is made.
        clearParticleFiles();
        Emitter* e = add("Burst.plist");
        e->setAutoRemove(true);
        const Removal r = Watch(e, 3.0);
        EXPECT_GT(r.at, 0) << c.what << ": removed";
        // Two and a half frames of slack cover the rounding to whole frames, so the first case may
        // end at 0.75 + 0.042 = 0.792 s at the latest.
        EXPECT_LE(r.at, c.latest + 2.5 / 60) << c.what;
        // Together with the time limit this pins the frame: particles were still alive one frame
        // earlier, so the emitter did not linger empty.
        EXPECT_GT(r.countBefore, 0u) << c.what << ": not before its last particle died";
    }
}

// Not spent, not removed: an endless emitter, one made stopped that waits for its start, and
// one restarted while its particles still live.
TEST_F(Emitters, AnEndlessBurstAWaitingOneAndARestartedOneAreNotRemovedEarly) {
    writeFile("Endless.plist", {{"duration", "-1"}, {"particleLifespan", "0.3"}});
    writeFile("Burst.plist", {{"duration", "0.25"}, {"particleLifespan", "0.5"}});

    Emitter* endless = add("Endless.plist");
    endless->setAutoRemove(true);
    EXPECT_LT(Watch(endless, 3.0).at, 0) << "an endless emitter that emits stays";

    auto made = Emitter::create("Burst.plist");
    // Inactive and without particles, it looks just like a spent burst; what sets it apart is that
    // it has never emitted.
    made->stop();
    made->setAutoRemove(true);
    Emitter* waiting = holder->addChild(std::move(made));
    // An ASSERT, since the pointer is used again below and would dangle if the emitter had been
    // removed.
    ASSERT_LT(Watch(waiting, 2.0).at, 0) << "made stopped, it has not begun";
    waiting->restart();
    const Removal started = Watch(waiting, 2.0);
    EXPECT_GT(started.at, 0.5);
    EXPECT_LE(started.at, 0.75 + 2.5 / 60);

    // Restarted at 0.6 s, when emission is over and particles still live: a removal worked out
    // from the first start would come at 0.75 s.
    Emitter* again = add("Burst.plist");
    again->setAutoRemove(true);
    // At 0.6 s emission has been over since 0.25 s. The pool filled by about 0.2 s, so the
    // particles born after 0.1 s are still alive. A failed ASSERT in here leaves only the
    // callback, and the watch goes on without the restart.
    const Removal r = Watch(again, 3.0, 0.6, [](Emitter& e) {
        ASSERT_FALSE(e.isActive());
        ASSERT_GT(e.particleCount(), 0u);
        e.restart();
    });
    // The lower limit of 1.1 s rules out a removal timed from the first start, which would come at
    // 0.75 s.
    EXPECT_GT(r.at, 0.6 + 0.5) << "the restarted burst lives its whole time again";
    EXPECT_LE(r.at, 0.6 + 0.75 + 2.5 / 60);
    EXPECT_GT(r.countBefore, 0u);
}

TEST_F(Emitters, ABurstStoppedEarlyOrOfAMissingFileGoesToo) {
    // The duration of 5 s is longer than the watch, so only the stop can bring the end. The last
    // particles are born just before 0.2 s and live 0.4 s, which puts the removal near 0.6 s.
    writeFile("Long.plist", {{"duration", "5"}, {"particleLifespan", "0.4"}});
    Emitter* stopped = add("Long.plist");
    stopped->setAutoRemove(true);
    const Removal r = Watch(stopped, 2.0, 0.2, [](Emitter& e) { e.stop(); });
    EXPECT_GT(r.at, 0.2 + 0.3);
    EXPECT_LE(r.at, 0.2 + 0.4 + 2.5 / 60);

    // It never holds a particle, yet it must not count as waiting for a start as an emitter
    // stopped by hand does.
    Emitter* missing = add("Nope.plist");
    missing->setAutoRemove(true);
    EXPECT_NEAR(Watch(missing, 1.0).at, 1.0 / 60, 1e-6) << "nothing to show: gone at its first frame";
}

}  // namespace
