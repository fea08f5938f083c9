// Skeletons: parsing once for many nodes, the animation queue and time scale on track 0, and
// the posed bounding box (what is drawn is what is hit, mirrored too).
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/fx/skeleton_data.h"
#include "engine/fx/skeleton_node.h"
#include "tests/engine/fx/fx_files.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/temp_assets.h"

namespace {

using namespace eng;

// A body (20 x 40, centred 30 above the origin) with an arm (30 x 10) sticking out to the right
// from (10, 10). Its setup box is x -10..40, y 5..50. The arm's region is stored turned.
const char* kAtlas = R"(
Fig.png
size: 64,64
format: RGBA8888
filter: Linear,Linear
repeat: none
body
  rotate: false
  xy: 0, 0
  size: 20, 40
  orig: 20, 40
  offset: 0, 0
  index: -1
arm
  rotate: true
  xy: 40, 0
  size: 30, 10
  orig: 30, 10
  offset: 0, 0
  index: -1
)";

const char* kJson = R"({
  "skeleton": { "width": 50, "height": 50 },
  "bones": [
    { "name": "root" },
    { "name": "body", "parent": "root", "y": 10 },
    { "name": "arm", "parent": "body", "x": 10, "length": 30 }
  ],
  "slots": [
    { "name": "body", "bone": "body", "attachment": "body" },
    { "name": "arm", "bone": "arm", "attachment": "arm", "color": "ffffffff" }
  ],
  "ik": [],
  "skins": { "default": {
    "body": { "body": { "x": 0, "y": 20, "width": 20, "height": 40 }, "cloth": { "type": "mesh" } },
    "arm": { "arm": { "x": 15, "y": 0, "width": 30, "height": 10 } }
  } },
  "animations": {
    "wave": { "bones": { "arm": { "rotate": [ { "time": 0, "angle": 0 }, { "time": 1, "angle": 90 } ] } } },
    "jump": { "bones": { "root": { "translate": [ { "time": 0, "x": 0, "y": 0 },
                                                  { "time": 0.5, "x": 0, "y": 100 } ] } } },
    "hop": { "bones": { "root": { "translate": [ { "time": 0, "x": 0, "y": 0, "curve": "stepped" },
                                                 { "time": 1, "x": 0, "y": 100 } ] } } },
    "grow": { "bones": { "body": { "scale": [ { "time": 0, "x": 1, "y": 1 },
                                              { "time": 2, "x": 2, "y": 1 } ] } } },
    "fade": { "slots": { "arm": { "color": [ { "time": 0, "color": "ffffffff", "curve": "stepped" },
                                             { "time": 0.5, "color": "ffffff00" } ] } } },
    "hide": { "slots": { "body": { "attachment": [ { "time": 0, "name": "body" },
                                                   { "time": 0.5, "name": null } ] } },
              "deform": {} }
  }
})";

class Skeletons : public qbtest::EngineFixture {
protected:
    std::unique_ptr<qbtest::TempAssets> assets;
    Node* holder = nullptr;

    void SetUp() override {
        EngineFixture::SetUp();
        assets = std::make_unique<qbtest::TempAssets>();
        clearSkeletonData();
        for (const std::string name : {"Fig", "Monkey "}) {
            assets->file(name + ".json", kJson);
            assets->file(name + ".atlas", kAtlas);
        }
        assets->picture("Fig.png", 64, 64);
        auto scene = Scene::create();
        holder = scene->addChild(Node::create());
        run(std::move(scene));
    }
    void TearDown() override {
        EngineFixture::TearDown();
        clearSkeletonData();
        assets.reset();
    }

    SkeletonNode* add(const std::string& name = "Fig") {
        SkeletonNode* s = holder->addChild(SkeletonNode::create(name));
        s->setPosition(300, 300);
        return s;
    }
    int linesWith(const std::string& fragment) const {
        int n = 0;
        for (const auto& l : logLines()) n += l.find(fragment) != std::string::npos;
        return n;
    }
};

