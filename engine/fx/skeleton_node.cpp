/*
 * Runs a skeleton's animation clock and turns the shared parsed data into textured quads. Control
 * calls pick or queue an animation by index; step moves m_time, switches to queued entries when
 * m_switchAt is reached and marks the pose dirty. Drawing and both box methods go through pose,
 * which rebuilds the mutable caches (m_local, m_world, m_slots) only when dirty, so several
 * readers in one frame share one computation. Without skeleton data the per-frame update is not
 * scheduled, and the caches stay empty, so methods that read the data test m_data first.
 */
#include "engine/fx/skeleton_node.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/log.h"

// Posing, once per drawn frame: every bone starts from its setup values; the playing animation's
// timelines (sampled at its time) add rotation and translation and multiply scale; then each
// bone's transform into skeleton space is its parent's times its own
// translate(x, y) * rotate(rotation, counter-clockwise) * scale(scaleX, scaleY).
// Slots take their setup attachment and colour, replaced by their timelines' values.

namespace eng {
namespace {

// Quad indices shared by every skeleton node; grown when a node is made, never while drawing.
std::vector<std::uint32_t>& quadIndices() {
    static std::vector<std::uint32_t> idx;
    return idx;
}

// Appends only the quads still lacking, so existing indices keep their values. Corners come as
// bottom-left, bottom-right, top-left, top-right, and the two triangles share the edge between
// corners 1 and 2: quad 0 gives 0,1,2,2,1,3 and quad 1 gives 4,5,6,6,5,7.
void ensureQuadIndices(std::size_t quads) {
    auto& idx = quadIndices();
    for (std::size_t q = idx.size() / 6; q < quads; ++q) {
        const auto v = static_cast<std::uint32_t>(q * 4);
        for (std::uint32_t i : {v, v + 1, v + 2, v + 2, v + 1, v + 3}) idx.push_back(i);
    }
}

// The index of the key at or before t; -1 before the first key.
template <class K>
int keyAt(const std::vector<K>& keys, float t) {
    // Needs keys sorted by time. With keys at 0, 0.5 and 1, t = 0.5 finds the key at 1 as the
    // first later one, so the result is index 1. Of several keys at the same time the last one
    // wins.
    auto it = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const K& k) { return v < k.time; });
    return static_cast<int>(it - keys.begin()) - 1;
}

// Progress from key i to key i + 1 at t (0 when stepped or at the end).
template <class K>
float between(const std::vector<K>& keys, int i, float t) {
    // Expects i >= 0. A result above 0 also guarantees that key i + 1 exists, and callers rely on
    // that before they read it. Linear keys at 0.5 and 1.0 with t = 0.6 give 0.1 / 0.5 = 0.2.
    if (i + 1 >= static_cast<int>(keys.size()) || keys[i].curve == Curve::Stepped) return 0;
    const float span = keys[i + 1].time - keys[i].time;
    return span > 0 ? (t - keys[i].time) / span : 0;
}

float mix(float a, float b, float k) { return a + (b - a) * k; }

// Scale acts first, then rotation, then the offset. With rotation 90 and sx = 2, the bone's point
// (1, 0) lands at (0, 2) before x and y are added.
Affine boneLocal(float x, float y, float rotation, float sx, float sy) {
    const float r = degToRad(rotation);
    const float c = std::cos(r), s = std::sin(r);
    return Affine{c * sx, s * sx, -s * sy, c * sy, x, y};
}

}  // namespace

std::unique_ptr<SkeletonNode> SkeletonNode::create(const std::string& name) {
    return std::make_unique<SkeletonNode>(skeletonData(name));
}

// Sizes every per-pose buffer once, so pose and draw can write by index without allocating. A slot
// shows at most one attachment, hence four vertices per slot are enough for any pose.
SkeletonNode::SkeletonNode(std::shared_ptr<const SkeletonData> data) : m_data(std::move(data)) {
    m_queue.reserve(4);
    if (!m_data) return;
    for (const AtlasPage& p : m_data->pages) {
        TextureRef t = textures().get(p.picture);
        // The loaded texture's own size wins over the atlas entry, since texture coordinates are
        // fractions of the real picture. On a page 512 wide the scale is 1/512, so pixel 256
        // becomes 0.5. A size of 0 gives scale 0 rather than a division by zero.
        const Size s = t && t->width() > 0 && t->height() > 0 ? t->size() : p.size;
        m_pageScale.push_back({s.width > 0 ? 1.0f / s.width : 0.0f, s.height > 0 ? 1.0f / s.height : 0.0f});
        // The reference is moved away here, so its size has to be read before this line. One entry
        // is pushed to both lists for every page, even one without a texture, to keep them indexed
        // by page number.
        m_pages.push_back(std::move(t));
    }
    m_local.resize(m_data->bones.size());
    m_world.resize(m_data->bones.size());
    m_slots.resize(m_data->slots.size());
    m_vertices.resize(m_data->slots.size() * 4);
    ensureQuadIndices(m_data->slots.size());
    scheduleUpdate([this](float dt) { step(dt); });
}

