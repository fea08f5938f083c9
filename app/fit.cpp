#include "app/fit.h"

#include "app/globals.h"
#include "engine/media/texture.h"

namespace game {

Fit_Values Compute_Fit(eng::Size pixels) {
    Fit_Values fit;
    const double w = pixels.width, h = pixels.height;
    // A zero (or unknown) window would divide by zero: keep scales 1 and gaps 0.
    if (!(w > 0) || !(h > 0)) return fit;
    // In double precision, so that exact ratios give exact gaps (a 3:4 screen: 106, not 105.99998,
    // which would put the edge buttons a unit off once truncated).
    const double r = (h * 640.0) / (w * 1136.0);
    double sx = 1.0, sy = 1.0;
    if (r > 1.0) sy = 1.0 / r;  // taller than the design: squeeze y
    else sx = r;                // wider (or exact): squeeze x
    fit.Scale_X = static_cast<float>(sx);
    fit.Scale_Y = static_cast<float>(sy);
    fit.Gap_Width = static_cast<float>((1.0 / sx - 1.0) * 640.0 * 0.5);
    fit.Gap_Height = static_cast<float>((1.0 / sy - 1.0) * 1136.0 * 0.5);
    return fit;
}

float Pixels_Per_Unit(eng::Size pixels) {
    if (!(pixels.width > 0) || !(pixels.height > 0)) return 1.0f;
    return pixels.width / 640.0f * Compute_Fit(pixels).Scale_X;
}

void Apply_Fit(eng::Size pixels) {
    eng::textures().setContentScale(eng::contentScaleFor(Pixels_Per_Unit(pixels)));
    const Fit_Values fit = Compute_Fit(pixels);
    Max_ScaleX = fit.Scale_X;
    Max_ScaleY = fit.Scale_Y;
    Max_Gap_WIDTH = fit.Gap_Width;
    Max_Gap_HEIGHT = fit.Gap_Height;
}

}  // namespace game
