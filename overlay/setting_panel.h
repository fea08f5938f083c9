// The overlay every activity lays over itself: the settings fan (sound, music, level), the done
// control, the back key, the exit / level-complete / game-over popups and the ad cadence.
#pragma once

#include <memory>

#include "app/scene_factory.h"

namespace game {

class Setting_Panel : public Game_Layer {
public:
    /// A built overlay (it reads Direction and Selected_Level while it is built).
    static std::unique_ptr<Setting_Panel> Create();
    bool Build() override;

    void Enable_Done_Btn();
    void Show_All_Btn();
    void Hide_All_Btn();
    void Icon_Hide();
    void Level_Complete_Call();
    void Level_Failed_Call();
    /// The overlay's own listener only (not the engine's dispatching).
    void Touch_Enable();
    void Touch_Disable();
};

}  // namespace game
