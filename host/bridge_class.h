// Every call from the game into the phone shell and its ad service, as stateless functions.
// Each one looks its host method up by name and signature and calls it; a method the host
// lacks does nothing (a query then reads as the empty text, that is false or no data). Every
// call is traced as a `host` event.
#pragma once

#include <string>

namespace game {

/// The ad service bridge's class path (a setting of the shell).
extern std::string AdBridgeClassName;

struct BridgeClass {
    // The host activity.
    static void Screen_Name(const std::string& name);
    static void Vibrate(int milliseconds);
    /// 0: the activity order; 1: seconds between full-screen ads. Empty when no answer.
    static std::string Show_Level_No(int which);
    /// True exactly when the host answers "YES".
    static bool Get_Consent();
    static void AppOpenMethod();
    static void Firebase_Event(const std::string& name);

    // The ad service.
    static void Show_Admob_FullAd();
    static void Hide_Banner_Ad();
    static void Show_Top_Banner_Ad();
    static void Show_Box_Ad();
    static void Hide_Box_Ad();
    static void Hide_Banner_Box_Ad();
    static void Hide_Icon_Ad();
    /// True exactly when the ad service reports a loaded full-screen ad ("YES").
    static bool Is_Interstitial_Loaded();
};

/// What the ad service's three reward call-backs reach. The game registers none; the entry
/// points then do nothing and touch no game state.
struct Reward_Listener {
    virtual ~Reward_Listener() = default;
    virtual void Reward_Loaded() = 0;
    virtual void Reward_Failed() = 0;
    virtual void Reward_Earned() = 0;
};
void Set_Reward_Listener(Reward_Listener* listener);
void On_Reward_Loaded();
void On_Reward_Failed();
void On_Reward_Earned();

}  // namespace game
