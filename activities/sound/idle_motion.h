// The idle life of the sound scenes' characters, said once: a body that breathes (its height
// dips and comes back, one second each way) and closed eyes that blink over open ones. Both
// loop forever on the node and end with it, or when its actions are stopped.
#pragma once

namespace eng {
class Node;
}  // namespace eng

namespace game {

/// Forever: to (sx, low_y) in `half` seconds, then back to (sx, sx) in `half` seconds.
void Breathe(eng::Node* body, float sx, float low_y, float half = 1.0f);

/// Forever on a closed-eyes overlay: wait 0.3 s, hide, wait 2 s, show. Shown at the start, the
/// closed eyes show for the first 0.3 s of every 2.3; hidden at the start, first after 2.3 s.
void Blink(eng::Node* closed_eyes);

}  // namespace game
