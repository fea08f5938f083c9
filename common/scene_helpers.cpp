/*
 * Holds small helpers for scenes: adding placed sprites, using a node's running actions as a tap
 * guard, and building numbered file names. The cooldown needs no timer of its own, since Busy sees
 * the waiting action on the guard node.
 */
#include "common/scene_helpers.h"

#include <cstdio>

#include "engine/action/actions.h"
#include "engine/scene/sprite.h"

namespace game {

eng::Sprite* Add_Sprite(eng::Node* parent, const std::string& picture, eng::Vec2 at, float scale, int z) {
    eng::Sprite* s = parent->addChild(eng::Sprite::create(picture), z);
    s->setPosition(at);
    s->setScale(scale);
    return s;
}

eng::Sprite* Add_Sprite(eng::Node* parent, const eng::TextureRef& picture, eng::Vec2 at, float scale, int z) {
    eng::Sprite* s = parent->addChild(eng::Sprite::create(picture), z);
    s->setPosition(at);
    s->setScale(scale);
    return s;
}

bool Busy(const eng::Node* n) { return n->runningActionCount() > 0; }

void Start_Cooldown(eng::Node* guard, float seconds) { guard->run(eng::delay(seconds)); }

bool Take_Cooldown(eng::Node* guard, float seconds) {
    // A refused call leaves the running wait as it is, so repeated taps do not prolong the
    // cooldown.
    if (Busy(guard)) return false;
    Start_Cooldown(guard, seconds);
    return true;
}

std::string Numbered(const char* pattern, int a, int b) {
    char name[96];
    // A pattern with one number ignores the second.
    std::snprintf(name, sizeof name, pattern, a, b);
    return name;
}

void Load_Numbered(std::span<eng::TextureRef> into, const char* pattern, int lead) {
    eng::TextureCache& pictures = eng::textures();
    for (std::size_t k = 0; k < into.size(); ++k) {
        const int n = static_cast<int>(k) + 1;
        // A `lead` of 0 means the pattern has one number. With `lead` 3, the entry at k = 1 takes
        // the numbers 3 and 2.
        into[k] = pictures.get(lead ? Numbered(pattern, lead, n) : Numbered(pattern, n));
    }
}

}  // namespace game
