// Actions that happen at once, in the step that reaches them.
#pragma once

#include <functional>

#include "engine/core/math.h"
#include "engine/time/action.h"

namespace eng {

class InstantAction : public Action {
public:
    float advance(float dt) override;
    float duration() const override { return 0; }
    virtual void fire() = 0;
};

class ShowAction : public InstantAction {
public:
    explicit ShowAction(bool visible) : m_visible(visible) {}
    void fire() override;

private:
    bool m_visible;
};

class ToggleVisibility : public InstantAction {
public:
    void fire() override;
};

class PlaceAction : public InstantAction {
public:
    explicit PlaceAction(Vec2 p) : m_position(p) {}
    void fire() override;

private:
    Vec2 m_position;
};

class FlipAction : public InstantAction {
public:
    explicit FlipAction(bool flipped) : m_flipped(flipped) {}
    void fire() override;  // on sprites only

private:
    bool m_flipped;
};

/// Runs a function. It may stop actions, remove its own node or replace the scene.
class CallAction : public InstantAction {
public:
    explicit CallAction(std::function<void()> fn) : m_fn(std::move(fn)) {}
    void fire() override;

private:
    std::function<void()> m_fn;
};

/// Removes the node from its parent (destroyed at the end of the frame).
class RemoveSelf : public InstantAction {
public:
    void fire() override;
};

}  // namespace eng
