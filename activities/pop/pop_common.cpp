#include "activities/pop/pop_common.h"

#include <cstdio>

#include "engine/fx/emitter.h"
#include "engine/scene/sprite.h"

namespace game {

std::string Numbered(const char* pattern, int a, int b) {
    char name[96];
    // A pattern with one number ignores the second.
    std::snprintf(name, sizeof name, pattern, a, b);
    return name;
}

void Show_Picture(eng::Sprite* s, const eng::TextureRef& picture) {
    if (s && picture) s->setTexture(picture);
}

eng::TextureRef Preload_Particle(const std::string& file) {
    // An emitter that never joins the scene finds the file's picture as a real burst would.
    return eng::Emitter::create(file)->texture();
}

}  // namespace game
