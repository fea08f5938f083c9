// The fixture of the activity tests: the game fixture plus Open<T>(), which builds activity T's
// scene through the game's own scene factory, runs it one frame and hands back the typed layer.
// Nodes are found by the names the scene gives them (Find, from the engine fixture); the
// overlay's done control is "Done_Btn" in every activity.
#pragma once

#include <string>

#include "app/activity_layer.h"
#include "app/scene_factory.h"
#include "engine/scene/sprite.h"
#include "tests/support/game_fixture.h"

namespace qbtest {

class ActivityFixture : public GameFixture {
protected:
    template <class T>
    T* Open() {
        run(game::Create_Scene<T>());
        return Expect_Node<T>(root(), game::Row_Of(T::Id).Class_Name);
    }

    /// The running activity's done control.
    eng::Sprite* Done_Btn() const { return Find("Done_Btn"); }
    /// Where the running activity's done control is pressed (in root-layer units).
    eng::Vec2 Done_Point() { return At(Done_Btn()); }
};

}  // namespace qbtest
