// The window backend on SDL's dummy video driver (no display needed): what the platform's
// mouse, keys and window events become, and its screenshots of the frame it drew.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/backend/sdl/window_backend.h"
#include "engine/core/log.h"
#include "engine/media/draw_list.h"
#include "engine/scene/layer.h"
#include "tests/support/temp_assets.h"

namespace {

using eng::InputEvent;
using K = InputEvent::Kind;

// Queues made-up SDL events, has the window backend poll them and compares the engine events that
// come out; the last test instead presents a draw list and reads the saved picture back. The
// helpers only queue, so the backend sees nothing until polled() runs, and one polled() stands for
// one frame of input. Held keys and a pressed finger carry over from one poll to the next, so the
// order of pushes and polls matters. SetUp gives each test its own window.
class WindowBackendTest : public ::testing::Test {
protected:
    std::unique_ptr<eng::WindowBackend> window;

    void SetUp() override {
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        eng::setLogToStderr(false);
        eng::WindowOptions o;
        o.window = {90, 160};
        window = std::make_unique<eng::WindowBackend>(o);
        ASSERT_TRUE(window->isOpen());
        polled();  // whatever the window said about itself on opening
    }
    void TearDown() override {
        // The window goes while the log is still kept off stderr.
        window.reset();
        eng::setLogToStderr(true);
    }

    std::vector<InputEvent> polled() {
        std::vector<InputEvent> out;
        window->poll(out);
        return out;
    }
    static void push(const SDL_Event& e) {
        // SDL_PushEvent takes a non-const pointer and copies the event into its queue, so a local
        // copy is enough.
        SDL_Event copy = e;
        SDL_PushEvent(&copy);
    }
    static void mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event e{};
        e.type = type;
        // SDL_Event is a union, so the coordinates must go into the member that matches the type.
        // A motion's button mask stays zero even in a drag: the backend has to remember the press
        // itself.
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = button;
            e.button.x = x;
            e.button.y = y;
        }
        push(e);
    }
    static void key(Uint32 type, SDL_Keycode k, bool repeat = false) {
        SDL_Event e{};
        e.type = type;
        // Only the keycode is filled in, and pushing an event does not change SDL's own keyboard
        // state, so held keys can be known only from these events.
        e.key.keysym.sym = k;
        e.key.repeat = repeat ? 1 : 0;
        push(e);
    }
    static void windowEvent(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        push(e);
    }
};

TEST_F(WindowBackendTest, TheMouseIsTheFinger) {
    mouse(SDL_MOUSEMOTION, 5, 5);                         // hovering: no touch
    mouse(SDL_MOUSEBUTTONDOWN, 10, 20, SDL_BUTTON_RIGHT);  // other buttons: no touch
    mouse(SDL_MOUSEBUTTONDOWN, 10, 20);
    mouse(SDL_MOUSEMOTION, 30, 40);
    mouse(SDL_MOUSEBUTTONUP, 31, 41);
    // After the release a motion is hovering again, so three of the six events give touches.
    mouse(SDL_MOUSEMOTION, 50, 50);
    const auto got = polled();
    ASSERT_EQ(got.size(), 3u);
    const struct { K kind; float x, y; } want[] = {{K::TouchDown, 10, 20}, {K::TouchMove, 30, 40}, {K::TouchUp, 31, 41}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(got[i].kind, want[i].kind) << i;
        // Positions stay in window pixels with y down, as SDL gave them.
        EXPECT_EQ(got[i].pixel, (eng::Vec2{want[i].x, want[i].y})) << i;
    }
}

TEST_F(WindowBackendTest, EscapeAndBackspaceAreTheBackKey) {
    key(SDL_KEYDOWN, SDLK_ESCAPE);
    key(SDL_KEYDOWN, SDLK_ESCAPE, true);  // auto-repeat is not a new press
    key(SDL_KEYUP, SDLK_ESCAPE);
    key(SDL_KEYDOWN, SDLK_a);
    key(SDL_KEYDOWN, SDLK_BACKSPACE);
    key(SDL_KEYUP, SDLK_BACKSPACE);
    const auto got = polled();
    // Six key events give four: the repeat and the letter give none.
    ASSERT_EQ(got.size(), 4u);
    const K want[] = {K::KeyDown, K::KeyUp, K::KeyDown, K::KeyUp};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(got[i].kind, want[i]) << i;
        EXPECT_EQ(got[i].key, eng::Key::Back) << i;
    }
}

