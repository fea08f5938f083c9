/*
 * Passes boolean settings to the engine's store and flushes after each write, so a change does not
 * wait for a later save.
 */
#include "app/settings.h"

#include "engine/media/store.h"

namespace game {

std::string Privacy_Policy_Url = "https://quillabee.example/privacy";

bool Get_Setting(const char* key) { return eng::store().getBool(key); }

void Set_Setting(const char* key, bool value) {
    eng::store().setBool(key, value);
    eng::store().flush();
}

}  // namespace game
