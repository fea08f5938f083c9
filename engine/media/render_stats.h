// What drawing the last frame cost the renderer: the calls handed to the graphics driver, the
// quads (and other triangle pairs) drawn, and an estimate of the pixels filled, the sum of the
// drawn triangles' areas on the screen after clipping to it. Read from the backend after a
// present; zeros when nothing was drawn.
#pragma once

#include <cstddef>

#include "engine/core/math.h"

namespace eng {

struct RenderStats {
    std::size_t drawCalls = 0;
    std::size_t quads = 0;       // triangles drawn / 2
    double pixelsFilled = 0;     // screen pixels, overlaps counted as often as drawn
    Size screen;                 // the output the frame was drawn onto, pixels
    std::size_t textureBytes = 0;  // what the renderer's textures hold (pictures, atlas pages); 0 headless

    /// Pixels filled in screens of the output.
    double screens() const {
        const double area = static_cast<double>(screen.width) * screen.height;
        return area > 0 ? pixelsFilled / area : 0;
    }
};

}  // namespace eng
