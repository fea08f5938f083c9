// Frame animation: a sprite shows a list of pictures one after another, a fixed time each.
//
// A FrameAnimation is the list (built once, when the scene is built: the pictures are looked up
// then, never during play); `animate` turns it into an action that plays it on a sprite a number
// of times, forward or reversed. Each frame sets the sprite's picture and so its content size;
// when the action ends the sprite keeps the last frame it showed. A picture file that cannot be
// loaded is a placeholder frame of its declared size (logged once), so the timing holds. An animation without frames is not run at all: `animate` gives
// nullptr, which running, sequencing or repeating treats as nothing, so the sprite keeps its
// picture and even a repeat of 4294967295 ends at once.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/media/texture.h"
#include "engine/time/action.h"

namespace eng {

class Sprite;

class FrameAnimation {
public:
    /// `frameTime`: seconds each frame shows.
    explicit FrameAnimation(float frameTime = 0.1f) : m_frameTime(frameTime) {}

    /// Frames prefix + i + ".png" for i = first, first + 1, ..., last (none when first > last);
    /// files that cannot be loaded are placeholder frames.
    static FrameAnimation numbered(const std::string& prefix, int first, int last, float frameTime);

    /// Appends the named picture (a placeholder, logged once, when it cannot be loaded); false
    /// only for an empty name.
    bool addFrame(const std::string& file);
    /// Appends a picture already loaded; nullptr is ignored.
    void addFrame(TextureRef picture);

    float frameTime() const { return m_frameTime; }
    void setFrameTime(float seconds) { m_frameTime = seconds; }
    std::size_t frameCount() const { return m_frames.size(); }
    bool empty() const { return m_frames.empty(); }
    const std::vector<TextureRef>& frames() const { return m_frames; }

private:
    std::vector<TextureRef> m_frames;
    float m_frameTime;
};

/// The action that plays a FrameAnimation on its sprite (see `animate`).
class FrameAnimate : public Action {
public:
    static constexpr std::uint64_t kForever = ~std::uint64_t{0};

    /// `frames` must not be empty; `loops` at least 1 (kForever: endless).
    FrameAnimate(std::shared_ptr<const std::vector<TextureRef>> frames, float frameTime,
                 std::uint64_t loops, bool reverse);
    void start(Node* target) override;
    float advance(float dt) override;
    /// One pass times the loop count; infinity when endless.
    float duration() const override;

    std::uint64_t loopsDone() const { return m_loopsDone; }

private:
    void show(std::size_t step);

    std::shared_ptr<const std::vector<TextureRef>> m_frames;
    double m_frameTime;
    std::uint64_t m_loops;
    bool m_reverse;
    Sprite* m_sprite = nullptr;
    double m_elapsed = 0;  // within the current pass
    std::uint64_t m_loopsDone = 0;
    std::size_t m_shown = static_cast<std::size_t>(-1);
};

/// Plays `animation` on the target sprite `loops` times in a row (4294967295 or
/// FrameAnimate::kForever: endless), in reverse order when `reverse`. nullptr when the animation
/// has no frames or `loops` is 0: nothing is run and the sprite keeps its picture. A frame time
/// of 0 or less counts as a thousandth of a second, so no loop count can spin.
std::unique_ptr<Action> animate(const FrameAnimation& animation, std::uint64_t loops = 1,
                                bool reverse = false);

}  // namespace eng
