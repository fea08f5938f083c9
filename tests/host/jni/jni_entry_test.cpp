// The library's entry points as a JVM reaches them: the load hook and the reward call-backs.
#include <gtest/gtest.h>

#include "host/bridge_class.h"
#include "host/jni_entry.h"
#include "tests/host/jni/jni_fixture.h"

namespace {

using qbtest::Call_Java;
using qbtest::Take_Calls;
using Calls = std::vector<std::string>;

class Jni_Entry : public qbtest::Jni_Fixture {};

struct Recording_Listener : game::Reward_Listener {
    Calls heard;
    void Reward_Loaded() override { heard.emplace_back("loaded"); }
    void Reward_Failed() override { heard.emplace_back("failed"); }
    void Reward_Earned() override { heard.emplace_back("earned"); }
};

TEST_F(Jni_Entry, LoadingTheLibraryInstallsTheJniHostOnItsJvm) {
    // What the library reports and what its host uses must both be the JVM the tests created.
    EXPECT_EQ(game::Java_Vm(), qbtest::Test_Vm());
    EXPECT_EQ(host->Vm(), qbtest::Test_Vm());
}

TEST_F(Jni_Entry, RewardCallbacksWithoutAListenerDoNothing) {
    EXPECT_EQ(Call_Java("com/quillabee/ads/AdBridge", "fireRewards"), "") << "the natives are exported";
    EXPECT_TRUE(Take_Calls().empty());
    EXPECT_TRUE(log.empty());
}

TEST_F(Jni_Entry, RewardCallbacksReachARegisteredListener) {
    Recording_Listener listener;
    game::Set_Reward_Listener(&listener);
    EXPECT_EQ(Call_Java("com/quillabee/ads/AdBridge", "fireRewards"), "");
    EXPECT_EQ(listener.heard, (Calls{"loaded", "failed", "earned"}));

    game::Set_Reward_Listener(nullptr);
    EXPECT_EQ(Call_Java("com/quillabee/ads/AdBridge", "fireRewards"), "");
    EXPECT_EQ(listener.heard.size(), 3u) << "a cleared registration hears nothing";
    EXPECT_TRUE(Take_Calls().empty());
}

TEST_F(Jni_Entry, AnAdBridgeElsewhereIsBoundByRegistration) {
    Recording_Listener listener;
    game::Set_Reward_Listener(&listener);
    // The JVM looks up a native method by an exported symbol made from the package, class and
    // method names, so the same method in another class stays unlinked until it is registered
    // explicitly.
    EXPECT_EQ(Call_Java("com/quillabee/app/OtherAdBridge", "fireRewards"), "java.lang.UnsatisfiedLinkError")
        << "no exported name matches that class";

    // Registration binds functions to the class directly, whatever their symbol names, so the call
    // that just threw now succeeds.
    EXPECT_TRUE(game::Register_Reward_Natives("com/quillabee/app/OtherAdBridge"));
    EXPECT_EQ(Call_Java("com/quillabee/app/OtherAdBridge", "fireRewards"), "");
    EXPECT_EQ(listener.heard, (Calls{"loaded", "failed", "earned"}));

    // Unbound again, so that a repeated run starts from the same state.
    JNIEnv* env = qbtest::Test_Env();
    jclass other = env->FindClass("com/quillabee/app/OtherAdBridge");
    ASSERT_NE(other, nullptr);
    // Without this the UnsatisfiedLinkError expected above would not come a second time in the
    // same JVM.
    EXPECT_EQ(env->UnregisterNatives(other), JNI_OK);
    env->DeleteLocalRef(other);
}

TEST_F(Jni_Entry, RegistrationOnAClassWithoutTheCallbacksFailsCleanly) {
    // The paths differ in kind: TestHost is a class that loads but lacks the callbacks, and the
    // last is no valid JNI class path, as it mixes a dot with a slash.
    for (const char* class_path : {"com/quillabee/app/NoSuchBridge", "com/quillabee/app/TestHost", "not.a/path"}) {
        SCOPED_TRACE(class_path);
        // Host_Lines counts over the whole log, so the lines of the previous path must go first.
        log.clear();
        EXPECT_FALSE(game::Register_Reward_Natives(class_path));
        // A failed JNI lookup leaves a Java exception pending, which the function has to clear
        // itself before returning false.
        EXPECT_FALSE(qbtest::Test_Env()->ExceptionCheck());
        EXPECT_GE(Host_Lines(class_path), 1);
    }
}

}  // namespace
