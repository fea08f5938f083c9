#include "engine/backend/sdl/alpha_info.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace eng {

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
        whole(info.solid);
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
        whole(info.solid);
        return info;
    }
    int sx0 = w, sy0 = h, sx1 = 0, sy1 = 0;
    std::vector<int> run(static_cast<std::size_t>(w) + 1, 0);  // opaque texels above and at (x, y)
    std::vector<int> stack;
    stack.reserve(static_cast<std::size_t>(w) + 1);
    long best = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const std::uint8_t a = alpha(x, y);
            run[x] = a == 255 ? run[x] + 1 : 0;
            if (a != 0) {
                sx0 = std::min(sx0, x);
                sx1 = std::max(sx1, x + 1);
                sy0 = std::min(sy0, y);
                sy1 = y + 1;
            }
        }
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
                    info.solid[0] = left;
                    info.solid[1] = y + 1 - height;
                    info.solid[2] = x;
                    info.solid[3] = y + 1;
                }
            }
            stack.push_back(x);
        }
    }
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