// Numbers no pose can use take their defaults, and names from the file are echoed escaped:
// the one log line stays one line.
TEST_F(Skeletons, OutOfRangeNumbersTakeDefaultsAndOddNamesAreEscaped) {
    const std::string json = R"({
      "bones": [ { "name": "root", "x": 1e30, "rotation": -1e300, "scaleX": 1e39, "length": 12 } ],
      "ik\nsecond line": [],
      "slots": [ { "name": "s", "bone": "root", "attachment": "a" } ],
      "skins": { "default": { "s": { "a": { "x": 1e300, "width": 20, "height": 40 } } } }
    })";
    const std::string atlas = "Big.png\nsize: 64,64\na\n  xy: 1e50, 0\n  size: 20, 40\n";
    const auto data = parseSkeleton("Big", json, atlas);
    ASSERT_TRUE(data);
    ASSERT_EQ(data->bones.size(), 1u);
    const BoneData& b = data->bones[0];
    EXPECT_EQ(b.x, 0.0f);
    EXPECT_EQ(b.rotation, 0.0f);
    EXPECT_EQ(b.scaleX, 1.0f);
    EXPECT_EQ(b.length, 12.0f) << "values in range are kept";
    ASSERT_EQ(data->slots.size(), 1u);
    ASSERT_EQ(data->slots[0].attachments.size(), 1u);
    for (const Vec2& c : data->slots[0].attachments[0].corners) EXPECT_TRUE(std::fabs(c.x) <= 20) << c.x;
    EXPECT_EQ(data->slots[0].attachments[0].uv[0].x, 0.0f) << "a region place beyond reach reads as none";
    EXPECT_EQ(linesWith("SKELETON: \"Big\": ignored"), 1);
    EXPECT_EQ(linesWith("\"ik\\nsecond line\""), 1);
    EXPECT_EQ(linesWith("numbers out of range (their defaults used)"), 1);
}

void expectBox(const Rect& got, const Rect& want) {
    EXPECT_NEAR(got.minX(), want.minX(), 0.01f);
    EXPECT_NEAR(got.minY(), want.minY(), 0.01f);
    EXPECT_NEAR(got.maxX(), want.maxX(), 0.01f);
    EXPECT_NEAR(got.maxY(), want.maxY(), 0.01f);
}

TEST_F(Skeletons, ParsedOnceSharedByManyNodesWithOneLineForWhatIsIgnored) {
    std::vector<SkeletonNode*> nodes;
    for (int i = 0; i < 64; ++i) nodes.push_back(add());
    for (SkeletonNode* n : nodes) EXPECT_EQ(n->data(), nodes[0]->data());
    ASSERT_TRUE(nodes[0]->data());
    EXPECT_EQ(linesWith("SKELETON: \"Fig\": ignored"), 1);
    EXPECT_EQ(linesWith("ik"), 1);
    EXPECT_EQ(linesWith("mesh attachments"), 1);
    EXPECT_EQ(linesWith("animation deform"), 1);

    EXPECT_FLOAT_EQ(nodes[0]->duration("wave"), 1.0f);
    EXPECT_FLOAT_EQ(nodes[0]->duration("jump"), 0.5f);
    EXPECT_FLOAT_EQ(nodes[0]->duration("grow"), 2.0f);
    EXPECT_FLOAT_EQ(nodes[0]->duration("nope"), 0.0f);
    EXPECT_FALSE(nodes[0]->setAnimation(0, "nope", true));
    EXPECT_FALSE(nodes[1]->setAnimation(0, "nope", true));
    EXPECT_EQ(linesWith("no animation \"nope\""), 1);
    EXPECT_FALSE(nodes[0]->setAnimation(1, "wave", true)) << "track 0 only";
    EXPECT_EQ(nodes[0]->contentSize(), Size(0, 0));

    SkeletonNode* spaced = add("Monkey ");
    EXPECT_TRUE(spaced->setAnimation(0, "wave", true)) << "names may hold spaces";
    SkeletonNode* missing = add("Ghost");
    SkeletonNode* again = add("Ghost");
    EXPECT_FALSE(missing->data());
    EXPECT_FALSE(again->setAnimation(0, "wave", true));
    EXPECT_EQ(linesWith("Ghost"), 1);
    EXPECT_EQ(missing->boundingBox().size, Size(0, 0));
}

TEST_F(Skeletons, QueuedAnimationsStartWhenTheOneBeforeEnds) {
    SkeletonNode* s = add();
    // After a once-animation: at its end.
    s->setAnimation(0, "jump", false);
    s->addAnimation(0, "wave", true);
    frames(27);
    EXPECT_EQ(s->currentAnimation(), "jump");
    frames(6);
    EXPECT_EQ(s->currentAnimation(), "wave");
    EXPECT_NEAR(s->animationTime(), 0.05f, 0.01f) << "the rest of the step carries over";
    EXPECT_TRUE(s->isLooping());

    // After a looping one: at the end of the pass that is playing, here at 1 s.
    frames(12);  // 0.25 s into the pass
    s->addAnimation(0, "jump", false);
    frames(42);
    EXPECT_EQ(s->currentAnimation(), "wave");
    frames(6);
    EXPECT_EQ(s->currentAnimation(), "jump");

    // A delay after the end; a finished once-animation holds until then.
    s->addAnimation(0, "hop", false, 0.5f);
    frames(54);  // 0.95 s into "jump", which ended at 0.5 s
    EXPECT_EQ(s->currentAnimation(), "jump");
    EXPECT_FLOAT_EQ(s->animationTime(), 0.5f);
    frames(12);
    EXPECT_EQ(s->currentAnimation(), "hop");

    // With nothing playing: at once, or after the delay.
    SkeletonNode* fresh = add();
    EXPECT_TRUE(fresh->addAnimation(0, "wave", true));
    EXPECT_EQ(fresh->currentAnimation(), "wave");
    SkeletonNode* later = add();
    later->addAnimation(0, "wave", true, 0.5f);
    frames(27);
    EXPECT_EQ(later->currentAnimation(), "");
    frames(6);
    EXPECT_EQ(later->currentAnimation(), "wave");
}

