/*
 * Simulates a pool of particles and draws them as one batch of textured quads. The pool is
 * allocated once, and its first m_count entries are the live ones, a prefix that births, deaths
 * and drawing all rely on. The per-frame update calls step, which ages and moves the live
 * particles and then calls emit for the new ones. A new particle keeps the transform the emitter
 * had at its birth. Drawing combines that transform with the parent transform that visit stores,
 * so visit must run before draw.
 */
#include "engine/fx/emitter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/random.h"

// The motion of one particle, in its emission frame (the emitter's own space at its birth):
//   gravity mode: acceleration = gravity + radialAccel * r + tangentialAccel * t, where r is the
//     unit vector from the emission point to the particle and t is r turned a quarter turn
//     counter-clockwise; velocity and position follow by explicit Euler steps.
//   radial mode: the particle circles its spawn point at `radius`, which moves linearly from the
//     start to the end radius over its life, turning `turnRate` radians per second.
// Size, spin and colour move linearly from their start to their end values over the life.

namespace eng {
namespace {

float clamp01(float v) { return v < 0 ? 0 : v > 1 ? 1 : v; }
ColorF toColorF(Color4 c) { return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f}; }

}  // namespace

std::unique_ptr<Emitter> Emitter::create(const std::string& file) {
    return std::make_unique<Emitter>(particleFile(file));
}

std::unique_ptr<Emitter> Emitter::create(std::shared_ptr<const ParticleDef> def) {
    return std::make_unique<Emitter>(std::move(def));
}

// The `| 1u` keeps the seed from being zero, a state xorshift could never leave.
Emitter::Emitter(std::shared_ptr<const ParticleDef> def)
    : m_file(std::move(def)), m_seed(random32() | 1u) {
    if (m_file) {
        m_set = m_file->settings;
        if (!m_file->texturePng.empty()) {
            const auto* bytes = reinterpret_cast<const std::uint8_t*>(m_file->texturePng.data());
            // The picture embedded in the file is tried first; the named texture file is used only
            // when that gives no texture.
            m_texture = textures().fromEncoded(m_file->name + "#texture", bytes, m_file->texturePng.size());
        }
        if (!m_texture && !m_file->textureFile.empty()) m_texture = textures().get(m_file->textureFile);
    } else {
        m_set.maxParticles = 0;
        // A zero duration also covers a restart of an emitter without a definition: its next step
        // finds the duration over and stops it again.
        m_set.duration = 0;
        m_active = false;
        m_began = true;  // nothing to show: spent from the start
    }
    // A negative maximum becomes 0 here; cast directly to size_t it would turn into a huge pool
    // size.
    const auto n = static_cast<std::size_t>(std::max(0, m_set.maxParticles));
    m_particles.resize(n);
    m_vertices.resize(n * 4);
    m_indices.resize(n * 6);
    for (std::uint32_t i = 0; i < n; ++i) {
        const std::uint32_t v = i * 4;
        // Two triangles per quad, sharing the edge between corners 1 and 2, in the corner order
        // draw writes. The second particle, for example, gets 4, 5, 6, 6, 5, 7. The indices depend
        // only on the slot, so they are built once and fit any number of live particles.
        const std::uint32_t quad[6] = {v, v + 1, v + 2, v + 2, v + 1, v + 3};
        std::copy(quad, quad + 6, m_indices.begin() + i * 6);
    }
    scheduleUpdate([this](float dt) {
        step(dt);
        if (m_autoRemove && isSpent()) removeFromParent();  // destroyed at the frame's end
    });
}

Emitter::~Emitter() = default;

const std::string& Emitter::fileName() const {
    static const std::string none;
    return m_file ? m_file->name : none;
}

// ---- running --------------------------------------------------------------------------

void Emitter::stop() {
    m_active = false;
    m_emitDebt = 0;
}

// Leaves m_began alone: while m_active is true the emitter does not count as spent, even with no
// live particles.
void Emitter::restart() {
    m_count = 0;
    m_elapsed = 0;
    m_emitDebt = 0;
    m_active = true;
}

// The colour setters affect only particles born later, since emit copies colours and rates into
// the particle. Bytes become fractions, so a variance of 51 spreads a channel by up to 0.2 either
// way.
void Emitter::setStartColor(Color4 c) { m_set.startColor = toColorF(c); }
void Emitter::setEndColor(Color4 c) { m_set.endColor = toColorF(c); }
void Emitter::setStartColorVariance(Color4 c) { m_set.startColorVariance = toColorF(c); }
void Emitter::setEndColorVariance(Color4 c) { m_set.endColorVariance = toColorF(c); }

void Emitter::setPositionType(PositionType t) {
    if (t == m_positionType) return;
    m_positionType = t;
    // Positions stay as numbers and only the frame is swapped, so particles already alive are
    // placed as if emitted from where the emitter is now.
    const Affine frame = emissionFrame();
    for (std::size_t i = 0; i < m_count; ++i) m_particles[i].frame = frame;
}

