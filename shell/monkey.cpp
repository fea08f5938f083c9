#include "shell/monkey.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/director/director.h"
#include "engine/scene/node.h"
#include "shell/session.h"

namespace shell {
namespace {

// A uniform number in [lo, hi).
double between(double lo, double hi) { return lo + (hi - lo) * eng::random01(); }

// Anywhere on the design screen, a little beyond its edges too (fingers slip off).
eng::Vec2 anywhere() {
    return {static_cast<float>(between(-20, eng::kDesignSize.width + 20)),
            static_cast<float>(between(-20, eng::kDesignSize.height + 20))};
}

}  // namespace

void runMonkey(Session& session, double seconds) {
    eng::Director& director = session.director();
    const double start = director.gameTime(), until = start + seconds;
    long moves = 0;
    while (!session.quitting() && director.gameTime() < until) {
        ++moves;
        const int pick = eng::randomInt(0, 99);
        if (pick < 50) {
            session.tap(anywhere());
        } else if (pick < 68) {
            session.drag(anywhere(), anywhere(), between(0.05, 0.6));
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
