#include "activities/pop/pop_common.h"

#include <cstdio>

#include "engine/fx/emitter.h"
#include "engine/scene/sprite.h"

namespace game {

void Show_Picture(eng::Sprite* s, const eng::TextureRef& picture) {
    if (s && picture) s->setTexture(picture);
}

eng::TextureRef Preload_Particle(const std::string& file) {
    // An emitter that never joins the scene finds the file's picture as a real burst would.
    return eng::Emitter::create(file)->texture();
}

}  // namespace game
