/*
 * Runs a game in a desktop window: SDL events become touch, key, tilt and focus events, and draw
 * lists become presented frames. The canvas is made last and only with a renderer, so it stands
 * for a window that opened, and the drawing calls return early without it. A presented list is
 * remembered by pointer, and saving a shot or closing the card draws it again. The card, while on,
 * is painted over whatever was drawn, and it is redrawn from the event loop when the window is
 * exposed.
 */
#include "engine/backend/sdl/window_backend.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "engine/backend/sdl/mixer_audio.h"
#include "engine/backend/sdl/sdl_canvas.h"
#include "engine/backend/sdl/sdl_images.h"
#include "engine/core/log.h"
#include "engine/media/recording_audio.h"

namespace eng {
namespace {

constexpr double kTiltPerArrow = 0.5;  // g
// Texture making a frame may spend on pictures decoded ahead (a quarter of a 60 Hz frame).
constexpr double kUploadBudgetMs = 4.0;
constexpr double kHeldUploadBudgetMs = 10.0;
// Frames in a row the window may keep showing the last one while a picture decodes (0.1 s).
constexpr int kMostHeldFrames = 6;

bool isBackKey(SDL_Keycode k) { return k == SDLK_ESCAPE || k == SDLK_BACKSPACE || k == SDLK_AC_BACK; }

// Without a display SDL falls back to drivers whose windows nobody sees (and nobody can
// close); those count only when asked for by name (SDL_VIDEODRIVER=dummy, in tests).
bool invisibleFallback() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || (std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0)) return false;
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    // The hint may list several drivers, so it is searched rather than compared: "x11,dummy" with
    // the driver "dummy" counts as asked for.
    return !asked || !std::strstr(asked, driver);
}

InputEvent touch(InputEvent::Kind kind, int x, int y) {
    InputEvent e;
    e.kind = kind;
    e.pixel = {static_cast<float>(x), static_cast<float>(y)};
    return e;
}

InputEvent plain(InputEvent::Kind kind) {
    InputEvent e;
    e.kind = kind;
    return e;
}

}  // namespace

// Each step runs only if the one before it worked, and a failure leaves the later pointers null
// instead of throwing.
WindowBackend::WindowBackend(WindowOptions options) : m_options(std::move(options)) {
    m_clockStart = SDL_GetPerformanceCounter();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        logf("WINDOW: no video (%s)", SDL_GetError());
    } else if (invisibleFallback()) {
        logf("WINDOW: no display to open a window on");
        // Undone here because m_videoStarted stays false, so the destructor will not do it.
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    } else {
        m_videoStarted = true;
        // Pictures drawn smaller or larger than their pixels are filtered, not blocky.
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        const int w = static_cast<int>(m_options.window.width), h = static_cast<int>(m_options.window.height);
        m_window = SDL_CreateWindow(m_options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                    SDL_WINDOW_SHOWN);
        if (!m_window) logf("WINDOW: cannot open a %dx%d window (%s)", w, h, SDL_GetError());
    }
    if (m_window) {
        m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
        if (!m_renderer) {
            logf("WINDOW: no hardware renderer (%s); drawing in software", SDL_GetError());
            m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
        }
        if (!m_renderer) logf("WINDOW: no renderer at all (%s)", SDL_GetError());
    }
    // Made even when no window opened, because images() and pictures() dereference it without a
    // check.
    m_images = m_options.decodeAhead ? std::make_unique<SdlImages>(Decoding::Ahead)
                                     : std::make_unique<SdlImages>(Decoding::AtLoad, true);
    if (m_renderer) {
        SDL_RendererInfo info;
        if (SDL_GetRendererInfo(m_renderer, &info) == 0 && info.name) m_rendererName = info.name;
        m_canvas = std::make_unique<SdlCanvas>(m_renderer, *m_images);
        // Shows black until the first frame arrives.
        SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
        SDL_RenderClear(m_renderer);
        SDL_RenderPresent(m_renderer);
    }
    // Sound only for a window that opened (a backend without one is not used).
    if (m_canvas) m_audio = std::make_unique<MixerAudio>();
    else m_audio = std::make_unique<RecordingAudio>();
}

