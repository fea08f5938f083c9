// One run of the game inside the desktop program, as scripts and the monkey drive it: the
// frame loop step by step, time, and input in design units of the running scene's root layer.
//
// Each input command queues its event and runs one frame, so the next command already sees
// its effect. Time is game time: in a window real time passes, headless each step is one
// 1/60 s virtual frame, run as fast as the machine can.
#pragma once

#include <string>

#include "engine/core/math.h"
#include "engine/director/backend.h"

namespace eng {
class Director;
}

namespace shell {

class Desktop_Host;

class Session {
public:
    Session(eng::Director& director, eng::Backend& backend, Desktop_Host& host, std::string shotsDir);

    /// One pass of the loop: the host's clock, then one frame (input, update, draw, pacing).
    /// False once the program is asked to quit.
    bool step();
    bool quitting() const;

    /// Runs frames until `seconds` more of game time have passed.
    void wait(double seconds);

    /// Input at points of the running scene's root layer.
    void down(eng::Vec2 p);
    void move(eng::Vec2 p);
    void up(eng::Vec2 p);
    void tap(eng::Vec2 p);
    /// Down at `a`, moves each frame along the line for `seconds`, up at `b`.
    void drag(eng::Vec2 a, eng::Vec2 b, double seconds);
    void back();
    void tilt(double x, double y, double z);

    /// Draws the frame and writes SHOTS/NAME.png (logged: where, or why not). False on failure,
    /// which counts in failedShots().
    bool shot(const std::string& name);
    /// How many shots could not be written.
    int failedShots() const { return m_failedShots; }

    eng::Director& director() { return m_director; }
    eng::Backend& backend() { return m_backend; }
    Desktop_Host& host() { return m_host; }

private:
    eng::Vec2 toDesign(eng::Vec2 rootPoint) const;
    void touch(eng::InputEvent::Kind phase, eng::Vec2 p);

    eng::Director& m_director;
    eng::Backend& m_backend;
    Desktop_Host& m_host;
    std::string m_shots;
    int m_failedShots = 0;
};

}  // namespace shell
