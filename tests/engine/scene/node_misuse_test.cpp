// Programmer mistakes with nodes: each logs one "ENGINE: " line and leaves the tree as it was
// (the safe path of a shipped game), and aborts in the strict build the tests use.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/check.h"
#include "engine/scene/layer.h"
#include "tests/support/engine_fixture.h"

namespace {

using namespace eng;

class NodeMisuse : public qbtest::EngineFixture {
protected:
    Node* a = nullptr;  // two siblings in the running scene
    Node* b = nullptr;

    void SetUp() override {
        EngineFixture::SetUp();
        auto s = Scene::create();
        a = s->addChild(Node::create());
        b = s->addChild(Node::create());
        run(std::move(s));
    }
    void TearDown() override {
        setAbortOnMisuse(true);
        EngineFixture::TearDown();
    }
    int engineLines() const {
        int n = 0;
        for (const std::string& l : logLines()) n += l.rfind("ENGINE: ", 0) == 0;
        return n;
    }
};

struct Misuse {
    const char* what;
    const char* line;                         // what the log line says
    std::function<void(Node*, Node*)> act;
    std::function<void(Node*, Node*)> check;  // the tree afterwards, on the safe path
};

const Misuse kMisuses[] = {
    {"a null child", "addChild: a null child",
     [](Node* a, Node*) { a->addChild(std::unique_ptr<Node>()); },
     [](Node* a, Node*) { EXPECT_EQ(a->childCount(), 0u); }},
    {"a second parent", "addChild: Node already has a parent",
     [](Node* a, Node* b) {
         Node* kept = b->addChild(std::unique_ptr<Node>(a));
         EXPECT_EQ(kept, a) << "the node, where it was";
     },
     [](Node* a, Node* b) {
         EXPECT_EQ(b->childCount(), 0u);
         EXPECT_EQ(a->parent(), b->parent());
     }},
    {"the scene under its own child", "addChild: Scene would become its own descendant",
     [](Node* a, Node*) { a->addChild(std::unique_ptr<Node>(a->parent())); },
     [](Node* a, Node*) {
         EXPECT_EQ(a->childCount(), 0u);
         EXPECT_EQ(a->parent()->parent(), nullptr);
     }},
    {"an index out of range", "childAt: index 2 of 0 children",
     [](Node* a, Node*) { EXPECT_EQ(a->childAt(2), nullptr); },
     [](Node*, Node*) {}},
    {"a timer without a function", "scheduleOnce: \"Later\" has no function",
     [](Node* a, Node*) { a->scheduleOnce("Later", 0.1f, nullptr); },
     [](Node* a, Node*) { EXPECT_FALSE(a->isScheduled("Later")); }},
};

TEST_F(NodeMisuse, AbortsInTheStrictBuild) {
    if (!abortOnMisuse()) GTEST_SKIP() << "not a strict build";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const Misuse& m : kMisuses) {
        SCOPED_TRACE(m.what);
        EXPECT_DEATH(m.act(a, b), std::string("ENGINE: ") + m.line);
    }
}

TEST_F(NodeMisuse, LogsOneLineAndReturnsSafelyOtherwise) {
    setAbortOnMisuse(false);
    for (const Misuse& m : kMisuses) {
        SCOPED_TRACE(m.what);
        const int before = engineLines();
        m.act(a, b);
        EXPECT_EQ(engineLines(), before + 1);
        EXPECT_TRUE(logged(std::string("ENGINE: ") + m.line));
        frames(2);  // removals and destruction at the frame's end find nothing wrong
        m.check(a, b);
    }
    EXPECT_NE(scene(), nullptr);
    EXPECT_EQ(scene()->childCount(), 2u);
}

}  // namespace
