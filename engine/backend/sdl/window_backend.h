// The backend of a desktop window: the device screen as a portrait SDL window, real time, and
// SDL_mixer sound.
//
// - Drawing goes through the hardware renderer; where there is none (a virtual display, an old
//   driver) the software renderer draws instead (logged once).
// - The mouse is the finger: a press, the motion while pressed and the release are a touch's
//   down, move and up. Escape and Backspace are the back key. The arrow keys tilt the device:
//   about 0.5 g along the screen's x or y axis per held arrow, reported every frame while one
//   is held and as a zero reading once the last is released (z stays 0).
// - Pictures are decoded ahead on worker threads while a scene builds (engine/backend/sdl/
//   sdl_images.h) and made into textures a few each frame before they are drawn (as many as
//   fit a frame's budget, foreseen from their size); their pixels go once the texture holds
//   them. A frame that would draw a picture still being decoded, or more new pictures than a
//   frame can make in its budget, is held back (the window keeps the last one, as it would
//   while that frame ran long) for at most kMostHeldFrames frames, then drawn making the rest.
// - Losing the window's focus is the app going to the background, gaining it coming back;
//   closing the window quits.
// - The clock is real time since the window opened; waitFrame sleeps until the next frame is
//   due (a late frame is not made up for).
// Limits: one window per process; the window keeps the size it opened with.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/director/backend.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace eng {

class SdlCanvas;
class SdlImages;

struct WindowOptions {
    Size window{540, 960};       // the device screen in pixels
    std::string title = "Quillabee";
    std::string cardFont;        // full path of the font for showCard's text ("" draws no text)
    bool decodeAhead = true;     // false: decoded in full when loaded, pixels kept (the old way)
};

class WindowBackend : public Backend {
public:
    explicit WindowBackend(WindowOptions options = {});
    ~WindowBackend() override;
    WindowBackend(const WindowBackend&) = delete;
    WindowBackend& operator=(const WindowBackend&) = delete;

    /// False when no window could be opened (logged); the backend must not be used then.
    bool isOpen() const { return m_canvas != nullptr; }
    /// The renderer's name ("opengl", "software", ...), or "" when there is none.
    const std::string& rendererName() const { return m_rendererName; }
    /// The renderer, the canvas drawing on it and the picture store (for benchmarks that
    /// measure the drawing itself); null when the window did not open.
    SDL_Renderer* renderer() const { return m_renderer; }
    SdlCanvas* canvas() const { return m_canvas.get(); }
    SdlImages& pictures() { return *m_images; }
    /// Frames not shown so far because a picture they draw was still being decoded.
    int heldFrames() const { return m_heldTotal; }

    Size windowSize() const override { return m_options.window; }
    ImageProvider& images() override;
    Audio& audio() override;

    double now() override;
    void waitFrame(double interval) override;

    void poll(std::vector<InputEvent>& out) override;

    bool drawing() const override { return true; }
    void present(const DrawList& list) override;
    /// Draws the last presented frame again and writes it as a PNG (the list given to present
    /// must still be alive, as the director's own list is).
    bool saveShot(const std::string& path) override;
    RenderStats renderStats() const override;
    void showCard(const std::string& text, bool on) override;

private:
    void render(const DrawList* list);
    void drawCard();
    void pushTilt(std::vector<InputEvent>& out);

    WindowOptions m_options;
    bool m_videoStarted = false;
    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    std::string m_rendererName;
    std::unique_ptr<SdlImages> m_images;
    std::unique_ptr<SdlCanvas> m_canvas;
    std::unique_ptr<Audio> m_audio;  // SDL_mixer (silent ones stand in when it cannot)
    const DrawList* m_last = nullptr;
    int m_held = 0;       // frames held back in a row
    int m_heldTotal = 0;

    // The simulated full-screen card.
    bool m_cardOn = false;
    SDL_Texture* m_cardText = nullptr;
    int m_cardTextW = 0, m_cardTextH = 0;

    // Clock and pacing.
    unsigned long long m_clockStart = 0;
    double m_nextFrame = -1;

    // Input state: the finger and the held arrows.
    bool m_mouseDown = false;
    bool m_left = false, m_right = false, m_up = false, m_down = false;
    bool m_tilting = false;
};

}  // namespace eng
