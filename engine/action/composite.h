// Actions made of actions: one after another (sequence), side by side (spawn), and repeated.
//
// Time carries over: when a part finishes partway through a step, the rest of the step goes to
// the next part, so a long frame runs through several parts in order and fires each instant
// part once. When a call-back inside stops its node's actions or removes the node, the
// composite stops at once: nothing after it fires.
//
// Repeats count iterations (the game passes 4294967295 for "forever"); an iteration of zero
// length takes one frame, so a repeated instant action cannot spin.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "engine/time/action.h"

namespace eng {

using ActionPtr = std::unique_ptr<Action>;

class Sequence : public Action {
public:
    explicit Sequence(std::vector<ActionPtr> parts);
    void start(Node* target) override;
    float advance(float dt) override;
    float duration() const override { return m_duration; }
    void cancel() override;

private:
    std::vector<ActionPtr> m_parts;
    std::size_t m_index = 0;
    float m_duration = 0;
};

class Spawn : public Action {
public:
    explicit Spawn(std::vector<ActionPtr> parts);
    void start(Node* target) override;
    float advance(float dt) override;
    float duration() const override { return m_duration; }
    void cancel() override;

private:
    std::vector<ActionPtr> m_parts;
    float m_duration = 0;
};

class Repeat : public Action {
public:
    static constexpr std::uint64_t kForever = std::numeric_limits<std::uint64_t>::max();
    Repeat(ActionPtr inner, std::uint64_t times);
    void start(Node* target) override;
    float advance(float dt) override;
    float duration() const override;
    void cancel() override;
    std::uint64_t completed() const { return m_count; }

private:
    ActionPtr m_inner;
    std::uint64_t m_times;
    std::uint64_t m_count = 0;
};

}  // namespace eng