// The order matters: textures go before the renderer that owns them, the canvas before the picture
// store it was given, and the renderer before its window.
WindowBackend::~WindowBackend() {
    m_audio.reset();
    if (m_cardText) SDL_DestroyTexture(m_cardText);
    m_canvas.reset();  // its textures belong to the renderer
    m_images.reset();
    if (m_renderer) SDL_DestroyRenderer(m_renderer);
    if (m_window) SDL_DestroyWindow(m_window);
    // SDL counts the starts of each subsystem, so this quit must match one successful start and is
    // skipped when there was none.
    if (m_videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    // The last one out lets SDL release what it holds process-wide (its system-bus link).
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

ImageProvider& WindowBackend::images() { return *m_images; }
Audio& WindowBackend::audio() { return *m_audio; }

// ---- clock --------------------------------------------------------------------------

double WindowBackend::now() {
    // The ticks are subtracted as integers first, so a large counter value costs no precision; the
    // result is in seconds.
    return static_cast<double>(SDL_GetPerformanceCounter() - m_clockStart) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

// m_nextFrame is the time the previous frame was due. With an interval of 0.016 and a due time of
// 1.000, a call at 1.005 is less than one interval late, so the next is due at 1.016 and the wait
// is about 0.011 s. A call at 1.030 is too late, so the count restarts there and the next is due
// at 1.046.
void WindowBackend::waitFrame(double interval) {
    const double t = now();
    // A frame that ran late starts the count afresh rather than rushing to catch up.
    if (m_nextFrame < 0 || t - m_nextFrame > interval) m_nextFrame = t;
    m_nextFrame += interval;
    const double wait = m_nextFrame - now();
    // The cast cuts to whole milliseconds, so 11.7 waits 11. The loss does not add up, as the next
    // due time is counted from m_nextFrame and not from the waking time. A negative wait must not
    // reach the unsigned cast.
    if (wait > 0) SDL_Delay(static_cast<Uint32>(wait * 1000.0));
}

// ---- input --------------------------------------------------------------------------

void WindowBackend::pushTilt(std::vector<InputEvent>& out) {
    const bool held = m_left || m_right || m_up || m_down;
    if (!held && !m_tilting) return;
    InputEvent e = plain(InputEvent::Kind::Tilt);
    // Opposite arrows cancel out: left and right together give 0, yet the event is still sent
    // because a key is held.
    e.tilt.x = kTiltPerArrow * ((m_right ? 1 : 0) - (m_left ? 1 : 0));
    e.tilt.y = kTiltPerArrow * ((m_up ? 1 : 0) - (m_down ? 1 : 0));
    e.tilt.z = 0;
    e.tilt.timestamp = now();
    out.push_back(e);
    m_tilting = held;  // one zero reading after the last arrow is let go
}

void WindowBackend::poll(std::vector<InputEvent>& out) {
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
        switch (ev.type) {
            case SDL_QUIT: out.push_back(plain(InputEvent::Kind::Quit)); break;
            case SDL_MOUSEBUTTONDOWN:
                // m_mouseDown pairs the events: a second press is ignored, motion counts only
                // during a touch, and a release after a cancelled touch sends nothing.
                if (ev.button.button == SDL_BUTTON_LEFT && !m_mouseDown) {
                    m_mouseDown = true;
                    out.push_back(touch(InputEvent::Kind::TouchDown, ev.button.x, ev.button.y));
                }
                break;
            case SDL_MOUSEMOTION:
                if (m_mouseDown) out.push_back(touch(InputEvent::Kind::TouchMove, ev.motion.x, ev.motion.y));
                break;
            case SDL_MOUSEBUTTONUP:
                if (ev.button.button == SDL_BUTTON_LEFT && m_mouseDown) {
                    m_mouseDown = false;
                    out.push_back(touch(InputEvent::Kind::TouchUp, ev.button.x, ev.button.y));
                }
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                const bool down = ev.type == SDL_KEYDOWN;
                const SDL_Keycode k = ev.key.keysym.sym;
                if (isBackKey(k)) {
                    // Holding the key sends one KeyDown. Arrows need no such check, as a repeat
                    // only sets the same flag again.
                    if (ev.key.repeat) break;
                    InputEvent e = plain(down ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp);
                    e.key = Key::Back;
                    out.push_back(e);
                }
                if (k == SDLK_LEFT) m_left = down;
                if (k == SDLK_RIGHT) m_right = down;
                if (k == SDLK_UP) m_up = down;
                if (k == SDLK_DOWN) m_down = down;
                break;
            }
            case SDL_WINDOWEVENT:
                if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    // Whatever was held is let go: the finger lifts, the device lies flat.
                    if (m_mouseDown) {
                        int x = 0, y = 0;
                        // A window event carries no mouse position, so it is asked for.
                        SDL_GetMouseState(&x, &y);
                        out.push_back(touch(InputEvent::Kind::TouchCancel, x, y));
                        m_mouseDown = false;
                    }
                    m_left = m_right = m_up = m_down = false;
                    // Sends the zero reading ahead of FocusLost; the call after the loop then adds
                    // nothing unless an arrow goes down again.
                    pushTilt(out);
                    out.push_back(plain(InputEvent::Kind::FocusLost));
                } else if (ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                    out.push_back(plain(InputEvent::Kind::FocusGained));
                } else if (ev.window.event == SDL_WINDOWEVENT_EXPOSED && m_cardOn) {
                    // m_cardOn is only set when a canvas exists, so the renderer is valid here.
                    render(nullptr);
                    SDL_RenderPresent(m_renderer);
                }
                break;
            default: break;
        }
    }
    pushTilt(out);
}

// ---- drawing ------------------------------------------------------------------------

void WindowBackend::render(const DrawList* list) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(m_renderer, &w, &h);
    if (list) {
        m_canvas->draw(*list, {static_cast<float>(w), static_cast<float>(h)});
    } else {
        // A null list means no frame to show, which gives plain black.
        SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
        SDL_RenderClear(m_renderer);
    }
    if (m_cardOn) drawCard();
}

