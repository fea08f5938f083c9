// Shared presentation helpers: a random praise voice, the two completion bursts, a one-shot
// particle helper, a squeeze pulse, numbered-frame animations and the toy phone's status bar.
// They keep no state (the phone clock's minute lives in the shared _Timer) and hand all their
// work to timed actions on the nodes they are given. Repetition counts are unsigned: -1 means
// 4294967295, which callers use for "forever".
#pragma once

#include <string>

#include "engine/core/math.h"

namespace eng {
class Emitter;
class Node;
class Sprite;
}  // namespace eng

namespace game {

/// Plays one of the five praise voices at random.
void Appriciation();

/// A completion burst with its sound at `p` in `parent` (z `z`) after `delay` seconds: the big
/// one when `big`, else the small one. It removes itself when it is done: once its burst is
/// over and its last particle has died (an endless file emits for 1 or 2 s).
void Particle(eng::Node* parent, eng::Vec2 p, float delay, bool big, int z);

/// A stopped emitter from `file` at `p` in `parent` (z `z`), started after `delay` with a sound
/// (1: "tool_particle.mp3", 2: "cheer sound.ogg", other: none). Not removed automatically.
eng::Emitter* Particle_Use(eng::Node* parent, const std::string& file, float delay, eng::Vec2 p, int z,
                           int sound);

/// After `delay`, pulses the node's scale down by an absolute 0.08 and back, `times` times.
void Scale_In_out(eng::Node* n, float delay, int times);

/// Plays the frames prefix+first .. prefix+last (".png"; missing ones skipped) on the sprite
/// after `delay`, `times` times, `frame_time` seconds a frame. No frames: the sprite keeps its
/// picture.
void Frame_Animation_WO_SOUND(eng::Sprite* s, float delay, int first, int last, const std::string& prefix,
                              int times, float frame_time);
/// The same with the frames in reverse order.
void Reverse_Frame_Animation(eng::Sprite* s, float delay, int first, int last, const std::string& prefix,
                             int times, float frame_time);

/// The toy phone's animated status bar: signal, icon, charging bar and a ticking clock.
void Mbl_Object(eng::Node* parent, const std::string& wifi_prefix, const std::string& bar_image,
                const std::string& clock_text, const std::string& icon_image, eng::Vec2 p1, eng::Vec2 p2,
                eng::Vec2 p3, eng::Vec2 p4);

}  // namespace game
