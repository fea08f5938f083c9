// The colour particles and skeleton slots blend with: four channels 0..1, free to move between
// keys and over a particle's life without rounding (engine/core/math.h's bytes are for drawing).
#pragma once

namespace eng {

struct ColorF {
    float r = 1, g = 1, b = 1, a = 1;
};

}  // namespace eng
