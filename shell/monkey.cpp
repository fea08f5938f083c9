#include "shell/monkey.h"

#include <set>
#include <string>
#include <vector>

#include "app/catalogue.h"
#include "app/globals.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/director/director.h"
#include "engine/scene/node.h"
#include "shell/session.h"

namespace shell {
namespace {

// Game seconds between two progress lines.
constexpr double kProgressEvery = 60.0;
// Game seconds after which the monkey opens a scene that play has not reached yet (as --open
// would), so that a long run visits every scene: the kitchen's later scenes only open once the
// one before is finished, which random fingers seldom manage.
constexpr double kOpenUnreachedEvery = 300.0;

// A uniform number in [lo, hi).
double between(double lo, double hi) { return lo + (hi - lo) * eng::random01(); }

// Anywhere on the design screen, a little beyond its edges too (fingers slip off).
eng::Vec2 anywhere() {
    return {static_cast<float>(between(-20, eng::kDesignSize.width + 20)),
            static_cast<float>(between(-20, eng::kDesignSize.height + 20))};
}

std::string runningClass(const eng::Director& director) {
    const eng::Scene* scene = director.runningScene();
    if (!scene) return "none";
    const eng::Node* root = scene->rootLayer();
    return root ? root->className() : scene->className();
}

// The front screens and every activity the game has, by the names the trace's `running`
// events give them, so a long run can tell which it never reached.
void logScenes() {
    std::string names = "Loading_Screen MainScreen LevelScreen";
    for (const game::Registered_Activity& a : game::Registered_Activities()) {
        names += ' ';
        names += game::Row_Of(a.Id).Class_Name;
    }
    eng::logf("MONKEY: scenes of the game: %s", names.c_str());
}

// Where a finger would go for something on show: the centres of the visible nodes with a size
// of their own, on the screen, as points of the root layer (what Session's input takes).
void targetsOn(const eng::Director& director, std::vector<eng::Vec2>& out) {
    out.clear();
    const eng::Scene* scene = director.runningScene();
    const eng::Node* root = scene ? scene->rootLayer() : nullptr;
    if (!scene || !root) return;
    auto walk = [&](auto&& self, const eng::Node& n) -> void {
        if (!n.isVisible()) return;
        const eng::Size size = n.contentSize();
        if (size.width > 0 && size.height > 0 && n.opacity() > 0) {
            const eng::Rect box = n.worldBoundingBox();
            const eng::Vec2 c{box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2};
            if (c.x >= 0 && c.y >= 0 && c.x <= eng::kDesignSize.width && c.y <= eng::kDesignSize.height &&
                box.size.width < eng::kDesignSize.width * 0.9f)  // not the backgrounds
                out.push_back(root->toLocal(c));
        }
        n.forEachChild([&](const eng::Node& child) { self(self, child); });
    };
    walk(walk, *scene);
}

// The first scene of the game not yet seen running, opened directly; false when none is left.
bool openUnreached(eng::Director& director, const std::set<std::string>& seen) {
    for (const game::Registered_Activity& a : game::Registered_Activities()) {
        const game::Activity_Row& row = game::Row_Of(a.Id);
        if (seen.count(row.Class_Name)) continue;
        eng::logf("MONKEY: opening %s, which play has not reached yet", row.Class_Name);
        if (row.Number > 0) game::Selected_Level = row.Number;
        director.replaceScene(a.Make(), eng::Transition::fade(0.5f));
        return true;
    }
    return false;
}

}  // namespace

void runMonkey(Session& session, double seconds) {
    eng::Director& director = session.director();
    const double start = director.gameTime(), until = start + seconds;
    double nextProgress = start + kProgressEvery, nextOpen = start + kOpenUnreachedEvery;
    long moves = 0;
    std::set<std::string> seen;
    std::vector<eng::Vec2> targets;
    // Mostly at something on show, now and then anywhere at all.
    auto aimed = [&] {
        targetsOn(director, targets);
        return targets.empty() ? anywhere() : targets[static_cast<std::size_t>(eng::randomInt(0, static_cast<int>(targets.size()) - 1))];
    };
    logScenes();
    while (!session.quitting() && director.gameTime() < until) {
        seen.insert(runningClass(director));
        if (director.gameTime() >= nextProgress) {
            // Texture memory beside the nodes: a long run's resident memory is mostly textures.
            const double textures = static_cast<double>(session.backend().renderStats().textureBytes) / (1024.0 * 1024.0);
            eng::logf("MONKEY: t=%.0f nodes=%zu scene=%s textures=%.0fMB", director.gameTime() - start, eng::liveNodeCount(),
                      runningClass(director).c_str(), textures);
            nextProgress += kProgressEvery;
        }
        // Due, and no scene change under way (else it tries again after the next move).
        if (director.gameTime() >= nextOpen && !director.inTransition()) {
            nextOpen = director.gameTime() + kOpenUnreachedEvery;
            if (openUnreached(director, seen)) continue;
        }
        ++moves;
        const int pick = eng::randomInt(0, 99);
        if (pick < 25) {
            session.tap(anywhere());
        } else if (pick < 50) {
            session.tap(aimed());
        } else if (pick < 55) {
            session.drag(anywhere(), anywhere(), between(0.05, 0.6));
        } else if (pick < 62) {
            // Something on show carried onto something else: tools onto bowls, pieces onto places.
            const eng::Vec2 from = aimed();
            session.drag(from, aimed(), between(0.3, 1.2));
        } else if (pick < 68) {
            // A quick vertical swipe, mostly upwards: it flings a scrolling list to the rows
            // below its first screen, which taps anywhere seldom bring into view.
            const float x = static_cast<float>(between(40, eng::kDesignSize.width - 40));
            const float from = static_cast<float>(between(150, 450)), to = static_cast<float>(between(650, 1000));
            const bool up = eng::randomInt(0, 3) != 0;
            session.drag({x, up ? from : to}, {x, up ? to : from}, between(0.08, 0.3));
        } else if (pick < 78) {
            // A tilt held for a few readings, then the device is flat again.
            const double x = between(-1, 1), y = between(-1, 1);
            for (int i = eng::randomInt(3, 20); i > 0; --i) session.tilt(x, y, 0);
            session.tilt(0, 0, 0);
        } else if (pick < 82) {
            session.back();
        } else if (pick < 86) {
            // A finger held down for a while.
            const eng::Vec2 p = anywhere();
            session.down(p);
            session.wait(between(0.1, 1.5));
            session.up(p);
        } else {
            session.wait(between(0.02, 0.8));
        }
    }
    eng::logf("MONKEY: %ld random moves in %.1f s of game time%s; %zu nodes alive", moves, director.gameTime() - start,
              session.quitting() ? " (the game quit)" : "", eng::liveNodeCount());
}

}  // namespace shell
