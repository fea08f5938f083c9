/*
 * Gates full-screen ads by elapsed time; the clock restarts whether or not the host shows one.
 */
#include "overlay/ad_cadence.h"

#include "app/globals.h"
#include "host/bridge_class.h"

namespace game {

bool Show_Full_Ad_When_Due() {
    if (Second_CNT < static_cast<float>(AD_COUNTER)) return false;
    BridgeClass::Show_Admob_FullAd();
    Second_CNT = 0;
    return true;
}

}  // namespace game