// ---- animations -----------------------------------------------------------------------

bool SkeletonNode::resolve(int track, const std::string& name, int& index) const {
    if (!m_data) return false;
    if (track != 0) {
        logOnce("SKELETON:track", "SKELETON: only track 0 plays (asked for track %d)", track);
        return false;
    }
    // On an unknown name this leaves -1 in index, so callers must use index only after a true
    // result.
    index = m_data->findAnimation(name);
    if (index < 0)
        logOnce("SKELETON:anim:" + m_data->name + ":" + name, "SKELETON: \"%s\" has no animation \"%s\"",
                m_data->name.c_str(), name.c_str());
    return index >= 0;
}

// Switches playback without touching the queue. The time argument lets a queued entry begin
// slightly into its animation; the entry's delay plays no part here because it has already been
// spent in m_switchAt.
void SkeletonNode::start(const Entry& e, float time) {
    m_animation = e.animation;
    m_loop = e.loop;
    m_time = time;
    m_dirty = true;
}

bool SkeletonNode::setAnimation(int track, const std::string& name, bool loop) {
    int index = -1;
    // Resolved before the queue is cleared, so a refused call leaves both the playing animation
    // and the queue as they were. Asking for the animation already playing restarts it from 0.
    if (!resolve(track, name, index)) return false;
    m_queue.clear();
    start({index, loop, 0}, 0);
    return true;
}

bool SkeletonNode::addAnimation(int track, const std::string& name, bool loop, float delay) {
    int index = -1;
    if (!resolve(track, name, index)) return false;
    // Only a node that has never started anything and has nothing waiting gets here; a finished
    // once-animation keeps its index and goes through the queue instead.
    if (m_animation < 0 && m_queue.empty()) {
        if (delay <= 0) {
            start({index, loop, 0}, 0);
            return true;
        }
        // With nothing playing, the clock still runs in step, so it is reset to make the delay
        // count from this call.
        m_time = 0;
    }
    m_queue.push_back({index, loop, delay});
    // Only the head has a switch time. Later entries are timed when they become the head, because
    // their start depends on the animation then playing.
    if (m_queue.size() == 1) scheduleHead();
    return true;
}

// When the queue's head takes over: `delay` after the playing animation (or pass) ends.
void SkeletonNode::scheduleHead() {
    const float delay = m_queue.front().delay;
    if (m_animation < 0) {
        m_switchAt = m_time + std::max(0.0f, delay);
        return;
    }
    const float d = m_data->animations[m_animation].duration;
    float end = d;
    // Rounds up to the end of the current pass. With d = 2 and m_time = 5, floor(2.5) + 1 = 3
    // passes, so the end is 6; a delay of 0.5 switches at 6.5 and one of -0.5 at 5.5. Exactly on a
    // pass boundary, such as 4, the new pass is played out to 6.
    if (m_loop && d > 0) end = (std::floor(m_time / d) + 1.0f) * d;
    else if (!m_loop) end = std::max(d, 0.0f);
    else end = m_time;  // a looping animation of no length ends any time
    m_switchAt = end + delay;
}

const std::string& SkeletonNode::currentAnimation() const {
    // A static empty string, because the method returns a reference that must outlive the call.
    static const std::string none;
    return m_data && m_animation >= 0 ? m_data->animations[m_animation].name : none;
}

float SkeletonNode::animationTime() const {
    if (!m_data || m_animation < 0) return 0;
    const float d = m_data->animations[m_animation].duration;
    if (d <= 0) return 0;
    // m_time may run past the duration while an entry waits in the queue, so it is folded here: at
    // m_time = 5 and d = 2 a loop reads 1, a once-animation 2. A loop exactly at d reads 0.
    return m_loop ? std::fmod(m_time, d) : std::min(m_time, d);
}

float SkeletonNode::duration(const std::string& name) const {
    const int i = m_data ? m_data->findAnimation(name) : -1;
    return i >= 0 ? m_data->animations[i].duration : 0.0f;
}

