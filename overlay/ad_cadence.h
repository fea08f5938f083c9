// The full-screen-ad check: an ad when at least AD_COUNTER seconds of the ad clock Second_CNT
// have passed since the last one, and the clock starts again. The level select runs it when it
// starts an activity, the overlay's replay buttons and the activities that replay themselves
// when they rebuild their scene.
#pragma once

namespace game {

/// Shows a full-screen ad if one is due and restarts the ad clock; true when it did.
bool Show_Full_Ad_When_Due();

}  // namespace game
