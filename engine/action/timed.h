// Actions that take time: each maps its progress t (0 at the start, 1 at the end; eased
// actions may overshoot in between) onto a property of its node.
//
// End states are exact: when an action finishes, the property is set to its end value itself,
// never to a sum that may round (a rotate-by of 90 four times lands on 360). Relative actions
// (move by, jump by, scale by, rotate by) read their start value each time they start, so each
// repeat of a sequence continues from where the last one ended. A duration of 0 (or anything
// shorter than a frame) finishes in one step with the end value.
#pragma once

#include "engine/core/math.h"
#include "engine/time/action.h"

namespace eng {

class TimedAction : public Action {
public:
    explicit TimedAction(float duration) : m_duration(duration > 0 ? duration : 0) {}
    void start(Node* target) override;
    float advance(float dt) override;
    float duration() const override { return m_duration; }
    /// Applies progress t. t == 1 exactly means "finished": apply the exact end value.
    virtual void update(float t) = 0;

protected:
    float elapsed() const { return m_elapsed; }

private:
    float m_duration;
    float m_elapsed = 0;
};

class Delay : public TimedAction {
public:
    using TimedAction::TimedAction;
    void update(float) override {}
};

class MoveTo : public TimedAction {
public:
    MoveTo(float d, Vec2 to, bool relative) : TimedAction(d), m_arg(to), m_relative(relative) {}
    void start(Node* target) override;
    void update(float t) override;

private:
    Vec2 m_arg, m_from, m_to;
    bool m_relative;
};

class JumpTo : public TimedAction {
public:
    JumpTo(float d, Vec2 to, float height, int hops, bool relative)
        : TimedAction(d), m_arg(to), m_height(height), m_hops(hops > 0 ? hops : 1), m_relative(relative) {}
    void start(Node* target) override;
    void update(float t) override;

private:
    Vec2 m_arg, m_from, m_to;
    float m_height;
    int m_hops;
    bool m_relative;
};

class ScaleTo : public TimedAction {
public:
    ScaleTo(float d, float sx, float sy, bool relative)
        : TimedAction(d), m_argX(sx), m_argY(sy), m_relative(relative) {}
    void start(Node* target) override;
    void update(float t) override;

private:
    float m_argX, m_argY, m_fromX = 1, m_fromY = 1, m_toX = 1, m_toY = 1;
    bool m_relative;
};

/// Rotation in the picture plane (`aboutY` false) or about the vertical axis (`aboutY` true).
/// Absolute rotations take the shortest way round.
class RotateTo : public TimedAction {
public:
    RotateTo(float d, float degrees, bool relative, bool aboutY)
        : TimedAction(d), m_arg(degrees), m_relative(relative), m_aboutY(aboutY) {}
    void start(Node* target) override;
    void update(float t) override;

private:
    float read() const;
    void write(float v) const;
    float m_arg, m_from = 0, m_to = 0;
    bool m_relative, m_aboutY;
};

/// Opacity to a byte value (clamped 0..255 however far an easing overshoots).
class FadeTo : public TimedAction {
public:
    FadeTo(float d, std::uint8_t to) : TimedAction(d), m_to(to) {}
    void start(Node* target) override;
    void update(float t) override;

private:
    std::uint8_t m_to, m_from = 255;
};

class TintTo : public TimedAction {
public:
    TintTo(float d, Color3 to) : TimedAction(d), m_to(to) {}
    void start(Node* target) override;
    void update(float t) override;

private:
    Color3 m_to, m_from;
};

}  // namespace eng
