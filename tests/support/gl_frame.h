// Frames drawn by SDL's OpenGL renderer with no display: a hidden window of SDL's offscreen
// video driver (EGL on Mesa's CPU rasteriser), textures filtered linearly as the game's window
// asks. One canvas per way of drawing, so pictures stay uploaded between frames.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/media/draw_list.h"
#include "engine/media/render_stats.h"

struct SDL_Window;
struct SDL_Renderer;

namespace eng {
class SdlCanvas;
class SdlImages;
}  // namespace eng

namespace qbtest {

class GlFrame {
public:
    // Merged: batched, nothing cut. Trimmed: cut under scissors (exact). Split: cut into quads
    // of their own within the calls, as the game draws.
    enum class Way { Unbatched, Merged, Trimmed, Split };
    struct Drawn {
        eng::RenderStats stats;
        std::vector<std::uint8_t> pixels;  // RGBA rows
    };

    GlFrame(eng::Size size, eng::SdlImages& images);
    ~GlFrame();
    GlFrame(const GlFrame&) = delete;
    GlFrame& operator=(const GlFrame&) = delete;

    /// False when there is no OpenGL renderer to be had.
    bool ready() const { return m_renderer != nullptr; }
    Drawn draw(const eng::DrawList& list, Way way);

private:
    eng::Size m_size;
    eng::SdlImages& m_images;
    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    std::map<Way, std::unique_ptr<eng::SdlCanvas>> m_canvases;
};

/// Empty when `a` and `b` are the same pixels, else how many channels differ and by how much.
std::string Pixel_Difference(const GlFrame::Drawn& a, const GlFrame::Drawn& b);
/// Empty when no channel of `a` and `b` differs by more than `most` and fewer than `share` of
/// them differ at all, else what differs.
std::string Pixel_Difference(const GlFrame::Drawn& a, const GlFrame::Drawn& b, int most, double share);

}  // namespace qbtest