void SkeletonNode::step(float dt) {
    // Written as a negated test so that a NaN dt is rejected along with zero and negative ones. At
    // time scale 0 queued delays stand still too.
    if (!m_data || !(dt > 0) || m_timeScale <= 0) return;
    m_time += dt * m_timeScale;
    m_dirty = true;
    // Each queued entry takes over at most once; a finite queue cannot spin.
    while (!m_queue.empty() && m_time >= m_switchAt) {
        // The time past the switch point is carried into the next animation, so timing does not
        // drift with the frame rate: a switch due at 6 and noticed at 6.1 starts the successor at
        // 0.1. One long step can pass through several entries this way.
        const float over = m_time - m_switchAt;
        const Entry next = m_queue.front();
        m_queue.erase(m_queue.begin());
        start(next, over);
        if (!m_queue.empty()) scheduleHead();
    }
    // The clock is left alone while anything is queued, since m_switchAt is measured on it and may
    // lie several passes ahead; wrapping m_time would put the switch off.
    if (m_queue.empty() && m_animation >= 0) {
        // Keep the clock small: a loop wraps, a finished once-animation holds its end.
        const float d = m_data->animations[m_animation].duration;
        if (m_loop && d > 0 && m_time >= d) m_time = std::fmod(m_time, d);
        else if (!m_loop && m_time > d) m_time = d;
    }
}

// ---- posing ---------------------------------------------------------------------------

void SkeletonNode::pose() const {
    if (!m_dirty || !m_data) return;
    // Start from setup values each time, since the timelines below add to and multiply them;
    // working on the last pose would accumulate.
    m_dirty = false;
    const auto& bones = m_data->bones;
    const auto& slots = m_data->slots;
    for (std::size_t i = 0; i < bones.size(); ++i)
        m_local[i] = {bones[i].x, bones[i].y, bones[i].rotation, bones[i].scaleX, bones[i].scaleY};
    for (std::size_t i = 0; i < slots.size(); ++i) m_slots[i] = {slots[i].attachment, slots[i].color};

    if (m_animation >= 0) {
        const AnimationData& anim = m_data->animations[m_animation];
        const float t = animationTime();
        for (const BoneTimelines& tl : anim.bones) {
            BonePose& b = m_local[tl.bone];
            // Before a timeline's first key the index is -1 and the setup value stays. With keys
            // of 10 at 0 s and 30 at 1 s, t = 0.25 adds 15 degrees to the setup rotation.
            if (int i = keyAt(tl.rotate, t); i >= 0) {
                const float k = between(tl.rotate, i, t);
                const float from = tl.rotate[i].value;
                b.rotation += k > 0 ? mix(from, tl.rotate[i + 1].value, k) : from;
            }
            if (int i = keyAt(tl.translate, t); i >= 0) {
                const float k = between(tl.translate, i, t);
                const PairKey& a = tl.translate[i];
                const PairKey& n = k > 0 ? tl.translate[i + 1] : a;
                b.x += mix(a.x, n.x, k);
                b.y += mix(a.y, n.y, k);
            }
            if (int i = keyAt(tl.scale, t); i >= 0) {
                const float k = between(tl.scale, i, t);
                const PairKey& a = tl.scale[i];
                const PairKey& n = k > 0 ? tl.scale[i + 1] : a;
                b.scaleX *= mix(a.x, n.x, k);
                b.scaleY *= mix(a.y, n.y, k);
            }
        }
        for (const SlotTimelines& tl : anim.slots) {
            SlotPose& s = m_slots[tl.slot];
            // Attachments cannot be blended, so the latest key holds until the next one; a key of
            // -1 hides the slot.
            if (int i = keyAt(tl.attachment, t); i >= 0) s.attachment = tl.attachment[i].attachment;
            if (int i = keyAt(tl.color, t); i >= 0) {
                const float k = between(tl.color, i, t);
                const ColorF& a = tl.color[i].color;
                const ColorF& n = k > 0 ? tl.color[i + 1].color : a;
                s.color = {mix(a.r, n.r, k), mix(a.g, n.g, k), mix(a.b, n.b, k), mix(a.a, n.a, k)};
            }
        }
    }

    for (std::size_t i = 0; i < bones.size(); ++i) {
        const BonePose& b = m_local[i];
        const Affine local = boneLocal(b.x, b.y, b.rotation, b.scaleX, b.scaleY);
        const int parent = bones[i].parent;
        // One forward pass suffices because parents come before children, so the parent's world
        // transform is already this frame's.
        m_world[i] = parent >= 0 ? m_world[parent] * local : local;
    }
}

