// Screen fitting: how the 640 x 1136 design area sits undistorted on a screen of any shape.
// Every scene scales its root layer by (Max_ScaleX, Max_ScaleY) about its centre; items that
// hug a screen edge add the gaps to their design position.
#pragma once

#include "engine/core/math.h"

namespace game {

struct Fit_Values {
    float Scale_X = 1.0f;
    float Scale_Y = 1.0f;
    float Gap_Width = 0.0f;
    float Gap_Height = 0.0f;
};

/// The fit for a window of `pixels`. A window with no size keeps the identity fit.
Fit_Values Compute_Fit(eng::Size pixels);

/// Window pixels per design unit once fitted (the same along x and y); 1 for no window.
float Pixels_Per_Unit(eng::Size pixels);

/// Computes the fit for the window and stores it in the shared globals, and has pictures
/// loaded at the content scale the window needs (engine/media/texture.h).
void Apply_Fit(eng::Size pixels);

}  // namespace game
