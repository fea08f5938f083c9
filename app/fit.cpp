#include "app/fit.h"

#include "app/globals.h"

namespace game {

Fit_Values Compute_Fit(eng::Size pixels) {
    Fit_Values fit;
    const float w = pixels.width, h = pixels.height;
    // A zero (or unknown) window would divide by zero: keep scales 1 and gaps 0.
    if (!(w > 0) || !(h > 0)) return fit;
    const float r = (h * 640.0f) / (w * 1136.0f);
    if (r > 1.0f) fit.Scale_Y = 1.0f / r;  // taller than the design: squeeze y
    else fit.Scale_X = r;                  // wider (or exact): squeeze x
    fit.Gap_Width = (1.0f / fit.Scale_X - 1.0f) * 640.0f * 0.5f;
    fit.Gap_Height = (1.0f / fit.Scale_Y - 1.0f) * 1136.0f * 0.5f;
    return fit;
}

void Apply_Fit(eng::Size pixels) {
    const Fit_Values fit = Compute_Fit(pixels);
    Max_ScaleX = fit.Scale_X;
    Max_ScaleY = fit.Scale_Y;
    Max_Gap_WIDTH = fit.Gap_Width;
    Max_Gap_HEIGHT = fit.Gap_Height;
}

}  // namespace game
