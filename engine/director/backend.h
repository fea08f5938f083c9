// The one interface every platform backend implements: a window (or none), a clock, input,
// pictures, audio and presenting a frame. Two implementations: SDL (a real window, real time,
// SDL_mixer) and headless (no window, virtual time, recording audio, offscreen pictures).
#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/input/events.h"
#include "engine/media/render_stats.h"

namespace eng {

class Audio;
class DrawList;
class ImageProvider;

/// Raw input from the platform. Points are window pixels, origin top left.
struct InputEvent {
    enum class Kind { TouchDown, TouchMove, TouchUp, TouchCancel, KeyDown, KeyUp, Tilt,
                      Quit, FocusLost, FocusGained };
    Kind kind = Kind::Quit;
    Vec2 pixel;
    Key key = Key::None;
    Acceleration tilt;
};

class Backend {
public:
    virtual ~Backend() = default;

    /// The window's size in pixels (the device screen).
    virtual Size windowSize() const = 0;
    virtual ImageProvider& images() = 0;
    virtual Audio& audio() = 0;

    /// Seconds on the backend's clock: real time, or virtual time advanced by waitFrame.
    virtual double now() = 0;
    /// Waits until the next frame is due (real time), or advances virtual time by `interval`.
    virtual void waitFrame(double interval) = 0;

    /// Appends the platform's pending input.
    virtual void poll(std::vector<InputEvent>& out) = 0;

    /// Whether frames are drawn at all (a headless run without pictures skips drawing).
    virtual bool drawing() const = 0;
    /// Draws one frame: design units are mapped onto the whole window (stretch to fill).
    virtual void present(const DrawList& list) = 0;
    /// Writes the last presented frame as a PNG; false when there is none or on failure.
    virtual bool saveShot(const std::string& path) = 0;
    /// What drawing the last presented frame cost (zeros when nothing was drawn).
    virtual RenderStats renderStats() const { return {}; }

    /// Covers the window with a plain card showing `text` (a simulated full-screen ad), or
    /// takes it away. Shown at once, whether or not frames are running.
    virtual void showCard(const std::string& /*text*/, bool /*on*/) {}
};

}  // namespace eng
