// How one scene gives way to the next.
#pragma once

#include "engine/core/math.h"

namespace eng {

enum class TransitionKind {
    None,           // swap on the next frame
    Fade,           // the old scene fades to a colour, the new one fades in from it
    TilesDown,      // the old scene breaks into tiles that vanish from the top down...
    TilesUp,        // ...from the bottom up...
    TilesDiagonal,  // ...from the top-right corner to the bottom-left
};

struct Transition {
    TransitionKind kind = TransitionKind::None;
    float duration = 0;  // seconds
    Color3 color = kBlack;

    static Transition none() { return {}; }
    static Transition fade(float seconds, Color3 color = kBlack) {
        return {seconds > 0 ? TransitionKind::Fade : TransitionKind::None, seconds, color};
    }
    /// Tile fades always take one second.
    static Transition tiles(TransitionKind kind) { return {kind, 1.0f, kBlack}; }
};

const char* transitionName(TransitionKind kind);

}  // namespace eng
