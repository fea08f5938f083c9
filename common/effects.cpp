// Placeholder until the effect helpers land (the emitter and frame animation are on their way).
#include "common/effects.h"

namespace game {

void Appriciation() {}
void Particle(eng::Node*, eng::Vec2, float, bool, int) {}
eng::Emitter* Particle_Use(eng::Node*, const std::string&, float, eng::Vec2, int, int) { return nullptr; }
void Scale_In_out(eng::Node*, float, int) {}
void Frame_Animation_WO_SOUND(eng::Sprite*, float, int, int, const std::string&, int, float) {}
void Reverse_Frame_Animation(eng::Sprite*, float, int, int, const std::string&, int, float) {}
void Mbl_Object(eng::Node*, const std::string&, const std::string&, const std::string&, const std::string&,
                eng::Vec2, eng::Vec2, eng::Vec2, eng::Vec2) {}

}  // namespace game
