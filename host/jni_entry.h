// The library's entry points for a phone shell: the load hook, which keeps the JavaVM and
// installs the JNI host, and the ad service's three reward call-backs. The call-backs are
// exported under the JNI names of the default ad bridge class (com.quillabee.ads.AdBridge:
// static native void onRewardLoaded(), onRewardFailedToLoad(), onUserEarnedReward()); a shell
// whose ad bridge lives elsewhere binds them with Register_Reward_Natives. They only forward to
// the reward listener (bridge_class.h) and touch no game state.
#pragma once

#include <jni.h>

#include <string>

namespace game {

/// The JavaVM that loaded the library; null until JNI_OnLoad (always, on the desktop).
JavaVM* Java_Vm();

/// Binds the three reward call-backs to the static native methods of the same names and
/// signature "()V" on `class_path` (slashes). False, with one log line, when the library was not
/// loaded by a JVM or the class or one of its methods is missing.
bool Register_Reward_Natives(const std::string& class_path);

}  // namespace game

extern "C" {
// JNI_OnLoad is declared by jni.h.
JNIEXPORT void JNICALL Java_com_quillabee_ads_AdBridge_onRewardLoaded(JNIEnv* env, jclass cls);
JNIEXPORT void JNICALL Java_com_quillabee_ads_AdBridge_onRewardFailedToLoad(JNIEnv* env, jclass cls);
JNIEXPORT void JNICALL Java_com_quillabee_ads_AdBridge_onUserEarnedReward(JNIEnv* env, jclass cls);
}
