// Particle files with numbers that do not fit what they become: each takes its default, told
// in one line (an emitter type or blend factor of 1e20 went into an int conversion).
#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"
#include "engine/fx/particle_file.h"
#include "tests/engine/fx/fx_files.h"
#include "tests/support/engine_fixture.h"

namespace {

using namespace eng;

// Feeds the particle file parser property lists built in memory and checks two things together:
// the settings that come out and the log lines the parse left. One test gives numbers that are too
// large or not whole, the other gives numbers at the edge of what is accepted, where nothing may
// be reported. The fixture's helper counts the log lines holding a piece of text, a line counting
// once however often the text occurs in it.
class ParticleFiles : public qbtest::EngineFixture {
protected:
    int linesWith(const std::string& fragment) const {
        int n = 0;
        for (const auto& l : logLines()) n += l.find(fragment) != std::string::npos;
        return n;
    }
};

TEST_F(ParticleFiles, OutOfRangeNumbersTakeTheirDefaults) {
    const auto def = parseParticleFile(
        "Odd.plist", qbtest::particlePlist({{"emitterType", "1e20"},
                                            {"blendFuncSource", "1e20"},
                                            {"blendFuncDestination", "771.5"},
                                            {"maxParticles", "1e30"},
                                            {"duration", "1e7"},
                                            {"speed", "-1e300"},
                                            {"angle", "45"},
                                            {"gravityy", "-980"}}));
    ASSERT_TRUE(def);
    const EmitterSettings& s = def->settings;
    EXPECT_EQ(s.mode, EmitterMode::Gravity);
    // Both factors are refused for different reasons: 1e20 fits no int, while 771.5 is small
    // enough but not whole.
    EXPECT_EQ(s.blend, Blend::Alpha);
    EXPECT_EQ(s.maxParticles, 0);
    EXPECT_EQ(s.duration, 0.0f);
    EXPECT_EQ(s.speed.base, 0.0f);
    EXPECT_EQ(s.angle.base, 45.0f) << "values in range are kept";
    EXPECT_EQ(s.gravity.y, -980.0f);
    // The properties are named in alphabetical order, not in the order of the file, and those in
    // range (angle, gravityy) must stay out of the list.
    EXPECT_EQ(linesWith("PARTICLE: \"Odd.plist\": out of range, the default used: blendFuncDestination, "
                        "blendFuncSource, duration, emitterType, maxParticles, speed"),
              1);
}

TEST_F(ParticleFiles, TheBoundsThemselvesAreKept) {
    const auto def = parseParticleFile("Edge.plist", qbtest::particlePlist({{"emitterType", "1"},
                                                                            {"blendFuncSource", "770"},
                                                                            {"blendFuncDestination", "1"},
                                                                            {"maxParticles", "1000000"},
                                                                            {"speed", "-1000000"}}));
    ASSERT_TRUE(def);
    EXPECT_EQ(def->settings.mode, EmitterMode::Radial);
    EXPECT_EQ(def->settings.blend, Blend::Additive);
    // The cap is separate from the range check: 1000000 is accepted without a log line and then
    // cut to 100000, whereas 1e30 in the test above fell back to 0.
    EXPECT_EQ(def->settings.maxParticles, 100000) << "as many as an emitter holds";
    EXPECT_EQ(def->settings.speed.base, -1e6f);
    EXPECT_EQ(linesWith("out of range"), 0);
}

}  // namespace
