// Placeholder until the overlay lands: an empty layer with the overlay's operations.
#include "overlay/setting_panel.h"

namespace game {

std::unique_ptr<Setting_Panel> Setting_Panel::Create() {
    auto panel = std::make_unique<Setting_Panel>();
    panel->Build();
    return panel;
}

bool Setting_Panel::Build() { return true; }
void Setting_Panel::Enable_Done_Btn() {}
void Setting_Panel::Show_All_Btn() {}
void Setting_Panel::Hide_All_Btn() {}
void Setting_Panel::Icon_Hide() {}
void Setting_Panel::Level_Complete_Call() {}
void Setting_Panel::Level_Failed_Call() {}
void Setting_Panel::Touch_Enable() {}
void Setting_Panel::Touch_Disable() {}

}  // namespace game
