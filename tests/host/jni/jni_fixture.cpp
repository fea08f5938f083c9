/*
 * Puts each JNI test in a known state and checks afterwards that it used JNI correctly. Setting up
 * finds the host installed by the library, resets the shared globals and starts collecting log
 * lines, which Host_Lines then counts. Tearing down fails the test on a pending Java exception, or
 * on WARNING or FATAL in the JVM's output.
 */
#include "tests/host/jni/jni_fixture.h"

#include "app/globals.h"
#include "engine/core/log.h"
#include "host/bridge_class.h"

namespace qbtest {

void Jni_Fixture::SetUp() {
    ASSERT_NE(Test_Vm(), nullptr) << "no JVM";
    host = dynamic_cast<game::Jni_Host*>(&game::Host());
    ASSERT_NE(host, nullptr) << "loading the library installed no JNI host";
    game::Reset_Globals();
    game::AppActivityClassName = "com/quillabee/app/TestHost";
    game::AdBridgeClassName = "com/quillabee/ads/AdBridge";
    game::Set_Reward_Listener(nullptr);
    eng::resetLogOnce();
    m_Log_Listener = eng::addLogListener([this](std::string_view line) { log.emplace_back(line); });
    Reset_Test_Host();
    Clear_Jvm_Output();
}

void Jni_Fixture::TearDown() {
    eng::removeLogListener(m_Log_Listener);
    game::Set_Reward_Listener(nullptr);
    // GoogleTest runs TearDown even when an assertion ended SetUp early, so there may be no JVM
    // here.
    if (!Test_Env()) return;
    EXPECT_FALSE(Test_Env()->ExceptionCheck()) << "a Java exception was left pending";
    Test_Env()->ExceptionClear();
    const std::string output = Jvm_Output();
    EXPECT_EQ(output.find("WARNING"), std::string::npos) << output;
    EXPECT_EQ(output.find("FATAL"), std::string::npos) << output;
}

int Jni_Fixture::Host_Lines(const std::string& part) const {
    int n = 0;
    for (const std::string& line : log)
        if (line.rfind("HOST: ", 0) == 0 && line.find(part) != std::string::npos) ++n;
    return n;
}

}  // namespace qbtest
