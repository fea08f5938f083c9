// How every scene of the game is made: an empty scene, one new instance of the screen's class
// as its only child, built by its Build step. If Build fails, the instance is dropped and the
// scene returned empty, so a broken screen never crashes the game.
#pragma once

#include <memory>

#include "engine/scene/layer.h"

namespace game {

/// The base of every screen and activity class: an engine layer with a build step.
class Game_Layer : public eng::Layer {
public:
    /// Builds the screen's content. Returns false only if the layer could not be set up.
    virtual bool Build() = 0;
};

template <class T>
std::unique_ptr<eng::Scene> Create_Scene() {
    auto scene = eng::Scene::create();
    auto layer = std::make_unique<T>();
    T* raw = layer.get();
    scene->addChild(std::move(layer));
    if (!raw->Build()) raw->removeFromParent();
    return scene;
}

}  // namespace game
