// Where a picture's texels show and where they are solid: the bounding box of the texels not
// wholly see-through, and a few large rectangles of wholly opaque ones, apart from each other
// (the largest, row by row as a histogram, then the largest of what is left, and so on), in
// texels of the picture. The canvas uses them to leave out what lies hidden and to cut
// see-through margins and holes: a house front with windows hides what is behind its walls, a frame what
// is behind its sides. Reading every texel of a big picture takes tens of milliseconds, so
// pictures decoded ahead are scanned on the decoding thread.
#pragma once

struct SDL_Surface;

namespace eng {

struct AlphaInfo {
    static constexpr int kMostSolid = 10;
    bool opaque = false;
    int show[4] = {0, 0, 0, 0};   // x0, y0, x1, y1; empty when nothing shows
    // The first `solids` hold opaque rectangles as show does, largest first, none overlapping.
    int solid[kMostSolid][4] = {};
    int solids = 0;
    // The same for wholly see-through rectangles inside the box that shows (a window's hole).
    static constexpr int kMostClear = 6;
    int clear[kMostClear][4] = {};
    int clears = 0;
};

AlphaInfo scanAlpha(SDL_Surface* s);

}  // namespace eng