float Emitter::randomUnit() {
    // xorshift32: fast, and the game's own random sequence is not disturbed by particles.
    m_seed ^= m_seed << 13;
    m_seed ^= m_seed >> 17;
    m_seed ^= m_seed << 5;
    // The top 24 bits fit a float exactly, so the result runs from 0 up to but not including 1.
    return static_cast<float>(m_seed >> 8) * (1.0f / 16777216.0f);
}

Affine Emitter::emissionFrame() const {
    switch (m_positionType) {
        case PositionType::Free: return nodeToWorld();
        case PositionType::Relative: return nodeToParent();
        case PositionType::Grouped: break;
    }
    return Affine::identity();
}

// The caller must have checked that the pool has room, as the next slot is taken without a test.
void Emitter::emit(const Affine& frame) {
    const float life = vary(m_set.life);
    // Returning before the slot is taken keeps the pool dense, and the divisions by life below
    // never see zero.
    if (life <= 0) return;  // would never be seen
    Particle& p = m_particles[m_count++];
    p.life = life;
    p.frame = frame;
    const Vec2 offset{m_set.sourceVariance.x * spread(), m_set.sourceVariance.y * spread()};

    const float startSize = std::max(0.0f, vary(m_set.startSize));
    // An end size of exactly -1 means the size stays at its start value.
    const float endSize = m_set.endSize.base == -1.0f ? startSize : std::max(0.0f, vary(m_set.endSize));
    p.size = startSize;
    // Rates are per second of life: from 20 to 5 over 3 seconds gives -5.
    p.sizeRate = (endSize - startSize) / life;
    const float startSpin = vary(m_set.startSpin);
    p.spin = startSpin;
    p.spinRate = (vary(m_set.endSpin) - startSpin) / life;

    auto channel = [&](float base, float variance) { return clamp01(base + variance * spread()); };
    const ColorF& s = m_set.startColor;
    const ColorF& sv = m_set.startColorVariance;
    const ColorF& e = m_set.endColor;
    const ColorF& ev = m_set.endColorVariance;
    p.color = {channel(s.r, sv.r), channel(s.g, sv.g), channel(s.b, sv.b), channel(s.a, sv.a)};
    const ColorF end{channel(e.r, ev.r), channel(e.g, ev.g), channel(e.b, ev.b), channel(e.a, ev.a)};
    p.colorRate = {(end.r - p.color.r) / life, (end.g - p.color.g) / life, (end.b - p.color.b) / life,
                   (end.a - p.color.a) / life};

    const float direction = degToRad(vary(m_set.angle));
    if (m_set.mode == EmitterMode::Gravity) {
        const float speed = vary(m_set.speed);
        p.pos = offset;
        p.velocity = Vec2{std::cos(direction), std::sin(direction)} * speed;
        p.radialAccel = vary(m_set.radialAccel);
        p.tangentialAccel = vary(m_set.tangentialAccel);
    } else {
        p.centre = offset;
        p.angle = direction;
        p.radius = vary(m_set.startRadius);
        p.radiusRate = (vary(m_set.endRadius) - p.radius) / life;
        p.turnRate = degToRad(vary(m_set.turnRate));
        p.pos = p.centre + Vec2{std::cos(p.angle), std::sin(p.angle)} * p.radius;
    }
}

void Emitter::step(float dt) {
    if (!(dt > 0)) return;
    // Live particles first, so the ones born now are drawn at their birth state.
    const bool gravityMode = m_set.mode == EmitterMode::Gravity;
    for (std::size_t i = 0; i < m_count;) {
        Particle& p = m_particles[i];
        p.life -= dt;
        if (p.life <= 0) {
            // The last live particle fills the gap and i stays put, so the moved one is still
            // stepped in this pass.
            p = m_particles[--m_count];  // order among particles does not matter
            continue;
        }
        if (gravityMode) {
            const float len = p.pos.length();
            // A particle exactly at the emission point has no direction, so it feels gravity alone
            // and no division by zero occurs.
            const Vec2 r = len > 0 ? p.pos / len : Vec2{};
            const Vec2 t{-r.y, r.x};
            const Vec2 acc = m_set.gravity + r * p.radialAccel + t * p.tangentialAccel;
            p.velocity += acc * dt;
            // Uses the velocity just updated, so swapping these two lines would change the paths.
            p.pos += p.velocity * dt;
        } else {
            p.angle += p.turnRate * dt;
            p.radius += p.radiusRate * dt;
            p.pos = p.centre + Vec2{std::cos(p.angle), std::sin(p.angle)} * p.radius;
        }
        p.size = std::max(0.0f, p.size + p.sizeRate * dt);
        p.spin += p.spinRate * dt;
        p.color.r += p.colorRate.r * dt;
        p.color.g += p.colorRate.g * dt;
        p.color.b += p.colorRate.b * dt;
        p.color.a += p.colorRate.a * dt;
        ++i;
    }

    if (!m_active) return;
    m_began = true;
    // Emission during the part of this step that lies inside the duration.
    float emitTime = dt;
    // With a duration of 1, 0.9 elapsed and a step of 0.25, only 0.1 seconds emit. A negative
    // duration uses the whole step.
    if (m_set.duration >= 0) emitTime = std::clamp(m_set.duration - m_elapsed, 0.0f, dt);
    m_elapsed += dt;
    if (m_set.emissionRate > 0 && emitTime > 0) {
        const float interval = 1.0f / m_set.emissionRate;
        const std::size_t cap = m_particles.size();
        if (m_count < cap) m_emitDebt += emitTime;
        if (m_count < cap && m_emitDebt >= interval) {
            const Affine frame = emissionFrame();
            // At 10 particles a second the interval is 0.1, so a debt of 0.25 emits two and
            // carries 0.05 over. The debt shrinks even when emit declines a particle, which
            // guarantees the loop ends.
            while (m_count < cap && m_emitDebt >= interval) {
                emit(frame);
                m_emitDebt -= interval;
            }
        }
        if (m_count >= cap) m_emitDebt = std::min(m_emitDebt, interval);  // no burst when room frees
    }
    // Checked after emission, so the last partial step still gives its particles.
    if (m_set.duration >= 0 && m_elapsed >= m_set.duration) stop();
}

