// A particle emitter: a node that emits, moves and draws particles as its particle file says
// (engine/fx/particle_file.h), in gravity or radial mode.
//
// Life: an emitter starts emitting as soon as it runs in the scene; it emits for its duration
// (-1: until stopped), then its live particles fade out on their own. `stop` ends emission (the
// live particles finish their lives), `restart` clears them and starts the duration again. One
// created and stopped at once shows nothing, not even for a frame (nothing is emitted outside
// its per-frame step).
//
// Removal: its owner removes an emitter, unless it is set to remove itself (setAutoRemove), the
// rule for every one-shot burst. Such an emitter leaves its parent in the frame in which it is
// spent: it has emitted (its duration ran out, or it was stopped after it began) and its last
// live particle has died. One that has not begun yet (created stopped, waiting for a restart)
// is not spent; a restart before it is spent starts it over; an endless one that emits is
// never spent. An emitter of a missing file is spent at once.
//
// Where particles live (PositionType): Free, they stay where they were emitted in the design
// space while the emitter (or any ancestor) moves; Relative, they follow the emitter's parent
// but not the emitter's own moves; Grouped, they move with the emitter. Particles draw under the
// full transform of the emitter as it was when they were emitted (Free, Relative) or as it is
// (Grouped), so moved, rotated, scaled and mirrored parents show them right. The emitter's own
// opacity fades them; its parents' opacity does not (opacity never cascades).
//
// Cost: the pool of maxParticles is allocated when the emitter is made; a frame steps the live
// particles and hands them to the draw list as one batch of quads, allocating nothing. The
// emitter's per-frame update (Node::scheduleUpdate) steps it: do not replace or cancel it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/fx/particle_file.h"
#include "engine/media/draw_list.h"
#include "engine/media/texture.h"
#include "engine/scene/node.h"

namespace eng {

enum class PositionType : std::uint8_t { Free, Relative, Grouped };

class Emitter : public Node {
public:
    /// An emitter of the named particle file. A missing or broken file gives an emitter that
    /// emits nothing (logged once), never nullptr.
    static std::unique_ptr<Emitter> create(const std::string& file);
    /// An emitter of a definition (tests, effects built in code). nullptr def: emits nothing.
    static std::unique_ptr<Emitter> create(std::shared_ptr<const ParticleDef> def);
    explicit Emitter(std::shared_ptr<const ParticleDef> def);
    ~Emitter() override;

    // ---- running ----------------------------------------------------------------------
    /// Ends emission; live particles finish their lives.
    void stop();
    /// Clears live particles and emits again for the whole duration.
    void restart();
    /// True while emitting (false once stopped or past the duration).
    bool isActive() const { return m_active; }
    /// Has emitted and has no live particle left (see Removal above).
    bool isSpent() const { return m_began && !m_active && m_count == 0; }
    /// When on, the emitter removes itself from its parent in the frame it is spent.
    void setAutoRemove(bool on) { m_autoRemove = on; }
    bool autoRemove() const { return m_autoRemove; }
    /// The configured emission time in seconds, -1 for endless.
    float duration() const { return m_set.duration; }
    std::size_t particleCount() const { return m_count; }
    std::size_t capacity() const { return m_particles.size(); }

    // ---- settings (start from the file) -----------------------------------------------
    void setStartColor(Color4 c);
    void setEndColor(Color4 c);
    void setStartColorVariance(Color4 c);
    void setEndColorVariance(Color4 c);
    PositionType positionType() const { return m_positionType; }
    /// Live particles keep what they were emitted into, seen from the new type.
    void setPositionType(PositionType t);
    Blend blend() const { return m_set.blend; }
    void setBlend(Blend b) { m_set.blend = b; }
    const EmitterSettings& settings() const { return m_set; }
    /// The file's name ("" for an emitter of no file).
    const std::string& fileName() const;
    /// The particles' picture; nullptr when the file names none that loads (particles then
    /// draw as squares of their colour).
    const TextureRef& texture() const { return m_texture; }

    /// Moves the simulation on by dt seconds (the per-frame update calls this).
    void step(float dt);

    void visit(DrawContext& ctx, const Affine& parentWorld) const override;
    void draw(DrawContext& ctx, const Affine& world) const override;
    std::string pictureName() const override { return fileName(); }

private:
    struct Particle {
        Vec2 pos;         // in the emission frame; gravity mode: from the emission point
        Vec2 velocity;    // gravity mode
        Vec2 centre;      // radial mode: the circle's centre (the spawn offset)
        float radialAccel, tangentialAccel;
        float angle, turnRate, radius, radiusRate;  // radial mode (radians, per second)
        float size, sizeRate;
        float spin, spinRate;                       // degrees, clockwise
        ColorF color, colorRate;
        float life;                                 // seconds left
        Affine frame;     // emission frame into the reference space (Free, Relative)
    };

    void emit(const Affine& frame);
    Affine emissionFrame() const;
    /// The reference space's transform into the draw traversal's space, given this frame's
    /// draw transforms; false when it cannot be had (an ancestor at scale 0).
    bool referenceToDraw(const Affine& world, Affine& out) const;
    float randomUnit();
    float spread() { return randomUnit() * 2.0f - 1.0f; }
    float vary(const Varied& v) { return v.base + v.variance * spread(); }

    std::shared_ptr<const ParticleDef> m_file;
    EmitterSettings m_set;
    TextureRef m_texture;
    std::vector<Particle> m_particles;  // the pool; the first m_count are live
    std::size_t m_count = 0;
    PositionType m_positionType = PositionType::Free;
    float m_elapsed = 0;
    float m_emitDebt = 0;  // seconds of emission not yet turned into particles
    bool m_active = true;
    bool m_began = false;  // has run a step while emitting, since it was made
    bool m_autoRemove = false;
    std::uint32_t m_seed;
    // Draw-time scratch, sized to the pool at creation.
    mutable std::vector<Vertex> m_vertices;
    std::vector<std::uint32_t> m_indices;
    mutable Affine m_parentWorld;
};

}  // namespace eng