TEST_F(WindowBackendTest, HeldArrowsTiltEveryFrameThenLevelOnce) {
    key(SDL_KEYDOWN, SDLK_LEFT);
    key(SDL_KEYDOWN, SDLK_UP);
    // Nothing is pushed between these two polls, so the second tilt comes from keys remembered as
    // held. Both arrows share one event.
    for (int frame = 0; frame < 2; ++frame) {
        const auto got = polled();
        ASSERT_EQ(got.size(), 1u) << frame;
        EXPECT_EQ(got[0].kind, K::Tilt);
        EXPECT_DOUBLE_EQ(got[0].tilt.x, -0.5);
        EXPECT_DOUBLE_EQ(got[0].tilt.y, 0.5);
    }
    key(SDL_KEYUP, SDLK_LEFT);
    key(SDL_KEYUP, SDLK_UP);
    auto got = polled();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].kind, K::Tilt);
    EXPECT_DOUBLE_EQ(got[0].tilt.x, 0);
    EXPECT_DOUBLE_EQ(got[0].tilt.y, 0);
    EXPECT_TRUE(polled().empty());
}

TEST_F(WindowBackendTest, FocusIsBackgroundAndForegroundAndLetsGoOfTheFinger) {
    mouse(SDL_MOUSEBUTTONDOWN, 10, 20);
    key(SDL_KEYDOWN, SDLK_RIGHT);
    auto got = polled();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[1].kind, K::Tilt);
    windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    got = polled();
    // One focus loss gives three events in this order; the right arrow is levelled though its
    // key-up never came.
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].kind, K::TouchCancel);
    EXPECT_EQ(got[1].kind, K::Tilt);  // level again
    EXPECT_DOUBLE_EQ(got[1].tilt.x, 0);
    EXPECT_EQ(got[2].kind, K::FocusLost);
    mouse(SDL_MOUSEBUTTONUP, 10, 20);  // the finger was already let go
    windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    got = polled();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].kind, K::FocusGained);
    EXPECT_EQ(got[1].kind, K::Quit);
}

TEST_F(WindowBackendTest, ShotIsTheFrameLastPresentedRightWayUp) {
    qbtest::TempAssets dir;
    EXPECT_FALSE(window->saveShot(dir.dir() + "/none.png"));  // nothing presented yet
    // Red over the lower half of the design area (y up), nothing above.
    eng::DrawList list;
    const float w = eng::kDesignSize.width, h = eng::kDesignSize.height;
    // Corners go bottom-left, bottom-right, top-left, top-right: row by row, not around the
    // outline.
    const eng::Vec2 corners[4] = {{0, 0}, {w, 0}, {0, h / 2}, {w, h / 2}};
    list.rect(corners, {255, 0, 0, 255});
    window->present(list);
    const std::string path = dir.dir() + "/frame.png";
    ASSERT_TRUE(window->saveShot(path));

    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr);
    // RGBA32 means the bytes R, G, B, A in memory on either endianness, which lets pixel() read
    // them one by one.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 90);
    EXPECT_EQ(s->h, 160);
    auto pixel = [&](int x, int y) {
        const auto* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
        return eng::Color4{p[0], p[1], p[2], p[3]};
    };
    // Picture rows count down from the top, so row 150 of 160 lies in the red half, which starts
    // at row 80. An upside-down shot would swap these two colours.
    EXPECT_EQ(pixel(45, 150), (eng::Color4{255, 0, 0, 255}));  // bottom of the window
    EXPECT_EQ(pixel(45, 10), (eng::Color4{0, 0, 0, 255}));      // top
    SDL_FreeSurface(s);
}

}  // namespace
