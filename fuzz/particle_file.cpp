// Particle description files, embedded textures included: whatever the bytes, a parsed file
// holds settings an emitter can use as they are, and a texture that passed its header check.
#include <cmath>

#include "engine/core/log.h"
#include "engine/fx/particle_file.h"
#include "engine/media/picture_header.h"
#include "fuzz/fuzz_check.h"

namespace {

// Both halves count: a finite base with an infinite or NaN variance is refused too.
bool finite(const eng::Varied& v) { return std::isfinite(v.base) && std::isfinite(v.variance); }
bool finite(const eng::ColorF& c) {
    return std::isfinite(c.r) && std::isfinite(c.g) && std::isfinite(c.b) && std::isfinite(c.a);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qbfuzz::watchLog();
    return 0;
}

// Parses the input as a particle file, then checks the settings by range, the varied values,
// colours and vectors for being finite, and last the embedded picture.
extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    eng::resetLogOnce();
    const auto def = eng::parseParticleFile("fuzz.plist", qbfuzz::text(data, size));
    // A file the parser turns down is a valid outcome, so the run ends without a failure.
    if (!def) return 0;
    const eng::EmitterSettings& s = def->settings;
    QB_CHECK(s.maxParticles >= 0 && s.maxParticles <= 100000, std::to_string(s.maxParticles));
    QB_CHECK(s.mode == eng::EmitterMode::Gravity || s.mode == eng::EmitterMode::Radial, "mode");
    // -1 is the one negative value let through; -0.5 fails, and so does NaN, because it compares
    // false with both.
    QB_CHECK(s.duration == -1 || s.duration >= 0, std::to_string(s.duration));
    // Infinity would satisfy >= 0, hence the separate finite test.
    QB_CHECK(s.emissionRate >= 0 && std::isfinite(s.emissionRate), std::to_string(s.emissionRate));
    for (const eng::Varied* v : {&s.life, &s.angle, &s.startSize, &s.endSize, &s.startSpin, &s.endSpin, &s.speed,
                                 &s.radialAccel, &s.tangentialAccel, &s.startRadius, &s.endRadius, &s.turnRate})
        QB_CHECK(finite(*v), "a varied setting");
    for (const eng::ColorF* c : {&s.startColor, &s.startColorVariance, &s.endColor, &s.endColorVariance})
        QB_CHECK(finite(*c), "a colour");
    QB_CHECK(s.sourceVariance.isFinite() && s.gravity.isFinite(), "a vector");
    // The texture is optional. When there is one, its header is read again here from the stored
    // bytes, and it must be a PNG that the engine's own size rule does not refuse.
    if (!def->texturePng.empty()) {
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(def->texturePng.data());
        const eng::PictureHeader h = eng::readPictureHeader(bytes, def->texturePng.size());
        QB_CHECK(h.kind == eng::PictureKind::Png && eng::pictureRefusal(h).empty(), "the embedded texture's header");
    }
    return 0;
}
