/*
 * Maps screen numbers to scene makers in a fixed table, which registration fills and a level
 * change reads through Selected_Level.
 */
#include "app/router.h"

#include <array>

#include "app/globals.h"
#include "engine/director/director.h"

namespace game {
namespace {

// Has 21 slots so that numbers 0..20 index it directly; each starts null, meaning no screen.
std::array<Scene_Maker, 21>& Routes() {
    static std::array<Scene_Maker, 21> routes{};
    return routes;
}

}  // namespace

Scene_Maker Routed_Scene(int number) {
    if (number < 0 || number > 20) return nullptr;
    return Routes()[static_cast<std::size_t>(number)];
}

void Register_Route(int number, Scene_Maker maker) {
    if (number < 0 || number > 20) return;
    Routes()[static_cast<std::size_t>(number)] = maker;
}

void Common_Replace_Level() {
    const Scene_Maker maker = Routed_Scene(Selected_Level);
    // Numbers such as -1, 101 and 102 end here, leaving the running scene in place.
    if (!maker) return;
    eng::director().replaceScene(maker(), eng::Transition::fade(1.0f));
}

}  // namespace game
