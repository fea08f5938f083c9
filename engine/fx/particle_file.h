// Particle description files: what an emitter emits, read from an XML property list in the
// layout of docs/asset-formats.md ("Particle description"). Each file is parsed once and kept
// (they are small); the texture is kept as a name or as the embedded PNG's bytes, and becomes
// a picture only when an emitter is made, so the parsed file outlives any running engine.
//
// Depends on tinyxml2 (XML) and zlib (the embedded texture is base64 of a gzip stream).
// A missing or broken file gives nullptr and one "PARTICLE: " log line.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/fx/fx_color.h"
#include "engine/media/draw_list.h"

namespace eng {

/// A value and how far each particle's own value may stray from it (base ± variance).
struct Varied {
    float base = 0;
    float variance = 0;
};

enum class EmitterMode : std::uint8_t { Gravity, Radial };

/// What drives an emitter's particles; each emitter starts from its file's and may change its
/// own copy. Lengths are design units, times seconds, angles degrees.
struct EmitterSettings {
    EmitterMode mode = EmitterMode::Gravity;
    int maxParticles = 0;
    float duration = -1;     // seconds of emission; -1: endless
    float emissionRate = 0;  // particles per second
    Varied life;
    Varied angle;            // emission direction, counter-clockwise from +x
    Vec2 sourceVariance;     // spawn offset range along x and y
    Varied startSize, endSize;  // diameters; endSize.base -1: as the start size
    Varied startSpin, endSpin;  // the particle's own turn, clockwise like sprites
    ColorF startColor, startColorVariance, endColor, endColorVariance;
    Blend blend = Blend::Alpha;
    // Gravity mode.
    Varied speed;
    Vec2 gravity;
    Varied radialAccel, tangentialAccel;
    // Radial mode: particles circle the emitter from the start radius to the end radius.
    Varied startRadius, endRadius;
    Varied turnRate;         // degrees per second, counter-clockwise
};

/// A parsed particle file.
struct ParticleDef {
    std::string name;
    EmitterSettings settings;
    // Texture: the embedded PNG (decoded bytes) wins over the named picture.
    std::string textureFile;
    std::string texturePng;
};

/// The parsed particle file of this name in the asset folder (cached by name, parsed once).
/// nullptr, logged once, when it is missing or broken.
std::shared_ptr<const ParticleDef> particleFile(const std::string& name);

/// Parses the text of a particle file; nullptr (logged once under `name`) when it is broken.
std::shared_ptr<ParticleDef> parseParticleFile(const std::string& name, const std::string& xml);

/// Forgets every parsed file (tests that write files of the same name in other folders).
void clearParticleFiles();

}  // namespace eng