void WindowBackend::present(const DrawList& list) {
    if (!m_canvas) return;
    // Set before the hold check, so after a held frame saveShot draws the held list and not the
    // one still on the window.
    m_last = &list;
    if (m_options.decodeAhead) {
        // The pictures this frame draws first; a frame that would have to make more of them
        // than a held frame's budget allows is held (nothing drawn: time for more).
        const Uint64 start = SDL_GetPerformanceCounter();
        // The count is tested first: with m_held at 0 to 5 a frame may be held, at 6 the canvas is
        // not asked and the frame is drawn, which resets the count.
        const bool hold = m_held < kMostHeldFrames && m_canvas->waiting(list, kHeldUploadBudgetMs);
        const double spent = static_cast<double>(SDL_GetPerformanceCounter() - start) * 1000.0 /
                             static_cast<double>(SDL_GetPerformanceFrequency());
        const double budget = hold ? kHeldUploadBudgetMs : kUploadBudgetMs;
        // The time waiting() took comes off the budget: after 3 ms a held frame has 7 ms left and
        // a drawn one 1 ms. If it is used up, nothing more is uploaded.
        if (spent < budget) m_canvas->upload(budget - spent);  // then the pictures decoded ahead
        if (hold) {
            ++m_held;
            ++m_heldTotal;
            return;
        }
        m_held = 0;
    }
    render(m_last);
    SDL_RenderPresent(m_renderer);
}

RenderStats WindowBackend::renderStats() const {
    if (!m_canvas || !m_last) return {};
    RenderStats s = m_canvas->stats();
    // Taken from what the canvas holds now, replacing the value in the draw's stats.
    s.textureBytes = m_canvas->held().bytes;
    return s;
}

bool WindowBackend::saveShot(const std::string& path) {
    if (!m_canvas || !m_last) return false;
    // The back buffer's content after a present is undefined, so the frame is drawn again.
    render(m_last);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(m_renderer, &w, &h);
    // Read before any present, while the frame just drawn is still in the back buffer. A card that
    // is on is part of the shot.
    SDL_Surface* s = m_canvas->readPixels({static_cast<float>(w), static_cast<float>(h)});
    if (!s) {
        logf("SHOT: cannot read the window (%s)", SDL_GetError());
        return false;
    }
    const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    if (!ok) logf("SHOT: cannot write %s: %s", path.c_str(), IMG_GetError());
    SDL_FreeSurface(s);
    return ok;
}

// ---- the card -----------------------------------------------------------------------

void WindowBackend::drawCard() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(m_renderer, &w, &h);
    // A clip rectangle left by earlier drawing would cut off the panel and the text.
    SDL_RenderSetClipRect(m_renderer, nullptr);
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m_renderer, 30, 30, 38, 255);
    SDL_RenderClear(m_renderer);
    // Multiplying before dividing keeps the integer fractions: a 540x960 output gives a panel at
    // 54, 336 of 432x288, centred on the screen.
    const SDL_Rect panel{w / 10, h * 35 / 100, w * 8 / 10, h * 30 / 100};
    SDL_SetRenderDrawColor(m_renderer, 235, 235, 240, 255);
    SDL_RenderFillRect(m_renderer, &panel);
    if (m_cardText) {
        const SDL_Rect at{w / 2 - m_cardTextW / 2, h / 2 - m_cardTextH / 2, m_cardTextW, m_cardTextH};
        SDL_RenderCopy(m_renderer, m_cardText, nullptr, &at);
    }
}

// Each call drops the old text, so changing it means calling again with `on` true. Taking the card
// away redraws the last presented list, which must still be alive; before any present the window
// goes black.
void WindowBackend::showCard(const std::string& text, bool on) {
    if (!m_canvas) return;
    if (m_cardText) SDL_DestroyTexture(m_cardText);
    m_cardText = nullptr;
    m_cardOn = on;
    if (on && !text.empty() && !m_options.cardFont.empty()) {
        TextSpec line;
        line.fontPath = m_options.cardFont;
        // A window 960 high gives size 40.
        line.size = m_options.window.height / 24.0f;
        line.text = text;
        const ImageInfo info = m_images->renderText(line);
        if (SDL_Surface* s = m_images->surface(info.id)) {
            // The texture has its own copy of the pixels, so the picture can be released below.
            m_cardText = SDL_CreateTextureFromSurface(m_renderer, s);
            // The texels are multiplied by this colour: white comes out as 40, 40, 60, dark on the
            // light panel.
            if (m_cardText) SDL_SetTextureColorMod(m_cardText, 40, 40, 60);
            m_cardTextW = info.width;
            m_cardTextH = info.height;
        }
        // Picture ids start at 1, so 0 is no picture.
        if (info.id) m_images->release(info.id);
    }
    // Shown (or taken away) at once: the frame loop may be stopped behind the card.
    render(on ? nullptr : m_last);
    SDL_RenderPresent(m_renderer);
}

}  // namespace eng
