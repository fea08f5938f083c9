/*
 * Wraps each game request to the shell in a static function that names a host method, its JNI
 * signature and its arguments. App and Ads pick the class path and pass on to Call, which asks the
 * installed host and traces the exchange. Requests are synchronous, and a missing answer collapses
 * to an empty text or false. In the other direction, the three On_Reward functions carry ad
 * call-backs to the registered listener. Host and listener are kept as plain pointers that are not
 * owned here.
 */
#include "host/bridge_class.h"

#include <nlohmann/json.hpp>

#include "app/globals.h"
#include "engine/core/trace.h"
#include "host/host_calls.h"

namespace game {

std::string AdBridgeClassName = "com/quillabee/ads/AdBridge";

namespace {

// A function-local static is initialised on first use, so the slot is ready even if the static
// constructor of another source file calls Set_Host.
Host_Calls*& Host_Slot() {
    static Host_Calls* host = nullptr;
    return host;
}

Reward_Listener*& Reward_Slot() {
    static Reward_Listener* listener = nullptr;
    return listener;
}

std::optional<std::string> Call(const std::string& class_path, const char* method, const char* signature,
                                const std::vector<Host_Arg>& args = {}) {
    std::optional<std::string> result = Host().Call_Static(class_path, method, signature, args);
    if (eng::tracing()) {
        // Built only while tracing, so untraced calls don't pay for the JSON copies.
        nlohmann::json a = nlohmann::json::array();
        for (const Host_Arg& arg : args) {
            if (const int* i = std::get_if<int>(&arg)) a.push_back(*i);
            else a.push_back(std::get<std::string>(arg));
        }
        eng::traceEvent("host", {{"class", class_path},
                                 {"method", method},
                                 {"signature", signature},
                                 {"args", a},
                                 {"result", result ? nlohmann::json(*result) : nlohmann::json(nullptr)}});
    }
    return result;
}

std::optional<std::string> App(const char* method, const char* signature, const std::vector<Host_Arg>& args = {}) {
    return Call(AppActivityClassName, method, signature, args);
}

std::optional<std::string> Ads(const char* method, const char* signature, const std::vector<Host_Arg>& args = {}) {
    return Call(AdBridgeClassName, method, signature, args);
}

}  // namespace

void Set_Host(Host_Calls* host) { Host_Slot() = host; }

Host_Calls& Host() {
    // Stands in while the slot is null, so callers always get a usable reference and need no null
    // check.
    static No_Host none;
    Host_Calls* h = Host_Slot();
    return h ? *h : none;
}

void BridgeClass::Screen_Name(const std::string& name) {
    App("Screen_View_Name", "(Ljava/lang/String;)V", {name});
}

void BridgeClass::Vibrate(int milliseconds) { App("vibrate", "(I)V", {milliseconds}); }

std::string BridgeClass::Show_Level_No(int which) {
    return App("Show_Level_call", "(I)Ljava/lang/String;", {which}).value_or(std::string{});
}

bool BridgeClass::Get_Consent() { return App("CheckConsent", "()Ljava/lang/String;").value_or("") == "YES"; }

void BridgeClass::AppOpenMethod() { App("AppOpenMethod", "()V"); }

void BridgeClass::Firebase_Event(const std::string& name) {
    App("firebaseEvent", "(Ljava/lang/String;)V", {name});
}

void BridgeClass::Show_Admob_FullAd() { Ads("interstitialAd", "()V"); }

void BridgeClass::Hide_Banner_Ad() { Ads("hideBanner", "()V"); }

void BridgeClass::Show_Top_Banner_Ad() {
    // The box ad goes first, whichever way the banner choice below falls.
    Ads("rectangleBannerHide", "()V");
    // Levels 0 and -1 get no banner: level 3 calls bannerAdTop, while 0 and -1 call hideBanner.
    if (Selected_Level != 0 && Selected_Level != -1) Ads("bannerAdTop", "()V");
    else Ads("hideBanner", "()V");
}

void BridgeClass::Show_Box_Ad() {
    Ads("showRectangleBanner", "(I)V", {1});
    Ads("hideBanner", "()V");
    Hide_Icon_Ad();
}

void BridgeClass::Hide_Box_Ad() { Ads("rectangleBannerHide", "()V"); }

void BridgeClass::Hide_Banner_Box_Ad() {
    Ads("rectangleBannerHide", "()V");
    Ads("hideBanner", "()V");
}

// Hiding goes through showIconAd itself, with all four int arguments zero.
void BridgeClass::Hide_Icon_Ad() { Ads("showIconAd", "(IIII)V", {0, 0, 0, 0}); }

bool BridgeClass::Is_Interstitial_Loaded() {
    return Ads("isLoadinterstitialAd", "()Ljava/lang/String;").value_or("") == "YES";
}

void Set_Reward_Listener(Reward_Listener* listener) { Reward_Slot() = listener; }

void On_Reward_Loaded() {
    // Without a listener the event is dropped; it is not kept for one registered later.
    if (Reward_Listener* l = Reward_Slot()) l->Reward_Loaded();
}

void On_Reward_Failed() {
    if (Reward_Listener* l = Reward_Slot()) l->Reward_Failed();
}

void On_Reward_Earned() {
    if (Reward_Listener* l = Reward_Slot()) l->Reward_Earned();
}

}  // namespace game