template <class F>
void SkeletonNode::forEachCorner(F&& f) const {
    // Brings the caches up to date first, so a box asked for between step and draw matches the new
    // time. Callers must have checked m_data.
    pose();
    const auto& slots = m_data->slots;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const SlotPose& s = m_slots[i];
        if (s.attachment < 0 || s.color.a <= 0) continue;
        const AttachmentData& a = slots[i].attachments[s.attachment];
        if (a.page < 0) continue;
        const Affine& bone = m_world[slots[i].bone];
        for (const Vec2& c : a.corners) f(bone.apply(c));
    }
}

Rect SkeletonNode::poseBox() const {
    if (!m_data) return {};
    float lo[2] = {std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    float hi[2] = {std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
    forEachCorner([&](Vec2 p) {
        lo[0] = std::min(lo[0], p.x);
        lo[1] = std::min(lo[1], p.y);
        hi[0] = std::max(hi[0], p.x);
        hi[1] = std::max(hi[1], p.y);
    });
    // The limits start inverted, so lo still exceeds hi when no corner was visited, meaning that
    // nothing is shown.
    if (lo[0] > hi[0]) return {};
    return {lo[0], lo[1], hi[0] - lo[0], hi[1] - lo[1]};
}

Rect SkeletonNode::boundingBox() const {
    const Affine m = nodeToParent();
    if (!m_data || m.determinant() == 0.0f) return {position(), Size{0, 0}};
    float lo[2] = {std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    float hi[2] = {std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
    // Each posed corner through the node's transform: tighter than a box of a box when turned.
    forEachCorner([&](Vec2 c) {
        const Vec2 p = m.apply(c);
        lo[0] = std::min(lo[0], p.x);
        lo[1] = std::min(lo[1], p.y);
        hi[0] = std::max(hi[0], p.x);
        hi[1] = std::max(hi[1], p.y);
    });
    if (lo[0] > hi[0]) return {position(), Size{0, 0}};
    return {lo[0], lo[1], hi[0] - lo[0], hi[1] - lo[1]};
}

// ---- drawing --------------------------------------------------------------------------

void SkeletonNode::draw(DrawContext& ctx, const Affine& world) const {
    if (!m_data || opacity() == 0 || m_data->slots.empty()) return;
    pose();
    const Color3 tint = color();
    const float fade = opacity() / 255.0f;
    const auto& slots = m_data->slots;
    // Fetched on each draw, because making a node with more slots can reallocate the shared
    // buffer.
    const std::uint32_t* idx = quadIndices().data();
    Vertex* verts = m_vertices.data();
    std::size_t first = 0, count = 0;  // the batch: quads from `first`, all of `page`
    int page = -1;
    // Draws the pending run and moves first beyond it, so the next page's quads do not overwrite
    // vertices already handed over. The vertex pointer is shifted to the run's start, which is why
    // the shared indices can begin at 0 for every batch.
    auto flush = [&] {
        if (count && m_pages[page])
            ctx.list.triangles(m_pages[page]->id(), Blend::Alpha, verts + first * 4, count * 4, idx,
                               count * 6);
        first += count;
        count = 0;
    };
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const SlotPose& s = m_slots[i];
        if (s.attachment < 0 || s.color.a <= 0) continue;
        const AttachmentData& a = slots[i].attachments[s.attachment];
        if (a.page < 0 || !m_pages[a.page]) continue;
        // Only neighbouring slots on one page are merged. Grouping all slots by page would break
        // the draw order: pages 0, 0, 1, 0 take three batches.
        if (a.page != page) {
            flush();
            page = a.page;
        }
        const Affine m = world * m_world[slots[i].bone];
        const Vec2 k = m_pageScale[a.page];
        // Alpha combines the slot's own with the node's opacity and returns to byte range: 0.5
        // with opacity 128 gives about 64.
        const Color4 col{toByte(s.color.r * tint.r), toByte(s.color.g * tint.g), toByte(s.color.b * tint.b),
                         toByte(s.color.a * fade * 255.0f)};
        Vertex* v = verts + (first + count) * 4;
        for (int c = 0; c < 4; ++c) {
            const Vec2 p = m.apply(a.corners[c]);
            v[c] = {p.x, p.y, a.uv[c].x * k.x, a.uv[c].y * k.y, col};
        }
        ++count;
    }
    flush();
}

std::string SkeletonNode::pictureName() const { return m_data ? m_data->name : std::string{}; }

}  // namespace eng
