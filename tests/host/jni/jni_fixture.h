// The fixture of the JNI tests: the JVM's test host fresh, the bridge's class paths pointed at
// the test classes, the game's log read, and after each case no Java exception left pending
// and no complaint from the JNI checker.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/jni_host.h"
#include "tests/host/jni/java_vm.h"

namespace qbtest {

class Jni_Fixture : public ::testing::Test {
protected:
    game::Jni_Host* host = nullptr;  // the one the library's load hook installed
    std::vector<std::string> log;    // every line the game logged during the case

    void SetUp() override;
    void TearDown() override;

    /// Lines of `log` that start with "HOST: " and contain `part`.
    int Host_Lines(const std::string& part) const;

private:
    int m_Log_Listener = 0;
};

}  // namespace qbtest
