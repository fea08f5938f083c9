#include "host/jni_entry.h"

#include <atomic>
#include <exception>
#include <optional>

#include "engine/core/log.h"
#include "host/bridge_class.h"
#include "host/jni_host.h"

namespace game {
namespace {

std::atomic<JavaVM*> Loaded_Vm{nullptr};

// The host lives as long as the process (the library is never unloaded on a phone), so it is
// never destroyed: no JNI call can come from a static destructor while the JVM shuts down.
Jni_Host* Installed_Host = nullptr;

// The call-backs arrive on whatever thread the ad service chooses; nothing may escape into the JVM.
template <void (*Forward)()>
void JNICALL Reward_Native(JNIEnv*, jclass) {
    try {
        Forward();
    } catch (const std::exception& e) {
        eng::logf("HOST: a reward listener failed: %s", e.what());
    } catch (...) {
        eng::logf("HOST: a reward listener failed");
    }
}

}  // namespace

JavaVM* Java_Vm() { return Loaded_Vm.load(); }

bool Register_Reward_Natives(const std::string& class_path) {
    JNIEnv* env = Jni_Host::Env_Of(Java_Vm());
    if (!env) {
        eng::logf("HOST: reward call-backs not bound to %s: no JVM", class_path.c_str());
        return false;
    }
    static const JNINativeMethod methods[] = {
        {const_cast<char*>("onRewardLoaded"), const_cast<char*>("()V"),
         reinterpret_cast<void*>(&Reward_Native<On_Reward_Loaded>)},
        {const_cast<char*>("onRewardFailedToLoad"), const_cast<char*>("()V"),
         reinterpret_cast<void*>(&Reward_Native<On_Reward_Failed>)},
        {const_cast<char*>("onUserEarnedReward"), const_cast<char*>("()V"),
         reinterpret_cast<void*>(&Reward_Native<On_Reward_Earned>)},
    };
    if (!Is_Class_Path(class_path)) {
        eng::logf("HOST: reward call-backs not bound: no class %s (a class path is written with slashes)",
                  class_path.c_str());
        return false;
    }
    if (env->PushLocalFrame(2) != JNI_OK) {
        Clear_Java_Exception(env, "binding the reward call-backs");
        return false;
    }
    bool bound = false;
    jclass cls = env->FindClass(class_path.c_str());
    std::optional<std::string> error = Take_Java_Exception(env);
    if (error || !cls) {
        eng::logf("HOST: reward call-backs not bound: no class %s (%s)", class_path.c_str(),
                  error.value_or("not found").c_str());
    } else {
        const jint done = env->RegisterNatives(cls, methods, 3);
        // A method that is missing or not native raises NoSuchMethodError.
        error = Take_Java_Exception(env);
        if (error || done != JNI_OK)
            eng::logf("HOST: reward call-backs not bound to %s (%s)", class_path.c_str(),
                      error.value_or("refused").c_str());
        else
            bound = true;
    }
    env->PopLocalFrame(nullptr);
    return bound;
}

}  // namespace game

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    game::Loaded_Vm.store(vm);
    if (!game::Installed_Host || game::Installed_Host->Vm() != vm) game::Installed_Host = new game::Jni_Host(vm);
    game::Set_Host(game::Installed_Host);
    return JNI_VERSION_1_6;
}

JNIEXPORT void JNICALL Java_com_quillabee_ads_AdBridge_onRewardLoaded(JNIEnv* env, jclass cls) {
    game::Reward_Native<game::On_Reward_Loaded>(env, cls);
}

JNIEXPORT void JNICALL Java_com_quillabee_ads_AdBridge_onRewardFailedToLoad(JNIEnv* env, jclass cls) {
    game::Reward_Native<game::On_Reward_Failed>(env, cls);
}

JNIEXPORT void JNICALL Java_com_quillabee_ads_AdBridge_onUserEarnedReward(JNIEnv* env, jclass cls) {
    game::Reward_Native<game::On_Reward_Earned>(env, cls);
}

}  // extern "C"
