// The trace writer on a disk that takes nothing: the failure is told at once on standard
// error and remembered, so the program can exit with its output-failure code.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "shell/trace_writer.h"

namespace {

// Two events are traced so that a message for each failed write would show up as a second newline
// in the count below.
TEST(TraceWriter, AFullDiskIsToldOnceAndRemembered) {
    shell::TraceWriter trace;
    std::string error;
    ASSERT_TRUE(trace.open("/dev/full", error)) << "the device opens; the writes fail";
    testing::internal::CaptureStderr();
    eng::traceEvent("first");
    eng::traceEvent("second");
    // close() runs inside the capture, so anything it printed on top of the first message would be
    // counted too. Its result must be false although the writes came before it.
    const bool closed = trace.close();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(closed);
    EXPECT_TRUE(trace.failed());
    EXPECT_NE(trace.error().find("\"/dev/full\""), std::string::npos) << trace.error();
    EXPECT_NE(err.find("cannot write the trace \"/dev/full\": No space left on device"), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << "told once: " << err;
}

TEST(TraceWriter, AWritableFileGetsEveryLineAndClosesClean) {
    // The process id keeps test programs that run at the same time out of each other's file.
    const std::string path = testing::TempDir() + "qb-trace-" + std::to_string(::getpid()) + ".jsonl";
    shell::TraceWriter trace;
    std::string error;
    ASSERT_TRUE(trace.open(path, error)) << error;
    eng::setLogToStderr(false);
    eng::traceEvent("scene", {{"name", "Main"}});
    eng::logf("a line");
    eng::setLogToStderr(true);
    EXPECT_TRUE(trace.close());
    EXPECT_FALSE(trace.failed());
    // The file is read only after close(), when nothing can still wait in a buffer.
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    // The logf line must reach the trace as a "log" event, after the scene event, even with
    // standard error switched off.
    EXPECT_EQ(text.str(),
              "{\"t\":0.000,\"ev\":\"scene\",\"name\":\"Main\"}\n{\"t\":0.000,\"ev\":\"log\",\"text\":\"a line\"}\n");
    std::remove(path.c_str());
}

}  // namespace
