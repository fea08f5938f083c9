/*
 * Collects pictures into a list and plays that list on a sprite according to elapsed time. animate
 * copies the list into a shared constant vector, so later edits to the FrameAnimation do not reach
 * an action already made. Each advance adds the step to the time within the current pass, takes
 * off the passes completed, and gives the remaining time's frame index to show, which touches the
 * sprite only when that index changes.
 */
#include "engine/action/frame_animation.h"

#include <cmath>
#include <limits>

#include "engine/core/log.h"
#include "engine/scene/sprite.h"

namespace eng {
namespace {

// This floor keeps the frame time above zero, and advance divides by it.
constexpr double kShortestFrame = 0.001;

}  // namespace

FrameAnimation FrameAnimation::numbered(const std::string& prefix, int first, int last, float frameTime) {
    FrameAnimation a(frameTime);
    for (int i = first; i <= last; ++i) {
        a.addFrame(prefix + std::to_string(i) + ".png");
        // Leaves before ++i would overflow, which is undefined for a signed int; with last at the
        // maximum, the loop condition could not end the loop.
        if (i == std::numeric_limits<int>::max()) break;
    }
    return a;
}

bool FrameAnimation::addFrame(const std::string& file) {
    // The texture cache logs a missing or broken picture once.
    TextureRef t = textures().get(file);
    if (!t) return false;
    m_frames.push_back(std::move(t));
    return true;
}

void FrameAnimation::addFrame(TextureRef picture) {
    if (picture) m_frames.push_back(std::move(picture));
}

// ---- the action -----------------------------------------------------------------------

FrameAnimate::FrameAnimate(std::shared_ptr<const std::vector<TextureRef>> frames, float frameTime,
                           std::uint64_t loops, bool reverse)
    : m_frames(std::move(frames)),
      m_frameTime(frameTime > kShortestFrame ? frameTime : kShortestFrame),
      m_loops(loops),
      m_reverse(reverse) {}

void FrameAnimate::start(Node* target) {
    Action::start(target);
    // On any other node this is null, and the first advance finishes at once and hands its whole
    // step back.
    m_sprite = dynamic_cast<Sprite*>(target);
    if (!m_sprite) logOnce("FRAMES:not-a-sprite", "FRAMES: a frame animation runs on sprites only");
    m_elapsed = 0;
    m_loopsDone = 0;
    // No frame has this index, so the first show sets the picture even for step 0.
    m_shown = static_cast<std::size_t>(-1);
}

float FrameAnimate::duration() const {
    if (m_loops == kForever) return std::numeric_limits<float>::infinity();
    return static_cast<float>(m_frameTime * static_cast<double>(m_frames->size()) *
                              static_cast<double>(m_loops));
}

void FrameAnimate::show(std::size_t step) {
    if (step == m_shown || !m_sprite) return;
    m_shown = step;
    const std::size_t n = m_frames->size();
    // Reversed with 4 frames, step 0 picks index 3 and step 3 picks index 0.
    m_sprite->setTexture((*m_frames)[m_reverse ? n - 1 - step : step]);
}

float FrameAnimate::advance(float dt) {
    if (isDone()) return dt;
    const std::size_t n = m_frames->size();
    if (!m_sprite || n == 0 || m_loops == 0) {
        finish();
        return dt;
    }
    const double pass = m_frameTime * static_cast<double>(n);
    m_elapsed += dt > 0 ? dt : 0;
    if (m_elapsed >= pass) {
        // Whole passes done in this step, however many: no loop over them.
        const double whole = std::floor(m_elapsed / pass);
        const std::uint64_t left = m_loops == kForever ? kForever : m_loops - m_loopsDone;
        if (m_loops != kForever && whole >= static_cast<double>(left)) {
            show(n - 1);  // the sprite keeps the last frame of the last pass
            // Time beyond the last pass goes back to the caller: with passes of 1 s, 2 of them
            // left and 2.25 s elapsed, 0.25 s is returned.
            const double over = m_elapsed - static_cast<double>(left) * pass;
            m_loopsDone = m_loops;
            finish();
            return static_cast<float>(over > 0 ? over : 0);
        }
        m_loopsDone += static_cast<std::uint64_t>(whole);
        // With 4 frames of 0.25 s, 5 loops and 2.5 s elapsed, 2 passes are counted and 0.5 s
        // stays, which shows step 2.
        m_elapsed -= whole * pass;
    }
    const auto step = static_cast<std::size_t>(m_elapsed / m_frameTime);
    // Rounding in the division can give n just before a pass ends, so the index is held to the
    // last frame.
    show(step < n ? step : n - 1);
    return 0;
}

std::unique_ptr<Action> animate(const FrameAnimation& animation, std::uint64_t loops, bool reverse) {
    if (animation.empty() || loops == 0) return nullptr;
    auto frames = std::make_shared<const std::vector<TextureRef>>(animation.frames());
    return std::make_unique<FrameAnimate>(std::move(frames), animation.frameTime(), loops, reverse);
}

}  // namespace eng
