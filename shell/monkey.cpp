#include "shell/monkey.h"

#include <string>

#include "app/catalogue.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/director/director.h"
#include "engine/scene/node.h"
#include "shell/session.h"

namespace shell {
namespace {

// Game seconds between two progress lines.
constexpr double kProgressEvery = 60.0;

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

}  // namespace

void runMonkey(Session& session, double seconds) {
    eng::Director& director = session.director();
    const double start = director.gameTime(), until = start + seconds;
    double nextProgress = start + kProgressEvery;
    long moves = 0;
    logScenes();
    while (!session.quitting() && director.gameTime() < until) {
        if (director.gameTime() >= nextProgress) {
            eng::logf("MONKEY: t=%.0f nodes=%zu scene=%s", director.gameTime() - start, eng::liveNodeCount(),
                      runningClass(director).c_str());
            nextProgress += kProgressEvery;
        }
        ++moves;
        const int pick = eng::randomInt(0, 99);
        if (pick < 50) {
            session.tap(anywhere());
        } else if (pick < 62) {
            session.drag(anywhere(), anywhere(), between(0.05, 0.6));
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
