// What the three kitchen scenes share: the slide of a tool into and out of the screen (1 s,
// back-out easing coming in, back-in going out, the tool made visible first), the vertical
// progress bar at the right edge that slides in and out ("CLOSE"/"OPEN" as the frame's name),
// one-shot bursts that clean up after themselves, and loading what a step will show ahead.
//
// Names: the bar "Progress_Bar" (its parent is the frame, whose name is its side).
#pragma once

#include <string>
#include <vector>

#include "engine/action/actions.h"
#include "engine/media/texture.h"

namespace eng {
class Node;
class Sprite;
class ProgressBar;
}  // namespace eng

namespace game {

/// "Tool_Exit.mp3", the sound of a tool sliding.
void Slide_Sound();

/// A tool slides in by `by` over 1 s with back-out easing, after `wait` seconds, with the slide
/// sound first when `sound`.
eng::ActionPtr Tool_Enter(eng::Vec2 by, float wait = 0, bool sound = true);
/// A tool slides out by `by` over 1 s with back-in easing.
eng::ActionPtr Tool_Leave(eng::Vec2 by, float wait = 0);

/// The progress frame and its bar, parked off the right edge until they slide in.
struct Kitchen_Progress {
    eng::Sprite* Frame = nullptr;
    eng::ProgressBar* Bar = nullptr;

    void Build(eng::Node* layer);
    /// Slides the frame in (bar reset to 0 %) when its name is "CLOSE", else out.
    void Entry_Exit();
    bool Open() const;
    /// Frame or bar still moves or fills: touches wait.
    bool Busy() const;
};

/// A one-shot burst of `file` at `p` (Particle_Use, after `delay`) that removes itself when it
/// is spent.
void Burst(eng::Node* parent, const std::string& file, eng::Vec2 p, int z, int sound, float delay = 0);

/// Loads pictures and particle files and sounds a scene will need in its frames, and keeps the
/// pictures alive while the scene runs.
class Kitchen_Preload {
public:
    eng::TextureRef Picture(const std::string& file);
    void Particle_File(const std::string& file);
    void Sounds(std::initializer_list<const char*> files);

private:
    std::vector<eng::TextureRef> m_Held;
};

}  // namespace game
