/*
 * Plays a parsed script in file order through a Session. Each command is offered to the instant
 * handler first, and what that declines goes to the Session call that runs frames. Numbers are
 * indexed unchecked, which relies on the parser having stored the right count for each kind. A
 * failed expectation is counted and the play goes on.
 */
#include "shell/script_runner.h"

#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "engine/director/director.h"
#include "shell/desktop_host.h"
#include "shell/scene_tree.h"
#include "shell/script.h"
#include "shell/session.h"

namespace shell {
namespace {

// The root layer's class stands for the scene when there is one. An empty result means that
// nothing is running, which no parsed expect can match, since its class is never empty.
std::string runningClass(const eng::Director& director) {
    const eng::Scene* scene = director.runningScene();
    if (!scene) return {};
    const eng::Node* root = scene->rootLayer();
    return root ? root->className() : scene->className();
}

void traceTree(const eng::Director& director) {
    // Describing the whole tree is work for nothing when no trace is being written.
    if (!eng::tracing()) return;
    nlohmann::json nodes = nlohmann::json::array();
    // The scene itself is described, with its root layer giving the units; without a scene the
    // event still goes out, with an empty list.
    if (const eng::Scene* scene = director.runningScene()) nodes.push_back(describeNode(*scene, scene->rootLayer()));
    eng::traceEvent("tree", {{"nodes", std::move(nodes)}});
}

// True when the expectation held.
bool expectScene(const eng::Director& director, const Command& c) {
    const std::string running = runningClass(director);
    const bool ok = running == c.key;
    eng::traceEvent("expect", {{"ok", ok}, {"what", "scene " + c.key}});
    if (!ok)
        eng::logf("EXPECT: line %d: scene %s expected, %s is running", c.line, c.key.c_str(),
                  running.empty() ? "nothing" : running.c_str());
    return ok;
}

}  // namespace

bool runInstant(const Command& c, Session& session, int& failed) {
    using K = Command::Kind;
    switch (c.kind) {
        case K::Host: session.host().Set(c.key, c.value); return true;
        // A failed shot does not touch `failed`; the Session keeps its own count.
        case K::Shot: session.shot(c.key); return true;
        case K::Tree: traceTree(session.director()); return true;
        case K::ExpectScene:
            if (!expectScene(session.director(), c)) ++failed;
            return true;
        default: return false;
    }
}

int runScript(const Script& script, Session& session) {
    using K = Command::Kind;
    int failed = 0;
    for (const Command& c : script.commands) {
        // Tested before each command, so expects left over after a quit neither run nor count as
        // failed.
        if (session.quitting()) break;
        if (runInstant(c, session, failed)) continue;
        const auto& n = c.numbers;
        // Reads a point from two numbers in a row: for "drag 10 20 30 40 0.5", at(0) is (10, 20),
        // at(2) is (30, 40), and n[4] is the time.
        auto at = [&](std::size_t i) { return eng::Vec2{static_cast<float>(n[i]), static_cast<float>(n[i + 1])}; };
        switch (c.kind) {
            case K::Wait: session.wait(n[0]); break;
            case K::Tap: session.tap(at(0)); break;
            case K::Down: session.down(at(0)); break;
            case K::Move: session.move(at(0)); break;
            case K::Up: session.up(at(0)); break;
            case K::Drag: session.drag(at(0), at(2), n[4]); break;
            case K::Back: session.back(); break;
            case K::Tilt: session.tilt(n[0], n[1], n[2]); break;
            default: break;  // the instant ones, above
        }
    }
    return failed;
}

}  // namespace shell
