#include "engine/backend/sdl/alpha_info.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace eng {

namespace {

// A rectangle after the first is kept only when it holds this share of the picture's texels.
constexpr double kSolidShare = 0.01;
// Cells across a picture's shorter side, for all but its largest opaque rectangle.
constexpr int kCellsAcross = 256;

// The largest rectangle of set texels in `solid` (w x h, row by row) into `r`; its area.
long largestRect(const std::vector<std::uint8_t>& solid, int w, int h, int (&r)[4]) {
    std::vector<int> run(static_cast<std::size_t>(w) + 1, 0);  // set texels above and at (x, y)
    std::vector<int> stack;
    stack.reserve(static_cast<std::size_t>(w) + 1);
    long best = 0;
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* row = &solid[static_cast<std::size_t>(y) * w];
        for (int x = 0; x < w; ++x) run[x] = row[x] ? run[x] + 1 : 0;
        // The largest rectangle under this row's histogram (run[w] = 0 empties the stack).
        stack.clear();
        for (int x = 0; x <= w; ++x) {
            while (!stack.empty() && run[stack.back()] >= run[x]) {
                const int height = run[stack.back()];
                stack.pop_back();
                const int left = stack.empty() ? 0 : stack.back() + 1;
                const long area = static_cast<long>(height) * (x - left);
                if (area > best) {
                    best = area;
                    r[0] = left;
                    r[1] = y + 1 - height;
                    r[2] = x;
                    r[3] = y + 1;
                }
            }
            stack.push_back(x);
        }
    }
    return best;
}

}  // namespace

AlphaInfo scanAlpha(SDL_Surface* s) {
    AlphaInfo info;
    const int w = s->w, h = s->h;
    auto whole = [w, h](int (&r)[4]) {
        r[0] = 0;
        r[1] = 0;
        r[2] = w;
        r[3] = h;
    };
    if (s->format->Amask == 0) {
        info.opaque = true;
        whole(info.show);
        whole(info.solid[0]);
        info.solids = 1;
        return info;
    }
    whole(info.show);  // not worth a conversion: taken as showing everywhere, solid nowhere
    if (s->format->format != SDL_PIXELFORMAT_RGBA32) return info;
    if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
    auto alpha = [s](int x, int y) {
        return static_cast<const std::uint8_t*>(s->pixels)[static_cast<std::size_t>(y) * s->pitch + x * 4 + 3];
    };
    bool opaque = true;
    for (int y = 0; y < h && opaque; ++y)
        for (int x = 0; x < w; ++x)
            if (alpha(x, y) != 255) {
                opaque = false;
                break;
            }
    if (opaque) {
        if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
        info.opaque = true;
        whole(info.solid[0]);
        info.solids = 1;
        return info;
    }
    int sx0 = w, sy0 = h, sx1 = 0, sy1 = 0;
    std::vector<std::uint8_t> solid(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const std::uint8_t a = alpha(x, y);
            solid[static_cast<std::size_t>(y) * w + x] = a == 255;
            if (a != 0) {
                sx0 = std::min(sx0, x);
                sx1 = std::max(sx1, x + 1);
                sy0 = std::min(sy0, y);
                sy1 = y + 1;
            }
        }
    }
    // The largest opaque rectangle texel for texel; the rest, each taken out before the next
    // is looked for, on cells of a few texels wholly set (a pass over a big picture's texels
    // costs tens of milliseconds, one over its cells about one).
    const double least = kSolidShare * w * h;
    {
        int (&r)[4] = info.solid[0];
        if (largestRect(solid, w, h, r) == 0) {
            for (int& v : r) v = 0;
        } else {
            info.solids = 1;
            for (int y = r[1]; y < r[3]; ++y) std::fill_n(&solid[static_cast<std::size_t>(y) * w + r[0]], r[2] - r[0], 0);
        }
    }
    const int cell = std::max(1, std::min(w, h) / kCellsAcross);
    const int cw = (w + cell - 1) / cell, ch = (h + cell - 1) / cell;
    std::vector<std::uint8_t> cells(static_cast<std::size_t>(cw) * ch);
    // Cells of `mask` wholly set, into `cells`.
    auto coarse = [&](const std::vector<std::uint8_t>& mask) {
        std::fill(cells.begin(), cells.end(), 1);
        for (int y = 0; y < h; ++y) {
            const std::uint8_t* row = &mask[static_cast<std::size_t>(y) * w];
            std::uint8_t* out = &cells[static_cast<std::size_t>(y / cell) * cw];
            for (int x = 0; x < w; ++x)
                if (!row[x]) out[x / cell] = 0;
        }
    };
    // Up to `most` rectangles of set cells, largest first, into `out` (texels); how many.
    auto gather = [&](int (*out)[4], int most) {
        int n = 0;
        for (; n < most; ++n) {
            int c[4] = {0, 0, 0, 0};
            const long area = largestRect(cells, cw, ch, c);
            if (area == 0 || static_cast<double>(area) * cell * cell < least) break;
            for (int y = c[1]; y < c[3]; ++y) std::fill_n(&cells[static_cast<std::size_t>(y) * cw + c[0]], c[2] - c[0], 0);
            out[n][0] = c[0] * cell;
            out[n][1] = c[1] * cell;
            out[n][2] = std::min(w, c[2] * cell);
            out[n][3] = std::min(h, c[3] * cell);
        }
        return n;
    };
    if (info.solids > 0) {
        coarse(solid);
        info.solids += gather(info.solid + 1, AlphaInfo::kMostSolid - 1);
    }
    // Holes: see-through texels inside the box that shows (outside it nothing is drawn anyway).
    std::fill(solid.begin(), solid.end(), 0);
    for (int y = sy0; y < sy1; ++y)
        for (int x = sx0; x < sx1; ++x) solid[static_cast<std::size_t>(y) * w + x] = alpha(x, y) == 0;
    coarse(solid);
    info.clears = gather(info.clear, AlphaInfo::kMostClear);
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    if (sx1 > sx0) {
        info.show[0] = sx0;
        info.show[1] = sy0;
        info.show[2] = sx1;
        info.show[3] = sy1;
    } else {
        for (int& v : info.show) v = 0;
    }
    return info;
}

}  // namespace eng
