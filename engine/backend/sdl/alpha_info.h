// Where a picture's texels show and where they are solid: the bounding box of the texels not
// wholly see-through, and a large rectangle of wholly opaque ones (the largest, row by row as a
// histogram), in texels of the picture. The canvas uses them to leave out what lies hidden and
// to cut see-through margins. Reading every texel of a big picture takes tens of milliseconds,
// so pictures decoded ahead are scanned on the decoding thread.
#pragma once

struct SDL_Surface;

namespace eng {

struct AlphaInfo {
    bool opaque = false;
    int show[4] = {0, 0, 0, 0};   // x0, y0, x1, y1; empty when nothing shows
    int solid[4] = {0, 0, 0, 0};  // the same for the opaque rectangle
};

AlphaInfo scanAlpha(SDL_Surface* s);

}  // namespace eng
