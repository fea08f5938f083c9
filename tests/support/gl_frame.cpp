/*
 * Draws lists through SDL's OpenGL renderer in a hidden window and reads the pixels back, so that
 * ways of drawing can be compared. windowOf keeps a window and renderer for each size; a GlFrame
 * borrows them and owns only its canvases. Without OpenGL the renderer is null and draw returns no
 * pixels. Two such empty frames compare as equal, so ready() has to be asked first.
 */
#include "tests/support/gl_frame.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>

#include "engine/backend/sdl/sdl_canvas.h"
#include "engine/backend/sdl/sdl_images.h"

// The OpenGL driver's own allocations live as long as the process.
extern "C" const char* __lsan_default_suppressions() {
    // LeakSanitizer looks this function up by its exact name, hence the C linkage. Each line of
    // the text is one pattern to ignore.
    return "leak:libEGL\nleak:libGLX\nleak:libGL.so\nleak:libglapi\nleak:swrast_dri\nleak:libgallium\n"
           "leak:libLLVM\nleak:libdrm\nleak:libgbm\nleak:libX11\nleak:libxcb\nleak:libwayland\n";
}

namespace qbtest {

namespace {

// One window and renderer a size for the whole run: unloading the driver would leave what it
// holds unaccounted for at exit.
struct Window {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
};

Window& windowOf(eng::Size size) {
    static std::map<std::pair<int, int>, Window> windows;
    const int w = static_cast<int>(size.width), h = static_cast<int>(size.height);
    Window& made = windows[{w, h}];
    // A failed attempt leaves an entry without a renderer, so the next call for that size tries
    // again and reuses the window if there is one.
    if (made.renderer) return made;
    // The override priority beats an SDL_VIDEODRIVER set in the environment. The hint has to be
    // set before the video subsystem starts, which is when SDL picks the driver.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return made;
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    if (!made.window) made.window = SDL_CreateWindow("frame", 0, 0, w, h, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (made.window) made.renderer = SDL_CreateRenderer(made.window, -1, SDL_RENDERER_ACCELERATED);
    SDL_RendererInfo info;
    // The render driver hint is only a wish, and SDL may fall back to another driver. Such a
    // renderer is dropped, so that ready() is true for OpenGL alone.
    if (made.renderer && (SDL_GetRendererInfo(made.renderer, &info) != 0 || std::string(info.name) != "opengl")) {
        SDL_DestroyRenderer(made.renderer);
        made.renderer = nullptr;
    }
    return made;
}

}  // namespace

GlFrame::GlFrame(eng::Size size, eng::SdlImages& images) : m_size(size), m_images(images) {
    const Window& w = windowOf(size);
    m_window = w.window;
    m_renderer = w.renderer;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");  // for the textures made from now on
}

GlFrame::~GlFrame() {
    m_canvases.clear();
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, nullptr);
}

GlFrame::Drawn GlFrame::draw(const eng::DrawList& list, Way way) {
    Drawn d;
    if (!m_renderer) return d;
    auto& canvas = m_canvases[way];
    if (!canvas) {
        canvas = std::make_unique<eng::SdlCanvas>(m_renderer, m_images);
        // The switches are set once, when a way is first drawn. Trimmed and Split both trim, and
        // exact cuts tell them apart.
        canvas->setBatching(way != Way::Unbatched);
        canvas->setTrimming(way == Way::Trimmed || way == Way::Split);
        canvas->setExactCuts(way == Way::Trimmed);
    }
    canvas->draw(list, m_size);
    SDL_RenderFlush(m_renderer);
    d.stats = canvas->stats();
    SDL_Surface* s = canvas->readPixels(m_size);
    if (!s) return d;
    const auto* px = static_cast<const std::uint8_t*>(s->pixels);
    // Rows are copied one by one because the pitch may be wider than the w * 4 bytes of pixels.
    for (int y = 0; y < s->h; ++y) d.pixels.insert(d.pixels.end(), px + y * s->pitch, px + y * s->pitch + s->w * 4);
    SDL_FreeSurface(s);
    return d;
}

std::string Pixel_Difference(const GlFrame::Drawn& a, const GlFrame::Drawn& b) { return Pixel_Difference(a, b, 0, 0); }

std::string Pixel_Difference(const GlFrame::Drawn& a, const GlFrame::Drawn& b, int most, double share) {
    if (a.pixels.size() != b.pixels.size()) return "frames of different sizes";
    std::size_t differing = 0;
    int worst = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i) {
        const int d = std::abs(int(a.pixels[i]) - int(b.pixels[i]));
        if (d) ++differing;
        worst = std::max(worst, d);
    }
    // Both limits must hold unless the frames are identical. A 100 x 100 frame has 40000 channels,
    // so with a share of 0.01 up to 399 may differ, each by at most `most`.
    if (differing == 0 || (worst <= most && differing < share * a.pixels.size())) return {};
    return std::to_string(differing) + " channels differ (" + std::to_string(100.0 * differing / a.pixels.size()) +
           " %), by up to " + std::to_string(worst);
}

}  // namespace qbtest