TEST_F(Skeletons, SetAnimationReplacesAndClearsTheQueue) {
    SkeletonNode* s = add();
    s->setAnimation(0, "jump", false);
    s->addAnimation(0, "wave", true);
    s->addAnimation(0, "hop", false);
    EXPECT_EQ(s->queuedCount(), 2u);
    advance(0.2);
    s->setAnimation(0, "grow", false);
    EXPECT_EQ(s->queuedCount(), 0u);
    EXPECT_EQ(s->animationTime(), 0.0f) << "starts from its beginning";
    advance(3);
    EXPECT_EQ(s->currentAnimation(), "grow");
}

TEST_F(Skeletons, TimeScaleSpeedsUpTheWholeTrack) {
    struct Case {
        float scale;
        int switchFrame;  // "jump" lasts 0.5 s: 30 frames at scale 1
    };
    for (const Case c : {Case{1, 30}, Case{2, 15}, Case{0.5f, 60}}) {
        SCOPED_TRACE(c.scale);
        SkeletonNode* s = add();
        s->setTimeScale(c.scale);
        s->setAnimation(0, "jump", false);
        s->addAnimation(0, "wave", true);
        frames(c.switchFrame - 2);
        EXPECT_EQ(s->currentAnimation(), "jump");
        EXPECT_NEAR(s->animationTime(), (c.switchFrame - 2) / 60.0f * c.scale, 1e-4f);
        frames(4);
        EXPECT_EQ(s->currentAnimation(), "wave");
        EXPECT_FLOAT_EQ(s->duration("jump"), 0.5f) << "durations are at time scale 1";
        s->removeFromParent();
    }
}

TEST_F(Skeletons, BoundingBoxFollowsThePose) {
    struct Case {
        const char* animation;  // "" for the setup pose
        int frames;
        Rect box;  // in the skeleton's space
    };
    const Case cases[] = {
        {"", 1, {-10, 5, 50, 45}},
        {"wave", 120, {-10, 10, 25, 40}},   // the arm turned straight up
        {"jump", 15, {-10, 55, 50, 45}},    // halfway up, linear
        {"hop", 30, {-10, 5, 50, 45}},      // stepped: holds until its next key
        {"hop", 120, {-10, 105, 50, 45}},
        {"grow", 120, {-20, 5, 100, 45}},   // the body's scale carries the arm with it
        {"fade", 15, {-10, 5, 50, 45}},
        {"fade", 120, {-10, 10, 20, 40}},   // a fully transparent arm is not hit
        {"hide", 120, {10, 5, 30, 10}},     // the body's attachment taken away
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.animation << " after " << c.frames << " frames");
        SkeletonNode* s = add();
        if (*c.animation) {
            ASSERT_TRUE(s->setAnimation(0, c.animation, false));
        }
        frames(c.frames);
        expectBox(s->poseBox(), c.box);
        expectBox(s->boundingBox(), {c.box.origin + Vec2{300, 300}, c.box.size});
        s->removeFromParent();
        frames(1);
    }
}

TEST_F(Skeletons, MirroredPoseIsDrawnWhereItIsHit) {
    SkeletonNode* s = add();
    s->setAnimation(0, "wave", false);
    frames(120);
    for (float sx : {1.0f, -1.0f}) {
        SCOPED_TRACE(sx);
        s->setScaleX(sx);
        const Rect box = s->boundingBox();
        expectBox(box, sx > 0 ? Rect{290, 310, 25, 40} : Rect{285, 310, 25, 40});
        expectBox(qbtest::vertexBox(director().buildDrawList()), box);
    }
}

TEST_F(Skeletons, TurnedAtlasRegionsMapOntoUprightAttachments) {
    add();
    frames(1);
    const auto& v = director().buildDrawList().vertices();
    ASSERT_EQ(v.size(), 8u);  // body, then arm: draw order is slot order
    // The arm's corners bottom-left, bottom-right, top-left, top-right, and where each sits in
    // its region stored a quarter turn clockwise at (40, 0) in the 64 x 64 page.
    const Vec2 at[4] = {{310, 305}, {340, 305}, {310, 315}, {340, 315}};
    const Vec2 uv[4] = {{40, 0}, {40, 30}, {50, 0}, {50, 30}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(v[4 + i].x, at[i].x, 1e-3f);
        EXPECT_NEAR(v[4 + i].y, at[i].y, 1e-3f);
        EXPECT_NEAR(v[4 + i].u, uv[i].x / 64, 1e-5f);
        EXPECT_NEAR(v[4 + i].v, uv[i].y / 64, 1e-5f);
    }
}

}  // namespace