// ---- drawing --------------------------------------------------------------------------

void Emitter::visit(DrawContext& ctx, const Affine& parentWorld) const {
    // Kept because draw receives only the emitter's own transform, while Relative and Free
    // particles need the parent's.
    m_parentWorld = parentWorld;
    Node::visit(ctx, parentWorld);
}

bool Emitter::referenceToDraw(const Affine& world, Affine& out) const {
    switch (m_positionType) {
        case PositionType::Grouped: out = world; return true;
        case PositionType::Relative: out = m_parentWorld; return true;
        case PositionType::Free: break;
    }
    // The draw traversal's root: the parent's draw transform without the parent's own chain.
    if (!parent()) {
        out = m_parentWorld;
        return true;
    }
    Affine inv;
    if (!parent()->nodeToWorld().invert(inv)) return false;
    // Undoes the parent's world transform, then applies its draw transform; particle frames in
    // world space thus land in the space being drawn.
    out = m_parentWorld * inv;
    return true;
}

void Emitter::draw(DrawContext& ctx, const Affine& world) const {
    if (m_count == 0 || opacity() == 0) return;
    Affine reference;
    if (!referenceToDraw(world, reference)) return;
    const bool grouped = m_positionType == PositionType::Grouped;
    const float fade = opacity() / 255.0f;
    const bool premultiply = m_set.blend == Blend::Premultiplied;
    Vertex* out = m_vertices.data();
    for (std::size_t i = 0; i < m_count; ++i) {
        const Particle& p = m_particles[i];
        const Affine m = grouped ? reference : reference * p.frame;
        const Vec2 c = m.apply(p.pos);
        const float half = p.size * 0.5f;
        Vec2 ex, ey;
        // Unspun particles skip the sine and cosine. ex and ey are the half-width and half-height
        // vectors; at a spin of 90, ex points straight down.
        if (p.spin == 0.0f) {
            ex = m.applyLinear({half, 0});
            ey = m.applyLinear({0, half});
        } else {
            const float r = degToRad(p.spin);  // clockwise in a y-up space
            const float cs = std::cos(r) * half, sn = std::sin(r) * half;
            ex = m.applyLinear({cs, -sn});
            ey = m.applyLinear({sn, cs});
        }
        // Stepped colours are clamped only here, as rounding may carry them slightly past their
        // end values.
        const float a = clamp01(p.color.a) * fade;
        const float k = premultiply ? a : 1.0f;
        const Color4 col{toByte(clamp01(p.color.r) * k * 255.0f), toByte(clamp01(p.color.g) * k * 255.0f),
                         toByte(clamp01(p.color.b) * k * 255.0f), toByte(a * 255.0f)};
        out[0] = {c.x - ex.x - ey.x, c.y - ex.y - ey.y, 0, 1, col};
        out[1] = {c.x + ex.x - ey.x, c.y + ex.y - ey.y, 1, 1, col};
        out[2] = {c.x - ex.x + ey.x, c.y - ex.y + ey.y, 0, 0, col};
        out[3] = {c.x + ex.x + ey.x, c.y + ex.y + ey.y, 1, 0, col};
        out += 4;
    }
    // Only the filled part of both arrays is passed; the rest holds vertices from earlier frames.
    ctx.list.triangles(m_texture ? m_texture->id() : 0, m_set.blend, m_vertices.data(), m_count * 4,
                       m_indices.data(), m_count * 6);
}

}  // namespace eng
