#include "activities/pop/pop_common.h"

#include <cmath>
#include <cstdio>

#include "engine/action/actions.h"
#include "engine/fx/emitter.h"
#include "engine/scene/sprite.h"

namespace game {

void Show_Picture(eng::Sprite* s, const eng::TextureRef& picture) {
    if (s && picture) s->setTexture(picture);
}

void Remove_When_Spent(eng::Emitter* e, float delay) {
    if (!e || e->duration() < 0) return;
    const eng::Varied& life = e->settings().life;
    const float spent = delay + e->duration() + life.base + std::fabs(life.variance);
    e->run(eng::sequence(eng::delay(spent), eng::removeSelf()));
}

eng::TextureRef Preload_Particle(const std::string& file) {
    // An emitter that never joins the scene finds the file's picture as a real burst would.
    return eng::Emitter::create(file)->texture();
}

}  // namespace game
