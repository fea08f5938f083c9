// A skeleton on screen: a node that poses a shared skeleton (engine/fx/skeleton_data.h) by its
// current animation and draws its attachments as textured quads from the atlas pages.
//
// Animations play on track 0 (the only one): `setAnimation` replaces what plays and clears the
// queue; `addAnimation` queues an animation that starts when the one before it ends (a looping
// one ends at the end of the pass that is playing when its successor is due), `delay` seconds
// later. An animation played once holds its last pose when it ends. The time scale speeds up or
// slows down everything on the node.
//
// As a node: the skeleton's origin sits at the node's position; rotation, scale (a negative x
// scale mirrors the pose), visibility, z and actions work as on any node. Its content size is 0;
// `boundingBox` is the box around the current pose in the parent's space, so hit tests follow
// the animation. Sixty-four nodes of one skeleton share the parsed data; each keeps only its
// pose, computed when it is drawn or its box is asked for, never for a hidden node's frame.
// The node's per-frame update (Node::scheduleUpdate) moves its animation: do not replace it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/fx/skeleton_data.h"
#include "engine/media/draw_list.h"
#include "engine/media/texture.h"
#include "engine/scene/node.h"

namespace eng {

class SkeletonNode : public Node {
public:
    /// The skeleton `name` ("1" reads "1.json" and "1.atlas"). A missing or broken skeleton
    /// gives a node that shows nothing (logged once), never nullptr.
    static std::unique_ptr<SkeletonNode> create(const std::string& name);
    explicit SkeletonNode(std::shared_ptr<const SkeletonData> data);

    // ---- animations (track 0 only; other tracks are refused, logged once) --------------
    /// Plays `name` now, looping or once; clears the queue. False (nothing changes, logged
    /// once) when the skeleton has no such animation.
    bool setAnimation(int track, const std::string& name, bool loop);
    /// Queues `name` after the last queued (or the playing) animation, `delay` seconds after it
    /// ends (negative: that much before). With nothing playing it starts after `delay` (at once
    /// when delay <= 0).
    bool addAnimation(int track, const std::string& name, bool loop, float delay = 0);
    /// The animation playing ("" when none). A finished once-animation still counts.
    const std::string& currentAnimation() const;
    bool isLooping() const { return m_loop; }
    /// Seconds into the playing animation (within the pass when looping).
    float animationTime() const;
    std::size_t queuedCount() const { return m_queue.size(); }
    /// The named animation's length in seconds (at time scale 1); 0 when there is none.
    float duration(const std::string& name) const;

    float timeScale() const { return m_timeScale; }
    /// 2: twice as fast; 0: frozen. Negative counts as 0.
    void setTimeScale(float scale) { m_timeScale = scale > 0 ? scale : 0; }

    /// Moves the animation on by dt seconds of game time (the per-frame update calls this).
    void step(float dt);

    // ---- geometry and drawing ---------------------------------------------------------
    /// The box around the posed attachments in the parent's space; empty at the position when
    /// nothing is shown or the node is at scale 0.
    Rect boundingBox() const override;
    /// The same box in the skeleton's own space (y up, origin at the node's position).
    Rect poseBox() const;
    void draw(DrawContext& ctx, const Affine& world) const override;
    std::string pictureName() const override;

    const SkeletonData* data() const { return m_data.get(); }

private:
    struct Entry {
        int animation;
        bool loop;
        float delay;
    };
    struct BonePose {
        float x, y, rotation, scaleX, scaleY;
    };
    struct SlotPose {
        int attachment;
        ColorF color;
    };

    bool resolve(int track, const std::string& name, int& index) const;
    void start(const Entry& e, float time);
    void scheduleHead();
    void pose() const;
    /// Calls f(corner) for every corner of every shown attachment, in skeleton space.
    template <class F>
    void forEachCorner(F&& f) const;

    std::shared_ptr<const SkeletonData> m_data;
    std::vector<TextureRef> m_pages;
    std::vector<Vec2> m_pageScale;  // 1 / page size in pixels, for texture coordinates
    int m_animation = -1;
    bool m_loop = false;
    float m_time = 0;
    float m_switchAt = 0;  // when the queue's head takes over, on m_time's clock
    float m_timeScale = 1;
    std::vector<Entry> m_queue;

    mutable bool m_dirty = true;
    mutable std::vector<BonePose> m_local;
    mutable std::vector<Affine> m_world;  // bone space to skeleton space
    mutable std::vector<SlotPose> m_slots;
    mutable std::vector<Vertex> m_vertices;
};

}  // namespace eng
